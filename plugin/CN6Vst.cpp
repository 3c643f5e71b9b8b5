#include "plugin/CN6Vst.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/CN6Preferences.h"
#include "platform/CWynHostGate.h"
#include "platform/CWynUiLock.h"
#include "platform/WynSystem.h"
#include "plugin/CFsConverter.h"
#include "plugin/CN6ResourceManager.h"
#include "plugin/CN6VstEditor.h"
#include "plugin/CZanInstallerInfo.h"
#include "plugin/N6VstEntry.h"

namespace {

constexpr float kEngineRate = 31250.0f;
constexpr long kEngineBlock = 32;
constexpr int32_t kTempoFilter = vst::kVstTempoValid | vst::kVstTransportChanged;
constexpr int32_t kMaxOutputIndex = 16;
constexpr int32_t kVendorSpecificParamText = 3;
constexpr int32_t kVendorTextMax = AudioEffect::kScratchSize;

// The hand-over block's words are in-process values, in the machine's order.
void PutWord(void* block, size_t offset, uint32_t value) {
    std::memcpy(static_cast<char*>(block) + offset, &value, sizeof(value));
}

uint32_t GetWord(const void* block, size_t offset) {
    uint32_t value;
    std::memcpy(&value, static_cast<const char*>(block) + offset, sizeof(value));
    return value;
}

// Whether the host's product string is NAME followed by SUFFIX. Compared in
// place: the two joined in a buffer of the product's size could be cut
// short and then match a product they are not.
bool IsNameWith(const char* product, const char* name, const char* suffix) {
    const size_t length = std::strlen(name);
    return std::strncmp(product, name, length) == 0 && std::strcmp(product + length, suffix) == 0;
}

}  // namespace

CN6Vst::CN6Vst(vst::HostCallback audioMaster)
    : CPaxVst<CN6Host>(audioMaster, kNumPrograms, kNumParams),
      m_pConverter(nullptr),
      m_iInitialDelay(0),
      m_bStandalone(false),
      m_bAUWrapper(false),
      m_bRTASWrapper(false),
      m_pHandOver(nullptr),
      m_bHoldsPreferences(false),
      m_bHoldsResources(false),
      m_bHoldsInstallerInfo(false) {}

CN6Vst::~CN6Vst() {
    Uninitialize();
    std::free(m_pHandOver);
    m_pHandOver = nullptr;
}

bool CN6Vst::Initialize() {
    // 1. Preferences.
    if (!CWynSingleton<CN6Preferences>::CreateInstance()) return false;
    m_bHoldsPreferences = true;

    // 2. Resource manager: checks every editor bitmap, or fails. The check
    // reads hundreds of files and needs nothing of the model, so a first
    // instance makes it beside the model (4) and the manager from what it
    // found once the model is there.
    std::vector<int32_t> probedSizes(size_t(CN6ResourceManager::kBmpCount) * 2);
    bool probedAll = false;
    std::jthread probe;
    bool managerMade = false;
    {
        CWynUiLock lock;
        managerMade = CN6ResourceManager::GetInstance() != nullptr;
    }
    if (!managerMade) {
        try {
            probe = std::jthread([&] { probedAll = CN6ResourceManager::ProbeAhead(probedSizes.data()); });
        } catch (const std::system_error&) {
            // No thread to be had: the manager checks them itself.
        }
    }
    const bool probing = probe.joinable();

    // 3. Host kind: asked before the instance lifecycle lock was taken.

    // 4. Model.
    m_pModel = new CN6Host(this);
    if (probing) probe.join();
    // Without its preset data the instrument has nothing to play.
    if (!m_pModel->IsReady()) return false;
    // A picture the check refused has been named on standard error already.
    if (probing && !probedAll) return false;
    {
        CWynUiLock lock;
        if (!CN6ResourceManager::CreateInstance(probing ? probedSizes.data() : nullptr)) return false;
        m_bHoldsResources = true;
    }

    // 5. Installer information.
    char name[AudioEffect::kScratchSize] = {0};
    getEffectName(name);
    int kind = m_bStandalone    ? kHostKindStandalone
               : m_bRTASWrapper ? kHostKindRtas
               : m_bAUWrapper   ? kHostKindAu
                                : kHostKindVst;
    CZanInstallerInfo::CreateInstance(name, kind);
    m_bHoldsInstallerInfo = true;

    // 6. Converter.
    m_pConverter = new CFsConverter(this);
    m_pConverter->Reset();

    // 7. The engine's own rate and block.
    m_pModel->SetSampleRate(kEngineRate);
    m_pModel->SetBlockSize(kEngineBlock);

    // 8. What the host sees.
    long pairs = m_pModel->GetMasterOutputNum() + 1;
    isSynth(true);
    setNumInputs(0);
    setNumOutputs(static_cast<int32_t>(pairs * 2));
    m_pConverter->SetNumProcessedChannels(static_cast<int>(pairs * 2));
    canProcessReplacing(true);
    programsAreChunks(true);
    setUniqueID(static_cast<int32_t>(GetFxId()));

    // 9. Editor object (not opened yet).
    auto* n6Editor = new CN6VstEditor(this);
    setEditor(n6Editor);
    if (!n6Editor->Initialize(m_pModel)) return false;

    // 10. Suspended until the host resumes.
    suspend();
    return true;
}

