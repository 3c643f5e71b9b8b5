// The framework's scroll bar is the toolkit's own (the toolkit's file
// dialogs scroll with it too); the browser knows it by this name.
#pragma once

#include "toolkit/CWynCtrlScrollBar.h"

using tagPaxCtrlScrollBarParam = tagWynCtrlScrollBarParam;

class CPaxCtrlScrollBar : public CWynCtrlScrollBar {};
