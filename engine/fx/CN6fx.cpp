/*
 * Runs two effect slots and the levels around them in one of three routings: parallel, series
 * master or series insert. Parameter calls and audio calls share one lock; a new type or routing
 * is only requested by a parameter call, which fades levels and asks the effects to dry out, and
 * is completed at the end of a later block. A block passes through BeginBlock, which may answer it
 * by a shortcut, otherwise through three stages with the effects' jobs run between them, and then
 * through FinishBlock. All effects of a slot share that slot's memory block, so just the current
 * one may run.
 */
#include "engine/fx/CN6fx.h"

#include "engine/fx/CN6fx000Dsp.h"
#include "engine/fx/CN6fx001Dsp.h"
#include "engine/fx/CN6fx002Dsp.h"
#include "engine/fx/CN6fx003Dsp.h"
#include "engine/fx/CN6fx004Dsp.h"
#include "engine/fx/CN6fx005Dsp.h"
#include "engine/fx/CN6fx006Dsp.h"
#include "engine/fx/CN6fx007Dsp.h"
#include "engine/fx/CN6fx008Dsp.h"
#include "engine/fx/CN6fx009Dsp.h"
#include "engine/fx/CN6fx010Dsp.h"
#include "engine/fx/CN6fx011Dsp.h"
#include "engine/fx/CN6fx012Dsp.h"
#include "engine/fx/CN6fx013Dsp.h"
#include "engine/fx/CN6fx014Dsp.h"
#include "engine/fx/CN6fx015Dsp.h"
#include "engine/fx/CN6fx016Dsp.h"
#include "engine/fx/CN6fx017Dsp.h"
#include "engine/fx/CN6fx018Dsp.h"
#include "engine/fx/CN6fx019Dsp.h"
#include "engine/fx/CN6fx020Dsp.h"
#include "engine/fx/CN6fx021Dsp.h"
#include "engine/fx/CN6fx022Dsp.h"
#include "engine/fx/CN6fx023Dsp.h"
#include "engine/fx/CN6fx024Dsp.h"
#include "engine/fx/CN6fx025Dsp.h"
#include "engine/fx/CN6fx026Dsp.h"
#include "engine/fx/CN6fx027Dsp.h"
#include "engine/fx/CN6fx028Dsp.h"
#include "engine/fx/CN6fx029Dsp.h"
#include "engine/fx/CN6fx030Dsp.h"
#include "engine/fx/CN6fx031Dsp.h"
#include "engine/fx/CN6fx032Dsp.h"
#include "engine/fx/CN6fx033Dsp.h"
#include "engine/fx/CN6fx034Dsp.h"
#include "plugin/CParameter.h"

#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>

namespace {

// Each sample keeps 0.995 of a level's distance to its target. A fade from 1 towards 0 needs about
// 919 samples to fall to kMuted (0.995^919 is about 0.01), which is the time a muted change-over
// has to wait for.
constexpr float kSmooth = 0.995f;
constexpr float kDenormal = 0.01f;
constexpr float kMuted = 0.01f;
// This is 511/512, the ceiling of one pan gain and also the sum of the left and right gains that
// UpdateMixLevel produces.
constexpr float kPanMax = 0.998046875f;
constexpr uint32_t kSignalBits = 0x38000000u;  // 2^-15

inline float Clip(float x) { return x < -1.0f ? -1.0f : (x > 1.0f ? 1.0f : x); }

float Regulate(int value, const tagN6fxParamSetting& s)
{
    // The last setting has an empty range (0 to 0), for which there is no scale; it is answered
    // here and never reaches CParameter::Regulate.
    if (s.iMax == s.iMin) return 0.0f;
    return CParameter::Regulate(static_cast<float>(value), static_cast<float>(s.iMin),
                                static_cast<float>(s.iMax));
}

}  // namespace

// The index is the parameter number: 0 and 1 choose the slots' effect types, 6 and 7 are the mix
// values of pair B's two channels, 8 is the routing. setParameterUnlocked only stores the others.
// A mix value of 0 means off, so 1 to 101 select the entries 0 to 100 of the pan table.
const tagN6fxParamSetting CN6fx::sm_aParamSettings[kProcParamCount] = {
    { 0, 34, 0 }, { 0, 34, 0 }, { 0, 100, 50 }, { 0, 100, 50 }, { 0, 100, 50 }, { 0, 100, 50 },
    { 0, 101, 50 }, { 0, 101, 50 }, { 0, 2, 0 }, { 0, 1, 1 }, { 0, 1, 1 }, { 0, 0, 0 },
};

// The order has to match RoutineIndex and the routine number each function hands to RunStages,
// because the stages branch on that number.
const CN6fx::tagRoutingProc CN6fx::sm_apRoutingProc[3] = {
    &CN6fx::processReplacingParallelCPP,
    &CN6fx::processReplacingSeriesMasterCPP,
    &CN6fx::processReplacingSeriesInsertCPP,
};

// Every level starts at 0 with a stored value of 0.01, which is the encoded form of target 0. The
// processor is therefore silent until SetTarget or a mix event gives a level somewhere to go.
const CN6fx::tagRoutingRam CN6fx::sm_InitRoutingRam = {
    { { 0.0f, kSmooth, kDenormal }, { 0.0f, kSmooth, kDenormal }, { 0.0f, kSmooth, kDenormal }, { 0.0f, kSmooth, kDenormal } },
    { { 0.0f, kSmooth, kDenormal }, { 0.0f, kSmooth, kDenormal }, { 0.0f, kSmooth, kDenormal }, { 0.0f, kSmooth, kDenormal } },
    { 0.0f, kSmooth, kDenormal },
    kDenormal,
    {},
    {},
};

CN6fx::CN6fx() : m_ram(sm_InitRoutingRam)
{
    // Routing work memory and routine table.
    for (int k = 0; k < 4; ++k) m_ram.apChannel[k] = m_ram.aafWork[k];
    // The channel pointers set above point into this object's own work buffers, so a plain
    // member-wise copy of the object would still write to the buffers of the source.
    std::memcpy(m_apRoutingProc, sm_apRoutingProc, sizeof m_apRoutingProc);

    // The destructor does not run for an object whose constructor throws, so a failure halfway
    // through the effects has to be cleaned up here before the exception goes on.
    try {
        CreateFxInstances();
        m_iEventCapacity = 1;
        m_pEvents = new tagN6fxEvent[m_iEventCapacity]();
    } catch (...) {
        DestroyFxInstances();
        throw;
    }
    // Setting the default routing in CreateFxInstances muted the levels and asked both effects to
    // dry out. These calls complete that change at once, which puts the input targets back to 1
    // instead of leaving the change to the first blocks.
    ChangeRoutingSelect();
    ChangeFxType(0);
    ChangeFxType(1);
    NoteBusActivity();
}

