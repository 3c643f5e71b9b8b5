/*
 * Provides what the effect algorithms build on: a work memory, lent by the caller or allocated
 * here, the common settings inside it, and a queue of timed writes. SetParameter writes the common
 * block directly, while the AddEvent calls queue writes for later samples, which DecodeDueEvents
 * carries out when processing reaches them. ProcessJobs runs the blocks of many processors and
 * hands those with the same lane routine over together. The remaining helpers supply aligned
 * memory from a replaceable heap and compute powers.
 */
#include "engine/fx/CN6fxDsp.h"

#include "platform/CWynZeroPages.h"
#include "plugin/CParameter.h"

#include <atomic>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// The work memories' own heap: fresh pages, zero until written, each block
// with its size kept in front of it for the release. A slot's delay memory
// then costs nothing until an effect first needs it (TouchDspRam).
constexpr size_t kPagesHeader = 64;

void* PagesAlloc(size_t bytes)
{
    uint8_t* block = static_cast<uint8_t*>(CWynZeroPages::Allocate(bytes + kPagesHeader));
    if (!block) return nullptr;
    std::memcpy(block, &bytes, sizeof bytes);
    return block + kPagesHeader;
}

// Steps back over the header to find the true start and the size that PagesAlloc stored there, so
// it accepts only pointers from PagesAlloc, or null.
void PagesFree(void* p)
{
    if (!p) return;
    uint8_t* block = static_cast<uint8_t*>(p) - kPagesHeader;
    size_t bytes;
    std::memcpy(&bytes, block, sizeof bytes);
    CWynZeroPages::Release(block, bytes + kPagesHeader);
}

// The two pointers form a pair and change together: a block has to go back to the release that
// matches its allocator, so swap them only while no block is outstanding.
void* (*g_pfnHeapAlloc)(size_t) = &PagesAlloc;
void (*g_pfnHeapFree)(void*) = &PagesFree;

constexpr uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

}  // namespace

#define N6FX_ROW(v) { Bits(v), Bits(v), Bits(v), Bits(v) }
#define N6FX_ROWB(b) { (b), (b), (b), (b) }

// Kept as bit patterns because two rows are masks rather than numbers. The order must follow the
// kN6fxConst enum, which indexes the rows: row 15, for example, is kN6fxConstClip, 0.998046875.
const uint32_t CN6fxDsp::sm_mRamConstants[tagZ6idDspRam::kConstRows][4] = {
    N6FX_ROW(0.0f), N6FX_ROW(1.0f), N6FX_ROW(-1.0f), N6FX_ROW(0.5f), N6FX_ROW(-0.5f),
    N6FX_ROW(2.0f), N6FX_ROW(-2.0f), N6FX_ROW(0.25f), N6FX_ROW(4.0f), N6FX_ROW(8.0f),
    N6FX_ROWB(0x7FFFFFFFu), N6FX_ROWB(0x80000000u), N6FX_ROW(0.01f), N6FX_ROW(2147483648.0f),
    N6FX_ROW(4.656612873077393e-10f), N6FX_ROW(0.998046875f), N6FX_ROW(-0.998046875f),
    N6FX_ROW(-0.966796875f), N6FX_ROW(0.9999980926513672f), N6FX_ROW(-1.0f), N6FX_ROW(0.001953125f),
};

#undef N6FX_ROW
#undef N6FX_ROWB

// Filled by position, so a change to the field order of tagZ6idDspCommon has to be made here too.
// The balances of 1 and the switch at 0 agree with GetParameterDefault.
const tagZ6idDspCommon CN6fxDsp::sm_mInitRamCommon = {
    31250.0f, 256, 1.0f, 1.0f, { 1.0f, 1.0f }, 0, { 0, 0, 0, 0, 0 },
    { 0.5f, 0.5f, 0.5f, 0.5f }, { 0, 0, 0, 0, 0, 0, 0, 0 },
    0.0f, { 0, 0, 0 }, { 0.995f, 0.995f, 0.995f, 0.995f }, { 0, 0, 0, 0 },
};

