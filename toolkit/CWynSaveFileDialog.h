// The dialog that asks for a folder and a name to save under. The file-type
// code is kept for the owner; files here carry no type codes.
#pragma once

#include <cstdint>

#include "toolkit/CWynFileDialog.h"

class CWynSaveFileDialog : public CWynFileDialog {
public:
    bool GetOneFile() { return Run(true); }
    void SetFileType(uint32_t type) { m_uFileType = type; }
    uint32_t GetFileType() const { return m_uFileType; }

private:
    uint32_t m_uFileType = 0x20202020;
};