CN6fx::~CN6fx()
{
    DestroyFxInstances();
    delete[] m_pEvents;
}

void CN6fx::CreateFxInstances()
{
    // Each slot gets one memory block, and every effect type of the slot is built on it. Building
    // them all here means that a later type change only switches a pointer and allocates no effect
    // on the audio path. The two slots do not share a block, so their current effects can run side
    // by side.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        m_apRam[slot] = CN6fxDsp::AllocDspRam();
        if (!m_apRam[slot]) throw std::bad_alloc();
        void* ram = m_apRam[slot];
        for (int type = 0; type < kTypeCount; ++type) {
            CN6fxDsp* dsp;
            switch (type) {
            case 0: dsp = new CN6fx000Dsp(ram, 1); break;
            case 1: dsp = new CN6fx001Dsp(ram, 1); break;
            case 2: dsp = new CN6fx002Dsp(ram, 1); break;
            case 3: dsp = new CN6fx003Dsp(ram, 1); break;
            case 4: dsp = new CN6fx004Dsp(ram, 1); break;
            case 5: dsp = new CN6fx005Dsp(ram, 1); break;
            case 6: dsp = new CN6fx006Dsp(ram, 1); break;
            case 7: dsp = new CN6fx007Dsp(ram, 1); break;
            case 8: dsp = new CN6fx008Dsp(ram, 1); break;
            case 9: dsp = new CN6fx009Dsp(ram, 1); break;
            case 10: dsp = new CN6fx010Dsp(ram, 1); break;
            case 11: dsp = new CN6fx011Dsp(ram, 1); break;
            case 12: dsp = new CN6fx012Dsp(ram, 1); break;
            case 13: dsp = new CN6fx013Dsp(ram, 1); break;
            case 14: dsp = new CN6fx014Dsp(ram, 1); break;
            case 15: dsp = new CN6fx015Dsp(ram, 1); break;
            case 16: dsp = new CN6fx016Dsp(ram, 1); break;
            case 17: dsp = new CN6fx017Dsp(ram, 1); break;
            case 18: dsp = new CN6fx018Dsp(ram, 1); break;
            case 19: dsp = new CN6fx019Dsp(ram, 1); break;
            case 20: dsp = new CN6fx020Dsp(ram, 1); break;
            case 21: dsp = new CN6fx021Dsp(ram, 1); break;
            case 22: dsp = new CN6fx022Dsp(ram, 1); break;
            case 23: dsp = new CN6fx023Dsp(ram, 1); break;
            case 24: dsp = new CN6fx024Dsp(ram, 1); break;
            case 25: dsp = new CN6fx025Dsp(ram, 1); break;
            case 26: dsp = new CN6fx026Dsp(ram, 1); break;
            case 27: dsp = new CN6fx027Dsp(ram, 1); break;
            case 28: dsp = new CN6fx028Dsp(ram, 1); break;
            case 29: dsp = new CN6fx029Dsp(ram, 1); break;
            case 30: dsp = new CN6fx030Dsp(ram, 1); break;
            case 31: dsp = new CN6fx031Dsp(ram, 1); break;
            case 32: dsp = new CN6fx032Dsp(ram, 1); break;
            case 33: dsp = new CN6fx033Dsp(ram, 1); break;
            case 34:
            // The default branch shares type 34, so dsp is assigned for any value of type.
            default: dsp = new CN6fx034Dsp(ram, 1); break;
            }
            m_aapInstance[slot][type] = dsp;
        }
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        m_apCurrent[slot] = m_aapInstance[slot][0];
        m_aiRequestedType[slot] = 0;
    }
    m_afShadow[0] = m_afShadow[1] = 0.0f;
    ChangeFxType(0);
    ChangeFxType(1);
    for (int k = 0; k < 4; ++k) SetTarget(m_ram.aInput[k], 1.0f);
    // Only 8 to 11 are set here. The types were put in place directly above, and setting the
    // routing (8) also writes the shadows of 6 and 7.
    for (int i = 8; i < 12; ++i)
        setParameterUnlocked(i, Regulate(sm_aParamSettings[i].iDefault, sm_aParamSettings[i]));
}

// Works on a partly built object too: deleting a null instance does nothing, and clearing each
// pointer makes a second call harmless for the instances. The effects go before the memory block
// they were built on. m_apCurrent is only a second pointer to one of them and is cleared, not
// deleted.
void CN6fx::DestroyFxInstances()
{
    for (int slot = 0; slot < kSlotCount; ++slot) {
        m_apCurrent[slot] = nullptr;
        for (int type = 0; type < kTypeCount; ++type) {
            delete m_aapInstance[slot][type];
            m_aapInstance[slot][type] = nullptr;
        }
        CN6fxDsp::FreeDspRam(m_apRam[slot]);
        m_apRam[slot] = nullptr;
    }
}

bool CN6fx::getEffectName(char* name)
{
    // No buffer length is passed in, so the caller has to provide room for the text and its
    // terminator, 5 bytes here.
    std::strcpy(name, "Z6ID");
    return true;
}

bool CN6fx::getVendorString(char* text)
{
    std::strcpy(text, "VELTOR");
    return true;
}

bool CN6fx::getProductString(char* text)
{
    std::strcpy(text, "Z6ID");
    return true;
}

int CN6fx::getVendorVersion() { return 1000; }

int CN6fx::getPlugCategory() { return 1; }

int CN6fx::GetCurrentFxType(int slot) const
{
    // Finds the effect now in use by comparing pointers, so while a change is pending this still
    // gives the outgoing type, whereas parameter 0 or 1 already reads as the requested one. The
    // mask keeps any slot number within 0 and 1; -1 means that no instance matched.
    const CN6fxDsp* cur = m_apCurrent[slot & 1];
    for (int type = 0; type < kTypeCount; ++type)
        if (m_aapInstance[slot & 1][type] == cur) return type;
    return -1;
}

// ---------------------------------------------------------------------------
// Parameters

void CN6fx::setParameter(long index, float value)
{
    // Comes before the lock on purpose: processReplacing holds the same lock, and would otherwise
    // have to wait while the memory block is touched.
    PrepareFor(index, value);
    std::lock_guard<std::mutex> guard(m_lock);
    setParameterUnlocked(index, value);
}

void CN6fx::PrepareFor(long index, float value)
{
    if (index != 0 && index != 1) return;
    const tagN6fxParamSetting& s = sm_aParamSettings[index];
    // Quantizes with the same arguments as setParameterUnlocked, so both see the same type. Type 0
    // does not cause the slot's memory to be touched.
    if (CParameter::Quantize(value, s.iMax - s.iMin + 1, s.iMin) != 0) TouchSlot(static_cast<int>(index));
}