// n / 1024: steps of 10, of 12 at entries 5, 14, 23, 32, 41, 50, 60, 69, 78,
// 87, 96 and 100; the last entry is 0.
#define P(n) ((n) / 1024.0f)
const float CN6fxDsp::sm_afPanMixTable[102] = {
    P(0),    P(10),   P(20),   P(30),   P(40),   P(52),   P(62),   P(72),   P(82),   P(92),
    P(102),  P(112),  P(122),  P(132),  P(144),  P(154),  P(164),  P(174),  P(184),  P(194),
    P(204),  P(214),  P(224),  P(236),  P(246),  P(256),  P(266),  P(276),  P(286),  P(296),
    P(306),  P(316),  P(328),  P(338),  P(348),  P(358),  P(368),  P(378),  P(388),  P(398),
    P(408),  P(420),  P(430),  P(440),  P(450),  P(460),  P(470),  P(480),  P(490),  P(500),
    P(512),  P(522),  P(532),  P(542),  P(552),  P(562),  P(572),  P(582),  P(592),  P(602),
    P(614),  P(624),  P(634),  P(644),  P(654),  P(664),  P(674),  P(684),  P(694),  P(706),
    P(716),  P(726),  P(736),  P(746),  P(756),  P(766),  P(776),  P(786),  P(798),  P(808),
    P(818),  P(828),  P(838),  P(848),  P(858),  P(868),  P(878),  P(890),  P(900),  P(910),
    P(920),  P(930),  P(940),  P(950),  P(960),  P(970),  P(982),  P(992),  P(1002), P(1012),
    P(1024), P(0),
};
#undef P

// A lent memory is taken as it stands: neither its constant rows nor its common block is written
// here, so the caller must have set them up.
CN6fxDsp::CN6fxDsp(void* ram, long events)
{
    if (ram) {
        m_pRam = static_cast<tagZ6idDspRam*>(ram);
    } else {
        m_pRam = AllocDspRam();
        if (!m_pRam) throw std::bad_alloc();
        m_bOwnsRam = true;
        m_pOwnedRam = m_pRam;
    }
    // Zero or negative capacity leaves the object without a queue: immediate writes still work,
    // later ones are dropped.
    m_iEventCapacity = events > 0 ? static_cast<int>(events > 4096 ? 4096 : events) : 0;
    if (m_iEventCapacity > 0) {
        m_pEvents = new (std::nothrow) tagN6fxEvent[m_iEventCapacity]();
        if (!m_pEvents) {
            // The destructor does not run when a constructor throws, so the memory is released by
            // hand; with a lent one m_pOwnedRam is null and the call does nothing.
            FreeDspRam(m_pOwnedRam);
            throw std::bad_alloc();
        }
    }
}

CN6fxDsp::~CN6fxDsp()
{
    FreeDspRam(m_pOwnedRam);
    delete[] m_pEvents;
}

void CN6fxDsp::processReplacing(float** in, float** out, long frames, int channel)
{
    if (m_pfnProcess) (this->*m_pfnProcess)(in, out, frames, channel);
}

CN6fxDsp::tagLaneProc CN6fxDsp::LaneProc() const { return nullptr; }