void CN6Vst::Uninitialize() {
    // Another instance may be in the making on another thread.
    CWynHostGate::Locked<std::recursive_mutex> lifecycle(N6InstanceLifecycleLock());
    AEffEditor* e = editor;
    setEditor(nullptr);
    delete e;
    delete m_pModel;
    m_pModel = nullptr;
    delete m_pConverter;
    m_pConverter = nullptr;
    if (m_bHoldsInstallerInfo) {
        CZanInstallerInfo::DestroyInstance();
        m_bHoldsInstallerInfo = false;
    }
    if (m_bHoldsResources) {
        CWynUiLock lock;
        CN6ResourceManager::DestroyInstance();
        m_bHoldsResources = false;
    }
    if (m_bHoldsPreferences) {
        CWynSingleton<CN6Preferences>::DestroyInstance();
        m_bHoldsPreferences = false;
    }
}

void CN6Vst::CheckHost() {
    char product[vst::kMaxProductStrLen];
    std::memset(product, 0, sizeof(product));
    getHostProductString(product);

    char name[vst::kMaxProductStrLen] = {0};
    if (m_pModel)
        m_pModel->GetPluginName(name, sizeof(name));
    else
        std::snprintf(name, sizeof(name), "%s", "N6 Vx");

    if (IsNameWith(product, name, "Host")) {
        m_bStandalone = true;
        return;
    }
    if (IsNameWith(product, name, "RTAS")) {
        if (!m_pHandOver) m_pHandOver = std::calloc(1, kHandOverSize);
        if (m_pHandOver) {
            uint32_t stamp = WynGetSystemTimeMs();
            auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(getAeffect()));
            PutWord(m_pHandOver, 8, kHandOverSignature1);
            PutWord(m_pHandOver, 12, kHandOverSignature2);
            // Pointers are 64-bit here: the low half goes where the wrapper
            // expects the pointer, the high half in the next word, both
            // mixed with the time stamp.
            PutWord(m_pHandOver, 16, static_cast<uint32_t>(address) ^ stamp);
            PutWord(m_pHandOver, 20, static_cast<uint32_t>(address >> 32) ^ stamp);
            PutWord(m_pHandOver, 24, stamp);
        }
        m_bRTASWrapper = true;
        return;
    }
    if (IsNameWith(product, name, "AU")) m_bAUWrapper = true;
}

vst::AEffect* CN6Vst::EffectFromHandOverBlock(const void* block) {
    if (!block) return nullptr;
    if (GetWord(block, 8) != kHandOverSignature1 || GetWord(block, 12) != kHandOverSignature2)
        return nullptr;
    uint32_t stamp = GetWord(block, 24);
    uint64_t address = (static_cast<uint64_t>(GetWord(block, 20) ^ stamp) << 32) |
                       (GetWord(block, 16) ^ stamp);
    return reinterpret_cast<vst::AEffect*>(static_cast<uintptr_t>(address));
}

