// Effect push: every effect setting of the sounding buffer sent to the
// effect processors, whenever the sounding data change as a whole.
#include "engine/fx/CN6fx.h"
#include "plugin/CN6Host.h"

namespace {
// The byte of an effect parameter as its descriptor row reads it: kind 0
// rows are signed.
int ParamValue(const tagN6ParamDesc (&rows)[CN6Host::kFxTypeCount][CN6Host::kFxParamCount], uint8_t type, int i,
               uint8_t byte) {
    if (type < CN6Host::kFxTypeCount && rows[type][i].kind == kN6ParamS8) return static_cast<int8_t>(byte);
    return byte;
}

bool Has16BitParam0(uint8_t type) { return type == 10 || type == 11 || (type >= 26 && type <= 33); }
bool Has16BitParam4(uint8_t type) { return type == 10 || type == 11 || type == 29; }

// Steps 2 to 7, shared by the master block and an insert block (the first
// 25 bytes have the same layout).
void PushBlock(CN6fx& fx, const uint8_t* m) {
    fx.SetParameter(2, 0, m[0], 0);
    fx.SetParameter(2, 1, m[1], 0);
    fx.SetParameter(2, 6, m[6], 0);
    fx.SetParameter(2, 7, m[7], 0);
    for (int i = 0; i < 8; ++i) {
        fx.SetParameter(0, 20 + i, ParamValue(CN6Host::sm_amFxParamDesc, m[0], i, m[9 + i]), 0);
        fx.SetParameter(1, 20 + i, ParamValue(CN6Host::sm_amFxParamDesc, m[1], i, m[17 + i]), 0);
    }
    fx.SetParameter(0, 5, m[8] & 1, 0);
    fx.SetParameter(1, 5, (m[8] >> 2) & 1, 0);
    fx.SetParameter(0, 3, m[2], 0);
    fx.SetParameter(0, 4, m[3], 0);
    fx.SetParameter(1, 3, m[4], 0);
    fx.SetParameter(1, 4, m[5], 0);
    for (int unit = 0; unit < 2; ++unit) {
        const uint8_t type = m[unit];
        const uint8_t* p = m + (unit ? 17 : 9);
        if (Has16BitParam0(type)) fx.SetParameter(unit, 20, p[0] + 256 * p[1], 0);
        if (Has16BitParam4(type)) fx.SetParameter(unit, 24, p[4] + 256 * p[5], 0);
    }
}
}  // namespace

// Both take the model's lock: the processors are not to change settings in
// the middle of an audio block.
void CN6Host::SetMFxAllParameterToMDE() {
    CWynGuard::Locker lock(m_mLock);
    const uint8_t* m = CombiExMasterFx(m_sounding).b;
    m_pMasterFx->SetParameter(2, 8, (m[8] >> 4) & 1, 0);
    PushBlock(*m_pMasterFx, m);
}

void CN6Host::SetIFxAllParameterToMDE(long timbre) {
    if (timbre < 0 || timbre >= kTimbres) return;
    CWynGuard::Locker lock(m_mLock);
    const PROG& p = CombiExProg(m_sounding, static_cast<int>(timbre));
    const uint8_t* i = ProgInsertFx(p).b;
    CN6fx& fx = *m_apInsertFx[timbre];
    // Only a drum program chooses its routing; any other is a series insert.
    fx.SetParameter(2, 8, ProgOscMode(p) == 2 ? (i[8] >> 4) & 1 : 2, 0);
    PushBlock(fx, i);
}
