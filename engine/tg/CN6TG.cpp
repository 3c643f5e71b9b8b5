/*
 * Plays MIDI as sampled voices. MidiEvents queues messages in a ring; ProcessReplacing drains it,
 * and NoteOn takes nodes from a free voice list and queues their starts in a delay list. When a
 * start falls due, SetVoice loads one lane of a four-lane block, ControlTick then moves its
 * envelopes, MGs and ramp targets, and the renderer turns the lane into samples. The sample data
 * is one block shared by the instances of the process, so LoadPcmData replaces it only when no
 * other instance exists. A released voice returns to the free list at once while its lane sounds
 * on.
 */
#include "engine/tg/CN6TG.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#include "engine/tg/CN6SampleSetLayout.h"
#include "engine/tg/CN6TGFir.h"
#include "engine/tg/CN6TGTables.h"
#include "engine/tg/CN6TGVoiceRenderer.h"
#include "platform/CWynFile.h"
#include "platform/CWynZeroPages.h"
#include "platform/WynFileIdentity.h"
#include "platform/WynPath.h"
#include "platform/WynSystem.h"

namespace {

using T = CN6TGTables;
using Layout = CN6SampleSetLayout;

// The sample data block, shared by every tone generator of the process and
// kept until the module unloads: reading and checking it is most of what a
// first instance costs, and a host's scan makes and closes instances one
// after another. It is used again while its file keeps the identity it had.
// It has no destructor: a host that exits without closing the plug-in may
// still render from it on its audio thread while the process ends.
struct PcmShared {
    int16_t* data = nullptr;  // native samples, converted from the file's little-endian bytes
    size_t bytes = 0;         // the block data points into, as allocated
    uint32_t samples = 0;
    // Counted up by the constructor and down by the destructor. LoadPcmData takes a count above
    // one to mean that someone else may be playing from the block.
    int instances = 0;
    int loads = 0;            // files read and checked
    // Indexed like the split table and refreshed by ValidatePcm whenever the data changes.
    // SetMultiSound starts a lane only on a split marked here, which is what keeps the renderer's
    // reads inside the block.
    bool splitOk[Layout::kMaxSplits] = {};
    bool drumOk[Layout::kDrumSamples] = {};
    // Empty means that the bundle's resource directory is used instead.
    char directory[1024] = {};
    char problem[1400] = {};  // why the file was refused; empty when it was not
};
// Makes the no-destructor rule a build error, should someone add a member such as a std::string.
static_assert(std::is_trivially_destructible_v<PcmShared>);
PcmShared g_pcm;
// Where the data came from.
WynFileIdentity g_pcmFile;
// A module unloaded once every instance is closed gives the block back; a
// process that exits with an instance open leaves it to the system.
struct PcmRelease {
    ~PcmRelease() {
        if (g_pcm.instances == 0) CWynZeroPages::Release(g_pcm.data, g_pcm.bytes);
    }
} g_pcmRelease;

// A file far larger than any sample set is not ours.
constexpr long kMaxPcmBytes = 256L * 1024 * 1024;

inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int64_t Clamp64(int64_t v, int64_t lo, int64_t hi) { return v < lo ? lo : (v > hi ? hi : v); }
// The % operator keeps the sign of its left side, so a key below zero needs the second step:
// PositiveMod(-1, 12) is (-1 + 12) % 12 = 11.
inline int PositiveMod(int v, int m) { return ((v % m) + m) % m; }

// The voice, held-note and delayed-start lists: singly linked, kept with head and tail.
template <class Node>
void ListAppend(Node*& head, Node*& tail, Node* node) {
    // A node taken by ListPopFront still carries its old link; without clearing it the list would
    // run on into the one the node came from.
    node->next = nullptr;
    if (tail)
        tail->next = node;
    else
        head = node;
    tail = node;
}

template <class Node>
Node* ListPopFront(Node*& head, Node*& tail) {
    Node* node = head;
    if (node) {
        head = node->next;
        // Emptying the list must clear the tail too, or the next append would hang its node on one
        // that has left the list.
        if (!head) tail = nullptr;
    }
    return node;
}

// Takes out a node from anywhere in the list. The caller passes the node directly before it, or
// null for the head; since the links run one way only, each walk that may unlink has to track that
// node itself.
template <class Node>
void ListUnlink(Node*& head, Node*& tail, Node* node, Node* prev) {
    if (prev)
        prev->next = node->next;
    else
        head = node->next;
    if (tail == node) tail = prev;
    node->next = nullptr;
}
inline int S8(const uint8_t* b, size_t o) { return static_cast<int8_t>(b[o]); }
inline uint32_t Be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
// The value is signed: bytes FF 80 give -128, which as a pitch is one semitone down.
inline int Be16s(const uint8_t* p) { return static_cast<int16_t>(uint16_t((p[0] << 8) | p[1])); }

// Positions of one table entry are playable when the renderer's read-ahead of
// eight samples past the end stays inside the data and a loop is sane.
bool PositionsPlayable(uint32_t start, uint32_t loopWord, uint32_t end, uint32_t total) {
    // The loop word packs two things: the low 26 bits are the loop start and bit 26 is the loop
    // flag. 0x04000100 is a loop starting at sample 256.
    const uint32_t loopStart = loopWord & 0x03FFFFFFu;
    const bool loop = (loopWord >> 26) & 1u;
    // The sum is formed in 64 bits because an end close to 2^32 would wrap in 32 bits and pass the
    // test.
    if (start >= end || uint64_t(end) + 8 > total) return false;
    // The renderer steps back by one loop length at most per sample, so a loop shorter than
    // kMinLoop is turned away here.
    if (loop && (loopStart < start || loopStart >= end || end - loopStart < Layout::kMinLoop))
        return false;
    return true;
}

// Recomputes both sets of flags from the layout's tables and the present data. Without data they
// all become false, so it has to run after each change of g_pcm.data or g_pcm.samples.
void ValidatePcm() {
    const uint8_t* rel = Layout::Get().SplitTable();
    for (int i = 0; i < Layout::kMaxSplits; ++i) {
        const uint8_t* r = rel + size_t(i) * Layout::kSplitRecordSize;
        g_pcm.splitOk[i] = g_pcm.data && PositionsPlayable(Be32(r + 12), Be32(r + 16), Be32(r + 20), g_pcm.samples);
    }
    const uint8_t* dsl = Layout::Get().DrumTable();
    for (int i = 0; i < Layout::kDrumSamples; ++i) {
        const uint8_t* r = dsl + size_t(i) * Layout::kDrumRecordSize;
        // A drum record holds its start, loop word and end four bytes further on than a split
        // record does.
        g_pcm.drumOk[i] = g_pcm.data && PositionsPlayable(Be32(r + 16), Be32(r + 20), Be32(r + 24), g_pcm.samples);
    }
}

// Single-precision rounding that flushes values too small to matter.
inline float Flush(float v) {
    // Near 1 a float resolves about 2^-23, so a tiny v vanishes in the sum: 1e-9 comes back as 0.
    // This keeps decaying filter states out of the slow subnormal range. It needs strict float
    // arithmetic; a build that may reorder sums would reduce it to v.
    const float a = v + 1.0f;
    return a - 1.0f;
}

// EG time index with the keyboard and velocity modifiers of segment n.
int EgModifier(const uint8_t* b, int kbdByte, int velByte, int breakByte, int kbdSw, int velSw, int seg,
               int key, int vel) {
    // The factor 329/256 stretches a byte of 0 to 99 to 0 to 127. Twelve keys above the break key
    // at byte 99 this gives 127 * 12 * 2 = 3048.
    const int kt = Clamp(((b[kbdByte] * 329) >> 8) * (key - b[breakByte]) * 2, -16384, 16383);
    const int vt = Clamp(((b[velByte] * 329) >> 8) * (vel - 64) * 4, -16384, 16383);
    const int ks = b[kbdSw], vs = b[velSw];
    int m = 0;
    // Bits 0 to 3 of a switch byte turn the modifier on for segments 0 to 3, and bits 4 to 7 give
    // its direction: set adds, clear subtracts.
    if (vs & (1 << seg)) m += (vs & (1 << (seg + 4))) ? vt : -vt;
    if (ks & (1 << seg)) m += (ks & (1 << (seg + 4))) ? kt : -kt;
    // TimeIndex adds 32768 to this result, so the lower limit is what keeps its time factor from
    // going negative.
    return Clamp(m * 2, -32768, 32767);
}

// A modifier of 0 maps times 0 to 99 onto indexes 0 to 255: 99 * 330 * 32768 >> 22 = 255. A
// modifier of -32768 makes the time zero, and 32767 nearly doubles it before the cap.
int TimeIndex(int time, int m) { return int(Clamp64((int64_t(time) * 330 * (m + 32768)) >> 22, 0, 255)); }

// Oscillator block offsets.
enum : int {
    // The offsets count from vp->osc, which SetVoice points at the first or second oscillator
    // block of the program, so the same numbers serve both oscillators.
    kPegStart = 0, kPegAttackTime = 1, kPegAttackLevel = 2, kPegDecayTime = 3, kPegReleaseTime = 4,
    kPegReleaseLevel = 5, kPegTimeVel = 6, kPegLevelVel = 7, kVdfCutoff = 8, kVdfBreak = 10,
    kVdfKbdTrack = 11, kVdfEgInt = 12, kVdfKbdTime = 13, kVdfVelTime = 14, kVdfVelInt = 15,
    kVdfAttackTime = 16, kVdfAttackLevel = 17, kVdfDecayTime = 18, kVdfBreakLevel = 19,
    kVdfSlopeTime = 20, kVdfSustain = 21, kVdfReleaseTime = 22, kVdfReleaseLevel = 23, kVdaLevel = 24,
    kVdaBreak = 25, kVdaKbdLevel = 26, kVdaVelLevel = 27, kVdaKbdTime = 28, kVdaVelTime = 29,
    kVdaAttackTime = 30, kVdaAttackLevel = 31, kVdaDecayTime = 32, kVdaBreakLevel = 33,
    kVdaSlopeTime = 34, kVdaSustain = 35, kVdaReleaseTime = 36, kVdfKbdSw = 37, kVdfVelSw = 38,
    kVdaKbdSw = 39, kVdaVelSw = 40,
};

// Spreads -99 to 99 over the 16-bit range: 99 gives 32767 and -99 gives -32768.
inline int PegLevel(int byte) { return (byte * 84732) >> 8; }

// The segment from output o towards target t at time index r.
void Segment(CN6TG::EG& eg, int l, int o, int t, int r, bool pitchEg) {
    // The lower end is stored in start and the distance in range whichever way the segment runs;
    // only the position differs, climbing from 0 or falling from 65535. That lets EgOutput use one
    // formula for both. With o equal to t the range is 0, so the level holds while the position
    // still runs its time.
    r = Clamp(r, 0, 255);
    if (o < t) {
        eg.start[l] = o;
        eg.target[l] = t;
        eg.pos[l] = 0;
        eg.range[l] = t - o;
        eg.dir[l] = 0;
        eg.rate[l] = T::wEgAttackTBL[r];
    } else {
        eg.start[l] = t;
        eg.target[l] = o;
        eg.pos[l] = 65535;
        eg.range[l] = o - t;
        eg.dir[l] = 1;
        // The pitch EG falls in a straight line, so it takes its step from the same table as a
        // rise. The other two fall exponentially, and their table entry is a fraction of the
        // current position.
        eg.rate[l] = pitchEg ? T::wEgAttackTBL[r] : T::wEgDecayTBL[r];
    }
}

inline int EgOutput(const CN6TG::EG& eg, int l) {
    // The product needs 64 bits: a pitch segment may span 65535, and 65535 * 65535 does not fit an
    // int. The top position is 65535, not 65536, so a finished rise ends one unit short: a range
    // of 32670 gives 32669.
    return eg.start[l] + int((int64_t(eg.pos[l]) * eg.range[l]) >> 16);
}

// One step of a segment; true when it has ended. endBelow: the position at
// which an exponential fall ends (0: linear fall).
bool Advance(CN6TG::EG& eg, int l, int endBelow) {
    bool ended = false;
    if (eg.dir[l] == 0) {
        eg.pos[l] += eg.rate[l];
        // A rise counts as finished slightly before the top and is then pinned to it.
        if (eg.pos[l] >= 65500) {
            eg.pos[l] = 65535;
            ended = true;
        }
    } else if (endBelow == 0) {
        eg.pos[l] -= eg.rate[l];
        if (eg.pos[l] < 0) {
            eg.pos[l] = 0;
            ended = true;
        }
    } else {
        // The step is proportional to what is left: position 32768 at rate 655 falls by 327. The
        // minimum of 1 keeps the fall moving once the product drops below 65536; otherwise it
        // would never end.
        const int d = std::max(int((int64_t(eg.pos[l]) * eg.rate[l]) >> 16), 1);
        eg.pos[l] -= d;
        if (eg.pos[l] < 0 || eg.pos[l] < endBelow) {
            eg.pos[l] = 0;
            ended = true;
        }
    }
    // Computed after the position was pinned, so a finished fall delivers its exact target.
    eg.out[l] = EgOutput(eg, l);
    return ended;
}

const uint16_t* MgIntensityTable(int which) {
    return which == 0 ? T::wPitchMgIntTBL : which == 1 ? T::wVdfMgIntTBL : T::wVdaMgIntTBL;
}

}  // namespace

// ---------------------------------------------------------------------------
// Structure, set-up and tables

const uint8_t* CN6TG::_int_ms() { return Layout::Get().MultisoundTable(); }
const uint8_t* CN6TG::_int_rel() { return Layout::Get().SplitTable(); }
const uint8_t* CN6TG::_int_dsl() { return Layout::Get().DrumTable(); }