// Host calls.

void CN6Vst::suspend() {
    // Events queued before the pause belong to a stream that has ended.
    if (m_pConverter) m_pConverter->ClearEvents();
    if (m_pModel) m_pModel->Suspend();
}

void CN6Vst::resume() {
    // No history from before the pause may be played.
    if (m_pConverter) m_pConverter->Reset();
    if (m_pModel) m_pModel->Resume();
    wantEvents(1);
}

void CN6Vst::setSampleRate(float rate) {
    if (m_pConverter) m_pConverter->setSampleRate(rate);
}

void CN6Vst::setBlockSize(int32_t size) {
    if (m_pConverter) m_pConverter->setBlockSize(size);
}

float CN6Vst::getSampleRate() {
    return m_pConverter ? m_pConverter->getSampleRate() : sampleRate;
}

int32_t CN6Vst::getBlockSize() {
    return m_pConverter ? static_cast<int32_t>(m_pConverter->getBlockSize()) : blockSize;
}

// The model's lock is taken once for the whole host block: each engine
// block takes it again, but a host call on another thread can then slip in
// only before the block, not between its engine blocks, so the audio thread
// waits at most once per block.
//
// The host is asked for its tempo before the lock is taken and told of the
// block's automation after it is let go: never while holding it.
void CN6Vst::process(float** inputs, float** outputs, int32_t frames) {
    if (!m_pConverter) return;
    ReadHostTempo();
    RunBlock([&] { m_pConverter->process(inputs, outputs, frames); });
}

void CN6Vst::processReplacing(float** inputs, float** outputs, int32_t frames) {
    if (!m_pConverter) return;
    ReadHostTempo();
    RunBlock([&] { m_pConverter->processReplacing(inputs, outputs, frames); });
}

int32_t CN6Vst::processEvents(vst::VstEvents* events) {
    if (m_pConverter) m_pConverter->processEvents(events);
    return 1;
}

bool CN6Vst::getOutputProperties(int32_t index, vst::VstPinProperties* properties) {
    // Only outputs the plug-in declares exist for the host.
    if (!properties || index < 0 || index >= kMaxOutputIndex || index >= cEffect.numOutputs) return false;
    // The name is cut where the pair's numbers (two digits each) still fit
    // in the label after it.
    static_assert(kMaxOutputIndex <= 99, "an output's number has two digits at most");
    char name[vst::kMaxLabelLen - sizeof(" 99+99") + 1] = {0};
    if (m_pModel) m_pModel->GetPluginName(name, sizeof(name));
    int first = (index & ~1) + 1;
    std::snprintf(properties->label, sizeof(properties->label), "%s %d+%d", name, first, first + 1);
    std::snprintf(properties->shortLabel, sizeof(properties->shortLabel), "%d+%d", first, first + 1);
    properties->flags = vst::kVstPinIsActive | vst::kVstPinIsStereo;
    return true;
}

int32_t CN6Vst::canDo(char* text) {
    static const char* const kYes[] = {"sendVstEvents", "sendVstMidiEvent", "receiveVstEvents",
                                       "receiveVstMidiEvent", "receiveVstTimeInfo"};
    if (!text) return -1;
    for (const char* yes : kYes)
        if (std::strcmp(text, yes) == 0) return 1;
    return -1;
}

intptr_t CN6Vst::vendorSpecific(int32_t lArg, intptr_t lArg2, void* ptr, float opt) {
    (void)opt;
    if (lArg != kVendorSpecificParamText) return 0;
    // The host's record: float value, int32 text room, the text from byte 8.
    if (!ptr || !m_pModel || lArg2 < 0 || lArg2 >= numParams) return 0;
    float value;
    int32_t room;
    std::memcpy(&value, ptr, sizeof(value));
    std::memcpy(&room, static_cast<char*>(ptr) + 4, sizeof(room));
    if (room <= 0) return 0;
    char text[kVendorTextMax] = {0};
    int limit = room < kVendorTextMax ? room : kVendorTextMax;
    m_pModel->ConvertParamValueToString(static_cast<long>(lArg2), value, text, limit);
    text[kVendorTextMax - 1] = 0;
    AudioEffect::CopyToHost(static_cast<char*>(ptr) + 8, text, limit);
    return 1;
}

