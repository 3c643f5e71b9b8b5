// The six reverb algorithms by type number, for the tests that run each.
#pragma once

#include <memory>

#include "engine/fx/CN6fx001Dsp.h"
#include "engine/fx/CN6fx002Dsp.h"
#include "engine/fx/CN6fx003Dsp.h"
#include "engine/fx/CN6fx004Dsp.h"
#include "engine/fx/CN6fx005Dsp.h"
#include "engine/fx/CN6fx006Dsp.h"

namespace fxtest {

// Type 1 to 5 as numbered; any other number gives type 6.
inline std::unique_ptr<CN6fxDsp> MakeReverb(int type, tagZ6idDspRam* ram)
{
    switch (type) {
    case 1: return std::make_unique<CN6fx001Dsp>(ram, 1);
    case 2: return std::make_unique<CN6fx002Dsp>(ram, 1);
    case 3: return std::make_unique<CN6fx003Dsp>(ram, 1);
    case 4: return std::make_unique<CN6fx004Dsp>(ram, 1);
    case 5: return std::make_unique<CN6fx005Dsp>(ram, 1);
    default: return std::make_unique<CN6fx006Dsp>(ram, 1);
    }
}

}  // namespace fxtest