CN6TG::CN6TG() {
    // Counted before LoadPcmData runs, which compares the count with one to find out whether
    // another instance exists.
    ++g_pcm.instances;
    Layout::Get();  // builds the sample tables here, never on the audio thread
    for (int i = 0; i < kMaxBlocks; ++i) m_blocks[i] = new VOICE_PARAM();
    // Both choices lead to the same portable code, since TG_IP92_G4 hands straight on to TG_IP92.
    m_renderer = (WynGetCpuSupport() & kWynCpuVector) ? &CN6TG::TG_IP92_G4 : &CN6TG::TG_IP92;
    SetRenderer(int(CN6TGVoiceRenderer::BestLevel()));
    LoadPcmData();
    m_sounding = nullptr;
    m_ringRead = m_ringWrite = m_ringCount = 0;
    // A provisional count that covers 32 blocks of four lanes. SetDataPtr replaces it with the one
    // from the global record.
    m_voiceNum = 128;
    m_blockNum = 32;
    m_statusCount = kStatusPeriod;
    // A phase step of 1 keeps tempo-synced MGs moving until a tempo is set.
    for (auto& row : m_mgCoef)
        for (int& c : row) c = 1;
    // Fills the pitch and cutoff tables and also builds the voice, note and delay lists, which is
    // why the voice count has to be set above.
    SetSampleRate(44100.0f);
    // Cleared controllers would mean volume and expression 0, hence silence; the reset puts them
    // at 127 and the pan at 64.
    for (int c = 0; c < kChannels; ++c) ResetMIDIEvents(c);
}

CN6TG::~CN6TG() {
    for (VOICE_PARAM*& b : m_blocks) {
        delete b;
        b = nullptr;
    }
    // The sample block stays for the next instance. A count of zero only lets PcmRelease give it
    // back when the module unloads.
    --g_pcm.instances;
}

void CN6TG::SetDataPtr(COMBI_EX* sounding, tagN6GlobalParam* global) {
    // Only the pointers are stored, and sounding lanes point into the records as well, so both
    // must stay valid while notes play.
    m_sounding = sounding;
    m_global = global;
    // Adopt the voice count now: left to the first status tick, the change
    // from the initial count would cut the notes of the first 0.1 s.
    UpdateVoiceNum();
}

// May be null. Callers then fall back on neutral settings: no transposition, equal scale, tuning
// 44000.
const tagN6GlobalParam* CN6TG::Global() const { return m_global; }

void CN6TG::SetSampleRate(float rate) {
    // Written this way round so that a NaN is turned away along with zero and negative rates.
    if (!(rate > 0)) return;
    m_rate = rate;
    // Playback step per semitone. Entry 140 plays a sample at its recorded pitch: 31250 / 44100 =
    // 0.709 source samples per output sample. The last entry, 176, lies 36 semitones higher and is
    // eight times that.
    for (int i = 0; i < 177; ++i) m_pitchTable[i] = 31250.0 * std::pow(2.0, (i - 140) / 12.0) / rate;
    // Splits a semitone into 128 steps, since 12 * 128 = 1536 steps make an octave.
    for (int i = 0; i < 128; ++i) m_fineTable[i] = std::pow(2.0, i / 1536.0);
    const double pi = 3.14159265358979323846;
    for (int i = 0; i < 8192; ++i) {
        // 64 entries make a semitone, so index / 64 is a MIDI key: 4416 / 64 = 69, the A at 440
        // Hz. The frequency is a fraction of the sample rate, held at one half.
        const double f = std::min(440.0 * std::pow(2.0, (i - 4416) / 768.0) / rate, 0.5);
        const double x = 4.0 - 2.0 * std::cos(2.0 * pi * f);
        // Solves c * c - x * c + 1 = 0, which gives the coefficient whose one-pole low-pass is 3
        // dB down at f. At f = 0.5, x is 6 and c is 3 - sqrt(8) = 0.1716, the lower limit used
        // here.
        const double c = std::max((x - std::sqrt(x * x - 4.0)) / 2.0, 0.17157399654388428);
        m_cutoffWork[i] = float(c);
    }
    for (int i = 0; i <= 7191; ++i) m_cutoffTable[i] = m_cutoffWork[i];
    // Above entry 7191 the table leaves the exact curve: it continues in a straight line with the
    // mean slope of the last 100 entries, and the loop further down then adds 40 percent of the
    // line's distance from the curve. Entries up to 7191 have no distance and stay exact.
    const double slope = (double(m_cutoffTable[7191]) - double(m_cutoffTable[7091])) / 100.0;
    for (int i = 7191; i < 8192; ++i) m_cutoffTable[i] = float(double(m_cutoffTable[7191]) + (i - 7191) * slope);
    for (int i = 0; i < 8192; ++i)
        m_cutoffTable[i] = float(double(m_cutoffTable[i]) + 0.4 * (double(m_cutoffTable[i]) - double(m_cutoffWork[i])));
    // A new rate drops the notes that sound: the lists are rebuilt first and then the lanes are
    // wiped, so the two agree again.
    ResetVoiceList();
    ResetVoiceDelayList();
    Setup();
}

void CN6TG::Setup() {
    for (VOICE_PARAM* vp : m_blocks) {
        // Leaves osc null in each lane, which ResetVoice takes to mean that the lane has never
        // started.
        std::memset(static_cast<void*>(vp), 0, sizeof(VOICE_PARAM));
        for (int l = 0; l < 4; ++l) {
            vp->base[l] = g_pcm.data;
            vp->partner[l] = vp->key[l] = vp->effKey[l] = vp->stopped[l] = -1;
            // Stage 5 marks a finished envelope. The zero left by the memset would mean an attack
            // in progress, and resets would then treat an idle lane as sounding.
            vp->pitchEg.stage[l] = vp->vdfEg.stage[l] = vp->vdaEg.stage[l] = 5;
            // The random MG wave is a shift register fed by its own bits, so a seed of 0 would
            // give 0 for ever.
            vp->pitchMg.rnd[l] = vp->vdfMg.rnd[l] = vp->vdaMg.rnd[l] = 27953;
            vp->firSets[l] = T::_TG92FIRCoefTBL;
            vp->fir[l] = T::_TG92FIRCoefTBL[0];
            vp->panPos[l] = 0.5f;
            vp->outL[l] = &m_acc[0][0];
            vp->outR[l] = &m_acc[0][1];
            vp->countdown[l] = kControlPeriod;
        }
    }
    // Seeds the register behind RandomScale, which must not be 0 either.
    m_random = 22863;
    m_timbreStatus = 0;
}

// Takes effect at the next LoadPcmData and holds for the whole process. Null counts as empty, and
// a path of more than 1023 characters is cut.
void CN6TG::SetPcmDataDirectory(const char* directory) {
    if (!directory) directory = "";
    std::snprintf(g_pcm.directory, sizeof g_pcm.directory, "%s", directory);
}

bool CN6TG::IsPcmDataLoaded() { return g_pcm.data != nullptr; }
int CN6TG::PcmDataLoads() { return g_pcm.loads; }
const char* CN6TG::PcmDataProblem() { return g_pcm.problem; }
uint32_t CN6TG::PcmDataSamples() { return g_pcm.samples; }
int CN6TG::PlayableSplits() { return int(std::count(std::begin(g_pcm.splitOk), std::end(g_pcm.splitOk), true)); }
int CN6TG::PlayableDrumSamples() {
    return int(std::count(std::begin(g_pcm.drumOk), std::end(g_pcm.drumOk), true));
}

bool CN6TG::GetPcmDataDirectory(char* buffer, int size) {
    if (!buffer || size <= 0) return false;
    if (g_pcm.directory[0]) {
        const int n = std::snprintf(buffer, size_t(size), "%s", g_pcm.directory);
        // snprintf returns the length the whole path needs, so a result of size or more means that
        // it was cut and cannot be used.
        return n >= 0 && n < size;
    }
    return WynMacGetBundleResourceDirectory(buffer, size);
}

namespace {

// Voices hold raw pointers into the block, so this may run only while nothing renders from it.
// Forgetting the file identity goes with it, since that describes data no longer in memory.
void FreePcm() {
    CWynZeroPages::Release(g_pcm.data, g_pcm.bytes);
    g_pcm.data = nullptr;
    g_pcm.bytes = 0;
    g_pcm.samples = 0;
    g_pcmFile = WynFileIdentity();
    ValidatePcm();
}

}  // namespace

// The result does not say whether there is data: it is false when the loaded block is kept and
// true when no directory is known. IsPcmDataLoaded answers that question.
bool CN6TG::LoadPcmData() {
    char dir[1024];
    const bool haveDir = GetPcmDataDirectory(dir, 1024);
    char path[1100];
    std::snprintf(path, sizeof path, "%s/n6vx.dat", haveDir ? dir : "");
    if (g_pcm.data) {
        // Another instance plays from it, or the file is still the one read.
        if (g_pcm.instances > 1 || (haveDir && g_pcmFile.StillHolds(path))) return false;
        FreePcm();
    }
    if (!haveDir) {
        g_pcm.samples = 0;
        ValidatePcm();
        return true;
    }
    // Outside input: the file is read only when it is a regular file of this
    // version's size with a matching checksum. Otherwise the instrument stays
    // silent and says why, once, on standard error.
    auto refuse = [&](const char* reason) {
        std::snprintf(g_pcm.problem, sizeof g_pcm.problem, "sample data \"%s\" refused: %s", path, reason);
        std::fprintf(stderr, "N6 Vx: %s; the instrument stays silent\n", g_pcm.problem);
        return false;
    };
    FILE* f = CWynFile::OpenRegularForReading(path);
    if (!f) return refuse(errno == EINVAL ? "it is not a regular file" : std::strerror(errno));
    // Taken before reading: a change while it is read makes the next
    // instance read it again.
    WynFileIdentity identity;
    identity.ReadOpen(fileno(f), path);
    uint8_t* block = nullptr;
    long length = -1;
    bool readError = false;
    if (std::fseek(f, 0, SEEK_END) == 0) length = std::ftell(f);
    // The size is compared before memory is taken, so a wrong file costs no read. A failed seek or
    // ftell leaves -1, which matches no size.
    if (length == long(Layout::Get().DataFileSize()) && length <= kMaxPcmBytes && std::fseek(f, 0, SEEK_SET) == 0) {
        // Its pages mapped in one call rather than a fault for each as the
        // read reaches it.
        block = static_cast<uint8_t*>(CWynZeroPages::Allocate(size_t(length)));
        CWynZeroPages::Touch(block, size_t(length));
        if (block && std::fread(block, 1, size_t(length), f) != size_t(length)) {
            CWynZeroPages::Release(block, size_t(length));
            block = nullptr;
            readError = true;
        }
    }
    std::fclose(f);
    if (!block) {
        if (readError) return refuse("it could not be read");
        return refuse(length == long(Layout::Get().DataFileSize()) ? "no memory for it"
                                                                   : "its size is not that of this version's sample data");
    }
    ++g_pcm.loads;
    // The check has to come before the unscrambling, because the checksum covers the scrambled
    // bytes.
    if (const char* why = Layout::Get().CheckFile(block, size_t(length))) {
        CWynZeroPages::Release(block, size_t(length));
        return refuse(why);
    }
    g_pcm.problem[0] = '\0';
    // The allocated size includes the check record at the end of the file. Release needs that full
    // size later, while the length now shrinks to the sample bytes alone.
    const size_t allocated = size_t(length);
    length = long(Layout::Get().FileSize());
    Layout::Scramble(block, size_t(length));
    // The file holds little-endian samples; turn them into native ones in place.
    const size_t count = size_t(length) / 2;
    // On a big-endian machine each pair is put together low byte first and written back to the
    // same place; elsewhere the block already has the right order.
    if constexpr (std::endian::native != std::endian::little) {
        for (size_t i = 0; i < count; ++i) {
            const int16_t v = static_cast<int16_t>(uint16_t(block[2 * i] | (block[2 * i + 1] << 8)));
            std::memcpy(block + 2 * i, &v, sizeof v);
        }
    }
    g_pcm.data = reinterpret_cast<int16_t*>(block);
    g_pcm.bytes = allocated;
    g_pcm.samples = uint32_t(count);
    g_pcmFile = identity;
    ValidatePcm();
    // The lanes of this instance took their base pointer from the earlier data, if there was any,
    // and must follow the new block.
    for (VOICE_PARAM* vp : m_blocks)
        if (vp)
            for (int l = 0; l < 4; ++l) vp->base[l] = g_pcm.data;
    return true;
}

bool CN6TG::IsLaneActive(int voice) const {
    if (voice < 0 || voice >= kMaxVoices) return false;
    // A voice number is block * 4 + lane: voice 13 is lane 1 of block 3.
    return (m_blocks[voice >> 2]->active >> (voice & 3)) & 1u;
}

const CN6TG::VOICE_PARAM* CN6TG::GetVoiceBlock(int block) const {
    return block >= 0 && block < kMaxBlocks ? m_blocks[block] : nullptr;
}

int CN6TG::GetDamper(int channel) const { return m_midi[channel & 15].damper; }

// ---------------------------------------------------------------------------
// MIDI queue and controllers

void CN6TG::MidiEvents(unsigned char status, unsigned char data1, unsigned char data2, long time) {
    // A byte below 0x80 is data, not status, so running status is not expanded here.
    if (status < 0x80) return;
    // A full ring is worked off on the spot instead of losing the new event.
    if (m_ringCount >= kRingSize) DecodeEvents();
    const tagN6GlobalParam* g = Global();
    // Bit 0 lets aftertouch through and bit 2 the controllers. Without a global record both pass.
    const int filter = g ? g->b[GlobalOfs::Filter] : 0x0F;
    const int c = status & 15;
    const int d1 = data1 & 127, d2 = data2 & 127;
    int kind = -1;
    switch (status & 0xF0) {
        case 0x90: kind = 0; break;
        case 0x80: kind = 0; break;
        case 0xA0: if (filter & 1) kind = 1; break;
        case 0xD0: if (filter & 1) kind = 15; break;
        case 0xE0: kind = 16; break;
        case 0xB0:
            switch (d1) {
                case 1: kind = 2; break;
                case 2: kind = 3; break;
                case 7: kind = 5; break;
                case 10: kind = 6; break;
                case 11: kind = 7; break;
                case 64: kind = 9; break;
                case 92: kind = 10; break;
                case 120: kind = 11; break;
                case 121: kind = 12; break;
                case 123: case 124: case 125: case 126: case 127: kind = 13; break;
                default: break;
            }
            // The filter covers the performance controllers only. Kinds 11 to 13, the sound-off,
            // reset and notes-off messages, pass regardless, so a filtered channel can still be
            // silenced.
            if (kind >= 2 && kind <= 10 && !(filter & 4)) kind = -1;
            break;
        default: break;
    }
    if (kind < 0) return;
    EVENT& e = m_ring[m_ringWrite];
    e.time = int(time);
    e.channel = c;
    e.kind = kind;
    e.data[0] = uint8_t(d1);
    // Note-off and note-on share kind 0; a velocity of 0 is what tells DecodeEvents to release.
    e.data[1] = uint8_t((status & 0xF0) == 0x80 ? 0 : d2);
    e.data[2] = 0;
    // The two 7-bit halves make 0 to 16383 with the centre at 8192, so the value runs from -8192
    // to 8191.
    e.value = kind == 16 ? (d2 * 128 + d1) - 8192 : 0;
    // Channel pressure has a single data byte. It is copied to the second place, where
    // DecodeEvents looks for the value of a kind.
    if (kind == 15) e.data[1] = uint8_t(d1);
    m_ringWrite = (m_ringWrite + 1) % kRingSize;
    ++m_ringCount;
}