void CN6fx::TouchSlot(int slot)
{
    // The flag is stored with release order after the touching and read here with acquire order,
    // so a thread that sees it set also sees the finished work and can return without taking the
    // lock.
    if (m_abRamTouched[slot].load(std::memory_order_acquire)) return;
    CN6fxDsp::TouchDspRam(m_apRam[slot]);
    m_abRamTouched[slot].store(true, std::memory_order_release);
}

void CN6fx::PrepareWorkMemory()
{
    for (int slot = 0; slot < kSlotCount; ++slot) TouchSlot(slot);
}

void CN6fx::setParameterUnlocked(long index, float value)
{
    // The caller holds m_lock, except during construction. Indices 0 to 11 belong to the
    // processor, 12 to 43 to the first slot and 44 to 75 to the second, 32 each; index 50 is
    // parameter 6 of the second slot.
    if (index >= 12 && index < 44) {
        setFxParameter(0, index - 12, value, 0);
        return;
    }
    if (index >= 44 && index < 76) {
        setFxParameter(1, index - 44, value, 0);
        return;
    }
    if (index < 0 || index >= kProcParamCount) return;

    const tagN6fxParamSetting& s = sm_aParamSettings[index];
    const int q = CParameter::Quantize(value, s.iMax - s.iMin + 1, s.iMin);
    // The shadow keeps the value after quantizing, so getParameter returns the step that was
    // chosen and not the exact number passed in.
    m_afShadow[index] = Regulate(q, s);

    switch (index) {
    case 0:
    case 1: {
        const int slot = static_cast<int>(index);
        // Only the request is recorded here; m_apCurrent stays on the old effect while its input
        // fades and it dries out. ChangeFxType makes the switch later.
        m_aiRequestedType[slot] = q;
        m_apCurrent[slot]->DryOutEffect();
        SetInputLevel(slot, 0.0f);
        CN6fxDsp* next = m_aapInstance[slot][q];
        // The cache is filled with the new type's defaults at once, so parameters sent after the
        // type overwrite them while the change is pending. Parameters sent before the type would
        // be lost, hence the order type first, then its parameters.
        for (int i = 0; i < kFxParamCount; ++i) m_aafCache[slot][i] = next->GetParameterDefault(i);
        // In the series master routing pair B joins behind the first slot without an input level.
        // Muting the inputs does not stop it from feeding the second slot, so its mix levels have
        // to fade as well.
        if (m_iRequestedRouting == 1 && slot == 1) MuteMixLevel();
        break;
    }
    case 8: {
        m_iRequestedRouting = q;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            // A routing change resets both effects, so their present parameters are saved in the
            // cache for ChangeFxType to put back. A slot that is already changing is skipped: its
            // cache holds the values of the coming type, and the outgoing effect's values would
            // overwrite them.
            if (m_apCurrent[slot]->IsChanging()) continue;
            for (int i = 0; i < kFxParamCount; ++i) m_aafCache[slot][i] = m_apCurrent[slot]->GetParameter(i);
        }
        const tagN6fxParamSetting& mix = sm_aParamSettings[6];
        m_afShadow[6] = Regulate(q == 0 ? 1 : 11, mix);
        m_afShadow[7] = Regulate(11, mix);
        // Everything is faded out before the signal path is rearranged. ChangeRoutingSelect and
        // ChangeFxType set the levels' targets again once the change is completed.
        m_apCurrent[0]->DryOutEffect();
        m_apCurrent[1]->DryOutEffect();
        MuteMixLevel();
        MuteInputLevel();
        break;
    }
    case 6:
    case 7:
        m_aiMixValue[index - 6] = q;
        UpdateMixLevel(static_cast<int>(index - 6), 0);
        break;
    default: break;  // stored only
    }
}

float CN6fx::getParameter(long index)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // These come from the shadows, so a requested type or routing reads back at once, before it
    // has been taken up.
    if (index >= 0 && index < kProcParamCount) return m_afShadow[index];
    if (index >= 12 && index < 44) return m_apCurrent[0]->GetParameter(static_cast<int>(index - 12));
    if (index >= 44 && index < 76) return m_apCurrent[1]->GetParameter(static_cast<int>(index - 44));
    return 0.0f;
}

void CN6fx::SetParameter(int unit, int index, int value, int sampleOffset)
{
    // Unit 2 addresses the processor itself, units 0 and 1 the two slots. For the mix parameters a
    // byte of 178 gives mix value 50, and a byte of 64 gives 0.
    if (unit == 2) {
        if (index < 0 || index >= kProcParamCount) return;
        // Mix bytes: 128 + p selects mix value p; up to 128 the channel is off.
        if (index == 6 || index == 7) value = value > 128 ? (value & 127) : 0;
        const float regulated = Regulate(value, sm_aParamSettings[index]);
        PrepareFor(index, regulated);
        std::lock_guard<std::mutex> guard(m_lock);
        setParameterUnlocked(index, regulated);
        return;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    if (unit != 0 && unit != 1) return;
    if (index < 0 || index >= kFxParamCount) return;
    // The value is scaled by the requested type, not the current one: while a change is pending it
    // goes to the cache and is meant for the coming effect. With no change pending both are the
    // same instance.
    const float f = m_aapInstance[unit][m_aiRequestedType[unit]]->RegulateParameter(index, value);
    setFxParameter(unit, index, f, sampleOffset);
}

int CN6fx::GetParameter(int unit, int index)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (unit == 2) {
        if (index < 0 || index >= kProcParamCount) return 0;
        const tagN6fxParamSetting& s = sm_aParamSettings[index];
        return CParameter::Quantize(m_afShadow[index], s.iMax - s.iMin + 1, s.iMin);
    }
    if (unit != 0 && unit != 1) return 0;
    if (index < 0 || index >= kFxParamCount) return 0;
    CN6fxDsp* cur = m_apCurrent[unit];
    // During a change the cache holds the values waiting for the requested type, so they are read
    // with that type's scale; the current effect would apply its own.
    if (cur->IsChanging())
        return m_aapInstance[unit][m_aiRequestedType[unit]]->QuantizeParameter(index, m_aafCache[unit][index]);
    return cur->QuantizeParameter(index, cur->GetParameter(index));
}

void CN6fx::setFxParameter(long slot, long index, float value, int sampleOffset)
{
    if (slot < 0 || slot >= kSlotCount || index < 0 || index >= kFxParamCount) return;
    // A cached value loses its sample offset, because ChangeFxType applies the whole cache at
    // offset 0.
    if (m_apCurrent[slot]->IsChanging())
        m_aafCache[slot][index] = value;  // applied when the change completes
    else
        m_apCurrent[slot]->SetParameter(static_cast<int>(index), value, sampleOffset);
}

