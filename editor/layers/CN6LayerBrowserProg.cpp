/*
 * Turns the inherited combination browser into one that starts with programs.
 */
#include "editor/layers/CN6LayerBrowserProg.h"


CN6LayerBrowserProg::CN6LayerBrowserProg() {
    m_iBrowserType = 1;
    m_iDataType = kProg;
}