void CN6TG::DecodeEvents() {
    while (m_ringCount > 0) {
        // The event is copied and taken off the ring before it is handled.
        const EVENT e = m_ring[m_ringRead];
        m_ringRead = (m_ringRead + 1) % kRingSize;
        --m_ringCount;
        MIDI_STATE& s = m_midi[e.channel & 15];
        switch (e.kind) {
            case 0:
                if (e.data[1] == 0)
                    NoteOff(e.channel, e.data[0]);
                else
                    NoteOn(e.channel, e.data[0], e.data[1]);
                break;
            case 1: s.polyPressure[e.data[0] & 127] = e.data[1]; break;
            case 2: s.modulation = e.data[1]; break;
            case 3: s.cc2 = e.data[1]; break;
            case 5: s.volume = e.data[1]; break;
            case 6: s.pan = e.data[1]; break;
            case 7: s.expression = e.data[1]; break;
            case 10: s.cc92 = e.data[1]; break;
            case 9:
                // The pedal is a switch: 64 and above is down. Coming up, it first drops the
                // pedalled notes from the held-note list and then releases the voices it kept.
                s.damper = e.data[1] >= 64 ? 127 : 0;
                if (s.damper == 0) {
                    HoldOffNoteManager(e.channel);
                    HoldOff(e.channel);
                }
                break;
            case 11: AllSoundOff(e.channel); break;
            case 12: ResetAllControllers(e.channel); break;
            // All notes off releases the keys as note-offs would: notes the
            // damper holds sound on until the pedal comes up (all sound off,
            // kind 11, ends those too).
            case 13: AllNoteOff(e.channel); break;
            case 15: s.pressure = e.data[1]; break;
            case 16: s.bend = e.value; break;
            default: break;
        }
    }
    m_ringRead = m_ringWrite = 0;
}

// Clears the bend, the pressures and the pedal too, then sets the three controllers whose rest
// value is not 0.
void CN6TG::ResetMIDIEvents(int channel) {
    MIDI_STATE& s = m_midi[channel & 15];
    std::memset(&s, 0, sizeof s);
    s.volume = 127;
    s.pan = 64;
    s.expression = 127;
}

void CN6TG::ResetAllControllers(int channel) {
    AllSoundOff(channel);
    ResetMIDIEvents(channel);
}

// The last step does the silencing: it fades the channel's voices quickly, including those already
// freed that still sound their release.
void CN6TG::AllSoundOff(int channel) {
    HoldOffNoteManager(channel);
    AllNoteOff(channel);
    HoldOff(channel);
    ChannelSoundOff(channel);
}

void CN6TG::AllNoteOff(int channel) {
    for (int k = 0; k < 128; ++k) NoteOff(channel, k);
}

// Setup comes last and wipes the lanes, so quick fades begun by the resets do not play on after a
// restart.
void CN6TG::Resume() {
    for (int c = 0; c < kChannels; ++c) {
        ResetAllControllers(c);
        AllSoundOff(c);
    }
    Setup();
}

void CN6TG::Suspend() {
    for (int c = 0; c < kChannels; ++c) ResetAllControllers(c);
}

// ---------------------------------------------------------------------------
// Notes and voice allocation

void CN6TG::NoteOn(int channel, int key, int velocity) {
    if (!m_sounding) return;
    channel &= 15;
    key &= 127;
    velocity &= 127;
    if (velocity == 0) {
        NoteOff(channel, key);
        return;  // a damaged velocity window must not start a note nobody releases
    }
    // The held-note list is kept apart from the voices and holds the key as played. NoteOff
    // searches it to return to an older key in a mono program.
    NoteManager(channel, key, velocity);
    const tagN6GlobalParam* g = Global();
    const int gTranspose = g ? GlobalKeyTranspose(*g) : 0;
    for (int t = 0; t < kTimbres; ++t) {
        const TIMBRE& tb = CombiExTimbre(*m_sounding, t);
        if (TimbreOff(tb) || TimbreMidiCh(tb) != channel) continue;
        if (key < TimbreKeyWindowBottom(tb) || key > TimbreKeyWindowTop(tb)) continue;
        if (velocity < TimbreVelWindowBottom(tb) || velocity > TimbreVelWindowTop(tb)) continue;
        // Here the transposed key is only tested: a timbre that would move the note outside 0 to
        // 127 stays silent. The voice keeps the played key, and SetVoice transposes again.
        const int tk = key + TimbreTranspose(tb);
        if (tk < 0 || tk > 127) continue;
        const PROG& prog = CombiExProg(*m_sounding, t);
        const int mode = ProgOscMode(prog);
        const bool mono = ProgAssign(prog);
        // Modes 0 and 1 are melodic with one and two oscillators; from 2 on the program plays a
        // drum kit.
        if (mode < 2) {
            // Key -1 matches any key, so a mono timbre fades what it is playing before the new
            // note takes a voice.
            if (mono) DeallocMonoPart(t, -1);
            AllocProg(t, key, velocity, -1);
            continue;
        }
        const int d = DrumKeyFor(prog, key + ProgOsc1Octave(prog) * 12 + gTranspose + TimbreTranspose(tb));
        if (d < 0) continue;
        const DRUM_KEY& rec = DrumKitKey(ProgDrumKit(prog), d);
        if (!DrumKeyInstNoteOn(rec)) continue;
        // Voices with the same nonzero group cut each other off, as a closed hi-hat ends an open
        // one. Group 0 belongs to no group.
        const int group = static_cast<int8_t>(DrumKeyDrumSampleGroup(rec));
        if (mono)
            DeallocMonoPart(t, -1);
        else if (group != 0)
            DeallocGroup(t, group);
        AllocProg(t, key, velocity, group);
    }
}

// The first key record from d upwards with a drum sample; -1 none.
int CN6TG::DrumKeyFor(const PROG& prog, int d) const {
    // A sound number of 0 marks an unassigned record, and such a key borrows the next assigned one
    // above it. With records at 36 and 40, key 38 plays record 40, which SetDrumSound then tunes
    // two semitones down.
    if (d < 0) return -1;
    const DRUMKIT& kit = ProgDrumKit(prog);
    for (; d <= 127; ++d)
        if (DrumKeyDrumSoundNumber(DrumKitKey(kit, d)) != 0) return d;
    return -1;
}

void CN6TG::NoteOff(int channel, int key) {
    if (!m_sounding) return;
    channel &= 15;
    key &= 127;
    // With no note held and no voice sounding there is nothing to release:
    // every step below would find nothing. A load's controller resets send
    // 2,048 of these into one block, so they must cost nothing.
    if (!m_noteActiveHead && !m_voiceActiveHead) return;
    NoteManager(channel, key, 0);
    for (int t = 0; t < kTimbres; ++t) {
        const TIMBRE& tb = CombiExTimbre(*m_sounding, t);
        if (TimbreMidiCh(tb) != channel) continue;
        const PROG& prog = CombiExProg(*m_sounding, t);
        if (!ProgAssign(prog)) {
            DeallocPart(t, key);
            continue;
        }
        int foundKey, foundVel;
        // For a mono timbre, looks for the newest key still down inside its windows.
        if (!SearchNote(channel, TimbreKeyWindowBottom(tb), TimbreKeyWindowTop(tb), TimbreVelWindowBottom(tb),
                        TimbreVelWindowTop(tb), &foundKey, &foundVel)) {
            // No key is left down, so whatever the timbre plays is released.
            DeallocPart(t, -1);
        } else if (DeallocMonoPart(t, key) > 0) {
            // Reached only when the released key was the one sounding. Holding C, then playing and
            // releasing E, brings C back; releasing C while E sounds frees nothing and leaves E
            // alone.
            AllocProg(t, foundKey, foundVel, -1);
        }
    }
    // A note whose timbre moved to another channel while it sounded is
    // released by the channel it was played on, so that it cannot hang.
    VOICE_LIST* prev = nullptr;
    for (VOICE_LIST* n = m_voiceActiveHead; n;) {
        // Saved before anything else, because putting the node on the free list overwrites its
        // link.
        VOICE_LIST* next = n->next;
        const bool orphan = n->channel == channel && n->key == key && n->timbre >= 0 && n->timbre < kTimbres &&
                            TimbreMidiCh(CombiExTimbre(*m_sounding, n->timbre)) != channel;
        if (orphan) {
            ResetVoice(n->voice);
            UnlinkActive(n, prev);
            AppendFree(n);
            --m_activeCount;
        } else {
            prev = n;
        }
        n = next;
    }
}

// Keeps the list of keys held down, oldest first. A velocity above 0 adds a key; 0 removes it or,
// with the pedal down, only marks it as kept by the damper.
void CN6TG::NoteManager(int channel, int key, int velocity) {
    if (velocity > 0) {
        NOTE_NODE* n = ListPopFront(m_noteFreeHead, m_noteFreeTail);
        if (!n) n = ListPopFront(m_noteActiveHead, m_noteActiveTail);  // forget the oldest held note
        if (!n) return;
        n->channel = channel;
        n->key = key;
        n->velocity = velocity;
        n->damper = 0;
        ListAppend(m_noteActiveHead, m_noteActiveTail, n);
        return;
    }
    const bool pedal = m_midi[channel & 15].damper != 0;
    NOTE_NODE* prev = nullptr;
    for (NOTE_NODE* n = m_noteActiveHead; n;) {
        NOTE_NODE* next = n->next;
        if (n->key == key) {
            if (pedal) {
                n->damper = 1;
            } else {
                ListUnlink(m_noteActiveHead, m_noteActiveTail, n, prev);
                ListAppend(m_noteFreeHead, m_noteFreeTail, n);
                // The node has left the list, so prev must stay where it is; stepping it on would
                // break the next unlink.
                n = next;
                continue;
            }
        }
        prev = n;
        n = next;
    }
}

int CN6TG::SearchNote(int channel, int keyBottom, int keyTop, int velBottom, int velTop, int* key,
                      int* velocity) {
    int k = -1, v = -1;
    for (NOTE_NODE* n = m_noteActiveHead; n; n = n->next) {
        // A key that only the pedal holds does not count as down.
        if (n->channel != channel || n->damper) continue;
        if (n->key < keyBottom || n->key > keyTop || n->velocity < velBottom || n->velocity > velTop) continue;
        // The walk goes on after a match, and since new notes join at the tail, the last match is
        // the newest. Without one both results are -1.
        k = n->key;
        v = n->velocity;
    }
    if (key) *key = k;
    if (velocity) *velocity = v;
    return k >= 0 ? 1 : 0;
}

void CN6TG::HoldOffNoteManager(int channel) {
    NOTE_NODE* prev = nullptr;
    for (NOTE_NODE* n = m_noteActiveHead; n;) {
        NOTE_NODE* next = n->next;
        if (n->channel == channel && n->damper) {
            ListUnlink(m_noteActiveHead, m_noteActiveTail, n, prev);
            ListAppend(m_noteFreeHead, m_noteFreeTail, n);
        } else {
            prev = n;
        }
        n = next;
    }
}

void CN6TG::AllocProg(int timbre, int key, int velocity, int group) {
    if (!m_sounding) return;
    const TIMBRE& tb = CombiExTimbre(*m_sounding, timbre);
    const int channel = TimbreMidiCh(tb);
    const int mode = ProgOscMode(CombiExProg(*m_sounding, timbre));
    auto fill = [&](VOICE_LIST* n, int partner, int osc) {
        n->timbre = timbre;
        n->channel = channel;
        n->partner = partner;
        n->key = key;
        n->velocity = velocity;
        n->damper = 0;
        n->osc = osc;
        n->group = group;
    };
    if (mode == 1) {
        // Both nodes are taken before either is filled, because each records the other's voice
        // number as its partner.
        VOICE_LIST* a = AllocOne();
        VOICE_LIST* b = AllocOne();
        if (!a || !b) return;
        fill(a, b->voice, 0);
        fill(b, a->voice, 1);
        // The first oscillator is queued first, so at equal delays its SetVoice runs first.
        // StartMg relies on that when the second one copies the random MG state of its partner.
        VoiceDelayIn(a);
        VoiceDelayIn(b);
    } else if (mode == 0 || mode == 2) {
        VOICE_LIST* a = AllocOne();
        if (!a) return;
        fill(a, -1, 0);
        VoiceDelayIn(a);
    }
}

void CN6TG::UnlinkActive(VOICE_LIST* node, VOICE_LIST* prev) {
    ListUnlink(m_voiceActiveHead, m_voiceActiveTail, node, prev);
}

void CN6TG::AppendActive(VOICE_LIST* node) { ListAppend(m_voiceActiveHead, m_voiceActiveTail, node); }

void CN6TG::AppendFree(VOICE_LIST* node) { ListAppend(m_voiceFreeHead, m_voiceFreeTail, node); }