int CN6fx::GetFxDefaultParameter(int type, int index)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // A type outside the table is moved to its nearest end, so -3 reads as type 0. The first
    // slot's instances answer for both slots, as each slot holds the same types.
    if (type < 0) type = 0;
    if (type >= kTypeCount) type = kTypeCount - 1;
    CN6fxDsp* dsp = m_aapInstance[0][type];
    return dsp->QuantizeParameter(index, dsp->GetParameterDefault(index));
}

void CN6fx::SetMasterLevel(float level, int /*sampleOffset*/)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_fMasterLevel = level;
}

float CN6fx::GetMasterLevel()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_fMasterLevel;
}

void CN6fx::Reset()
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Pending changes are completed first because they may replace m_apCurrent; the two resets
    // then reach the effects that will actually sound. Setting m_bUntouched lets BeginBlock take
    // up later requests without a fade until the first input arrives.
    TakeUpChanges();
    m_apCurrent[0]->Reset();
    m_apCurrent[1]->Reset();
    m_bUntouched = true;
}

void CN6fx::TakeUpChanges()
{
    // Nothing has sounded through the processor since its reset, so nothing
    // needs the muted change-over: a routing or type change completes at
    // once, and every level stands where its smoothing settles, as in a
    // processor that has been running. Levels fading in from 0 (or a change
    // fading them out and in) would make the first notes after a resume
    // quieter than the same notes later.
    if (m_iRequestedRouting != m_iActiveRouting)
        CompleteRoutingChange();
    else
        CompleteTypeChanges();
    // UpdateMixLevel only queues its new targets. They have to be written before the levels
    // settle, or the mix levels would settle at the old ones; the queue is then emptied so that
    // nothing is applied twice.
    DecodeEvent(LONG_MAX);
    ClearAllEvents();
    for (int k = 0; k < 4; ++k) {
        Settle(m_ram.aInput[k]);
        Settle(m_ram.aMix[k]);
    }
    m_bAtRest = false;
}

// ---------------------------------------------------------------------------
// Type and routing changes, levels

void CN6fx::ChangeFxType(int slot)
{
    // Switches the slot to its requested type. The new effect takes over the memory the outgoing
    // one was using, so SetRam and Reset come before any parameter is set.
    CN6fxDsp* cur = m_aapInstance[slot][m_aiRequestedType[slot]];
    m_apCurrent[slot] = cur;
    cur->SetRam(m_apRam[slot]);
    cur->Reset();
    cur->OnFxChanged();
    // Parameters 3 and 4 get their defaults first and then, like the rest from 3 up, their cached
    // values. Parameters 0 to 2 are not taken from the cache.
    cur->SetParameter(3, cur->GetParameterDefault(3), 0);
    cur->SetParameter(4, cur->GetParameterDefault(4), 0);
    for (int i = 3; i < kFxParamCount; ++i) cur->SetParameter(i, m_aafCache[slot][i], 0);
    // Ends the mute that the request began: the input fades in from its present level, and the mix
    // targets are queued again from the stored mix values.
    SetInputLevel(slot, 1.0f);
    UpdateMixLevel(0, 0);
    UpdateMixLevel(1, 0);
}

void CN6fx::ChangeRoutingSelect()
{
    // Has to be set before ChangeFxType runs, because SetInputLevel picks the levels of a slot by
    // the active routing.
    m_iActiveRouting = m_iRequestedRouting;
    for (int k = 0; k < 4; ++k) SetTarget(m_ram.aInput[k], 1.0f);
    UpdateMixLevel(0, 0);
    UpdateMixLevel(1, 0);
}

void CN6fx::SetTarget(tagLevel& level, float target)
{
    // Stores the target in the form Step needs: adding 0.995 times the current level and taking
    // off 0.01 leaves the target unchanged. For target 1 this is 0.005 + 0.01 = 0.015, and a level
    // starting at 0 goes to 0.005, then 0.009975, and so on towards 1.
    level.fStored = (1.0f - level.fCoef) * target + kDenormal;
    m_bAtRest = false;
}

void CN6fx::Step(tagLevel& level)
{
    // One rounding for the multiply-add; the added and removed 0.01 keeps a
    // decaying level out of the denormal range.
    level.fCurrent = std::fma(level.fCoef, level.fCurrent, level.fStored) - kDenormal;
}

void CN6fx::SetInputLevel(int slot, float level)
{
    // In the parallel routing each slot has its own input pair, levels 0 and 1 or 2 and 3. In the
    // series routings only the first pair passes through input levels, so a change of either slot
    // mutes that pair.
    const int k = m_iActiveRouting == 0 ? slot : 0;
    SetTarget(m_ram.aInput[2 * k], level);
    SetTarget(m_ram.aInput[2 * k + 1], level);
}

void CN6fx::MuteInputLevel()
{
    for (int k = 0; k < 4; ++k) SetTarget(m_ram.aInput[k], 0.0f);
}

bool CN6fx::InputLevelsMuted() const
{
    // Written as a negated comparison so that a NaN level counts as not muted.
    for (int k = 0; k < 4; ++k)
        if (!(m_ram.aInput[k].fCurrent <= kMuted)) return false;
    return true;
}

bool CN6fx::FxInputsMuted(int slot) const
{
    const tagLevel* in = m_ram.aInput;
    // The left level stands for its pair here, since SetInputLevel gives both sides the same
    // target and they start with the same coefficient.
    if (m_iActiveRouting == 0) return in[2 * slot].fCurrent <= kMuted;
    if (!(in[0].fCurrent <= kMuted)) return false;
    return slot == 0 || (in[1].fCurrent <= kMuted && in[3].fCurrent <= kMuted);
}

bool CN6fx::BothFxInputsMuted() const
{
    const tagLevel* in = m_ram.aInput;
    if (m_iActiveRouting == 0) return in[0].fCurrent <= kMuted && in[2].fCurrent == 0.0f;
    return in[0].fCurrent <= kMuted && in[1].fCurrent <= kMuted && in[3].fCurrent <= kMuted;
}

void CN6fx::MuteMixLevel()
{
    for (int k = 0; k < 4; ++k) SetTarget(m_ram.aMix[k], 0.0f);
}