// Owner answers.

long CN6Vst::GetFxId() { return kFxId; }

long CN6Vst::GetVersion() { return m_pModel ? m_pModel->GetVersion() : 0; }

bool CN6Vst::IsFxIdValid(long id) { return id == GetFxId(); }

// Asked under the model's lock (the audio block, loads on any thread), so it
// never calls the host: it answers what the audio thread last read.
float CN6Vst::GetTempo() { return m_fLastTempo.load(); }

void CN6Vst::ReadHostTempo() {
    const vst::VstTimeInfo* info = getTimeInfo(kTempoFilter);
    float t = 120.0f;
    if (info && (info->flags & vst::kVstTempoValid)) {
        const double tempo = info->tempo;
        // A tempo no music has (none, negative, not a number, absurdly
        // large) is ignored: the last one holds.
        if (!std::isfinite(tempo) || !(tempo > 0.0) || tempo > 10000.0) return;
        t = std::clamp(static_cast<float>(tempo), 20.0f, 400.0f);
    }
    m_fLastTempo.store(t);
}

CWynWindow* CN6Vst::GetEditorWindow() {
    auto* n6Editor = dynamic_cast<CN6VstEditor*>(editor);
    return n6Editor ? static_cast<CWynWindow*>(n6Editor) : nullptr;
}

void CN6Vst::EnableOutputChannel(long channel, bool on) {
    if (m_pConverter) m_pConverter->EnableChannel(channel, on);
}

bool CN6Vst::IsChannelEnabled(long channel) {
    return m_pConverter ? m_pConverter->IsChannelEnabled(channel) : false;
}

void CN6Vst::SetNumProcessedChannels(long n) {
    if (m_pConverter) m_pConverter->SetNumProcessedChannels(static_cast<int>(n));
}

// Converter callbacks.

void CN6Vst::OnFsConvProcess(float** inputs, float** outputs, long frames) {
    if (m_pModel) m_pModel->VstProcess(inputs, outputs, frames);
}

void CN6Vst::OnFsConvProcessReplacing(float** inputs, float** outputs, long frames) {
    if (m_pModel) m_pModel->VstProcessReplacing(inputs, outputs, frames);
}

bool CN6Vst::OnFsConvProcessEvents(vst::VstEvents* list) {
    if (!m_pModel || !list) return true;
    for (int32_t i = 0; i < list->numEvents; ++i) {
        const vst::VstEvent* e = vst::EventSlots(list)[i];
        if (!e || e->type != vst::kVstMidiType) continue;
        const auto* midi = reinterpret_cast<const vst::VstMidiEvent*>(e);
        m_pModel->MidiInFromOwner(static_cast<uint8_t>(midi->midiData[0]),
                                  static_cast<uint8_t>(midi->midiData[1]),
                                  static_cast<uint8_t>(midi->midiData[2]), midi->deltaFrames);
    }
    return true;
}

void CN6Vst::OnFsConvSetSampleRate(float rate) {
    if (m_pModel) m_pModel->SetSampleRate(rate);
}

void CN6Vst::OnFsConvSetBlockSize(long frames) {
    if (m_pModel) m_pModel->SetBlockSize(frames);
}

void CN6Vst::OnFsConvMidiEvent(unsigned long message, long time) {
    if (!m_pModel) return;
    m_pModel->MidiInProc(static_cast<uint8_t>((message >> 24) & 0xFF),
                         static_cast<uint8_t>((message >> 16) & 0xFF),
                         static_cast<uint8_t>((message >> 8) & 0xFF), time);
}

void CN6Vst::OnFsConvBeginProcess() {
    if (m_pModel) m_pModel->BeginProcess();
}

void CN6Vst::OnFsConvInitialDelayChanged(long frames) {
    if (frames == m_iInitialDelay) return;
    m_iInitialDelay = static_cast<int32_t>(frames);
    // The host aligns the instrument's output with its events by this much.
    setInitialDelay(m_iInitialDelay);
}
