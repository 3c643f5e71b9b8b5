/*
 * Turns quantised delay settings into the numbers the per-sample loop reads: a length in samples,
 * a feedback factor and a pair of damping weights. Apply picks the conversion by parameter number
 * and posts the result as a timed write into the section's fields, which Run then reads. The
 * conversions keep no state of their own.
 */
#include "engine/fx/CN6fxDelaySection.h"

#define P(n) ((n) / 1024.0f)
// The one-pole damping filter B x v + A x previous: A rises from 0 to
// 326/1024 and B from -990/1024 to -554/1024 as the high damp grows.
const float CN6fxDelaySection::sm_afHD2Table[2 * kDampSteps] = {
    // A: weight of the previously stored sample
    P(0), P(2), P(6), P(8), P(12), P(16), P(18), P(22), P(26), P(28), P(32), P(36),
    P(38), P(42), P(46), P(48), P(52), P(56), P(58), P(62), P(66), P(68), P(72), P(74),
    P(78), P(82), P(84), P(88), P(92), P(94), P(98), P(102), P(104), P(108), P(112), P(114),
    P(118), P(122), P(124), P(128), P(132), P(134), P(138), P(140), P(144), P(148), P(150), P(154),
    P(158), P(160), P(164), P(168), P(170), P(174), P(178), P(180), P(184), P(188), P(190), P(194),
    P(198), P(200), P(204), P(206), P(210), P(214), P(216), P(220), P(224), P(226), P(230), P(234),
    P(236), P(240), P(244), P(246), P(250), P(254), P(256), P(260), P(264), P(266), P(270), P(272),
    P(276), P(280), P(282), P(286), P(290), P(292), P(296), P(300), P(302), P(306), P(310), P(312),
    P(316), P(320), P(322), P(326),
    // B: weight of the new value
    P(-990), P(-984), P(-980), P(-976), P(-972), P(-968), P(-962), P(-958), P(-954), P(-950), P(-946), P(-940),
    P(-936), P(-932), P(-928), P(-924), P(-918), P(-914), P(-910), P(-906), P(-902), P(-896), P(-892), P(-888),
    P(-884), P(-880), P(-874), P(-870), P(-866), P(-862), P(-858), P(-852), P(-848), P(-844), P(-840), P(-836),
    P(-830), P(-826), P(-822), P(-818), P(-814), P(-808), P(-804), P(-800), P(-796), P(-792), P(-786), P(-782),
    P(-778), P(-774), P(-770), P(-764), P(-760), P(-756), P(-752), P(-748), P(-742), P(-738), P(-734), P(-730),
    P(-726), P(-720), P(-716), P(-712), P(-708), P(-704), P(-698), P(-694), P(-690), P(-686), P(-682), P(-676),
    P(-672), P(-668), P(-664), P(-660), P(-654), P(-650), P(-646), P(-642), P(-638), P(-632), P(-628), P(-624),
    P(-620), P(-616), P(-610), P(-606), P(-602), P(-598), P(-594), P(-588), P(-584), P(-580), P(-576), P(-572),
    P(-566), P(-562), P(-558), P(-554),
};
#undef P

int32_t CN6fxDelaySection::Samples(int ms)
{
    // The added sample keeps 0 ms from giving a length of 0, where Run would read the cell it is
    // about to overwrite. The line holds up to 524 ms (16376 samples); 525 ms gives 16407, which
    // the index mask folds to 23.
    return static_cast<int32_t>(31.25f * static_cast<float>(ms)) + 1;
}

float CN6fxDelaySection::DampA(int q)
{
    q = q < 0 ? 0 : (q >= kDampSteps ? kDampSteps - 1 : q);
    return sm_afHD2Table[q];
}

float CN6fxDelaySection::DampB(int q)
{
    // The B half starts kDampSteps entries in, so without this limit a q of -1 would fetch the
    // last A weight; 99 reads entry 199, -554/1024.
    q = q < 0 ? 0 : (q >= kDampSteps ? kDampSteps - 1 : q);
    return sm_afHD2Table[q + kDampSteps];
}

float CN6fxDelaySection::Feedback(int q)
{
    // A setting of 100 gives 0.966796875; the limit below takes hold from 104 on, in either sign.
    const float fb = static_cast<float>(q) * 0.01f * 0.966796875f;
    return CN6fxDsp::Clamp(fb, -0.998046875f, 0.998046875f);
}

void CN6fxDelaySection::Apply(CN6fxDsp& dsp, tagN6fxDelaySection& s, int p, int q, int sampleOffset)
{
    switch (p) {
    case 0: dsp.AddEventInt(sampleOffset, &s.iLength, Samples(q)); break;
    case 2: dsp.AddEventFloat(sampleOffset, &s.fFeedback, Feedback(q)); break;
    case 3:
        // The two weights belong to one filter, so they carry the same offset and fall due in the
        // same decode pass.
        dsp.AddEventFloat(sampleOffset, &s.fDampA, DampA(q));
        dsp.AddEventFloat(sampleOffset, &s.fDampB, DampB(q));
        break;
    default: break;
    }
}