void CN6fx::UpdateMixLevel(int channel, int sampleOffset)
{
    // Value 0 switches the channel off on both sides. Otherwise the two gains share kPanMax
    // linearly: a table entry of 0.25 gives 0.748046875 on the left and 0.25 on the right.
    const int p = m_aiMixValue[channel];
    float left = 0.0f, right = 0.0f;
    if (p > 0) {
        float x = CN6fxDsp::sm_afPanMixTable[p - 1];
        if (x < 0.0f) x = 0.0f;
        if (x > kPanMax) x = kPanMax;
        left = kPanMax - x;
        right = x;
    }
    tagLevel& l = m_ram.aMix[2 * channel];
    tagLevel& r = m_ram.aMix[2 * channel + 1];
    // Uses the same encoding as SetTarget, but through the event queue: InputStage writes the new
    // value into the level before SecondStage steps the mix.
    AddEventFloat(sampleOffset, &l.fStored, (1.0f - l.fCoef) * left + kDenormal);
    AddEventFloat(sampleOffset, &r.fStored, (1.0f - r.fCoef) * right + kDenormal);
}

void CN6fx::AddEventFloat(long time, void* target, float value)
{
    m_bAtRest = false;  // every event here moves a level
    // The event keeps the address of the target and the bits of the value, and DecodeEvent copies
    // them there later. The target must still exist then, which holds for the levels inside m_ram.
    CN6fxDsp::QueueWord(m_pEvents, m_iEventCount, m_iEventCapacity, time, target,
                        std::bit_cast<uint32_t>(value));
}

void CN6fx::DecodeEvent(long time)
{
    // Stops at the first event that is not yet due, so the queue has to be in order of time. The
    // read position stays where it is, and the next call goes on from there.
    while (m_iEventRead < m_iEventCount && m_pEvents[m_iEventRead].iTime <= time) {
        const tagN6fxEvent& e = m_pEvents[m_iEventRead];
        std::memcpy(e.pTarget, &e.uValue, sizeof e.uValue);
        ++m_iEventRead;
        m_bAtRest = false;
    }
}

void CN6fx::ClearAllEvents()
{
    m_iEventRead = 0;
    m_iEventCount = 0;
}

// ---------------------------------------------------------------------------
// Processing

bool CN6fx::HasSignal(const float* a, long frames)
{
    // No early exit: over a block the test runs as vectors (magnitudes as
    // non-negative integers compare as the floats do).
    int32_t loud = 0;
    for (long i = 0; i < frames; ++i) {
        // Clearing the sign bit leaves the magnitude: -0.5 becomes 0x3F000000, which is above the
        // threshold, while exactly 2^-15 is not. A NaN has larger bits than the threshold and
        // counts as signal.
        const int32_t mag = static_cast<int32_t>(std::bit_cast<uint32_t>(a[i]) & 0x7FFFFFFFu);
        loud |= mag > static_cast<int32_t>(kSignalBits) ? 1 : 0;
    }
    return loud != 0;
}

void CN6fx::Settle(tagLevel& level)
{
    // The target the stored value stands for; its rounding may leave the
    // level a step or two from the fixed point of the recursion.
    level.fCurrent = (level.fStored - kDenormal) / (1.0f - level.fCoef);
    // The limit ends the loop even if rounding should make the level swing between neighbouring
    // values and never repeat itself.
    for (int i = 0; i < 16 && !IsSettled(level); ++i) Step(level);
}

bool CN6fx::IsSettled(const tagLevel& level)
{
    // Must stay the same expression as in Step. The fast paths leave out the steps of a settled
    // level, which is exact only if a step would return the very same bits.
    const float next = std::fma(level.fCoef, level.fCurrent, level.fStored) - kDenormal;
    return std::bit_cast<uint32_t>(next) == std::bit_cast<uint32_t>(level.fCurrent);
}

bool CN6fx::MixSettled() const
{
    for (int k = 0; k < 4; ++k)
        if (!IsSettled(m_ram.aMix[k])) return false;
    return true;
}

void CN6fx::StepMix()
{
    for (int k = 0; k < 4; ++k) Step(m_ram.aMix[k]);
}

void CN6fx::InputStage(float** in, long frames, int buffers)
{
    // A level at the fixed point of its recursion stays there for the whole
    // block (input targets change only between blocks), so its per-sample
    // step can be skipped without changing a bit of the result.
    // At rest (known from an earlier block, or found now), every level is.
    bool settled = LevelsAtRest();
    if (!settled) {
        settled = true;
        // All four levels are tested even if only two buffers are filled, because the loop below
        // steps either all four or none.
        for (int k = 0; k < 4; ++k) settled = settled && IsSettled(m_ram.aInput[k]);
    }
    // A queued event forces the slower loop, where it is decoded. Settled input levels can still
    // go unstepped there, since the events queued in m_pEvents aim at mix levels only.
    if (settled && m_iEventRead >= m_iEventCount) {
        // Nothing to decode and no level to step: one product per sample.
        for (int k = 0; k < buffers; ++k) {
            const float level = m_ram.aInput[k].fCurrent;
            const float* x = in[k];
            float* w = m_ram.aafWork[k];
            for (long i = 0; i < frames; ++i) w[i] = x[i] * level;
        }
        return;
    }
    for (long i = 0; i < frames; ++i) {
        DecodeEvent(i);
        if (!settled)
            for (int k = 0; k < 4; ++k) Step(m_ram.aInput[k]);
        for (int k = 0; k < buffers; ++k) m_ram.aafWork[k][i] = in[k][i] * m_ram.aInput[k].fCurrent;
    }
}

bool CN6fx::SlotAwake(int slot, const float* rawL, const float* rawR, long frames)
{
    int& count = m_aiSilence[slot];
    // Judged by the signal before its input level, so a slot wakes in the very block in which
    // sound arrives. Without sound it keeps running until its output has been quiet for
    // kSleepBlocks blocks, which lets tails ring out.
    if (HasSignal(rawL, frames) || HasSignal(rawR, frames)) count = 0;
    return count < kSleepBlocks;
}

void CN6fx::SlotDone(int slot, float** dst, long frames, int channel)
{
    int& count = m_aiSilence[slot];
    if (HasSignal(dst[channel], frames) || HasSignal(dst[channel + 1], frames))
        count = 0;
    else if (count < kSleepBlocks)
        ++count;
}

int CN6fx::FirstStage(float** in, float** out, long frames, int processing, int routine, tagN6fxJob* jobs)
{
    // The later stages read the block from here, so the buffers have to stay valid until LastStage
    // has run. The jobs returned, at most one per slot, write to separate buffers and do not
    // depend on each other.
    m_block = tagStagedBlock{ in, out, frames, processing, routine };
    float** ch = m_ram.apChannel;
    int n = 0;
    if (routine == 0) {
        // The inputs are copied into the work buffers before any output is written, so a caller
        // may process in place.
        InputStage(in, frames, 4);
        if (processing) {
            // Slot 1 on work buffers 0-1 in place, slot 2 from work buffers
            // 2-3 into output pair 2 (silence while it sleeps).
            if (SlotAwake(0, in[0], in[1], frames)) jobs[n++] = { m_apCurrent[0], ch, ch, frames, 0 };
            if (SlotAwake(1, in[2], in[3], frames)) {
                jobs[n++] = { m_apCurrent[1], ch, out, frames, 2 };
            } else {
                CN6fxDsp::ZeroBlock(out[2], frames);
                CN6fxDsp::ZeroBlock(out[3], frames);
            }
        }
        return n;
    }
    // Only the first pair is copied in the series routings; pair B is read straight from the input
    // in SecondStage.
    InputStage(in, frames, 2);
    if (processing && SlotAwake(0, in[0], in[1], frames)) jobs[n++] = { m_apCurrent[0], ch, ch, frames, 0 };
    return n;
}

