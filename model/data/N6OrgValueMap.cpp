#include "model/data/N6OrgValueMap.h"

namespace {
constexpr uint8_t kOscBalance = MainOfs::OscBalance;
constexpr uint8_t kCutoff = MainOfs::VdfCutoff;
constexpr uint8_t kResonance = MainOfs::Resonance;
constexpr uint8_t kEgIntensity = MainOfs::VdfEgIntensity;
constexpr uint8_t kAttack = MainOfs::AttackTime;
constexpr uint8_t kDecay = MainOfs::DecayTime;
constexpr uint8_t kRelease = MainOfs::ReleaseTime;
constexpr uint8_t kDryEffect = MainOfs::DryEffectBalance;
}  // namespace

const N6OrgValueRow kN6OrgValueMap[kN6OrgValueCount] = {
    {0, 108, kOscBalance, +1, 99, false},   // VDA 1 oscillator level
    {1, 149, kOscBalance, -1, 99, false},   // VDA 2 oscillator level
    {2, 92, kCutoff, +1, 99, false},        // VDF 1 cutoff
    {3, 133, kCutoff, +1, 99, false},       // VDF 2 cutoff
    {4, 93, kResonance, +1, 99, true},      // VDF 1 resonance
    {5, 134, kResonance, +1, 99, true},     // VDF 2 resonance
    {6, 96, kEgIntensity, +1, 99, false},   // VDF 1 EG intensity
    {7, 137, kEgIntensity, +1, 99, false},  // VDF 2 EG intensity
    {8, 100, kAttack, +1, 99, false},       // VDF 1 EG attack time
    {9, 141, kAttack, +1, 99, false},       // VDF 2 EG attack time
    {10, 114, kAttack, +1, 99, false},      // VDA 1 EG attack time
    {11, 155, kAttack, +1, 99, false},      // VDA 2 EG attack time
    {12, 102, kDecay, +1, 99, false},       // VDF 1 EG decay time
    {13, 143, kDecay, +1, 99, false},       // VDF 2 EG decay time
    {14, 116, kDecay, +1, 99, false},       // VDA 1 EG decay time
    {15, 157, kDecay, +1, 99, false},       // VDA 2 EG decay time
    {16, 106, kRelease, +1, 99, false},     // VDF 1 EG release time
    {17, 147, kRelease, +1, 99, false},     // VDF 2 EG release time
    {18, 120, kRelease, +1, 99, false},     // VDA 1 EG release time
    {19, 161, kRelease, +1, 99, false},     // VDA 2 EG release time
    {20, 61, kDryEffect, +1, 100, false},   // insert effect 1 balance
    {21, 62, kDryEffect, +1, 100, false},   // insert effect 1 second balance
    {22, 63, kDryEffect, +1, 100, false},   // insert effect 2 balance
    {23, 64, kDryEffect, +1, 100, false},   // insert effect 2 second balance
};

uint8_t N6SoundingValue(const N6OrgValueRow& row, uint8_t org, uint8_t progByte, int offset)
{
    const int base = row.resonance ? (org & 0x7F) : org;
    int v = base + row.sign * offset;
    if (v < 0)
        v = 0;
    if (v > row.max)
        v = row.max;
    if (row.resonance)
        return static_cast<uint8_t>((progByte & 0x80) | v);
    return static_cast<uint8_t>(v);
}

void N6CaptureOrgValues(tagN6ProgOrgParam& org, const PROG& prog)
{
    for (const N6OrgValueRow& row : kN6OrgValueMap)
        org.b[row.orgByte] = prog.b[row.progByte];
}

void N6ApplyPerformanceOffsets(PROG& prog, const tagN6ProgOrgParam& org, const tagN6MainParam& part)
{
    for (const N6OrgValueRow& row : kN6OrgValueMap) {
        const int offset = static_cast<int8_t>(part.b[row.mainByte]);
        prog.b[row.progByte] = N6SoundingValue(row, org.b[row.orgByte], prog.b[row.progByte], offset);
    }
}
