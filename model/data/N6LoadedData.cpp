/*
 * Repairs records in place, byte by byte, so that later code can use the bytes as indexes. The
 * clamps follow the nesting: a combination passes its timbres, programs and master block down, and
 * a program passes on its insert effect types and its own drum kit. The normalising functions are
 * separate and no clamp calls them, so a reader that needs both must call both. Nothing is
 * reported back: a caller can't tell whether a value was replaced.
 */
#include "model/data/N6LoadedData.h"

#include "model/data/DRUMKIT.h"

namespace N6LoadedData {

namespace {

// An excess value takes the fallback, not the nearest bound: a timbre pan of 120 becomes 50, while
// 101 stays. Bytes are unsigned, so only the upper side needs a test.
void AtMost(uint8_t& b, uint8_t max, uint8_t fallback) {
    if (b > max) b = fallback;
}

// Type 34 passes here, since the limit is 35 - 1; 35 and above become 0. Taking raw bytes lets
// INSERT_FX and MASTER_FX share this, as their type bytes sit at the same offsets.
void ClampFxTypes(uint8_t* block) {
    for (int slot = 0; slot < 2; ++slot) AtMost(block[FxOfs::Type(slot)], kFxTypeCount - 1, 0);
}

// Page 4 lies in both 1..8 and 4..9, so one default suits every mode.
constexpr uint8_t kDefaultPage = 4;

}  // namespace

// The whole resonance byte is replaced, so the stored amount is lost along with the switch. For
// the effects only the type changes; balances and parameters stay as stored.
void NormaliseProg(PROG& prog) {
    SetProgVdfResonanceByte(prog, 0, kResonanceOff);
    SetProgVdfResonanceByte(prog, 1, kResonanceOff);
    INSERT_FX& fx = ProgInsertFx(prog);
    for (int slot = 0; slot < 2; ++slot)
        if (fx.b[FxOfs::Type(slot)] == kRemovedFxType) fx.b[FxOfs::Type(slot)] = 0;
}

void NormaliseMasterFx(MASTER_FX& fx) {
    for (int slot = 0; slot < 2; ++slot)
        if (fx.b[FxOfs::Type(slot)] == kRemovedFxType) fx.b[FxOfs::Type(slot)] = 0;
}

void ClampProg(PROG& prog) {
    AtMost(prog.b[ProgOfs::OscMode], 2, 0);
    ClampFxTypes(ProgInsertFx(prog).b);
    for (int mg = 0; mg < 3; ++mg) {
        AtMost(prog.b[ProgOfs::MgField(mg, ProgMgOfs::BaseNote)], 9, 0);
        AtMost(prog.b[ProgOfs::MgField(mg, ProgMgOfs::SyncFrequency)], 15, 0);
    }
    ClampDrumKit(ProgDrumKit(prog));
}

void ClampDrumKit(DRUMKIT& kit) {
    for (int k = 0; k < DrumKitOfs::KeyCount; ++k) {
        uint8_t* key = kit.b + DrumKitOfs::Key(k);
        // A bad key falls back to the record's own index, so record 60 holding 200 becomes 60.
        AtMost(key[DrumKeyOfs::InstKey], 127, static_cast<uint8_t>(k));
        AtMost(key[DrumKeyOfs::BusSelect], 1, 0);
    }
}

void ClampTimbre(TIMBRE& t) {
    AtMost(t.b[TimbreOfs::ABOutBus], 8, 0);
    AtMost(t.b[TimbreOfs::CDOutBus], 8, 0);
    AtMost(t.b[TimbreOfs::Pan], 101, 50);
    AtMost(t.b[TimbreOfs::Level], 99, 99);
    // A bad window edge opens to its end of the range, so damage widens the window instead of
    // silencing the timbre. Top and bottom are not compared with each other.
    AtMost(t.b[TimbreOfs::KeyWindowTop], 127, 127);
    AtMost(t.b[TimbreOfs::KeyWindowBottom], 127, 0);
    AtMost(t.b[TimbreOfs::VelWindowTop], 127, 127);
    AtMost(t.b[TimbreOfs::VelWindowBottom], 127, 1);
    AtMost(t.b[TimbreOfs::IfxSwitch], 1, 0);
    AtMost(t.b[TimbreOfs::Send1], 99, 0);
    AtMost(t.b[TimbreOfs::Send2], 99, 0);
    AtMost(t.b[TimbreOfs::Send1Bus], 1, 0);
    AtMost(t.b[TimbreOfs::Send2Bus], 1, 0);
}

void ClampMasterFx(MASTER_FX& fx) {
    ClampFxTypes(fx.b);
    for (int r = 0; r < 2; ++r) {
        // Destination 0 means none, so a bad value disconnects the return.
        AtMost(fx.b[MasterFxOfs::ReturnDest(r)], 7, 0);
        AtMost(fx.b[MasterFxOfs::ReturnLevel(r)], 99, 99);
    }
}

void ClampCombi(COMBI& c) {
    for (int t = 0; t < CombiOfs::TrackCount; ++t) {
        ClampTimbre(CombiTimbre(c, t));
        ClampProg(CombiProg(c, t));
    }
    ClampMasterFx(CombiMasterFx(c));
}

namespace {
// One body serves the combination and Multi selections: fields are named by their CurCombiOfs
// offsets, and CurOfs places them for the record type in hand.
template <class Sel>
void ClampTrackSel(Sel& s) {
    AtMost(s.b[CurOfs<Sel>(CurCombiOfs::TrackNum)], 7, 0);
    AtMost(s.b[CurOfs<Sel>(CurCombiOfs::OldPage)], kLastPage, kDefaultPage);
    AtMost(s.b[CurOfs<Sel>(CurCombiOfs::MFxNum)], 1, 0);
    for (int t = 0; t < 8; ++t) {
        AtMost(s.b[CurOfs<Sel>(CurCombiOfs::DrumSampleIndex, t)], 127, 0);
        AtMost(s.b[CurOfs<Sel>(CurCombiOfs::KbdChase, t)], 1, 0);
        AtMost(s.b[CurOfs<Sel>(CurCombiOfs::IFxNum, t)], 1, 0);
        AtMost(s.b[CurOfs<Sel>(CurCombiOfs::Mute, t)], 1, 0);
        AtMost(s.b[CurOfs<Sel>(CurCombiOfs::Solo, t)], 1, 0);
    }
}
}  // namespace

void ClampCombiSel(tagN6CurCombiParam& sel) {
    ClampTrackSel(sel);
    // Only the first preset bank and the first user bank are loaded.
    if (sel.b[CurCombiOfs::CombiBank] != 0 && sel.b[CurCombiOfs::CombiBank] != 22) sel.b[CurCombiOfs::CombiBank] = 0;
    AtMost(sel.b[CurCombiOfs::CombiNumber], 99, 0);
}

void ClampMultiSel(tagN6CurMultiParam& sel) { ClampTrackSel(sel); }

void ClampProgSel(tagN6CurProgModeParam& sel) {
    AtMost(sel.b[CurProgModeOfs::OldPage], kLastPage, kDefaultPage);
    AtMost(sel.b[CurProgModeOfs::DrumSampleIndex], 127, 0);
    AtMost(sel.b[CurProgModeOfs::KbdChase], 1, 0);
    AtMost(sel.b[CurProgModeOfs::IFxNum], 1, 0);
    AtMost(sel.b[CurProgModeOfs::Mute], 1, 0);
    AtMost(sel.b[CurProgModeOfs::Solo], 1, 0);
}

void ClampGlobal(tagN6GlobalParam& g) {
    // Too many voices saturate at 32, but zero becomes 8, so the count ends in 1..32.
    if (GlobalMaxVoices(g) > 32) SetGlobalMaxVoices(g, 32);
    if (GlobalMaxVoices(g) == 0) SetGlobalMaxVoices(g, 8);
    AtMost(g.b[GlobalOfs::OutputNum], 1, 1);
    AtMost(g.b[GlobalOfs::GlobalCh], 15, 0);
    AtMost(g.b[GlobalOfs::ScaleType], 15, 0);
    AtMost(g.b[GlobalOfs::RootKey], 11, 0);
    AtMost(g.b[GlobalOfs::OutputGain], 4, 2);
    for (int cc = 0; cc < GlobalOfs::CCMapCount; ++cc)
        ClampCCMapEntry(g.b[GlobalOfs::CCMapTarget(cc)], g.b[GlobalOfs::CCMapEnabled(cc)]);
}

void ClampCCMapEntry(uint8_t& target, uint8_t& enabled) {
    // "None" is exempt from the limit so that an unassigned entry stays as it is. Target 27 is
    // kept; 28 becomes none.
    if (target >= kTrackParamCount && target != GlobalOfs::CCMapNone) target = GlobalOfs::CCMapNone;
    // Any nonzero switch counts as on, unlike the AtMost switches, where a bad value turns off.
    if (enabled > 1) enabled = 1;
}

// The range is tested while the page is still unsigned, so a stored 0xFFFFFFFF yields 4 and never
// reaches the cast.
int ClampPage(uint32_t page) {
    return page >= kFirstPage && page <= kLastCombiMultiPage ? static_cast<int>(page) : kDefaultPage;
}

// Page 9 is kept here but ClampPage turns it into 4; page 3 is the reverse.
int ClampProgPage(uint32_t page) {
    return page >= kFirstProgPage && page <= kLastProgPage ? static_cast<int>(page) : kDefaultPage;
}

}  // namespace N6LoadedData