int CN6fx::SecondStage(tagN6fxJob* jobs)
{
    float** const in = m_block.in;
    float** const out = m_block.out;
    const long frames = m_block.frames;
    const int processing = m_block.processing;
    float** ch = m_ram.apChannel;
    tagLevel* mix = m_ram.aMix;

    if (m_block.routine == 0) {
        const float* s2 = ch[2];
        const float* s3 = ch[3];
        // With processing on, the second slot has written its result to output pair 2. With
        // processing off no job ran and that pair is not written, so the dry signal comes from
        // work buffers 2 and 3.
        if (processing) {
            SlotDone(0, ch, frames, 0);
            SlotDone(1, out, frames, 2);
            s2 = out[2];
            s3 = out[3];
        }
        const bool settled = m_bAtRest || MixSettled();
        for (long i = 0; i < frames; ++i) {
            if (!settled) StepMix();
            const float a = s2[i], b = s3[i];
            // Mix levels 0 and 1 place pair B's left channel on the two outputs, levels 2 and 3
            // its right channel. A left sample of 0.5 with mix[0] at 0.25 adds 0.125 to the left
            // output.
            const float l = ch[0][i] + a * mix[0].fCurrent + b * mix[2].fCurrent;
            const float r = ch[1][i] + a * mix[1].fCurrent + b * mix[3].fCurrent;
            out[0][i] = Clip(l);
            out[1][i] = Clip(r);
        }
        return 0;
    }

    const bool insert = m_block.routine == 2;
    if (processing) {
        SlotDone(0, ch, frames, 0);
        // NoteBusActivity uses this as the answer for the second pair in the series routings,
        // where the second slot works on the main path and says nothing about pair B.
        m_iPairBActive = (HasSignal(in[2], frames) || HasSignal(in[3], frames)) ? 1 : 0;
    }
    float* b0 = ch[0];
    float* b1 = ch[1];
    const float* in2 = in[2];
    const float* in3 = in[3];
    auto mixFrame = [&](long i, float m0, float m1, float m2, float m3) {
        // Both samples are read before either is written, because each result needs both; storing
        // b0 first would feed the new value into b1.
        if (insert) {
            // The pair is rebuilt from slot 1's output alone.
            const float x0 = b0[i], x1 = b1[i];
            b0[i] = Clip(x0 * m0 + x1 * m2);
            b1[i] = Clip(x0 * m1 + x1 * m3);
        } else {
            // Pair B joins without an input level.
            const float x2 = in2[i], x3 = in3[i];
            b0[i] = Clip(b0[i] + x2 * m0 + x3 * m2);
            b1[i] = Clip(b1[i] + x2 * m1 + x3 * m3);
        }
    };
    if (m_bAtRest || MixSettled()) {
        // The levels hold still for the block: the frames are independent,
        // and each routing's loop runs as vectors.
        const float m0 = mix[0].fCurrent, m1 = mix[1].fCurrent, m2 = mix[2].fCurrent, m3 = mix[3].fCurrent;
        // These loops repeat the arithmetic of mixFrame in the same order, and SettledBypass does
        // so once more. A change to the mixing has to be made in all of them, or the sound would
        // shift when a level comes to rest.
        if (insert) {
            for (long i = 0; i < frames; ++i) {
                const float x0 = b0[i], x1 = b1[i];
                b0[i] = Clip(x0 * m0 + x1 * m2);
                b1[i] = Clip(x0 * m1 + x1 * m3);
            }
        } else {
            for (long i = 0; i < frames; ++i) {
                const float x2 = in2[i], x3 = in3[i];
                b0[i] = Clip(b0[i] + x2 * m0 + x3 * m2);
                b1[i] = Clip(b1[i] + x2 * m1 + x3 * m3);
            }
        }
    } else {
        for (long i = 0; i < frames; ++i) {
            StepMix();
            mixFrame(i, mix[0].fCurrent, mix[1].fCurrent, mix[2].fCurrent, mix[3].fCurrent);
        }
    }
    // The wake test looks at the mixed signal and not at the caller's input, since a tail of the
    // first slot can still feed the second. While the second slot sleeps, the mixed pair goes on
    // to the output as it is.
    if (processing && SlotAwake(1, b0, b1, frames)) {
        jobs[0] = { m_apCurrent[1], ch, ch, frames, 0 };
        return 1;
    }
    return 0;
}

void CN6fx::LastStage()
{
    // The parallel routing already wrote its outputs in SecondStage.
    if (m_block.routine == 0) return;
    float** const in = m_block.in;
    float** const out = m_block.out;
    const long frames = m_block.frames;
    float** ch = m_ram.apChannel;
    if (m_block.processing) SlotDone(1, ch, frames, 0);
    for (long i = 0; i < frames; ++i) {
        out[0][i] = Clip(ch[0][i]);
        out[1][i] = Clip(ch[1][i]);
    }
    const size_t bytes = static_cast<size_t>(frames) * sizeof(float);
    // Insert has folded everything into the first pair and silences the second. Series master
    // passes pair B on although it was also mixed in; the copy is skipped when input and output
    // are the same buffer.
    if (m_block.routine == 2) {
        CN6fxDsp::ZeroBlock(out[2], frames);
        CN6fxDsp::ZeroBlock(out[3], frames);
    } else {
        if (out[2] != in[2]) std::memmove(out[2], in[2], bytes);
        if (out[3] != in[3]) std::memmove(out[3], in[3], bytes);
    }
}

void CN6fx::RunStages(float** in, float** out, long frames, int processing, int routine)
{
    tagN6fxJob jobs[kSlotCount];
    // The first jobs have to be finished before SecondStage reads their output, and likewise the
    // second before LastStage.
    CN6fxDsp::ProcessJobs(jobs, FirstStage(in, out, frames, processing, routine, jobs));
    CN6fxDsp::ProcessJobs(jobs, SecondStage(jobs));
    LastStage();
}

void CN6fx::processReplacingParallelCPP(float** in, float** out, long frames, int processing)
{
    RunStages(in, out, frames, processing, 0);
}