CN6TG::VOICE_LIST* CN6TG::AllocOne() {
    if (!m_voiceFreeHead) {
        // With nothing free, the oldest sounding voice is taken. If it is the first oscillator of
        // a pair its partner goes too, so that no half note remains.
        VOICE_LIST* h = m_voiceActiveHead;
        if (!h) return nullptr;
        if (h->osc == 0 && h->partner >= 0) DeallocOne(h->partner);
        DeallocOne(h->voice);
    }
    // Looks for the lowest-numbered free voice that is also silent. Being on the free list is not
    // enough, since a released voice is listed there while its release still sounds.
    VOICE_LIST* best = nullptr;
    VOICE_LIST* bestPrev = nullptr;
    VOICE_LIST* prev = nullptr;
    for (VOICE_LIST* n = m_voiceFreeHead; n; prev = n, n = n->next) {
        // A voice released before its start is still to sound: not silent.
        if ((!best || n->voice < best->voice) && n->voice < m_voiceNum && !IsLaneActive(n->voice) &&
            !PendingStart(n->voice)) {
            best = n;
            bestPrev = prev;
        }
    }
    if (!best) {
        // All free voices still sound, so the one at the head of the list, freed the longest ago,
        // has its release cut short.
        best = m_voiceFreeHead;
        bestPrev = nullptr;
    }
    if (!best) return nullptr;
    ListUnlink(m_voiceFreeHead, m_voiceFreeTail, best, bestPrev);
    AppendActive(best);
    // Begins the fade of whatever the lane still plays and cancels a start pending for it. The new
    // note waits at least kStartDelay samples in the delay list meanwhile.
    QuickResetVoice(best->voice);
    ++m_activeCount;
    return best;
}

// Fades one voice quickly and frees its node. It returns 0 when the voice is not on the active
// list, so a second call for the same voice changes nothing.
int CN6TG::DeallocOne(int voice) {
    if (voice < 0 || voice >= m_voiceNum) return 0;
    VOICE_LIST* prev = nullptr;
    for (VOICE_LIST* n = m_voiceActiveHead; n; prev = n, n = n->next) {
        if (n->voice != voice) continue;
        QuickResetVoice(voice);
        UnlinkActive(n, prev);
        AppendFree(n);
        --m_activeCount;
        return 1;
    }
    return 0;
}

// Releases the voices of a timbre that play a key, or all of them for key -1, unless the pedal or
// the program's hold setting keeps them.
void CN6TG::DeallocPart(int timbre, int key) {
    if (!m_sounding) return;
    const TIMBRE& tb = CombiExTimbre(*m_sounding, timbre);
    const PROG& prog = CombiExProg(*m_sounding, timbre);
    const bool pedal = TimbreDamperPedal(tb) && m_midi[TimbreMidiCh(tb)].damper != 0;
    const bool hold = ProgHold(prog);
    const int mode = ProgOscMode(prog);
    const tagN6GlobalParam* g = Global();
    const int gTranspose = g ? GlobalKeyTranspose(*g) : 0;
    VOICE_LIST* prev = nullptr;
    for (VOICE_LIST* n = m_voiceActiveHead; n;) {
        VOICE_LIST* next = n->next;
        if (n->timbre != timbre || (key != -1 && n->key != key)) {
            prev = n;
            n = next;
            continue;
        }
        bool keep = false;
        // Key -1 comes from a mono release. The pedal mark is set ahead of the hold test here so
        // that HoldOff finds the voice later.
        if (key == -1 && pedal) {
            n->damper = 1;
            keep = true;
        } else if (hold) {
            // A held program ignores note-offs. The exception is a drum key whose record asks to
            // be stopped by them.
            keep = true;
            if (mode >= 2) {
                const int d = DrumKeyFor(prog, n->key + ProgOsc1Octave(prog) * 12 + gTranspose + TimbreTranspose(tb));
                if (d >= 0 && DrumKeyInstNoteOff(DrumKitKey(ProgDrumKit(prog), d))) keep = false;
            }
        }
        // In a poly program the pedal counts only for voices that would otherwise be released now.
        if (!keep && key != -1 && pedal) {
            n->damper = 1;
            keep = true;
        }
        if (keep) {
            prev = n;
        } else {
            // The release begins and the node becomes free in the same step; the lane stays active
            // until ControlTick finds it silent.
            ResetVoice(n->voice);
            UnlinkActive(n, prev);
            AppendFree(n);
            --m_activeCount;
        }
        n = next;
    }
}

// what: 0 timbre and key (-1 any), 1 timbre and group, 2 channel, 3 timbre.
bool CN6TG::VoiceMatches(const VOICE_LIST* n, int what, int a, int b) {
    switch (what) {
        case 0: return n->timbre == a && (b == -1 || n->key == b);
        case 1: return n->timbre == a && n->group == b;
        case 2: return n->channel == a;
        default: return n->timbre == a;
    }
}

// Quick-resets the matching voices: those already free are only reset, the
// sounding ones also go back to the free list. Returns how many were sounding.
int CN6TG::QuickFreeMatching(int what, int a, int b) {
    // Free nodes keep the timbre, key and group of their last note, so a release still sounding
    // can be found and cut. Without this pass the tail of an old mono note would overlap the new
    // one.
    for (VOICE_LIST* n = m_voiceFreeHead; n; n = n->next)
        if (VoiceMatches(n, what, a, b)) QuickResetVoice(n->voice);
    int freed = 0;
    VOICE_LIST* prev = nullptr;
    for (VOICE_LIST* n = m_voiceActiveHead; n;) {
        VOICE_LIST* next = n->next;
        if (VoiceMatches(n, what, a, b)) {
            QuickResetVoice(n->voice);
            UnlinkActive(n, prev);
            AppendFree(n);
            --m_activeCount;
            ++freed;
        } else {
            prev = n;
        }
        n = next;
    }
    return freed;
}

int CN6TG::DeallocMonoPart(int timbre, int key) { return QuickFreeMatching(0, timbre, key); }

int CN6TG::DeallocGroup(int timbre, int group) { return QuickFreeMatching(1, timbre, group); }

// Releases the voices marked while the pedal was down. Voices that a hold program keeps carry no
// mark and sound on.
void CN6TG::HoldOff(int channel) {
    if (!m_sounding) return;
    VOICE_LIST* prev = nullptr;
    for (VOICE_LIST* n = m_voiceActiveHead; n;) {
        VOICE_LIST* next = n->next;
        const bool match = n->timbre >= 0 && n->timbre < kTimbres && n->damper &&
                           TimbreMidiCh(CombiExTimbre(*m_sounding, n->timbre)) == channel;
        if (match) {
            UnlinkActive(n, prev);
            ResetVoice(n->voice);
            AppendFree(n);
            --m_activeCount;
        } else {
            prev = n;
        }
        n = next;
    }
}

void CN6TG::ChannelSoundOff(int channel) { QuickFreeMatching(2, channel, 0); }

void CN6TG::TimbreSoundOff(int timbre) { QuickFreeMatching(3, timbre, 0); }

// New voices join at the tail, so this finds the oldest voice of the timbre, whose MG phase
// StartMg shares. It may be the very voice being started.
int CN6TG::SerchTimbreFirstVoice(int timbre) {
    for (VOICE_LIST* n = m_voiceActiveHead; n; n = n->next)
        if (n->timbre == timbre) return n->voice;
    return -1;
}

void CN6TG::ResetVoiceList() {
    const int count = Clamp(m_voiceNum, 1, kMaxVoices);
    m_voiceActiveHead = m_voiceActiveTail = nullptr;
    m_voiceFreeHead = m_voiceFreeTail = nullptr;
    m_activeCount = 0;
    for (int i = 0; i < kMaxVoices; ++i) {
        VOICE_LIST& n = m_voices[i];
        n = VOICE_LIST{i, -1, -1, -1, -1, 0, 0, 0, -1, nullptr};
        // Nodes from count upwards join neither list and so are never handed out.
        if (i < count) AppendFree(&n);
    }
    m_noteActiveHead = m_noteActiveTail = nullptr;
    m_noteFreeHead = m_noteFreeTail = nullptr;
    // The memory for held keys has the same size: with 8 voices, a ninth key held down pushes out
    // the oldest.
    for (int i = 0; i < kMaxVoices; ++i) {
        m_notes[i] = NOTE_NODE{-1, -1, 0, 0, nullptr};
        if (i < count) ListAppend(m_noteFreeHead, m_noteFreeTail, &m_notes[i]);
    }
}

// A voice has at most one pending start, as VoiceDelayIn clears an earlier one, so one node per
// voice is enough.
void CN6TG::ResetVoiceDelayList() {
    const int count = Clamp(m_voiceNum, 1, kMaxVoices);
    m_delayHead = m_delayTail = nullptr;
    m_delayFreeHead = m_delayFreeTail = nullptr;
    m_delayCount = 0;
    for (int i = 0; i < kMaxVoices; ++i) {
        m_delays[i] = DELAY_NODE{nullptr, 0, false, nullptr};
        if (i < count) ListAppend(m_delayFreeHead, m_delayFreeTail, &m_delays[i]);
    }
}

void CN6TG::VoiceDelayIn(VOICE_LIST* node) {
    ClearVoiceDelay(node->voice);
    VoiceDelayCheck();
    int count = kStartDelay;
    if (node->osc == 1 && m_sounding) {
        // The extra delay belongs to the second oscillator only. The table index is held to 0 to
        // 99 and the result is added in samples.
        const int delay = Clamp(ProgOsc2DelayStart(CombiExProg(*m_sounding, node->timbre)), 0, 99);
        count += int(41.25 * T::wDelayStartTBL[delay]);
    }
    DELAY_NODE* d = ListPopFront(m_delayFreeHead, m_delayFreeTail);
    if (d) {
        ++m_delayCount;
    } else {
        // One start leaves the pending list and another joins it, so m_delayCount stays as it is.
        // The new start then gets the plain delay.
        d = ListPopFront(m_delayHead, m_delayTail);  // reuse the oldest pending start
        if (!d) return;
        count = kStartDelay;
    }
    d->voice = node;
    d->count = count;
    d->release = false;
    ListAppend(m_delayHead, m_delayTail, d);
}

void CN6TG::VoiceDelayOut() {
    if (!m_delayHead) return;
    VoiceDelayCheck();
    DELAY_NODE* prev = nullptr;
    for (DELAY_NODE* d = m_delayHead; d;) {
        DELAY_NODE* next = d->next;
        // Takes off one sample. CountOff has already taken off the quiet stretch before it.
        if (--d->count <= 0) {
            VOICE_LIST* node = d->voice;
            const bool release = d->release;
            // The node must leave the list before ResetVoice runs; while it is listed, ResetVoice
            // would only set the release flag again and the note would hang.
            UnlinkDelay(d, prev);
            if (node) {
                SetVoice(node);
                if (release) ResetVoice(node->voice);
            }
        } else {
            prev = d;
        }
        d = next;
    }
}

void CN6TG::ClearVoiceDelay(int voice) {
    DELAY_NODE* prev = nullptr;
    if (DELAY_NODE* d = FindDelay(voice, &prev)) UnlinkDelay(d, prev);
}

void CN6TG::UnlinkDelay(DELAY_NODE* d, DELAY_NODE* prev) {
    ListUnlink(m_delayHead, m_delayTail, d, prev);
    d->voice = nullptr;
    ListAppend(m_delayFreeHead, m_delayFreeTail, d);
    --m_delayCount;
}

// Finds the pending start of a voice. The node before it, needed for unlinking, is written only on
// success.
CN6TG::DELAY_NODE* CN6TG::FindDelay(int voice, DELAY_NODE** prev) const {
    DELAY_NODE* before = nullptr;
    for (DELAY_NODE* d = m_delayHead; d; before = d, d = d->next) {
        if (!d->voice || d->voice->voice != voice) continue;
        if (prev) *prev = before;
        return d;
    }
    return nullptr;
}

CN6TG::DELAY_NODE* CN6TG::PendingStart(int voice) const { return FindDelay(voice, nullptr); }

// Walks both lists from their heads to set the tails anew, so the appends that follow depend on
// the links alone.
void CN6TG::VoiceDelayCheck() {
    m_delayTail = nullptr;
    for (DELAY_NODE* d = m_delayHead; d; d = d->next) m_delayTail = d;
    m_delayFreeTail = nullptr;
    for (DELAY_NODE* d = m_delayFreeHead; d; d = d->next) m_delayFreeTail = d;
}

// ---------------------------------------------------------------------------
// Voice start

CN6TG::INPUTS CN6TG::ReadInputs(const TIMBRE& timbre, int channel, int key) const {
    // Neutral values for a timbre that ignores controllers: full volume and expression, centre
    // pan, nothing else moving.
    INPUTS in{0, 0, 127, 64, 127, 0, 0, 0};
    const MIDI_STATE& s = m_midi[channel & 15];
    if (TimbreControlChange(timbre)) {
        in.modulation = s.modulation;
        in.cc2 = s.cc2;
        in.volume = s.volume;
        in.pan = s.pan;
        in.expression = s.expression;
        in.cc92 = s.cc92;
    }
    // Channel and key pressure add up to 127 at most: 100 and 50 count as 127.
    if (TimbreAfterTouch(timbre)) in.at = Clamp(s.pressure + s.polyPressure[key & 127], 0, 127);
    const tagN6GlobalParam* g = Global();
    if (g && GlobalPitchBendValid(*g))
        in.bend = m_midi[GlobalGlobalCh(*g) & 15].bend;
    else
        in.bend = s.bend;
    return in;
}

int CN6TG::MasterTune() const {
    const tagN6GlobalParam* g = Global();
    if (!g) return 44000;
    // SetPitch divides by 44000, so that value leaves the pitch unchanged and the limits allow
    // about 4.5 percent either way.
    return Clamp(GlobalMasterTune(*g), 42000, 46000);
}

// Steps a 16-bit shift register and takes its top seven bits as w, -64 to 63. Multiplying by the
// absolute value keeps the sign and favours small results, which run from -16 to 15, at most an
// eighth of a semitone.
int CN6TG::RandomScale() {
    const unsigned r = m_random;
    const unsigned bit = ((r >> 15) ^ (r >> 11) ^ (r >> 2) ^ r) & 1u;
    m_random = uint16_t((r << 1) | bit);
    const int w = static_cast<int16_t>(m_random) >> 9;
    return int(std::floor(double(w) * std::abs(w) / 256.0));
}