// Works through the jobs in windows of 64, since the two bookkeeping arrays have a fixed size.
// Within a window, a job with a lane routine pulls the later ones with the same routine forward,
// so jobs may run out of array order: with routines X, none, X, jobs 0 and 2 run before job 1.
// That is why the blocks must not depend on one another.
void CN6fxDsp::ProcessJobs(const tagN6fxJob* jobs, int count)
{
    constexpr int kWindow = 64;  // more than a batch of processors ever holds
    constexpr int kGroup = 8;
    const bool reference = UsesReferenceRoutines();
    for (int base = 0; base < count; base += kWindow) {
        const int end = count - base < kWindow ? count : base + kWindow;
        bool done[kWindow] = {};
        tagLaneProc procs[kWindow];
        for (int a = base; a < end; ++a) procs[a - base] = reference ? nullptr : jobs[a].dsp->LaneProc();
        for (int a = base; a < end; ++a) {
            if (done[a - base]) continue;
            const tagN6fxJob& first = jobs[a];
            const tagLaneProc proc = procs[a - base];
            if (!proc) {
                first.dsp->processReplacing(first.in, first.out, first.frames, first.channel);
                done[a - base] = true;
                continue;
            }
            // The family's blocks from here on, in groups.
            tagN6fxJob group[kGroup];
            int n = 0;
            // Starts at the current job, so it joins its own group. Ten jobs of one family go out
            // as eight and then two.
            for (int b = a; b < end; ++b) {
                if (done[b - base] || procs[b - base] != proc) continue;
                group[n++] = jobs[b];
                done[b - base] = true;
                if (n == kGroup) {
                    proc(group, n);
                    n = 0;
                }
            }
            if (n) proc(group, n);
        }
    }
}

namespace {

// -1 until first asked.
std::atomic<int> g_iReference{ -1 };

}  // namespace

bool CN6fxDsp::UsesReferenceRoutines()
{
    // Relaxed order is enough because the flag guards no other data, and threads that ask first at
    // the same time work out the same answer from the environment.
    int v = g_iReference.load(std::memory_order_relaxed);
    if (v < 0) {
        const char* env = std::getenv("N6VX_REFERENCE_DSP");
        v = env && env[0] == '1' && env[1] == 0 ? 1 : 0;
        g_iReference.store(v, std::memory_order_relaxed);
    }
    return v != 0;
}

void CN6fxDsp::UseReferenceRoutines(bool on) { g_iReference.store(on ? 1 : 0, std::memory_order_relaxed); }

float CN6fxDsp::RegulateParameter(int index, int value)
{
    switch (index) {
    case 3:
    case 4: return static_cast<float>(value) / 100.0f;
    case 5: return value >= 1 ? 1.0f : 0.0f;
    default: return 0.0f;
    }
}

// Uses the same step counts as SetParameter, so both arrive at the same step for a given value.
int CN6fxDsp::QuantizeParameter(int index, float value)
{
    switch (index) {
    case 3:
    case 4: return CParameter::Quantize(value, 101, 0);
    case 5: return CParameter::Quantize(value, 2, 0);
    default: return 0;
    }
}

void CN6fxDsp::DryOutEffect()
{
    // Goes through the virtual call, so an override of SetParameter sees the change too. The flag
    // set next stays up until OnFxChanged.
    SetParameter(3, 0.0f, 0);
    m_bChanging = true;
}

bool CN6fxDsp::IsTimeToChangeEffect() { return m_bChanging; }

bool CN6fxDsp::IsChanging() { return m_bChanging; }

// A level of exactly 0.01 counts as dried out, and because the comparison is negated, so does a
// NaN.
bool CN6fxDsp::IsDriedOut() { return !(Common().fDriedOutLevel > 0.01f); }

// Takes effect at once, whatever the sample offset, and returns the quantised value that was
// stored rather than the one passed in. Other indices store nothing and hand the value back.
float CN6fxDsp::SetParameter(int index, float value, int /*sampleOffset*/)
{
    switch (index) {
    case 3: {
        const float b = static_cast<float>(CParameter::Quantize(value, 101, 0)) / 100.0f;
        Common().fBalanceL = b;
        return b;
    }
    case 4: {
        const float b = static_cast<float>(CParameter::Quantize(value, 101, 0)) / 100.0f;
        Common().fBalanceR = b;
        return b;
    }
    case 5: {
        const bool on = CParameter::Quantize(value, 2, 0) == 1;
        Common().iSwitchMask = on ? -1 : 0;
        return on ? 1.0f : 0.0f;
    }
    default: return value;
    }
}

float CN6fxDsp::GetParameter(int index)
{
    switch (index) {
    case 3: return Common().fBalanceL;
    case 4: return Common().fBalanceR;
    case 5: return Common().iSwitchMask != 0 ? 1.0f : 0.0f;
    default: return 0.0f;
    }
}

