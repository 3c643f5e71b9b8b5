// The dialog that asks for one file to open.
#pragma once

#include "toolkit/CWynFileDialog.h"

class CWynOpenFileDialog : public CWynFileDialog {
public:
    bool GetOneFile() { return Run(false); }
};