// Leaves a lane that has nothing to play in a defined state: empty positions, valid outputs and
// its active bit cleared, so the renderer skips it. The voice node stays on its list until the
// note is released.
void CN6TG::SilentLane(int voice) {
    VOICE_PARAM* vp = m_blocks[voice >> 2];
    const int l = voice & 3;
    const int t = Clamp(vp->timbre[l], 0, kTimbres - 1);
    vp->startPos[l] = vp->loopPos[l] = vp->endPos[l] = vp->pos[l] = 0;
    vp->stopped[l] = -1;
    vp->loop[l] = 0;
    vp->levelScale[l] = vp->decayScale[l] = 32768;
    vp->cutoffOffset[l] = vp->resonanceOffset[l] = 0;
    vp->basePitch[l] = 0;
    vp->panPos[l] = vp->panL[l] = vp->panR[l] = vp->panLTarget[l] = vp->panRTarget[l] = 0;
    vp->panLStep[l] = vp->panRStep[l] = 0;
    vp->outL[l] = &m_acc[t][0];
    vp->outR[l] = &m_acc[t][1];
    vp->pairB[l] = 0;
    vp->keyHeld[l] = vp->pitchUpdate[l] = vp->endCount[l] = 0;
    vp->countdown[l] = kControlPeriod;
    vp->active &= ~(1u << l);
}

// Adds the stored pan (50 is centre) to the controller (64 is centre) and spreads the sum over a
// quarter circle, which keeps the total power even. Both centred give x = 0.5 and 0.707 on each
// side; a stored 100 gives x = 1, right only. Controller 0 counts as 1. The stored part is kept in
// panPos so that ControlTick can add the current controller.
static void StartPan(CN6TG::VOICE_PARAM* vp, int l, int panByte, int panController) {
    const float p = float((panByte & 127) - 50) / 50.0f;
    const float x = std::clamp(0.5f * (p + float(std::max(panController - 1, 0)) / 63.0f), 0.0f, 1.0f);
    const float pi = 3.14159265358979323846f;
    vp->panPos[l] = p;
    vp->panL[l] = vp->panLTarget[l] = std::cos(x * pi / 2);
    vp->panR[l] = vp->panRTarget[l] = std::sin(x * pi / 2);
    vp->panLStep[l] = vp->panRStep[l] = 0;
}

void CN6TG::SetMultiSound(int voice, unsigned char /*bank*/, unsigned short multisound, int key, int fine,
                          int keyOffset, int pan) {
    VOICE_PARAM* vp = m_blocks[voice >> 2];
    const int l = voice & 3;
    const int t = Clamp(vp->timbre[l], 0, kTimbres - 1);
    const uint8_t* ms = _int_ms() + size_t(std::min<int>(multisound, 99)) * Layout::kMsRecordSize;
    // The record gives the index of its first split, then the family in byte 4 and the number of
    // splits in byte 5.
    const uint32_t first = Be32(ms);
    const int count = static_cast<int8_t>(ms[5]);
    const uint8_t* split = nullptr;
    uint32_t index = 0;
    for (int i = 0; i < count; ++i) {
        index = first + uint32_t(i);
        if (index >= uint32_t(Layout::kMaxSplits)) break;
        const uint8_t* r = _int_rel() + size_t(index) * Layout::kSplitRecordSize;
        // Byte 0 is the highest key a split serves, and the first one that reaches the key wins,
        // so the splits must stand in rising order. With tops 40, 60 and 127, key 50 takes the
        // second.
        if (static_cast<int8_t>(r[0]) >= key + keyOffset) {
            split = r;
            break;
        }
    }
    // No split reaches the key, there is no data, or the split's positions were refused.
    if (!split || !g_pcm.data || !g_pcm.splitOk[index]) {
        SilentLane(voice);
        return;
    }
    vp->startPos[l] = vp->pos[l] = Be32(split + 12);
    const uint32_t loopWord = Be32(split + 16);
    vp->loopPos[l] = loopWord & 0x03FFFFFFu;
    vp->endPos[l] = Be32(split + 20);
    vp->stopped[l] = 0;
    vp->loop[l] = (loopWord >> 26) & 1;
    // 32768 stands for a factor of 1: a byte of 99 gives 65438, almost double, and -99 gives 98,
    // almost nothing.
    vp->levelScale[l] = S8(split, 4) * 330 + 32768;
    vp->decayScale[l] = S8(split, 6) * 330 + 32768;
    vp->cutoffOffset[l] = S8(split, 5);
    vp->resonanceOffset[l] = 0;
    const int sampleKey = split[3];
    // Pitches count in 128ths of a semitone. Bit 7 of the sample key marks a fixed pitch, which
    // follows the key offset alone; otherwise key 64 on a sample recorded at 60 gives 4 * 128 =
    // 512.
    const int transpose = (sampleKey & 0x80) ? keyOffset * 128 : (key + keyOffset - (sampleKey & 0x7F)) * 128;
    vp->basePitch[l] = transpose + T::c99to128TBL[Clamp(S8(split, 2), -100, 99) + 100] - Be16s(split + 8) + fine;
    vp->firSets[l] = ms[4] == Layout::kNoise ? T::_TG92FIRCoefNoiseTBL : T::_TG92FIRCoefTBL;
    StartPan(vp, l, TimbrePan(*vp->timbreRec[l]), pan);
    vp->outL[l] = &m_acc[t][0];
    vp->outR[l] = &m_acc[t][1];
    vp->pairB[l] = 0;
    vp->keyHeld[l] = 1;
    vp->pitchUpdate[l] = 1;
    vp->endCount[l] = 0;
    // The lane is due at the next UpdateVoice, so its first sample plays with the values SetVoice
    // computes and its first control tick follows one sample later.
    vp->countdown[l] = 0;
    vp->base[l] = g_pcm.data;
    vp->active |= 1u << l;
    // Each timbre has two status bits, 2t for its first output pair and 2t + 1 for its second.
    // They are set at once here, while UpdateTimbreStatus clears them later.
    m_timbreStatus |= 1u << (2 * t);
}

void CN6TG::SetDrumSound(int voice, unsigned short /*kit*/, int key, int fine, int pan) {
    VOICE_PARAM* vp = m_blocks[voice >> 2];
    const int l = voice & 3;
    const int t = Clamp(vp->timbre[l], 0, kTimbres - 1);
    const PROG& prog = *vp->prog[l];
    // A key above 127 finds no drum; one below 0 is looked up as key 0 but keeps its own value for
    // the pitch.
    const int d = key > 127 ? -1 : DrumKeyFor(prog, std::max(key, 0));
    if (d < 0) {
        SilentLane(voice);
        return;
    }
    const DRUM_KEY& rec = DrumKitKey(ProgDrumKit(prog), d);
    // Sound numbers count from 1, and DrumKeyFor never returns a record with 0, so the index
    // cannot become negative. Numbers past the table play its last sample.
    const int number = std::min<int>(DrumKeyDrumSoundNumber(rec) - 1, Layout::kDrumSamples - 1);
    if (!g_pcm.data || !g_pcm.drumOk[number]) {
        SilentLane(voice);
        return;
    }
    const uint8_t* r = _int_dsl() + size_t(number) * Layout::kDrumRecordSize;
    vp->startPos[l] = vp->pos[l] = Be32(r + 16);
    const uint32_t loopWord = Be32(r + 20);
    vp->loopPos[l] = loopWord & 0x03FFFFFFu;
    vp->endPos[l] = Be32(r + 24);
    vp->stopped[l] = 0;
    vp->loop[l] = (loopWord >> 26) & 1;
    vp->levelScale[l] = DrumKeyInstLevel(rec) * 330 + 32768;
    vp->decayScale[l] = DrumKeyInstDecay(rec) * 330 + 32768;
    vp->cutoffOffset[l] = DrumKeyInstCutoff(rec);
    vp->resonanceOffset[l] = DrumKeyInstResonance(rec);
    // The distance between the key asked for and the record found becomes pitch: key 38 on record
    // 40 gives -256. The tuning counts in tenths of a semitone, so 5 adds 64.
    vp->basePitch[l] = (key - d) * 128 + (DrumKeyInstTune(rec) * 128) / 10 - Be16s(r + 14) + fine;
    vp->firSets[l] = T::_TG92FIRCoefNoiseTBL;
    StartPan(vp, l, DrumKeyInstPan(rec), pan);
    // A nonzero bus sends the sound to the third and fourth channels of its timbre instead of the
    // first two.
    const bool pairB = DrumKeyBusSelect(rec) != 0;
    vp->outL[l] = &m_acc[t][pairB ? 2 : 0];
    vp->outR[l] = &m_acc[t][pairB ? 3 : 1];
    vp->pairB[l] = pairB ? 1 : 0;
    vp->keyHeld[l] = 1;
    vp->pitchUpdate[l] = 1;
    vp->endCount[l] = 0;
    vp->countdown[l] = 0;
    vp->base[l] = g_pcm.data;
    vp->active |= 1u << l;
    m_timbreStatus |= 1u << (2 * t + (pairB ? 1 : 0));
}

// Wave value of an MG at a phase; step: a random wave takes a new value.
int CN6TG::MgWave(int voice, MG& mg, int which, int p, bool step) {
    const int l = voice & 3;
    switch (m_blocks[voice >> 2]->prog[l]->b[ProgOfs::Mg(which)] & 7) {
        case 0:
            // Triangle: phase 0 gives 0, 16384 gives 128, 32768 gives 0 again and 49152 gives
            // -128.
            if (p <= 16384) return p >> 7;
            if (p <= 49152) return (32768 - p) >> 7;
            return (p - 65536) >> 7;
        case 1: return (p - 32768) >> 8;
        case 2: return -((p - 32768) >> 8);
        case 3:
            // The square swings both ways for the VDA MG only; for pitch and VDF it moves between
            // 0 and 127.
            if (which == 2) return p >= 32768 ? 127 : -128;
            return p >= 32768 ? 127 : 0;
        case 4: return T::cMgSineTBL[(p >> 6) & 1023];
        case 5:
            // The random wave moves on only when told to and otherwise repeats its held value. The
            // new value is the register's top byte, read as -128 to 127.
            if (step) {
                const unsigned r = unsigned(mg.rnd[l]) & 0xFFFFu;
                const unsigned fb = ((r ^ (r << 1) ^ (r << 4) ^ (r << 12)) >> 15) & 1u;
                mg.rnd[l] = int(((r & 32767u) << 1) | fb);
                mg.held[l] = static_cast<int8_t>(uint8_t(mg.rnd[l] >> 8));
            }
            return mg.held[l];
        default: return mg.value[l];
    }
}

// Depth of an MG from its controller, aftertouch and delayed intensity; the
// delay counter advances one step.
int CN6TG::MgDepth(int voice, MG& mg, int which, const INPUTS& in) const {
    const int l = voice & 3;
    const uint8_t* p = m_blocks[voice >> 2]->prog[l]->b;
    // The modulation controller drives the pitch MG, cc2 the VDF MG and cc92 the VDA MG.
    const int controller = which == 0 ? in.modulation : which == 1 ? in.cc2 : in.cc92;
    const int depthByte = std::min<int>(p[ProgOfs::ControlPitchMgInt + 2 * which], 99);
    const int atByte = std::min<int>(p[which == 0 ? 46 : which == 1 ? 48 : 49], 99);
    int d = int(((int64_t(controller) * T::c99to128TBL[depthByte + 100] + int64_t(in.at) * T::c99to128TBL[atByte + 100]) *
                 42112) >> 16);
    // The delay advances with each call, so the depth must be asked for once per MG and control
    // tick; another call would shorten the delay.
    mg.delayCount[l] = std::min(mg.delayCount[l] + mg.delayStep[l], 65535);
    if (mg.delayCount[l] > 32767) {
        // The program's own intensity fades in over the upper half of the counter: at 49152 it has
        // (49152 - 32768) / 32768, one half. A delay of 0 steps straight to the top.
        const int intensity = std::min<int>(p[ProgOfs::MgField(which, ProgMgOfs::Intensity)], 99);
        d += ((mg.delayCount[l] - 32768) * int(MgIntensityTable(which)[intensity])) >> 15;
    }
    return Clamp(d, -8192, 8191);
}

// Sets the starting phase and value of an MG and returns its speed index, where 0 means that it
// stands still and SetVoice applies no offset.
int CN6TG::StartMg(int voice, MG& mg, int which, const INPUTS& in, int first) {
    VOICE_PARAM* vp = m_blocks[voice >> 2];
    const int l = voice & 3;
    const uint8_t* p = vp->prog[l]->b;
    const int flags = p[ProgOfs::Mg(which)];
    const int delay = std::min<int>(p[ProgOfs::MgField(which, ProgMgOfs::Delay)], 99);
    mg.delayStep[l] = delay == 0 ? 65535 : T::wMgDelayTBL[delay];
    mg.delayCount[l] = 0;
    // A tempo-synced MG takes its rate elsewhere and needs only a speed that is not 0. Otherwise
    // the controller adds to the program's value: 64 * 3 >> 3 = 24 on top of 40 gives 64.
    const int speed = p[ProgOfs::MgField(which, ProgMgOfs::TempoSync)]
                          ? 1
                          : Clamp(((which == 0 ? in.modulation : which == 1 ? in.cc2 : in.cc92) *
                                   p[ProgOfs::ControlPitchMgFreq + 2 * which] >> 3) +
                                      p[ProgOfs::MgField(which, ProgMgOfs::Frequency)],
                                  0, 99);
    // With flag bit 7 clear the MG does not restart for each note: it copies the state of the
    // timbre's oldest voice, so the voices swing together.
    if (!(flags & 0x80) && first != -1 && first != voice) {
        const VOICE_PARAM* fp = m_blocks[first >> 2];
        const MG& src = which == 0 ? fp->pitchMg : which == 1 ? fp->vdfMg : fp->vdaMg;
        const int fl = first & 3;
        mg.phase[l] = src.phase[fl];
        mg.rnd[l] = src.rnd[fl];
        mg.held[l] = src.held[fl];
        mg.value[l] = src.value[fl];
        return speed;
    }
    mg.phase[l] = 0;
    if (speed == 0) {
        mg.value[l] = 0;
        return speed;
    }
    // For the random wave the second oscillator copies its partner, so that both start from the
    // same value and sequence.
    if ((flags & 7) == 5 && vp->oscNo[l] == 1 && vp->partner[l] >= 0) {
        const int pv = vp->partner[l];
        const VOICE_PARAM* pp = m_blocks[pv >> 2];
        const MG& src = which == 0 ? pp->pitchMg : which == 1 ? pp->vdfMg : pp->vdaMg;
        mg.phase[l] = src.phase[pv & 3];
        mg.rnd[l] = src.rnd[pv & 3];
        mg.held[l] = src.held[pv & 3];
        mg.value[l] = src.value[pv & 3];
        return speed;
    }
    mg.value[l] = MgWave(voice, mg, which, 0, true);
    return speed;
}