void CN6fx::processReplacingSeriesMasterCPP(float** in, float** out, long frames, int processing)
{
    RunStages(in, out, frames, processing, 1);
}

void CN6fx::processReplacingSeriesInsertCPP(float** in, float** out, long frames, int processing)
{
    RunStages(in, out, frames, processing, 2);
}

int CN6fx::RoutineIndex() const
{
    if (m_iActiveRouting == 0) return 0;
    return m_iRequestedRouting == 1 ? 1 : 2;
}

void CN6fx::processReplacing(float** in, float** out, long frames, int processing)
{
    // Held for the whole call, so a parameter set from another thread takes effect between calls
    // and never inside one.
    std::lock_guard<std::mutex> guard(m_lock);
    if (frames <= kMaxFrames) {
        if (frames > 0) ProcessBlock(in, out, frames, processing);
        return;
    }
    // Longer calls run as consecutive blocks of at most 32 frames.
    for (long at = 0; at < frames; at += kMaxFrames) {
        float* pin[4] = { in[0] + at, in[1] + at, in[2] + at, in[3] + at };
        float* pout[4] = { out[0] + at, out[1] + at, out[2] + at, out[3] + at };
        // A call of 70 frames runs as blocks of 32, 32 and 6. Each block ends with its own
        // FinishBlock, so a pending change can be completed in the middle of a long call.
        ProcessBlock(pin, pout, frames - at < kMaxFrames ? frames - at : kMaxFrames, processing);
    }
}

void CN6fx::ProcessBatch(CN6fx* const* fx, float** const* in, float** const* out, const int* processing, int count,
                         long frames)
{
    for (int from = 0; from < count; from += kMaxBatch) {
        const int n = count - from < kMaxBatch ? count - from : kMaxBatch;
        // All processors of a group stay locked for the whole length and are unlocked in reverse
        // order. A processor may appear only once in a group, since this mutex cannot be locked
        // twice by one thread.
        for (int p = 0; p < n; ++p) fx[from + p]->m_lock.lock();
        for (long at = 0; at < frames; at += kMaxFrames) {
            const long len = frames - at < kMaxFrames ? frames - at : kMaxFrames;
            float* pin[kMaxBatch][4];
            float* pout[kMaxBatch][4];
            bool staged[kMaxBatch] = {};
            tagN6fxJob jobs[kMaxBatch * kSlotCount];
            int jobCount = 0;
            for (int p = 0; p < n; ++p) {
                CN6fx& f = *fx[from + p];
                for (int c = 0; c < 4; ++c) {
                    pin[p][c] = in[from + p][c] + at;
                    pout[p][c] = out[from + p][c] + at;
                }
                const int on = processing[from + p];
                // True means a shortcut has already produced the output. The processor then takes
                // no part in the stages, but still gets its FinishBlock below.
                if (f.BeginBlock(pin[p], pout[p], len, on)) continue;
                staged[p] = true;
                jobCount += f.FirstStage(pin[p], pout[p], len, on, f.RoutineIndex(), jobs + jobCount);
            }
            // The jobs of all processors in the group run as one list. SecondStage has to wait for
            // the complete list, because it reads what its own processor's jobs wrote.
            CN6fxDsp::ProcessJobs(jobs, jobCount);
            jobCount = 0;
            for (int p = 0; p < n; ++p)
                if (staged[p]) jobCount += fx[from + p]->SecondStage(jobs + jobCount);
            CN6fxDsp::ProcessJobs(jobs, jobCount);
            for (int p = 0; p < n; ++p) {
                if (staged[p]) fx[from + p]->LastStage();
                fx[from + p]->FinishBlock();
            }
        }
        for (int p = n - 1; p >= 0; --p) fx[from + p]->m_lock.unlock();
    }
}

bool CN6fx::InputsZero(float* const* in, long frames)
{
    // No early exit within a buffer: the loop over a block is short and runs
    // as vectors.
    for (int k = 0; k < 4; ++k) {
        uint32_t bits = 0;
        // Collects the raw bits, so -0 also counts as not zero. QuietBypass needs this, as it
        // promises an output of exactly +0.
        for (long i = 0; i < frames; ++i) bits |= std::bit_cast<uint32_t>(in[k][i]);
        if (bits != 0u) return false;
    }
    return true;
}

bool CN6fx::LevelsAtRest()
{
    // An event not yet decoded may still move a level, so the levels cannot be called at rest
    // while one is waiting.
    if (m_iEventRead < m_iEventCount) return false;
    if (m_bAtRest) return true;
    for (int k = 0; k < 4; ++k)
        if (!IsSettled(m_ram.aInput[k]) || !IsSettled(m_ram.aMix[k])) return false;
    // Nothing moves a level at rest but a new target, an event or a reset,
    // and each of them forgets this.
    m_bAtRest = true;
    return true;
}

bool CN6fx::QuietBypass(float** in, float** out, long frames, bool atRest)
{
    // Processing off, every input +0, no level moving and none about to:
    // every product and sum of the routines is +0, so their result is known
    // without running them sample by sample.
    if (!atRest) return false;
    // A negative level would turn a +0 input into -0, and a NaN level would give NaN; both fail
    // this test and take the full path.
    for (int k = 0; k < 4; ++k)
        if (!(m_ram.aInput[k].fCurrent >= 0.0f) || !(m_ram.aMix[k].fCurrent >= 0.0f)) return false;
    if (!InputsZero(in, frames)) return false;
    CN6fxDsp::ZeroBlock(out[0], frames);
    CN6fxDsp::ZeroBlock(out[1], frames);
    // The parallel routing leaves pair B to the caller when processing is off;
    // the series ones write it (silence, or the silent input passed on).
    if (m_iActiveRouting != 0) {
        CN6fxDsp::ZeroBlock(out[2], frames);
        CN6fxDsp::ZeroBlock(out[3], frames);
    }
    return true;
}

