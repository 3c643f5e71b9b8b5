// Linked editing of the two oscillators on the easy-edit page, and the
// margins it runs through.
#include "plugin/CN6Host.h"

// K0 and K2 belong to oscillator 1, K1 and K3 to oscillator 2; K0/K1 and
// K2/K3 are the same parameter of the two oscillators.
const int16_t CN6Host::sm_amProgLinkGroup[kProgLinkGroups][4] = {
    {77, 102, 79, 104},   // VDF cutoff and resonance
    {82, 107, -1, -1},    // VDF EG intensity
    {86, 111, 87, 112},   // VDF EG attack time and level
    {88, 113, 89, 114},   // VDF EG decay time and break point
    {90, 115, 91, 116},   // VDF EG slope time and sustain level
    {92, 117, 93, 118},   // VDF EG release time and level
    {133, 154, 134, 155}, // VDA EG attack time and level
    {135, 156, 136, 157}, // VDA EG decay time and break point
    {137, 158, 138, 159}, // VDA EG slope time and sustain level
    {139, 160, -1, -1},   // VDA EG release time
};

namespace {

// The group of an id and its column, or -1.
int FindLinkGroup(long id, int* column) {
    for (int g = 0; g < CN6Host::kProgLinkGroups; ++g)
        for (int k = 0; k < 4; ++k)
            if (CN6Host::sm_amProgLinkGroup[g][k] == id) {
                if (column) *column = k;
                return g;
            }
    return -1;
}

}  // namespace

void CN6Host::LoadProgLinkMargins(int group, long track) {
    for (int k = 0; k < 4; ++k) {
        const int16_t member = sm_amProgLinkGroup[group][k];
        if (member >= 0) m_aiProgParamMargin[k] = static_cast<int32_t>(GetProgramParameter(track, member, 0, nullptr));
    }
}

void CN6Host::ResetProgParamMargin(long track) {
    const int g = FindLinkGroup(m_iLastProgParamId, nullptr);
    if (g >= 0) LoadProgLinkMargins(g, track);
}

void CN6Host::SetLinkedProgParams(tagN6ProgParam* edit, PROG* prog, long track, long id, long, long value, void*) {
    // The resonances only ride along in their group; they are never edited.
    if (id == 79 || id == 104) return;
    int column = 0;
    const int g = FindLinkGroup(id, &column);
    if (g < 0) return;
    const int twin = sm_amProgLinkGroup[g][column ^ 1];
    const int partner = sm_amProgLinkGroup[g][column ^ 2];
    const tagN6ParamDesc& own = sm_amProgParamDesc[id];
    const long v = N6ParamDesc::Clamp(value, own.min, own.max);
    const long delta = v - GetProgramParameter(track, id, 0, nullptr);
    // A run of edits of one point of one oscillator keeps its margins; any
    // other edit starts them afresh.
    const bool samePoint = (m_iLastProgParamId == id || (partner >= 0 && m_iLastProgParamId == partner)) &&
                           m_iLastProgParamTrack == track;
    if (!samePoint) LoadProgLinkMargins(g, track);
    int32_t& margin = m_aiProgParamMargin[column ^ 1];
    margin += static_cast<int32_t>(delta);
    const tagN6ParamDesc& other = sm_amProgParamDesc[twin];
    (this->*sm_amProgParamDispatch[twin].set)(edit, prog, track, twin, 0, N6ParamDesc::Clamp(margin, other.min, other.max),
                                              nullptr);
}