// Adds up the pitch in 128ths of a semitone, where 0 is the recorded pitch, and turns it into the
// step the renderer advances by. ControlTick repeats it, so bends, MGs and the pitch EG move a
// sounding note.
void CN6TG::SetPitch(int voice, const INPUTS& in, int pitchMgOffset) {
    VOICE_PARAM* vp = m_blocks[voice >> 2];
    const int l = voice & 3;
    const uint8_t* b = vp->osc[l];
    const PROG& prog = *vp->prog[l];
    const tagN6GlobalParam* g = Global();
    int pw = vp->basePitch[l] + (T::c50to128TBL[Clamp(TimbreDetune(*vp->timbreRec[l]), -50, 50) + 50] >> 1);
    if (vp->oscNo[l] == 1) pw += T::c50to128TBL[Clamp(ProgOsc2Detune(prog), -50, 50) + 50] >> 1;
    pw += in.at * ProgAfterTouchPitch(prog);
    // A full offset of 8191 becomes 1548, about 12 semitones.
    pw += (pitchMgOffset * 12387) >> 16;
    if (g && GlobalPitchBendValid(*g))
        pw += (GlobalPitchBendRange(*g) * in.bend) >> 6;
    else
        pw += (ProgPitchBend(prog) * in.bend) >> 6;
    const int vel = vp->velocity[l];
    // Velocity 64 leaves the EG at its plain depth: a level of 32767 ends as 1524, close to 12
    // semitones.
    pw += int((((int64_t(vp->pitchEg.out[l]) * ((((S8(b, kPegLevelVel) * 329) >> 8) * (vel - 64)) + 8130)) >> 16) *
               24576) >> 16);
    vp->pitchWord[l] = pw;
    // The shift rounds down, so negative pitches split correctly as well: -1 gives entry 139 and
    // fine step 127.
    int i = 140 + (pw >> 7);
    int f = pw & 127;
    if (i > 176) {
        i = 176;
        f = 0;
    } else if (i < 0) {
        i = 0;
        f = 0;
    }
    const double inc = (MasterTune() / 44000.0) * m_pitchTable[i] * m_fineTable[f];
    vp->increment[l] = float(inc);
    // The filter set follows the step size: 1.0 takes set 1, 1.5 set 5 and 2.75 or more set 15.
    // Slower playback takes set 0.
    vp->fir[l] = vp->firSets[l][Clamp(int((inc - 1.0) * 8.0 + 1.0), 0, 15)];
}

int CN6TG::CutoffIndex(int voice, const INPUTS& in, int vdfMgOffset) const {
    const VOICE_PARAM* vp = m_blocks[voice >> 2];
    const int l = voice & 3;
    const uint8_t* b = vp->osc[l];
    const int k = vp->key[l];
    const int vel = vp->velocity[l];
    // The cutoff follows the key from 24 upwards at 64 entries a semitone, the spacing of the
    // cutoff table. The second term tilts that around the break key.
    int c = std::max((vp->effKey[l] - 24) * 64, 0) + (k - b[kVdfBreak]) * ((S8(b, kVdfKbdTrack) * 329) >> 8) +
            vp->cutoffOffset[l] * 82;
    c = Clamp(c, -8192, 8191);
    // The factor spreads the cutoff byte over the whole table: 99 gives 8191.
    c = Clamp(c + ((b[kVdfCutoff] * 21183) >> 8), 0, 8191);
    const int bend = (ProgVdfSweepInt(*vp->prog[l]) * 256 * in.bend * 4) >> 16;
    const int vs = (S8(b, kVdfVelInt) * 329) >> 8;
    // With positive sensitivity velocity 127 is neutral and softer notes lose EG depth; with
    // negative sensitivity harder notes lose it.
    const int vv = vs >= 0 ? vel - 127 : vel;
    const int64_t egScale = ((int64_t(vs) * vv + 16383) * 2 * b[kVdfEgInt] * 330) >> 16;
    const int64_t sum = int64_t(c) + vdfMgOffset +
                        (((int64_t(bend) + int64_t(ProgAfterTouchVdfCutoff(*vp->prog[l])) * in.at) * 21056) >> 16) +
                        ((int64_t(vp->vdfEg.out[l]) * egScale) >> 16);
    // The result indexes m_cutoffTable directly, so this clamp also guards the table.
    return int(Clamp64(sum, 0, 8191));
}

// Gain without the envelope, which the callers multiply in afterwards. Levels add up on a scale to
// 8191; velocity, timbre level and controllers then multiply.
int CN6TG::AmpGain(int voice, const INPUTS& in, int vdaMgOffset) const {
    const VOICE_PARAM* vp = m_blocks[voice >> 2];
    const int l = voice & 3;
    const uint8_t* b = vp->osc[l];
    const double vol = in.volume / 127.0, expr = in.expression / 127.0;
    const int level = (TimbreLevel(*vp->timbreRec[l]) * 167132) >> 8;
    // Volume and expression count squared: either one at 64 leaves about a quarter of the gain.
    const int L = int(level * expr * expr * vol * vol);
    // An unchanged sample at level 99 gives 32768 * 99 * 165 >> 16 = 8167, just under the cap.
    int64_t a = std::min<int64_t>((int64_t(vp->levelScale[l]) * b[kVdaLevel] * 165) >> 16, 8191);
    a += vp->vdaKeyLevel[l];
    a += (int64_t(in.at) * ProgAfterTouchVdaAmplitude(*vp->prog[l]) * 42112) >> 16;
    a += vdaMgOffset;
    a = Clamp64(a, 0, 8191);
    return int((((a * 8 * vp->velocityGain[l]) >> 16) * L) >> 16);
}

// Loads a lane from its voice node when the delay runs out. The program is read now, not at
// note-on. The order matters: the sample is chosen first, then MGs and EGs get their starting
// state, and cutoff, gain and pitch are computed from those.
void CN6TG::SetVoice(VOICE_LIST* node) {
    if (!m_sounding || !node || node->timbre < 0 || node->timbre >= kTimbres) return;
    const int v = node->voice;
    VOICE_PARAM* vp = m_blocks[v >> 2];
    const int l = v & 3;
    const int t = node->timbre;
    const TIMBRE& tb = CombiExTimbre(*m_sounding, t);
    const PROG& prog = CombiExProg(*m_sounding, t);
    const INPUTS in = ReadInputs(tb, node->channel, node->key);
    const int first = SerchTimbreFirstVoice(t);
    const int k = node->key;
    const int vel = node->velocity;
    // The lane keeps pointers to the records, not copies, and ControlTick reads them again at each
    // tick.
    vp->timbreRec[l] = &tb;
    vp->prog[l] = &prog;
    vp->timbre[l] = t;
    vp->oscNo[l] = node->osc;
    vp->partner[l] = node->partner;
    vp->key[l] = k;
    vp->velocity[l] = vel;

    const tagN6GlobalParam* g = Global();
    const int gTranspose = g ? GlobalKeyTranspose(*g) : 0;
    int scale = 0;
    // Scale types above 0 occur only with a global record, so the cases below may use g without a
    // test.
    const int scaleType = g ? Clamp(GlobalScaleType(*g), 0, 15) : 0;
    switch (scaleType) {
        case 0: break;
        case 1: scale = RandomScale(); break;
        // The table starts at the root: key 64 with root 0 reads entry 76 % 12 = 4.
        case 2: scale = T::iMajorTBL[PositiveMod(k + gTranspose + 12 - Clamp(GlobalRootKey(*g), 0, 11), 12)]; break;
        case 3: scale = T::iMinorTBL[PositiveMod(k + gTranspose + 12 - Clamp(GlobalRootKey(*g), 0, 11), 12)]; break;
        default: {
            const int entry = GlobalMicroTune(*g, scaleType, PositiveMod(k + gTranspose, 12));
            scale = T::c99to128TBL[Clamp(entry, -100, 99) + 100];
            break;
        }
    }
    vp->scaleOffset[l] = scale;
    // Joins scale offset and transposition in 128ths of a semitone around key 60, then splits them
    // again so that fine is never negative. Key 64 with an offset of -18 gives 494: effective key
    // 63 and fine 110.
    const int p = scale + (TimbreTranspose(tb) + k + gTranspose - 60) * 128;
    int ek = (p >> 7) + 60;
    const int fine = p & 127;
    const int mode = ProgOscMode(prog);
    if (mode >= 2) {
        ek += ProgOsc1Octave(prog) * 12;
        vp->osc[l] = prog.b + ProgOfs::Osc1Block;
        SetDrumSound(v, ProgDrumKitNumber(prog), ek, fine, in.pan);
    } else if (node->osc == 0) {
        vp->osc[l] = prog.b + ProgOfs::Osc1Block;
        SetMultiSound(v, ProgOsc1MsBank(prog), ProgOsc1MsNumber(prog), ek, fine, ProgOsc1Octave(prog) * 12, in.pan);
    } else {
        vp->osc[l] = prog.b + ProgOfs::Osc2Block;
        SetMultiSound(v, ProgOsc2MsBank(prog), ProgOsc2MsNumber(prog), ek, fine,
                      ProgOsc2Interval(prog) + ProgOsc2Octave(prog) * 12, in.pan);
    }
    vp->effKey[l] = ek;
    if (!(vp->active & (1u << l))) return;  // no sample: the lane stays silent
    const uint8_t* b = vp->osc[l];
    // Each MG has one enable bit per oscillator in its flag byte: 0x20 for the first and 0x40 for
    // the second.
    const int oscBit = node->osc == 1 ? 0x40 : 0x20;

    // Pitch MG, pitch EG.
    int speed = StartMg(v, vp->pitchMg, 0, in, first);
    int depth = MgDepth(v, vp->pitchMg, 0, in);
    const int pitchMgOffset = ((prog.b[ProgOfs::Mg(0)] & oscBit) && speed) ? (vp->pitchMg.value[l] * depth) >> 7 : 0;
    {
        // Velocity shortens the time when the sensitivity is positive. At 99 and velocity 127 the
        // factor falls from 32768 to 705, and a time of 99 drops from index 255 to 5.
        const int r = Clamp(int((int64_t(b[kPegAttackTime]) * 330 *
                                 ((((S8(b, kPegTimeVel) * (vel - 64) * -1316) >> 8) + 32768))) >> 16),
                            0, 16383);
        const int start = PegLevel(S8(b, kPegStart));
        vp->pitchEg.out[l] = start;
        vp->pitchEg.stage[l] = 0;
        Segment(vp->pitchEg, l, start, PegLevel(S8(b, kPegAttackLevel)), r >> 6, true);
    }
    // VDF MG, VDF EG, cutoff.
    speed = StartMg(v, vp->vdfMg, 1, in, first);
    depth = MgDepth(v, vp->vdfMg, 1, in);
    const int vdfMgOffset = ((prog.b[ProgOfs::Mg(1)] & oscBit) && speed) ? (vp->vdfMg.value[l] * depth) >> 7 : 0;
    {
        const int m = EgModifier(b, kVdfKbdTime, kVdfVelTime, kVdfBreak, kVdfKbdSw, kVdfVelSw, 0, k, vel);
        const int r = TimeIndex(b[kVdfAttackTime], m);
        const int target = S8(b, kVdfAttackLevel) * 330;
        // A time index of 0 means no attack, so the envelope starts at its target.
        const int o = r == 0 ? target : 0;
        vp->vdfEg.out[l] = o;
        vp->vdfEg.stage[l] = 0;
        Segment(vp->vdfEg, l, o, target, r, false);
    }
    const int c = CutoffIndex(v, in, vdfMgOffset);
    vp->cutoffIndex[l] = c;
    // Value and target start equal, so the filter does not sweep in from the lane's previous note.
    vp->cutoff[l] = vp->cutoffTarget[l] = m_cutoffTable[c];
    vp->cutoffStep[l] = 0;
    vp->resoStep[l] = vp->resoTarget[l] = vp->reso[l] = vp->feedbackGain[l] = 0;
    // The filter still holds the end of the last note, which would be heard as a click.
    for (auto& s : vp->filter) s[l] = 0;
    vp->feedback[l] = 0;
    // VDA MG, VDA EG and amplitude.
    speed = StartMg(v, vp->vdaMg, 2, in, first);
    depth = MgDepth(v, vp->vdaMg, 2, in);
    const int vdaMgOffset = ((prog.b[ProgOfs::Mg(2)] & oscBit) && speed) ? (vp->vdaMg.value[l] * depth) >> 7 : 0;
    {
        const int m = EgModifier(b, kVdaKbdTime, kVdaVelTime, kVdaBreak, kVdaKbdSw, kVdaVelSw, 0, k, vel);
        const int r = TimeIndex(b[kVdaAttackTime], m);
        const int target = b[kVdaAttackLevel] * 330;
        EG& eg = vp->vdaEg;
        if (r == 0) {
            eg.out[l] = target;
            vp->instant[l] = 0;
            // Tells the next control ticks that the level was set in one step, so the amplitude
            // may jump instead of gliding.
            vp->prevInstant[l] = 1;
        } else {
            eg.out[l] = 0;
            vp->instant[l] = vp->prevInstant[l] = 0;
        }
        eg.stage[l] = 0;
        eg.start[l] = eg.out[l];
        eg.target[l] = target;
        eg.rate[l] = T::wEgAttackTBL[r];
        eg.pos[l] = 0;
        eg.range[l] = target - eg.out[l];
        eg.dir[l] = 0;
    }
    // Each key away from the break key shifts the level by up to 127 * 4 = 508, limited to -8192
    // and 8188.
    vp->vdaKeyLevel[l] = Clamp(((S8(b, kVdaKbdLevel) * 329) >> 8) * (k - b[kVdaBreak]), -2048, 2047) * 4;
    {
        const int vs = std::max((S8(b, kVdaVelLevel) * 329) >> 8, -127);
        const int vv = vs >= 0 ? vel - 127 : vel;
        // The product is at most 0, so full level sits at index 16129 >> 6 = 252: reached at
        // velocity 127 for positive sensitivity and near velocity 0 for negative.
        vp->velocityGain[l] = T::wVelocityTBL[Clamp((vs * vv + 16129) >> 6, 0, 255)];
    }
    const int gain = AmpGain(v, in, vdaMgOffset);
    vp->lastGain[l] = gain;
    vp->amp[l] = vp->ampTarget[l] = float((int64_t(gain) * vp->vdaEg.out[l]) >> 16) / 8192.0f;
    vp->ampStep[l] = 0;
    // Pitch.
    SetPitch(v, in, pitchMgOffset);
    vp->fraction[l] = 0;
}