bool CN6fx::SettledBypass(float** in, float** out, long frames, bool atRest)
{
    // Processing off, no event due and no level moving: the routine's dry
    // path, its operations in their order, in one pass per output pair (a
    // level's step changes nothing at its fixed point, and clipping twice is
    // clipping once).
    if (!atRest || CN6fxDsp::UsesReferenceRoutines()) return false;
    const float l0 = m_ram.aInput[0].fCurrent, l1 = m_ram.aInput[1].fCurrent;
    const float l2 = m_ram.aInput[2].fCurrent, l3 = m_ram.aInput[3].fCurrent;
    const float m0 = m_ram.aMix[0].fCurrent, m1 = m_ram.aMix[1].fCurrent;
    const float m2 = m_ram.aMix[2].fCurrent, m3 = m_ram.aMix[3].fCurrent;
    const float* x0 = in[0];
    const float* x1 = in[1];
    const float* x2 = in[2];
    const float* x3 = in[3];
    float* o0 = out[0];
    float* o1 = out[1];
    const size_t bytes = static_cast<size_t>(frames) * sizeof(float);
    switch (RoutineIndex()) {
    case 0:
        // Pair B through its levels onto both mix channels; output pair 2 is
        // the caller's.
        for (long i = 0; i < frames; ++i) {
            const float a = x2[i] * l2, b = x3[i] * l3;
            const float l = x0[i] * l0 + a * m0 + b * m2;
            const float r = x1[i] * l1 + a * m1 + b * m3;
            o0[i] = Clip(l);
            o1[i] = Clip(r);
        }
        break;
    case 1:
        for (long i = 0; i < frames; ++i) {
            // Pair B is taken without its input levels here, just as SecondStage adds it in this
            // routing.
            const float a = x2[i], b = x3[i];
            const float l = x0[i] * l0 + a * m0 + b * m2;
            const float r = x1[i] * l1 + a * m1 + b * m3;
            o0[i] = Clip(l);
            o1[i] = Clip(r);
        }
        if (out[2] != in[2]) std::memmove(out[2], in[2], bytes);
        if (out[3] != in[3]) std::memmove(out[3], in[3], bytes);
        break;
    default:
        for (long i = 0; i < frames; ++i) {
            // Pair B is not heard in this routing: the output comes from the first pair alone, and
            // the second output pair is cleared.
            const float a = x0[i] * l0, b = x1[i] * l1;
            o0[i] = Clip(a * m0 + b * m2);
            o1[i] = Clip(a * m1 + b * m3);
        }
        CN6fxDsp::ZeroBlock(out[2], frames);
        CN6fxDsp::ZeroBlock(out[3], frames);
        break;
    }
    ++m_lRestBlocks;
    return true;
}

bool CN6fx::BeginBlock(float** in, float** out, long frames, int processing)
{
    // What was asked for since the reset (a load's routing and types) is
    // taken up before the first block that carries sound. Every request sets
    // a level's target (a type or routing change starts by muting its
    // inputs), which forgets m_bAtRest: at rest since the last take-up, the
    // processor has nothing to take up.
    if (m_bUntouched && !m_bAtRest) TakeUpChanges();
    m_bLastQuiet = false;
    bool atRest = false;
    if (!processing) {
        // Looked up only with processing off, as both shortcuts need that. When neither applies,
        // the routine runs as usual.
        atRest = LevelsAtRest();
        if (QuietBypass(in, out, frames, atRest)) {
            ++m_lQuietBlocks;
            m_bLastQuiet = true;
            return true;  // its inputs were found all +0: nothing sounded
        }
    }
    // The first block with any non-zero input ends the untouched state until the next Reset. From
    // then on changes go through the fade, since something may be sounding.
    if (m_bUntouched) m_bUntouched = InputsZero(in, frames);
    return !processing && SettledBypass(in, out, frames, atRest);
}

void CN6fx::ProcessBlock(float** in, float** out, long frames, int processing)
{
    if (!BeginBlock(in, out, frames, processing))
        (this->*m_apRoutingProc[RoutineIndex()])(in, out, frames, processing);
    FinishBlock();
}

void CN6fx::FinishBlock()
{
    CompleteChanges();
    NoteBusActivity();
}

void CN6fx::CompleteChanges()
{
    // The queues are emptied before any change is completed: completing one queues new mix targets
    // at offset 0, and those have to survive into the next block.
    m_apCurrent[0]->ClearAllEvents();
    m_apCurrent[1]->ClearAllEvents();
    ClearAllEvents();

    // A routing change waits until all input levels are muted and both effects are ready. Type
    // changes wait behind it, because CompleteRoutingChange puts both requested types in place as
    // well.
    if (m_iRequestedRouting != m_iActiveRouting) {
        if (InputLevelsMuted() && m_apCurrent[0]->IsTimeToChangeEffect() &&
            m_apCurrent[1]->IsTimeToChangeEffect())
            CompleteRoutingChange();
        return;
    }

    const bool ch0 = m_apCurrent[0]->IsChanging();
    const bool ch1 = m_apCurrent[1]->IsChanging();
    // Time to change is the changing flag itself: neither slot changing, no
    // change is due (the usual block).
    if (!ch0 && !ch1) return;
    if (ch0 && ch1 && BothFxInputsMuted() && m_apCurrent[0]->IsDriedOut() && m_apCurrent[1]->IsDriedOut()) {
        ChangeFxType(0);
        ChangeFxType(1);
        // A count of 0 starts the new effect awake, so it runs for at least kSleepBlocks blocks
        // before silence can put it to sleep.
        m_aiSilence[0] = m_aiSilence[1] = 0;
    } else if (ch0 && !ch1 && FxInputsMuted(0) && m_apCurrent[0]->IsDriedOut()) {
        ChangeFxType(0);
        m_aiSilence[0] = 0;
    } else if (ch1 && !ch0 && FxInputsMuted(1) && m_apCurrent[1]->IsDriedOut()) {
        ChangeFxType(1);
        m_aiSilence[1] = 0;
    }
    CompleteTypeChanges();
}

void CN6fx::CompleteRoutingChange()
{
    // The routing comes first, so that ChangeFxType raises the input levels belonging to the new
    // routing.
    ChangeRoutingSelect();
    ChangeFxType(0);
    ChangeFxType(1);
    m_aiSilence[0] = m_aiSilence[1] = 0;
    m_iPairBActive = 0;
}

void CN6fx::CompleteTypeChanges()
{
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (m_apCurrent[slot]->IsTimeToChangeEffect()) {
            ChangeFxType(slot);
            m_aiSilence[slot] = 0;
        }
    }
}

bool CN6fx::IsFxBusActivated(int pair)
{
    // Takes no lock, so it can be asked while a block is running; it then gives the answer of the
    // last finished block. Any pair other than 0 means the second.
    return m_abBusActive[pair == 0 ? 0 : 1].load(std::memory_order_relaxed);
}

void CN6fx::NoteBusActivity()
{
    // The answers change only at the end of a block (and at construction),
    // so they are kept for the readers, who need no lock.
    const bool any = m_aiSilence[0] < kSleepBlocks || m_aiSilence[1] < kSleepBlocks;
    // In the parallel routing the second pair is busy while the second slot is awake. In the
    // series routings it is busy if pair B carried signal in the last block that was tested.
    const bool second = m_iActiveRouting == 0 ? m_aiSilence[1] < kSleepBlocks : m_iPairBActive != 0;
    m_abBusActive[0].store(any, std::memory_order_relaxed);
    m_abBusActive[1].store(second, std::memory_order_relaxed);
}
