// Reset to default and typed entry of program, routing and effect
// parameters: each ends in the ordinary setter, which clamps, stores, sends
// and notifies as for any other edit. What is fixed here is which default a
// parameter gets.
#include <cstdlib>

#include "plugin/CN6Host.h"

namespace {

// Pairs of oscillator parameters that a linked reset sets together.
constexpr int16_t kLinkedResetPairs[][2] = {
    {77, 102}, {79, 104}, {82, 107}, {86, 111}, {87, 112}, {88, 113}, {89, 114}, {90, 115}, {91, 116},
    {92, 117}, {93, 118}, {133, 154}, {134, 155}, {135, 156}, {136, 157}, {137, 158}, {138, 159}, {139, 160},
};

// Switches that a reset only ever turns off.
bool IsSwitchOffOnly(long id) {
    return id == 2 || id == 23 || id == 24 || id == 32 || id == 33 || id == 41 || id == 42;
}

// The typed number: leading blanks, a sign and decimal digits; text that
// does not start with a number gives 0 (out of range saturates).
long TypedNumber(const char* text) { return std::strtol(text, nullptr, 10); }

// Parameter 4 of the delay types is 16-bit: its default does not fit the
// descriptor's byte.
long FxDefault(long type, long index) {
    if (index == 4 && (type == 10 || type == 29)) return 260;
    if (index == 4 && type == 11) return 360;
    if (type < 0 || type >= CN6Host::kFxTypeCount || index < 0 || index >= CN6Host::kFxParamCount) return 0;
    return CN6Host::sm_amFxParamDesc[type][index].def;
}

}  // namespace

void CN6Host::SetProgInitializeParameter(long track, long id, void*) {
    if (id < 0 || id >= kProgParamCount) return;
    PROG* prog = GetTgProgDataPtr(track);
    tagN6ProgParam* edit = GetProgDataPtr(track);
    if (!prog || !edit) return;
    if (GetPage() == 4 && GetCurEasyEditLink(track) == 1 && GetProgramParameter(track, 0, 0, nullptr) == 1) {
        for (const auto& pair : kLinkedResetPairs) {
            if (pair[0] != id && pair[1] != id) continue;
            for (const int16_t member : pair)
                (this->*sm_amProgParamDispatch[member].set)(edit, prog, track, member, 0,
                                                            sm_amProgParamDesc[member].def, nullptr);
        }
        SetProgDataToTgBuffer(track);
        m_iLastProgParamId = static_cast<int32_t>(id);
        m_iLastProgParamTrack = static_cast<int32_t>(track);
        ResetProgParamMargin(track);
    }
    if (IsSwitchOffOnly(id)) {
        if (GetProgramParameter(track, id, 0, nullptr) == 1) SetProgramParameter(track, id, 0, 0, nullptr, true);
        return;
    }
    SetProgramParameter(track, id, 0, sm_amProgParamDesc[id].def, nullptr, true);
}

namespace {
// The value a routing reset sets, or false when it sets nothing. Balances
// follow the current effect types; the packed pan bytes reset one half.
bool RoutingDefault(const tagN6ParamDesc* rows, long id, long sub, long type1, long type2, long* value,
                    long* setSub) {
    *setSub = 0;
    switch (id) {
    case 2: *value = CN6HostInitialize::InitDryEffectBalance(static_cast<int>(type1), 0); *setSub = sub; return true;
    case 3: *value = CN6HostInitialize::InitDryEffectBalance(static_cast<int>(type1), 1); *setSub = sub; return true;
    case 4: *value = CN6HostInitialize::InitDryEffectBalance(static_cast<int>(type2), 0); *setSub = sub; return true;
    case 5: *value = CN6HostInitialize::InitDryEffectBalance(static_cast<int>(type2), 1); *setSub = sub; return true;
    case 6:
    case 7:
        if (sub != 0 && sub != 1) return false;
        *value = sub == 0 ? (rows[id].def & 0x7F) : ((rows[id].def >> 7) & 1);
        *setSub = sub;
        return true;
    default: *value = rows[id].def; return true;
    }
}
}  // namespace

void CN6Host::SetMFxRoutingInitParameter(long id, long sub, void*) {
    if (id < 0 || id >= kMFxRoutingParamCount) return;
    long value = 0, setSub = 0;
    if (!RoutingDefault(sm_amMFxRoutingParamDesc, id, sub, GetMFxRoutingParameter(0, 0, nullptr),
                        GetMFxRoutingParameter(1, 0, nullptr), &value, &setSub))
        return;
    SetMFxRoutingParameter(id, setSub, value, nullptr);
}

void CN6Host::SetIFxRoutingInitParameter(long track, long id, long sub, void*) {
    if (id < 0 || id >= kIFxRoutingParamCount) return;
    long value = 0, setSub = 0;
    if (!RoutingDefault(sm_amIFxRoutingParamDesc, id, sub, GetIFxRoutingParameter(track, 0, 0, nullptr),
                        GetIFxRoutingParameter(track, 1, 0, nullptr), &value, &setSub))
        return;
    SetIFxRoutingParameter(track, id, setSub, value, nullptr);
}

// Effects other than 0 and 1 have no type to read: nothing is reset.
void CN6Host::SetMFxInitParameter(long fx, long id, void*) {
    if (fx < 0 || fx > 1 || id < 0 || id >= kFxParamCount) return;
    const MASTER_FX* block = GetMFxRecord();
    if (!block) return;  // Program mode has no master effect of its own
    const long type = GetMFxRoutingParameter(fx, 0, nullptr);
    SetMFxParameter(fx, id, 0, FxDefault(type, id), nullptr);
}

void CN6Host::SetIFxInitParameter(long track, long fx, long id, void*) {
    if (fx < 0 || fx > 1 || id < 0 || id >= kFxParamCount) return;
    const PROG* prog = GetTgProgDataPtr(track);
    if (!prog) return;
    const long type = GetIFxRoutingParameter(track, fx, 0, nullptr);
    SetIFxParameter(track, fx, id, 0, FxDefault(type, id), nullptr);
}

void CN6Host::SetMFxRoutingParameterString(long id, long sub, const char* text, void* source) {
    if (text) SetMFxRoutingParameter(id, sub, TypedNumber(text), source);
}

void CN6Host::SetMFxParameterString(long fx, long id, long sub, const char* text, void* source) {
    if (text) SetMFxParameter(fx, id, sub, TypedNumber(text), source);
}

void CN6Host::SetIFxParameterString(long track, long fx, long id, long sub, const char* text, void* source) {
    if (text) SetIFxParameter(track, fx, id, sub, TypedNumber(text), source);
}

void CN6Host::SetProgramParameterString(long track, long id, long sub, const char* text, void* source) {
    if (text) SetProgramParameter(track, id, sub, TypedNumber(text), source, true);
}