// ---------------------------------------------------------------------------
// Block-rate voice control

void CN6TG::UpdateVoice() {
    for (int bi = 0; bi < m_blockNum; ++bi) {
        VOICE_PARAM* vp = m_blocks[bi];
        if (!vp->active) continue;
        for (int l = 0; l < 4; ++l) {
            if (!(vp->active & (1u << l))) continue;
            // Each lane counts from its own start, so notes struck at different times have their
            // ticks on different samples.
            if (--vp->countdown[l] <= 0) {
                vp->countdown[l] = kControlPeriod;
                ControlTick(bi * 4 + l);
            }
        }
    }
}

// Ends rendering of a lane at once. It leaves the lists alone, because the node may long have been
// freed or still belong to a key held down.
void CN6TG::SwitchOff(int voice) {
    VOICE_PARAM* vp = m_blocks[voice >> 2];
    const int l = voice & 3;
    vp->stopped[l] = -1;
    vp->ampTarget[l] = vp->amp[l] = vp->ampStep[l] = 0;
    vp->panL[l] = vp->panR[l] = vp->panLTarget[l] = vp->panRTarget[l] = 0;
    vp->panLStep[l] = vp->panRStep[l] = 0;
    vp->active &= ~(1u << l);
}

// One control step of a lane: advances the envelopes and MGs, sets new ramp targets for the
// renderer, and switches the lane off once it is silent. Stages 0 to 2 run up to the sustain, 3 is
// the sustain, 4 the release and 5 the end.
void CN6TG::ControlTick(int v) {
    VOICE_PARAM* vp = m_blocks[v >> 2];
    const int l = v & 3;
    const uint8_t* b = vp->osc[l];
    const PROG& prog = *vp->prog[l];
    const int k = vp->key[l];
    const int vel = vp->velocity[l];
    const int t = vp->timbre[l];
    const bool mono = ProgAssign(prog);
    const INPUTS in = ReadInputs(*vp->timbreRec[l], TimbreMidiCh(*vp->timbreRec[l]), k);

    // Pitch EG.
    EG& peg = vp->pitchEg;
    if (peg.stage[l] == 2) {
        peg.stage[l] = 3;
    } else if (peg.stage[l] < 5 && peg.stage[l] != 3) {
        if (Advance(peg, l, 0)) {
            ++peg.stage[l];
            if (peg.stage[l] == 1) {
                const int r = Clamp(int((int64_t(b[kPegDecayTime]) * 330 *
                                         ((((S8(b, kPegTimeVel) * (vel - 64) * -1316) >> 8) + 32768))) >> 16),
                                    0, 16383);
                // After the attack the pitch returns to its plain value, hence the target 0.
                Segment(peg, l, peg.out[l], 0, r >> 6, true);
            }
        }
    }
    // VDF EG.
    EG& feg = vp->vdfEg;
    if (feg.stage[l] < 5 && feg.stage[l] != 3) {
        if (Advance(feg, l, 256)) {
            ++feg.stage[l];
            const int s = feg.stage[l];
            if (s == 1 || s == 2) {
                const int m = EgModifier(b, kVdfKbdTime, kVdfVelTime, kVdfBreak, kVdfKbdSw, kVdfVelSw, s, k, vel);
                const int time = s == 1 ? b[kVdfDecayTime] : b[kVdfSlopeTime];
                const int target = (s == 1 ? S8(b, kVdfBreakLevel) : S8(b, kVdfSustain)) * 330;
                // Starts from the level actually reached, so changing segments causes no jump.
                Segment(feg, l, feg.out[l], target, TimeIndex(time, m), false);
            }
        }
    }
    // VDA EG.
    EG& aeg = vp->vdaEg;
    auto sustainRule = [&]() {
        // A lane whose note was stolen meanwhile (key no longer held, node
        // allocated to the next note) must not free that next note.
        if (b[kVdaSustain] == 0 && vp->keyHeld[l]) {
            // A poly voice is given back. A mono voice keeps its node on the active list, so that
            // releasing its key still finds it and can bring back an older key.
            if (!mono)
                DeallocOne(v);
            else
                aeg.stage[l] = 5;
        }
        vp->instant[l] = 0;
    };
    if (aeg.stage[l] == 3) {
        // Tested at each tick, so a sustain level turned to 0 while the key is down also ends the
        // voice.
        sustainRule();
    } else if (aeg.stage[l] < 5) {
        // A fall to zero runs down to the last step, as stopping early would be heard. A fall to a
        // higher level may end once 255 of 65536 parts remain.
        const int endBelow = aeg.start[l] == 0 ? 1 : 255;
        if (Advance(aeg, l, aeg.dir[l] ? endBelow : 0)) {
            ++aeg.stage[l];
            const int s = aeg.stage[l];
            if (s == 1 || s == 2) {
                const int m = EgModifier(b, kVdaKbdTime, kVdaVelTime, kVdaBreak, kVdaKbdSw, kVdaVelSw, s, k, vel);
                int time = s == 1 ? b[kVdaDecayTime] : b[kVdaSlopeTime];
                const int target = (s == 1 ? b[kVdaBreakLevel] : b[kVdaSustain]) * 330;
                // A slope from silence to silence would only keep the voice busy, so it takes no
                // time.
                if (s == 2 && target == 0 && aeg.out[l] == 0) time = 0;
                int64_t r = (int64_t(time) * 330 * (m + 32768)) >> 16;
                // Only the decay is scaled by the sample's or drum key's factor; 32768 leaves it
                // unchanged.
                if (s == 1) r = (r * vp->decayScale[l]) >> 15;
                r = Clamp64(r >> 6, 0, 255);
                vp->prevInstant[l] = vp->instant[l];
                vp->instant[l] = r == 0 ? 1 : 0;
                Segment(aeg, l, aeg.out[l], target, int(r), false);
                // With no time to run, the level takes its target now and the position goes to the
                // far end, so the next tick finishes the segment.
                if (r == 0) {
                    aeg.out[l] = target;
                    aeg.pos[l] = aeg.dir[l] == 0 ? 65535 : 0;
                }
            } else if (s == 3 || s == 5) {
                sustainRule();
            }
        }
    }
    // MGs.
    int offsets[3] = {0, 0, 0};
    MG* mgs[3] = {&vp->pitchMg, &vp->vdfMg, &vp->vdaMg};
    const int controllers[3] = {in.modulation, in.cc2, in.cc92};
    const int oscBit = vp->oscNo[l] == 1 ? 0x40 : 0x20;
    for (int w = 0; w < 3; ++w) {
        MG& mg = *mgs[w];
        const int flags = prog.b[ProgOfs::Mg(w)];
        const int speedCtl = prog.b[ProgOfs::ControlPitchMgFreq + 2 * w];
        const int c = controllers[w];
        int s;
        const int oldPhase = mg.phase[l];
        if (!prog.b[ProgOfs::MgField(w, ProgMgOfs::TempoSync)]) {
            s = Clamp(((c * speedCtl) >> 3) + prog.b[ProgOfs::MgField(w, ProgMgOfs::Frequency)], 0, 99);
            mg.phase[l] = (mg.phase[l] + T::wMgSpeedTBL[s]) & 0xFFFF;
        } else {
            // With tempo sync the controller does not add speed but multiplies it. Setting 3 gives
            // factors 1 to 8, since 127 / 16 is 7.
            switch (speedCtl) {
                case 0: s = 1; break;
                case 1: s = c < 64 ? 1 : 2; break;
                case 2: s = c < 32 ? 1 : c < 64 ? 2 : c < 96 ? 3 : 4; break;
                case 3: s = 1 + c / 16; break;
                default: s = 1; break;
            }
            const int coef = m_mgCoef[w][Clamp(t, 0, kTimbres - 1)];
            // Lowers the factor so that a step stays within half a cycle: a coefficient of 10000
            // allows at most 3. The factor does not go below 1.
            s = std::min(s, coef > 0 ? std::max(32767 / coef, 1) : 1);
            mg.phase[l] = int((int64_t(mg.phase[l]) + int64_t(coef) * s) & 0xFFFF);
        }
        if (s == 0) {
            mg.value[l] = 0;
        } else if ((flags & 7) == 5) {
            // The random wave takes a new value when the phase passes the middle, once per cycle.
            const bool crossed = oldPhase < 32768 && mg.phase[l] >= 32768;
            mg.value[l] = MgWave(v, mg, w, mg.phase[l], crossed);
        } else {
            mg.value[l] = MgWave(v, mg, w, mg.phase[l], false);
        }
        // Asked for even when the MG is off for this oscillator, because the call also advances
        // the delay.
        const int depth = MgDepth(v, mg, w, in);
        offsets[w] = ((flags & oscBit) && s != 0) ? (mg.value[l] * depth) >> 7 : 0;
    }
    // QuickResetVoice clears this flag, so from then on nothing here replaces the steady fade it
    // has set.
    if (vp->pitchUpdate[l]) {
        SetPitch(v, in, offsets[0]);
        const int c = CutoffIndex(v, in, offsets[1]);
        vp->cutoff[l] = vp->cutoffTarget[l];
        vp->cutoffTarget[l] = m_cutoffTable[c];
        // Samples the ramp takes: 660 for a tiny move, 394 for an eighth of the table and 128 from
        // a quarter of it upwards.
        const float span = 660.0f - 532.0f * std::min(4.0f * float(std::abs(c - vp->cutoffIndex[l])) / 8191.0f, 1.0f);
        vp->cutoffStep[l] = (vp->cutoffTarget[l] - vp->cutoff[l]) / span;
        vp->cutoffIndex[l] = c;
        vp->resoStep[l] = vp->resoTarget[l] = vp->reso[l] = vp->feedbackGain[l] = 0;
        const int g = AmpGain(v, in, offsets[2]);
        vp->ampTarget[l] = float((int64_t(g) * aeg.out[l]) >> 16) / 8192.0f;
        const float delta = vp->ampTarget[l] - vp->amp[l];
        if (delta == 0) {
            vp->ampStep[l] = 0;
        } else if (vp->prevInstant[l] == 0 || g != vp->lastGain[l]) {
            vp->ampStep[l] = delta / (660.0f - 532.0f * std::min(4.0f * std::abs(delta), 1.0f));
        } else {
            vp->ampStep[l] = delta > 0 ? 0.125f : -0.00390625f;
            vp->prevInstant[l] = 0;
        }
        vp->lastGain[l] = g;
        // The renderer sets stopped to -1 when a one-shot reaches its end. The voice is freed then
        // even if its key is still down.
        if (!mono && vp->stopped[l] == -1) DeallocOne(v);
    }
    // A lane must be both practically silent and through its envelope before it goes. The level
    // alone would not do, since a slow attack also starts at 0.
    if (vp->amp[l] >= 0.00001f || aeg.stage[l] != 5) {
        const float pi = 3.14159265358979323846f;
        const float x = std::clamp(0.5f * (vp->panPos[l] + float(std::max(in.pan - 1, 0)) / 63.0f), 0.0f, 1.0f);
        vp->panLTarget[l] = std::cos(x * pi / 2);
        vp->panRTarget[l] = std::sin(x * pi / 2);
        vp->panLStep[l] = (vp->panLTarget[l] - vp->panL[l]) / 128.0f;
        vp->panRStep[l] = (vp->panRTarget[l] - vp->panR[l]) / 128.0f;
    } else {
        SwitchOff(v);
    }
}

// Releases a voice: the three envelopes leave their present levels for the release segment. The
// caller moves the node to the free list, and the lane sounds on until ControlTick switches it
// off.
void CN6TG::ResetVoice(int voice) {
    if (voice < 0 || voice >= kMaxVoices) return;
    // A note released within the engine's start delay (its note-off in the
    // same block as its note-on) still plays: the voice starts and is
    // released at once, as a key struck and let go does. A second
    // oscillator whose own delay outlasts the note does not sound.
    DELAY_NODE* prev = nullptr;
    if (DELAY_NODE* d = FindDelay(voice, &prev)) {
        if (d->count <= kStartDelay) {
            d->release = true;
            return;
        }
        UnlinkDelay(d, prev);
    }
    VOICE_PARAM* vp = m_blocks[voice >> 2];
    const int l = voice & 3;
    // A finished lane, or one that never started, has nothing to release.
    if (vp->vdaEg.stage[l] == 5 || !vp->osc[l]) return;
    const uint8_t* b = vp->osc[l];
    const int k = vp->key[l];
    const int vel = vp->velocity[l];
    {
        const int r = Clamp(int((int64_t(b[kPegReleaseTime]) * 330 *
                                 ((((S8(b, kPegTimeVel) * (vel - 64) * -1316) >> 8) + 32768))) >> 22),
                            0, 255);
        vp->pitchEg.stage[l] = 4;
        Segment(vp->pitchEg, l, vp->pitchEg.out[l], PegLevel(S8(b, kPegReleaseLevel)), r, true);
    }
    {
        const int m = EgModifier(b, kVdfKbdTime, kVdfVelTime, kVdfBreak, kVdfKbdSw, kVdfVelSw, 3, k, vel);
        vp->vdfEg.stage[l] = 4;
        Segment(vp->vdfEg, l, vp->vdfEg.out[l], S8(b, kVdfReleaseLevel) * 330, TimeIndex(b[kVdfReleaseTime], m),
                false);
    }
    {
        const int m = EgModifier(b, kVdaKbdTime, kVdaVelTime, kVdaBreak, kVdaKbdSw, kVdaVelSw, 3, k, vel);
        const int r = TimeIndex(b[kVdaReleaseTime], m);
        vp->vdaEg.stage[l] = 4;
        vp->prevInstant[l] = vp->instant[l];
        vp->instant[l] = r == 0 ? 1 : 0;
        Segment(vp->vdaEg, l, vp->vdaEg.out[l], 0, r, false);
    }
    // Keeps the sustain rule in ControlTick from freeing a node that may already serve the next
    // note.
    vp->keyHeld[l] = 0;
}