float CN6fxDsp::GetParameterDefault(int index)
{
    switch (index) {
    case 3:
    case 4: return 1.0f;
    default: return 0.0f;
    }
}

void CN6fxDsp::SetSampleRate(float) {}

void CN6fxDsp::SetBlockSize(long size) { Common().iBlockSize = static_cast<int32_t>(size); }

void CN6fxDsp::Reset()
{
    // Pending writes are carried out before the queue is emptied; the other way round, parameter
    // changes still waiting for their sample would be lost.
    DecodeEvent(LONG_MAX);
    ClearAllEvents();
    tagZ6idDspCommon& c = Common();
    c.fDriedOutLevel = 0.0f;
    c.aiReserved2[0] = c.aiReserved2[1] = c.aiReserved2[2] = 0;
}

void CN6fxDsp::OnFxChanged() { m_bChanging = false; }

// Decoding only moves the read index forward, so within this class used slots become free again
// only here. Events still waiting are discarded without being applied.
void CN6fxDsp::ClearAllEvents()
{
    m_iEventRead = 0;
    m_iEventCount = 0;
}

// Puts the common block back to its defaults, so balances and switch must be set again afterwards.
// The constant rows are not written; memory from AllocDspRam already has them.
void CN6fxDsp::SetRam(tagZ6idDspRam* ram)
{
    if (!ram) return;
    m_pRam = ram;
    m_pRam->common = sm_mInitRamCommon;
}

void CN6fxDsp::PowBugCheck() {}

void CN6fxDsp::DecodeDueEvents(long time)
{
    // Stops at the first event that is not yet due, so events must be queued in time order. With
    // times 10, 40, 20, a call for sample 20 applies only the first, and the third waits behind
    // the second. Events for the same sample run in queue order, so the last write to a target
    // wins.
    while (m_iEventRead < m_iEventCount && m_pEvents[m_iEventRead].iTime <= time) {
        const tagN6fxEvent& e = m_pEvents[m_iEventRead];
        if (e.iKind == tagN6fxEvent::kVector)
            std::memcpy(e.pTarget, e.abVector, sizeof e.abVector);
        else
            std::memcpy(e.pTarget, &e.uValue, sizeof e.uValue);
        ++m_iEventRead;
    }
}

// Keeps the raw target address, which must stay valid until the event is applied or cleared. An
// immediate write does not wait for events already queued.
void CN6fxDsp::QueueWord(tagN6fxEvent* events, int& count, int capacity, long time, void* target,
                         uint32_t bits)
{
    if (time <= 0) {
        std::memcpy(target, &bits, sizeof bits);
        return;
    }
    if (count >= capacity) return;  // full: dropped
    tagN6fxEvent& e = events[count++];
    // The stored time has 32 bits while long may have 64, so a distant time is held at the maximum
    // instead of wrapping to a negative one that would fall due at once.
    e.iTime = static_cast<int32_t>(time > INT32_MAX ? INT32_MAX : time);
    e.iKind = tagN6fxEvent::kWord;
    e.pTarget = target;
    e.uValue = bits;
}

void CN6fxDsp::AddEventInt(long time, void* target, long value)
{
    const int32_t v = static_cast<int32_t>(value);
    QueueWord(m_pEvents, m_iEventCount, m_iEventCapacity, time, target, std::bit_cast<uint32_t>(v));
}

void CN6fxDsp::AddEventFloat(long time, void* target, float value)
{
    QueueWord(m_pEvents, m_iEventCount, m_iEventCapacity, time, target, std::bit_cast<uint32_t>(value));
}

tagZ6idDspRam* CN6fxDsp::AllocDspRam()
{
    void* p = AlignedAlloc(sizeof(tagZ6idDspRam), 16);
    if (!p) return nullptr;
    tagZ6idDspRam* ram = static_cast<tagZ6idDspRam*>(p);
    std::memcpy(ram->aauConst, sm_mRamConstants, sizeof ram->aauConst);
    ram->common = sm_mInitRamCommon;
    // The own heap hands over zeros, untouched; another one (a test's) need not.
    if (g_pfnHeapAlloc != &PagesAlloc) {
        std::memset(ram->abPerType, 0, sizeof ram->abPerType);
        std::memset(ram->abDelay, 0, sizeof ram->abDelay);
    }
    return ram;
}

