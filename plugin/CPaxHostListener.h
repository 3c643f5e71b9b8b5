// What every listener of a framework model hears. Every member has an empty
// body. Listeners are never deleted through this interface.
#pragma once

#include <cstdint>

class CPaxHostListener {
public:
    virtual void OnPaxHostMidiIn(int8_t status, int8_t data1, int8_t data2, int32_t delta) {
        (void)status; (void)data1; (void)data2; (void)delta;
    }
    virtual void OnPaxHostModeChanged(int newMode, int oldMode) { (void)newMode; (void)oldMode; }
    virtual void OnPaxHostPageChanged(int newPage, int oldPage) { (void)newPage; (void)oldPage; }

protected:
    ~CPaxHostListener() = default;
};