// Fades a voice to silence within kQuickFade samples, whatever its program says. It is used for
// stolen voices, mono changes, drum groups and sound off.
void CN6TG::QuickResetVoice(int voice) {
    if (voice < 0 || voice >= kMaxVoices) return;
    // Comes before the stage test, because a voice waiting for its start is usually idle and its
    // start must be cancelled too.
    ClearVoiceDelay(voice);
    VOICE_PARAM* vp = m_blocks[voice >> 2];
    const int l = voice & 3;
    if (vp->vdaEg.stage[l] == 5) return;
    EG& eg = vp->vdaEg;
    eg.stage[l] = 4;
    eg.start[l] = 0;
    eg.target[l] = eg.out[l];
    eg.range[l] = eg.out[l];
    eg.pos[l] = 65535;
    // The envelope ends after two control ticks: the first takes the position from 65535 to 1 and
    // the second to 0, which leads to stage 5.
    eg.rate[l] = 65535;
    eg.dir[l] = 1;
    vp->ampTarget[l] = 0;
    vp->ampStep[l] = -vp->amp[l] / float(kQuickFade);
    vp->keyHeld[l] = 0;
    vp->pitchUpdate[l] = 0;
}

void CN6TG::UpdateVoiceNum() {
    const tagN6GlobalParam* g = Global();
    if (!g) return;
    // Only 8, 16 and 32 voices exist; anything else in the record (a damaged
    // chunk, 0) takes the nearest of them.
    const int stored = GlobalMaxVoices(*g);
    const int count = stored <= 12 ? 8 : stored <= 24 ? 16 : 32;
    // Anything past this point rebuilds the lists and wipes the lanes, so sounding notes are cut;
    // an unchanged count must leave here.
    if (count == m_voiceNum) return;
    m_voiceNum = count;
    m_blockNum = (count + 3) / 4;
    ResetVoiceList();
    ResetVoiceDelayList();
    Setup();
}

// Collects the status bits anew from the active lanes. That is how the bits of silent timbres
// disappear, since starting voices only ever set them.
void CN6TG::UpdateTimbreStatus() {
    uint32_t status = 0;
    for (int bi = 0; bi < m_blockNum; ++bi) {
        const VOICE_PARAM* vp = m_blocks[bi];
        for (uint32_t bits = vp->active & 15u; bits; bits &= bits - 1) {
            const int l = __builtin_ctz(bits);
            const int t = Clamp(vp->timbre[l], 0, kTimbres - 1);
            status |= (vp->pairB[l] ? 2u : 1u) << (2 * t);
        }
    }
    m_timbreStatus = status;
}

// A phase step per control tick; values a tempo cannot give are held in range
// so that the conversion stays defined.
static int MgCoef(float value) {
    const float v = 660.0f * value;
    // This form also catches a NaN, which fails each comparison. A value of 1.5 gives 990.
    if (!(v > 0.0f)) return 0;
    return v > 1.0e6f ? 1000000 : int(v);
}

void CN6TG::SetPitchMgPhaseCoef(long timbre, float value) {
    if (timbre >= 0 && timbre < kTimbres) m_mgCoef[0][timbre] = MgCoef(value);
}
void CN6TG::SetCutoffMgPhaseCoef(long timbre, float value) {
    if (timbre >= 0 && timbre < kTimbres) m_mgCoef[1][timbre] = MgCoef(value);
}
void CN6TG::SetVdaMgPhaseCoef(long timbre, float value) {
    if (timbre >= 0 && timbre < kTimbres) m_mgCoef[2][timbre] = MgCoef(value);
}

// ---------------------------------------------------------------------------
// Renderer and engine block

void CN6TG::ProcessReplacing(float** /*inputs*/, float** outputs, long frames) {
    m_statusCount -= int(frames);
    if (m_statusCount <= 0) {
        // Runs ahead of DecodeEvents: a changed voice count wipes the lists and lanes, and
        // afterwards it would take the notes of this block with it.
        UpdateVoiceNum();
        UpdateTimbreStatus();
        m_statusCount = kStatusPeriod;
    }
    DecodeEvents();
    // Between control ticks and delayed starts the voices only render: the
    // countdowns of such a stretch are counted off at once and the stretch
    // rendered as one. A sample where something is due runs the per-sample
    // steps in their usual order first, and then renders with the quiet
    // stretch behind it.
    long i = 0;
    while (i < frames) {
        long due = 0;
        long quiet = QuietSamples();
        if (quiet == 0) {
            UpdateVoice();
            VoiceDelayOut();
            due = 1;
            quiet = QuietSamples();
        }
        // The due sample and the quiet ones form one run, limited by the frames left and by
        // kMaxRun. With quiet at 0 the due sample still moves the loop on.
        quiet = std::min<long>({frames - i - due, kMaxRun - due, quiet});
        // Only the quiet samples are counted off, as UpdateVoice and VoiceDelayOut have already
        // counted the due one.
        CountOff(int(quiet));
        RenderRun(outputs, i, int(due + quiet));
        i += due + quiet;
    }
}

// Samples that can be rendered before the next control tick or delayed start. A countdown of 5
// leaves 4, because the fifth sample is the one that is due. A lane just started has a countdown
// of 0, which the limit at the end turns into no quiet samples.
int CN6TG::QuietSamples() const {
    int quiet = kControlPeriod;
    for (int bi = 0; bi < m_blockNum; ++bi) {
        const VOICE_PARAM* vp = m_blocks[bi];
        for (uint32_t bits = vp->active & 15u; bits; bits &= bits - 1)
            quiet = std::min(quiet, vp->countdown[__builtin_ctz(bits)] - 1);
    }
    for (const DELAY_NODE* d = m_delayHead; d; d = d->next) quiet = std::min(quiet, d->count - 1);
    return std::max(quiet, 0);
}

void CN6TG::CountOff(int samples) {
    for (int bi = 0; bi < m_blockNum; ++bi) {
        VOICE_PARAM* vp = m_blocks[bi];
        for (uint32_t bits = vp->active & 15u; bits; bits &= bits - 1) vp->countdown[__builtin_ctz(bits)] -= samples;
    }
    for (DELAY_NODE* d = m_delayHead; d; d = d->next) d->count -= samples;
}

void CN6TG::RenderRun(float** outputs, long at, int samples) {
    if (m_blockRenderer) {
        // Straight into the outputs; an output nobody takes goes to scratch,
        // which is cleared only where a voice adds into it.
        static_assert(kOutputs <= 64, "one bit per output");
        uint64_t written = 0;
        for (int bi = 0; bi < m_blockNum; ++bi) {
            const VOICE_PARAM* vp = m_blocks[bi];
            for (uint32_t bits = vp->active & 15u; bits; bits &= bits - 1) {
                const int l = __builtin_ctz(bits);
                // The distance from the first accumulator is the output number: channel c of
                // timbre t is 4 * t + c. These bits mark the outputs that some voice adds to.
                written |= uint64_t(1) << (vp->outL[l] - &m_acc[0][0]) | uint64_t(1) << (vp->outR[l] - &m_acc[0][0]);
            }
        }
        float* dest[kOutputs];
        for (int c = 0; c < kOutputs; ++c) {
            dest[c] = outputs[c] ? outputs[c] + at : m_scratch[c];
            if (outputs[c] || (written >> c & 1u)) std::memset(dest[c], 0, sizeof(float) * size_t(samples));
        }
        CN6TGVoiceRenderer::Render(CN6TGVoiceRenderer::Level(m_blockLevel), m_blocks, m_blockNum, dest,
                                   &m_acc[0][0], samples);
        return;
    }
    // The portable way renders one sample at a time into m_acc and copies it to the outputs that
    // are connected.
    for (int k = 0; k < samples; ++k) {
        TG_IP92(m_blockNum, m_blocks);
        for (int t = 0; t < kTimbres; ++t)
            for (int c = 0; c < 4; ++c)
                if (outputs[4 * t + c]) outputs[4 * t + c][at + k] = m_acc[t][c];
    }
}

void CN6TG::SetRenderer(int level) {
    // A negative level chooses the portable renderer; others are capped at the best one this
    // processor offers.
    m_blockRenderer = level >= 0 && CN6TGVoiceRenderer::Available();
    m_blockLevel = m_blockRenderer ? std::min(level, int(CN6TGVoiceRenderer::BestLevel())) : 0;
}

int CN6TG::GetRenderer() const { return m_blockRenderer ? m_blockLevel : -1; }

// step <= 0 ? std::max(value + step, target) : std::min(value + step, target),
// with both sides computed, so that the four lanes of a block take one
// vector select rather than a branch each.
static inline float Ramp(float value, float step, float target) {
    // Moves towards the target without passing it: 0.9 with step 0.2 and target 1.0 gives 1.0. A
    // step of 0 counts as downward, so a value below its target jumps to it.
    const float s = value + step;
    const float down = s < target ? target : s;
    const float up = target < s ? target : s;
    return step <= 0 ? down : up;
}

// One sample of every active lane, in three passes over the blocks (ramps and
// interpolation, filters, outputs and positions). Each pass runs the four
// lanes of a block side by side, and the filter pass keeps the independent
// filter chains of all blocks close together so that they overlap.
void CN6TG::TG_IP92(int blocks, VOICE_PARAM** voices) {
    // Voices add to the accumulators, so they must start each sample from 0.
    for (auto& a : m_acc)
        for (float& v : a) v = 0;
    alignas(16) float x[kMaxBlocks][4];
    int used[kMaxBlocks];
    int count = 0;
    for (int bi = 0; bi < blocks; ++bi) {
        VOICE_PARAM* vp = voices[bi];
        const uint32_t mask = vp->active & 15u;
        if (!mask) continue;
        used[count] = bi;
        for (int l = 0; l < 4; ++l) {
            vp->cutoff[l] = Ramp(vp->cutoff[l], vp->cutoffStep[l], vp->cutoffTarget[l]);
            vp->reso[l] = Ramp(vp->reso[l], vp->resoStep[l], vp->resoTarget[l]);
            vp->amp[l] = Ramp(vp->amp[l], vp->ampStep[l], vp->ampTarget[l]);
            vp->panL[l] = Ramp(vp->panL[l], vp->panLStep[l], vp->panLTarget[l]);
            vp->panR[l] = Ramp(vp->panR[l], vp->panRStep[l], vp->panRTarget[l]);
        }
        for (int l = 0; l < 4; ++l) {
            // An idle lane feeds 0 into the filter pass, which runs over the four lanes
            // regardless.
            if (!((mask >> l) & 1u)) {
                x[count][l] = 0;
                continue;
            }
            const int16_t* s = vp->base[l] + vp->pos[l];
            // The filter tables hold four steps between two samples, and the rest is blended.
            // Fraction 0.6 gives q = 2.4, so tables 2 and 3 are mixed 60 to 40. The limit of 3
            // keeps p + 1 inside the set.
            const float q = vp->fraction[l] * 4.0f;
            const int p = std::min(int(q), 3);
            int a, b;
            CN6TGFir::Pair(s, vp->fir[l][p], vp->fir[l][p + 1], &a, &b);
            // Both scalings are powers of two, so one multiply gives the same result.
            x[count][l] = (float(a) + (q - float(p)) * float(b - a)) * (1.0f / 8388608.0f);
        }
        ++count;
    }
    for (int i = 0; i < count; ++i) {
        VOICE_PARAM* vp = voices[used[i]];
        float in[4], c[4];
        for (int l = 0; l < 4; ++l) {
            const float reso = Flush(vp->reso[l]);
            const float f0 = vp->feedback[l];
            vp->feedback[l] = f0 * -reso + vp->filter[3][l];
            const float v = x[i][l] + (-reso * vp->feedback[l] - f0) * vp->feedbackGain[l];
            in[l] = std::clamp(v, -32767.0f, 32767.0f);
            c[l] = Flush(vp->cutoff[l]);
        }
        // Four equal one-pole low-passes in a row, each fed by the one before. A coefficient near
        // 1 holds on to the old state and sounds dark; a small one follows the input.
        for (int st = 0; st < 4; ++st) {
            float* state = vp->filter[st];
            for (int l = 0; l < 4; ++l) {
                const float v = Flush(c[l] * (state[l] - in[l]) + in[l]);
                state[l] = v;
                in[l] = v;
            }
        }
        for (int l = 0; l < 4; ++l) x[i][l] = in[l] * vp->amp[l] * (1.0f / 256.0f);
    }
    for (int i = 0; i < count; ++i) {
        VOICE_PARAM* vp = voices[used[i]];
        const uint32_t mask = vp->active & 15u;
        for (int l = 0; l < 4; ++l) {
            if (!((mask >> l) & 1u)) continue;
            const float o = x[i][l];
            *vp->outL[l] += o * vp->panL[l];
            *vp->outR[l] += o * vp->panR[l];

            // The whole part moves the position and the rest stays as fraction: fraction 0.6 plus
            // a step of 1.7 is 2.3, so the position moves by 2 and 0.3 remains.
            float frac = vp->fraction[l] + vp->increment[l];
            const int n = int(frac);
            uint32_t np = vp->pos[l] + uint32_t(n);
            frac -= float(n);
            if (np >= vp->endPos[l]) {
                if (!vp->loop[l]) {
                    // A finished one-shot is parked on its end, where the silence after the sample
                    // is read until ControlTick frees the voice.
                    np = vp->endPos[l];
                    frac = 0;
                    vp->stopped[l] = -1;
                } else {
                    // The overshoot is carried into the loop to keep the pitch steady: with a loop
                    // from 100 to 200, position 203 becomes 103. If that still lies past the end,
                    // the loop starts over.
                    np = vp->loopPos[l] + (np - vp->endPos[l]);
                    if (np >= vp->endPos[l]) np = vp->loopPos[l];
                    vp->stopped[l] = 0;
                }
            }
            vp->pos[l] = np;
            vp->fraction[l] = frac;
        }
    }
}

// The vector unit of the original platform does not exist here; the portable
// renderer computes the same result.
void CN6TG::TG_IP92_G4(int blocks, VOICE_PARAM** voices) { TG_IP92(blocks, voices); }
