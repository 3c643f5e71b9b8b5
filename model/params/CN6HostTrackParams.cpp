// Track parameters: the one entry through which the editor and mapped
// controllers edit the 28 track parameters. Host-visible ones travel through
// the host (reported as automation when the global switch is on), window
// pairs stay ordered, and linked tracks follow an edited performance offset.
#include <cctype>

#include "plugin/CN6Host.h"
#include "plugin/CParameter.h"

namespace {
bool IsTrack(long track) { return track >= 0 && track < 8; }
using N6ParamDesc::Clamp;
}  // namespace

// An id outside the table and a bit-field row both return the value unclamped, so callers cannot
// count on the range for those.
long CN6Host::NormalizeTrackParameter(long, long id, long, long value, void*) {
    if (id < 0 || id >= kTrackParamCount) return value;
    const tagN6ParamDesc& row = sm_amTrackParamDesc[id];
    if (row.kind == kN6ParamBits) return value;
    return Clamp(value, row.min, row.max);
}

// A bad track or id reads as 0. Ids 26 and 27 have a value in multi mode alone, recognised by the
// part getter installed in m_mModeOp; with another getter they also read as 0.
long CN6Host::GetTrackParameter(long track, long id, long sub, void* source) {
    if (!IsTrack(track) || id < 0 || id >= kTrackParamCount) return 0;
    if (id >= 26 && m_mModeOp.GetPartParameter != &CN6Host::GetMultiPartParameter) return 0;
    return GetPartParameter(track, id, sub, source);
}

// Index 1 + 15 x track + slot; the host calls SetParameter back when the
// change is reported as automation.
void CN6Host::SendTrackValueToHost(long track, int slot, float value) {
    // Index 0 lies outside the track blocks. Track 2, slot 4 gives 15 * 2 + 1 + 4 = 35, and track
    // 7, slot 14 gives 120.
    const long index = 15 * track + 1 + slot;
    if (GlobalAutomationOnOff(*m_pGlobal) == 1)
        SetParameterAutomated(index, value, 0);
    else
        SetParameter(index, value, 0);
}

void CN6Host::SetTrackParameter(long track, long id, long sub, long value, void* source) {
    const int mode = GetEffectiveMode();
    const long v = NormalizeTrackParameter(track, id, sub, value, source);
    const int32_t tr = static_cast<int32_t>(track);
    auto part = [&](long partId, long partValue, void* src) {
        if (IsTrack(track)) SetPartParameter(track, partId, sub, partValue, src);
    };
    // Keeps top at or above bottom: the edited edge wins and pushes the other to the same value.
    // With bottom 60 and top 72, setting top to 50 first moves bottom to 50 and then stores top,
    // so the pair is not crossed in between. The pushed edge is written with a null source.
    auto windowPair = [&](long self, long other, bool selfIsTop) {
        if (IsTrack(track)) {
            const long current = GetTrackParameter(track, other, sub, nullptr);
            const bool crosses = selfIsTop ? v < current : current < v;
            if (crosses) {
                part(other, v, nullptr);
                PostTrackWindow(tr, other, v);
            }
        }
        part(self, v, source);
        PostTrackWindow(tr, self, v);
    };

    if (IsTrack(track) && id >= 0 && id < kTrackParamCount) {
        switch (id) {
        // Ids 0, 1, 4, 5 and 6 take slots 0 to 4, ids 18 to 25 (the default case) slots 5 to 12,
        // and ids 26 and 27 slots 13 and 14, which fills the 15 indexes of a track.
        case 0: SendTrackValueToHost(track, 0, CParameter::RegulateFromInt(static_cast<int>(v), 100, 0)); break;
        case 1: SendTrackValueToHost(track, 1, CParameter::RegulateFromInt(static_cast<int>(v), 101, 0)); break;
        case 4: SendTrackValueToHost(track, 2, v ? 1.0f : 0.0f); break;
        case 5: SendTrackValueToHost(track, 3, v ? 1.0f : 0.0f); break;
        case 6: SendTrackValueToHost(track, 4, v ? 1.0f : 0.0f); break;
        case 26:
        case 27:
            if (mode == kModeMulti)
                SendTrackValueToHost(track, static_cast<int>(id) - 13, CParameter::RegulateFromInt(static_cast<int>(v), 100, 0));
            break;
        // The cases from here down to id 10 have no host slot, so they write the part directly and
        // post the change themselves; ids 12 to 15 are stored without a post.
        case 2: part(id, v, source); PostTrackParamABOutBus(tr, static_cast<int32_t>(v)); break;
        case 3: part(id, v, source); PostTrackParamCDOutBus(tr, static_cast<int32_t>(v)); break;
        case 11: part(id, v, source); PostTrackParamMidiCh(tr, static_cast<int32_t>(v)); break;
        case 16: part(id, v, source); PostTrackParamTranspose(tr, static_cast<int32_t>(v)); break;
        case 17: part(id, v, source); PostTrackParamDetune(tr, static_cast<int32_t>(v)); break;
        case 12:
        case 13:
        case 14:
        case 15: part(id, v, source); break;
        case 7: windowPair(7, 8, true); break;
        case 8: windowPair(8, 7, false); break;
        case 9: windowPair(9, 10, true); break;
        case 10: windowPair(10, 9, false); break;
        default: SetLinkedTrackOffset(track, id, v); break;
        }
    }
    // Set after the switch, because SetLinkedTrackOffset still has to compare against the track of
    // the previous edit.
    m_iLastMainParamTrack = static_cast<int32_t>(track);
}

