// The dials of the instrument's knobs: where a knob draws its ring, how far
// the ring reaches and where its meter picture (the fully lit ring) lies in
// the control. The knobs' creation rows take their dial from here and the
// bitmap generator draws every meter picture and every cover's window
// around the same rows, so a meter lights nothing that its knob does not
// paint over outside the value's arc. Plain data: the generator includes it
// without the editor.
#pragma once

#include <cstdint>

struct tagN6KnobDial {
    float centerX, centerY;  // the creation row's dial centre (control coordinates)
    float radius;
    int16_t meterX, meterY;  // the meter picture's place in the control
    int16_t meter;           // the meter picture (bitmap row)
};

namespace N6KnobDials {

// Every dial sweeps from 225 degrees at the minimum to -45 at the maximum.
inline constexpr float kStartAngle = 3.9269907f, kEndAngle = -0.7853982f;

// The big knobs of the pages (35 x 35 covers), over the four big meters.
inline constexpr tagN6KnobDial kBigSigned{17.5f, 17.5f, 17.0f, 0, 0, 165};
inline constexpr tagN6KnobDial kBigUnsigned{17.5f, 17.5f, 17.0f, 0, 0, 166};
inline constexpr tagN6KnobDial kBigSignedA{17.5f, 17.5f, 17.0f, 0, 0, 167};
inline constexpr tagN6KnobDial kBigUnsignedA{17.5f, 17.5f, 17.0f, 0, 0, 168};
// The Program strip's level and pan reach half a pixel further.
inline constexpr tagN6KnobDial kBigWideSigned{17.5f, 17.5f, 17.5f, 0, 0, 165};
inline constexpr tagN6KnobDial kBigWideUnsigned{17.5f, 17.5f, 17.5f, 0, 0, 166};
// The small knob modules (a value display on the left, the dial on the
// right): the pans of the track strips and the effect routing, the
// routing's return levels, and the send rows.
inline constexpr tagN6KnobDial kSmallPan{36.0f, 16.0f, 11.5f, 24, 4, 147};
inline constexpr tagN6KnobDial kSmallLevel{36.0f, 16.0f, 11.5f, 24, 4, 148};
inline constexpr tagN6KnobDial kSmallSend{30.0f, 15.0f, 11.5f, 18, 3, 148};

inline constexpr tagN6KnobDial kAll[] = {kBigSigned,     kBigUnsigned,     kBigSignedA, kBigUnsignedA,
                                         kBigWideSigned, kBigWideUnsigned, kSmallPan,   kSmallLevel,
                                         kSmallSend};

// Gives a knob's creation row (any record with the dial's fields) its dial.
template <class TRow>
constexpr void SetDial(TRow& r, const tagN6KnobDial& d) {
    r.centerX = d.centerX;
    r.centerY = d.centerY;
    r.radius = d.radius;
    r.startAngle = kStartAngle;
    r.endAngle = kEndAngle;
    r.meterX = d.meterX;
    r.meterY = d.meterY;
}

// The centre of the ring inside the meter picture, in the picture's own
// coordinates (pixel centres at +0.5): the knob puts it half a pixel right
// of and below its row's centre.
constexpr float RingX(const tagN6KnobDial& d) { return d.centerX + 0.5f - static_cast<float>(d.meterX); }
constexpr float RingY(const tagN6KnobDial& d) { return d.centerY + 0.5f - static_cast<float>(d.meterY); }

// The ring a meter picture may light: where its knobs centre it and the
// smallest of their radii. False for a picture no knob reads.
constexpr bool MeterRing(int meter, float* x, float* y, float* radius) {
    bool found = false;
    for (const tagN6KnobDial& d : kAll) {
        if (d.meter != meter) continue;
        if (!found || d.radius < *radius) *radius = d.radius;
        *x = RingX(d);
        *y = RingY(d);
        found = true;
    }
    return found;
}

// The knobs over one meter picture put their ring at the same place in it.
constexpr bool RingsAgree() {
    for (const tagN6KnobDial& a : kAll)
        for (const tagN6KnobDial& b : kAll)
            if (a.meter == b.meter && (RingX(a) != RingX(b) || RingY(a) != RingY(b))) return false;
    return true;
}
static_assert(RingsAgree(), "one meter picture, one ring");

}  // namespace N6KnobDials
