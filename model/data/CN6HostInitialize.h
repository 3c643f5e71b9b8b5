// The default records: the contents a new model starts from, that the
// power-on reset restores, that clearing and initialising tracks put back and
// that loads fall back on. The model only ever copies them whole.
//
// All of them are constant-initialised (built at compile time from the small
// templates), so they are complete before any static constructor of any other
// file runs. The model class derives from CN6HostInitialize so that the
// defaults read as its own class statics.
#pragma once

#include <cstdint>

#include "model/data/COMBI.h"
#include "model/data/DRUMKIT.h"
#include "model/data/INSERT_FX.h"
#include "model/data/MASTER_FX.h"
#include "model/data/MULTI.h"
#include "model/data/PROG.h"
#include "model/data/PROG_MODE.h"
#include "model/data/TIMBRE.h"
#include "model/data/tagN6CurParam.h"
#include "model/data/tagN6GlobalParam.h"
#include "model/data/tagN6MainParam.h"
#include "model/data/tagN6ProgOrgParam.h"
#include "model/data/tagN6ProgParam.h"

class CN6HostInitialize {
public:
    // Templates.
    static const DRUM_KEY sm_mInitTgDrumParam;
    static const INSERT_FX sm_mInitIFxEffectParam;
    static const MASTER_FX sm_mInitMFxEffectParam;
    static const TIMBRE sm_mInitTimbreParam;       // Multi and Program mode
    static const TIMBRE sm_mInitCombiTimbreParam;  // combinations
    static const tagN6ProgOscParam sm_mInitOscParam;
    static const tagN6ProgOrgParam sm_mInitProgOrgParam;
    static const tagN6MainParam sm_mInitMainParam;
    static const tagN6CurCombiParam sm_mInitCurCombiParam;
    static const tagN6CurMultiParam sm_mInitCurMultiParam;
    static const tagN6CurProgModeParam sm_mInitCurProgModeParam;
    static const tagN6GlobalParam sm_mInitGlobalParam;

    // Default balances of effect types 0..34, two bytes per type (the second
    // is used only by the two-part types 26 and above), then a pair of zeros.
    static constexpr int kDryEffectBalanceTypes = 36;
    static const uint8_t sm_aiInitDryEffectBalance[kDryEffectBalanceTypes * 2];

    // Records expanded from the templates.
    static const tagN6ProgParam sm_mInitProgParam;
    static const DRUMKIT sm_mInitTgDrumkitParam;
    static const PROG sm_mInitTgProgParam;
    static const COMBI sm_mInitCombiParam;
    static const MULTI sm_mInitTgMultiParam;
    static const PROG_MODE sm_mInitTgProgModeParam;

    // The default balance pair of an effect type (a type outside 0..34 gives
    // the closing zero pair).
    static uint8_t InitDryEffectBalance(int type, int second);
};