void CN6Host::PostTrackWindow(int32_t track, long id, long value) {
    const int32_t v = static_cast<int32_t>(value);
    switch (id) {
    case 7: PostTrackParamKeyWindowTop(track, v); break;
    case 8: PostTrackParamKeyWindowBottom(track, v); break;
    case 9: PostTrackParamVelWindowTop(track, v); break;
    default: PostTrackParamVelWindowBottom(track, v); break;
    }
}

// A performance offset: linked tracks move by the same difference, each
// keeping its own unclamped running value so that it comes back in step
// when the movement reverses.
void CN6Host::SetLinkedTrackOffset(long track, long id, long v) {
    const int slot = static_cast<int>(id) - 13;
    const float f = CParameter::RegulateFromInt(static_cast<int>(v), 101, -50);
    // Must be read before the send at the end replaces it, or the difference v - old would be
    // lost.
    const long old = GetTrackParameter(track, id, 0, nullptr);
    if (GetCurPerformanceLink(track) == 1) {
        // The margins hold for one id edited on one track; when either changes, they start again
        // from the tracks' current values.
        if (m_iLastMainParamId != id || m_iLastMainParamTrack != track)
            for (int t = 0; t < 8; ++t) m_aiMainParamMargin[t] = static_cast<int32_t>(GetTrackParameter(t, id, 0, nullptr));
        for (int t = 0; t < 8; ++t) {
            if (t == track || GetCurPerformanceLink(t) != 1) continue;
            // A linked track at 45 gets margin 55 and is sent 50 when the edited track goes from 0
            // to 10; when that returns to 0, the margin and the track are at 45 again.
            m_aiMainParamMargin[t] += static_cast<int32_t>(v - old);
            const long w = Clamp(m_aiMainParamMargin[t], -50, 50);
            SendTrackValueToHost(t, slot, CParameter::RegulateFromInt(static_cast<int>(w), 101, -50));
        }
    }
    SendTrackValueToHost(track, slot, f);
    m_iLastMainParamId = static_cast<int32_t>(id);
}

// Takes leading blanks, one optional sign and up to nine digits and ignores the rest, so " -12x"
// gives -12. Null text, or text without digits, sets 0.
void CN6Host::SetTrackParameterString(long track, long id, long sub, const char* text, void* source) {
    long value = 0;
    if (text) {
        const char* p = text;
        while (*p == ' ' || *p == '\t') ++p;
        bool negative = false;
        if (*p == '+' || *p == '-') negative = *p++ == '-';
        // Enough digits for any parameter; more would only overflow.
        for (int n = 0; std::isdigit(static_cast<unsigned char>(*p)) && n < 9; ++p, ++n) value = value * 10 + (*p - '0');
        if (negative) value = -value;
    }
    SetTrackParameter(track, id, sub, value, source);
}

// Reloading drops whatever had run past the limit: margin 55 on a track at 50 becomes 50, so a
// later move by -10 gives 40 and not 45.
void CN6Host::ResetMainParamMargin(long) {
    if (m_iLastMainParamId < 18 || m_iLastMainParamId > 25) return;
    for (int t = 0; t < 8; ++t)
        m_aiMainParamMargin[t] = static_cast<int32_t>(GetTrackParameter(t, m_iLastMainParamId, 0, nullptr));
}
