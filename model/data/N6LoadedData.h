// What every reader of saved data (host chunks, bank and program files, the
// instrument's own files) does to the records it brings in before the model
// uses them:
//  - the normalisation of this edition: filter resonance switched off,
//    effect type 34 replaced by type 0, insert effects of combination
//    timbres and multi tracks off (the callers choose which applies);
//  - bounds for every byte the model, the tone generator or the editor
//    uses as an index or a count, so that a damaged or foreign block can
//    never reach past a table. Values inside the documented ranges are left
//    alone, so well-formed data round-trips unchanged.
#pragma once

#include <cstdint>

#include "model/data/COMBI.h"
#include "model/data/DRUMKIT.h"
#include "model/data/MASTER_FX.h"
#include "model/data/PROG.h"
#include "model/data/TIMBRE.h"
#include "model/data/tagN6CurParam.h"
#include "model/data/tagN6GlobalParam.h"

namespace N6LoadedData {

inline constexpr uint8_t kResonanceOff = 0x80;
inline constexpr uint8_t kRemovedFxType = 34;
inline constexpr int kFxTypeCount = 35;
inline constexpr int kFirstPage = 1;
inline constexpr int kLastPage = 10;
// The pages a playing mode shows: the Global page (10) is Global mode's;
// Combination and Multi mode grey their INSERT FX tab (page 9), and Program
// mode shows the right layer's pages only (its PERF, MIDI and MASTER FX
// tabs are greyed).
inline constexpr int kLastCombiMultiPage = 8;
inline constexpr int kFirstProgPage = 4;
inline constexpr int kLastProgPage = 9;
inline constexpr int kTrackParamCount = 28;

// Resonance off in both oscillators, type 34 of either insert slot to 0.
void NormaliseProg(PROG& prog);
// Type 34 of either master slot to 0.
void NormaliseMasterFx(MASTER_FX& fx);

// Bounds (see above).
void ClampProg(PROG& prog);
// The key records of a drum kit (also those of a program's own kit).
void ClampDrumKit(DRUMKIT& kit);
void ClampTimbre(TIMBRE& timbre);
void ClampMasterFx(MASTER_FX& fx);
// Every timbre, program and the master block of a stored combination.
void ClampCombi(COMBI& combi);
void ClampCombiSel(tagN6CurCombiParam& sel);
void ClampMultiSel(tagN6CurMultiParam& sel);
void ClampProgSel(tagN6CurProgModeParam& sel);
// Voice count at most 32 and one or two output pairs as the loaders always
// did, plus the channel, scale, key, gain and controller map bounds.
void ClampGlobal(tagN6GlobalParam& global);
// One controller-map entry {target, enabled}: a target outside the track
// parameters becomes "none", the switch 0 or 1.
void ClampCCMapEntry(uint8_t& target, uint8_t& enabled);

// A stored page its mode does not show becomes the default page 4: one
// outside 1..8 for Combination and Multi mode, outside 4..9 for Program
// mode.
int ClampPage(uint32_t page);
int ClampProgPage(uint32_t page);

}  // namespace N6LoadedData