void CN6fxDsp::TouchDspRam(tagZ6idDspRam* ram)
{
    if (ram) CWynZeroPages::Touch(ram, sizeof *ram);
}

void CN6fxDsp::FreeDspRam(tagZ6idDspRam* ram) { AlignedFree(ram); }

void* CN6fxDsp::AlignedAlloc(long size, long alignment)
{
    if (size < 0 || alignment < 4) return nullptr;
    // The result lies at most alignment + 4 bytes past the block start, so this leaves room for
    // the full size behind it.
    const size_t total = static_cast<size_t>(size) + static_cast<size_t>(alignment) + 4;
    uint8_t* block = static_cast<uint8_t*>(g_pfnHeapAlloc(total));
    if (!block) return nullptr;
    // The first multiple of the alignment above block + 4, with the distance
    // to the block start kept in the word just below it.
    const uintptr_t start = reinterpret_cast<uintptr_t>(block) + 4;
    const uintptr_t a = static_cast<uintptr_t>(alignment);
    // Always lands above start, so the four bytes below p lie inside the block. With alignment 16
    // and a block at 0x1000, start is 0x1004, p is 0x1010 and the distance 16 goes to 0x100C.
    const uintptr_t p = (start / a + 1) * a;
    const uint32_t distance = static_cast<uint32_t>(p - reinterpret_cast<uintptr_t>(block));
    uint8_t* user = block + distance;
    std::memcpy(user - 4, &distance, sizeof distance);
    return user;
}

void CN6fxDsp::AlignedFree(void* p)
{
    if (!p) return;
    uint8_t* user = static_cast<uint8_t*>(p);
    uint32_t distance;
    std::memcpy(&distance, user - 4, sizeof distance);
    g_pfnHeapFree(user - distance);
}

void CN6fxDsp::SetHeapHooks(void* (*alloc)(size_t), void (*release)(void*))
{
    if (!alloc) {
        g_pfnHeapAlloc = &PagesAlloc;
        g_pfnHeapFree = &PagesFree;
        return;
    }
    g_pfnHeapAlloc = alloc;
    g_pfnHeapFree = release ? release : &std::free;
}

// Squares x once per bit of the exponent and multiplies it in where the bit is set. For 3 to the
// 5th (binary 101), result becomes 3, x goes through 9 to 81, and 3 x 81 gives 243. Exponent 0
// gives 1 for any base.
float CN6fxDsp::IPower(float base, int exponent)
{
    // Negating in unsigned arithmetic also handles the most negative int, whose signed negation
    // would overflow.
    unsigned int n = exponent < 0 ? 0u - static_cast<unsigned int>(exponent) : static_cast<unsigned int>(exponent);
    float result = 1.0f;
    float x = base;
    while (n) {
        if (n & 1u) result *= x;
        x *= x;
        n >>= 1;
    }
    return exponent < 0 ? 1.0f / result : result;
}

float CN6fxDsp::Power(float base, float exponent)
{
    // The range test comes first because converting a float that does not fit an int is undefined.
    // Whole exponents take this path so that negative bases work: -2 to the 3rd gives -8, while a
    // fractional exponent with a base of 0 or less gives 0.
    if (exponent >= -2147483648.0f && exponent < 2147483648.0f && exponent == std::trunc(exponent))
        return IPower(base, static_cast<int>(exponent));
    if (base > 0.0f) return std::exp(exponent * std::log(base));
    return 0.0f;
}

// Reads one lane, as the four of a row are equal. The row is not checked and must lie in 0..20.
float CN6fxDsp::Const(int row) const { return std::bit_cast<float>(m_pRam->aauConst[row][0]); }
