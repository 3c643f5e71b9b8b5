// The default program into one track of the mode being edited and into the
// sounding buffer; nothing else of the track changes (ClearProg also
// switches it off).
#include "plugin/CN6Host.h"

void CN6Host::InitializeProg(long track) {
    const int mode = GetEffectiveMode();
    if (track < 0 || track > 7 || mode < kModeCombi || mode > kModeProg) return;
    {
        // The audio block must not read a half-written program.
        CWynGuard::Locker lock(m_mLock);
        if (PROG* prog = GetTgProgDataPtr(track)) *prog = sm_mInitTgProgParam;
        CombiExProg(m_sounding, static_cast<int>(track)) = sm_mInitTgProgParam;
    }
    FinishEdit();
}

void CN6Host::ClearProg(long track) {
    const int mode = GetEffectiveMode();
    if (track < 0 || track > 7 || mode < kModeCombi || mode > kModeProg) return;
    {
        CWynGuard::Locker lock(m_mLock);
        if (PROG* prog = GetTgProgDataPtr(track)) *prog = sm_mInitTgProgParam;
        CombiExProg(m_sounding, static_cast<int>(track)) = sm_mInitTgProgParam;
        SetTimbreOnOff(track, 1, 0);
    }
    FinishEdit();
}
