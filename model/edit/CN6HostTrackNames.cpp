// A track parameter reset to its default, and the names of a track's program
// and drum kit in the current mode's record.
#include <cstring>

#include "plugin/CN6Host.h"
#include "plugin/CParameter.h"

namespace {
bool IsTrack(long track) { return track >= 0 && track < 8; }

// The 13-byte name field of a text: the bytes up to the first NUL, the rest
// NUL; a text of 13 characters or more fills the field with no NUL.
void NameField(const char* text, uint8_t* field) {
    size_t i = 0;
    for (; i < 13 && text[i]; ++i) field[i] = static_cast<uint8_t>(text[i]);
    for (; i < 13; ++i) field[i] = 0;
}
}  // namespace

void CN6Host::SetTrackInitializeParameter(long track, long id, void*) {
    if (!IsTrack(track) || id < 0 || id >= kTrackParamCount) return;
    if (id >= 18 && id <= 25) {
        const float v = CParameter::RegulateFromInt(0, 101, -50);
        const long automation = GlobalAutomationOnOff(*m_pGlobal);
        auto send = [&](long t, bool other) {
            const long index = t * 15 + 6 + (id - 18);
            if (automation == 1)
                SetParameterAutomated(index, v, 0);
            else if (automation == 0 || !other)
                SetParameter(index, v, 0);
        };
        if (GetCurPerformanceLink(track) == 1)
            for (long u = 0; u < 8; ++u)
                if (u != track && GetCurPerformanceLink(u) == 1) send(u, true);
        send(track, false);
        m_iLastMainParamId = static_cast<int32_t>(id);
        ResetMainParamMargin(track);
    }
    long value = sm_amTrackParamDesc[id].def;
    if (GetEffectiveMode() == kModeMulti) {
        if (id == 11) value = track;
        if (id == 2 || id == 3) value = track + 1;
    }
    SetTrackParameter(track, id, value, value, nullptr);
}

void CN6Host::SetTrackProgramName(long track, const char* text) {
    PROG* p = text ? GetTgProgDataPtr(track) : nullptr;
    if (!p) return;
    NameField(text, p->b + ProgOfs::Name);
    char field[14] = {};
    std::memcpy(field, p->b + ProgOfs::Name, 13);
    PostSetTrackProgramName(track, field);
}

void CN6Host::PostSetTrackProgramName(long track, char* text) {
    if (text) PostTrackProgramName(static_cast<int32_t>(track), text);
}

void CN6Host::GetTrackProgramName(long track, char* text) {
    if (!text) return;
    const PROG* p = GetTgProgDataPtr(track);
    if (!p) {
        text[0] = 0;
        return;
    }
    GetProgName(*p, text);
}

void CN6Host::SetDrumKitName(long track, const char* text, long kit) {
    PROG* p = text ? GetTgProgDataPtr(track) : nullptr;
    if (!p) return;
    NameField(text, ProgDrumKit(*p).b + DrumKitOfs::Name);
    char field[14] = {};
    std::memcpy(field, ProgDrumKit(*p).b + DrumKitOfs::Name, 13);
    PostSetDrumKitName(track, kit, field);
}

void CN6Host::PostSetDrumKitName(long track, long kit, char* text) {
    if (text) PostDrumKitName(static_cast<int32_t>(track), static_cast<int32_t>(kit), text);
}
