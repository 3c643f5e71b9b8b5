// The VST 2 plug-in binary interface on 64-bit Linux: record layouts and
// numbers that every host and plug-in agree on. Written from the public
// description of the interface; layouts are checked in tests/compat.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vst {

struct AEffect;

using HostCallback = intptr_t (*)(AEffect* effect, int32_t opcode, int32_t index,
                                  intptr_t value, void* ptr, float opt);
using DispatcherProc = intptr_t (*)(AEffect* effect, int32_t opcode, int32_t index,
                                    intptr_t value, void* ptr, float opt);
using ProcessProc = void (*)(AEffect* effect, float** inputs, float** outputs,
                             int32_t frames);
using ProcessDoubleProc = void (*)(AEffect* effect, double** inputs, double** outputs,
                                   int32_t frames);
using SetParameterProc = void (*)(AEffect* effect, int32_t index, float value);
using GetParameterProc = float (*)(AEffect* effect, int32_t index);

// Packs four characters with the first in the top byte: 'V', 's', 't', 'P' gives 0x56737450. Each
// goes through uint8_t so that a negative char cannot spread its sign bits over the others, and
// the shifts are unsigned to keep the top byte out of signed arithmetic.
constexpr int32_t fourCC(char a, char b, char c, char d) {
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint8_t>(a)) << 24) |
                                (static_cast<uint32_t>(static_cast<uint8_t>(b)) << 16) |
                                (static_cast<uint32_t>(static_cast<uint8_t>(c)) << 8) |
                                static_cast<uint32_t>(static_cast<uint8_t>(d)));
}

constexpr int32_t kEffectMagic = fourCC('V', 's', 't', 'P');

// The host reads these fields by offset, so their order and types are fixed. Natural alignment
// puts four bytes of padding after magic and four after flags, which places dispatcher at 8 and
// reserved1 at 64.
struct AEffect {
    int32_t magic;
    DispatcherProc dispatcher;
    ProcessProc process;  // accumulating, deprecated
    SetParameterProc setParameter;
    GetParameterProc getParameter;
    int32_t numPrograms;
    int32_t numParams;
    int32_t numInputs;
    int32_t numOutputs;
    int32_t flags;
    intptr_t reserved1;
    intptr_t reserved2;
    int32_t initialDelay;
    int32_t realQualities;
    int32_t offQualities;
    float ioRatio;
    void* object;
    void* user;
    int32_t uniqueID;
    int32_t version;
    ProcessProc processReplacing;
    ProcessDoubleProc processDoubleReplacing;
    // Fills the record from offset 136 to its full 192 bytes.
    char future[56];
};

// AEffect::flags
enum EffectFlags : int32_t {
    // Bit masks to be combined in AEffect::flags; the positions are part of the interface, and so
    // are the gaps between them.
    kFlagHasEditor = 1 << 0,
    kFlagCanReplacing = 1 << 4,
    kFlagProgramChunks = 1 << 5,
    kFlagIsSynth = 1 << 8,
    kFlagNoSoundInStop = 1 << 9,
    kFlagCanDoubleReplacing = 1 << 12,
};

// Host to plug-in.
enum DispatcherOpcode : int32_t {
    // These numbers cross the binary boundary. Gaps are opcodes not named here, so new entries
    // need their explicit interface number and existing ones must not be renumbered.
    effOpen = 0,
    effClose = 1,
    effSetProgram = 2,
    effGetProgram = 3,
    effSetProgramName = 4,
    effGetProgramName = 5,
    effGetParamLabel = 6,
    effGetParamDisplay = 7,
    effGetParamName = 8,
    effSetSampleRate = 10,
    effSetBlockSize = 11,
    effMainsChanged = 12,
    effEditGetRect = 13,
    effEditOpen = 14,
    effEditClose = 15,
    effEditIdle = 19,
    effEditSleep = 21,
    effGetChunk = 23,
    effSetChunk = 24,
    effProcessEvents = 25,
    effCanBeAutomated = 26,
    effString2Parameter = 27,
    effGetProgramNameIndexed = 29,
    effGetInputProperties = 33,
    effGetOutputProperties = 34,
    effGetPlugCategory = 35,
    effSetBypass = 44,
    effGetEffectName = 45,
    effGetVendorString = 47,
    effGetProductString = 48,
    effGetVendorVersion = 49,
    effVendorSpecific = 50,
    effCanDo = 51,
    effGetTailSize = 52,
    effGetParameterProperties = 56,
    effGetVstVersion = 58,
    effSetEditKnobMode = 61,
    effBeginSetProgram = 67,
    effEndSetProgram = 68,
    effStartProcess = 71,
    effStopProcess = 72,
    effBeginLoadBank = 75,
    effBeginLoadProgram = 76,
    effSetProcessPrecision = 77,
    effGetNumMidiInputChannels = 78,
    effGetNumMidiOutputChannels = 79,
};

// Plug-in to host.
enum HostOpcode : int32_t {
    // A separate number space from DispatcherOpcode: 1 is audioMasterVersion here but effClose
    // there, so the two enums must not be mixed.
    audioMasterAutomate = 0,
    audioMasterVersion = 1,
    audioMasterCurrentId = 2,
    audioMasterIdle = 3,
    audioMasterWantMidi = 6,
    audioMasterGetTime = 7,
    audioMasterIOChanged = 13,
    audioMasterSizeWindow = 15,
    audioMasterGetSampleRate = 16,
    audioMasterGetBlockSize = 17,
    audioMasterGetCurrentProcessLevel = 23,
    audioMasterGetVendorString = 32,
    audioMasterGetProductString = 33,
    audioMasterGetVendorVersion = 34,
    audioMasterCanDo = 37,
    audioMasterGetDirectory = 41,
    audioMasterUpdateDisplay = 42,
    audioMasterBeginEdit = 43,
    audioMasterEndEdit = 44,
};

// Classic string limits of the interface, terminating zero included.
constexpr int kMaxParamStrLen = 8;
// Because the zero counts, a program name has room for 23 characters.
constexpr int kMaxProgNameLen = 24;
constexpr int kMaxEffectNameLen = 32;
constexpr int kMaxVendorStrLen = 64;
constexpr int kMaxProductStrLen = 64;
// This and kMaxShortLabelLen also size fields in VstPinProperties and VstParameterProperties, so
// changing either one moves the fields behind it.
constexpr int kMaxLabelLen = 64;
constexpr int kMaxShortLabelLen = 8;

constexpr int32_t kPlugCategSynth = 2;
// Version 2.4, written as a decimal number.
constexpr int32_t kVstVersion = 2400;

enum EventType : int32_t {
    kVstMidiType = 1,
    kVstSysExType = 6,
};

// The common view of an event. The first four fields are the same in the MIDI and sysex records,
// so read type here before casting to the specific record.
struct VstEvent {
    int32_t type;
    int32_t byteSize;
    int32_t deltaFrames;
    int32_t flags;
    char data[16];
};

// Has the same 32 bytes as VstEvent: six 32-bit fields, four MIDI bytes and four single-byte
// fields.
struct VstMidiEvent {
    int32_t type;
    int32_t byteSize;
    int32_t deltaFrames;
    int32_t flags;
    int32_t noteLength;
    int32_t noteOffset;
    char midiData[4];
    int8_t detune;
    int8_t noteOffVelocity;
    int8_t reserved1;
    int8_t reserved2;
};

// At 48 bytes this is larger than VstEvent. Copying one as a VstEvent would stop at byte 32, just
// before sysexDump.
struct VstMidiSysexEvent {
    int32_t type;
    int32_t byteSize;
    int32_t deltaFrames;
    int32_t flags;
    int32_t dumpBytes;
    intptr_t resvd1;
    // Points to dumpBytes bytes outside the record, so copying the record does not copy the
    // message.
    char* sysexDump;
    intptr_t resvd2;
};

// The slots start at offset 16, so a list of n events needs 16 + 8 * n bytes: 56 for five events.
// sizeof(VstEvents) covers two.
struct VstEvents {
    int32_t numEvents;
    intptr_t reserved;
    VstEvent* events[2];  // variable length: numEvents entries
};

// The list runs past its two declared slots: index it through a pointer,
// never the array itself.
inline VstEvent** EventSlots(VstEvents* list) { return list->events; }
// Const applies to the slots, not to what they point to: the events can still be changed through
// the result.
inline VstEvent* const* EventSlots(const VstEvents* list) { return list->events; }

// Which fields hold usable values is told by flags; check the matching bit of TimeInfoFlags before
// reading a field. samplePos and sampleRate have no such bit.
struct VstTimeInfo {
    double samplePos;
    double sampleRate;
    double nanoSeconds;
    double ppqPos;
    double tempo;
    double barStartPos;
    double cycleStartPos;
    double cycleEndPos;
    int32_t timeSigNumerator;
    int32_t timeSigDenominator;
    int32_t smpteOffset;
    int32_t smpteFrameRate;
    int32_t samplesToNextClock;
    int32_t flags;
};

// The low four bits describe the transport, and those from bit 8 up mark valid fields. A playing
// host that supplies ppqPos and tempo sets 2 + 512 + 1024 = 1538. Some bits cover a pair, such as
// kVstCyclePosValid for cycleStartPos and cycleEndPos.
enum TimeInfoFlags : int32_t {
    kVstTransportChanged = 1,
    kVstTransportPlaying = 1 << 1,
    kVstTransportCycleActive = 1 << 2,
    kVstTransportRecording = 1 << 3,
    kVstNanosValid = 1 << 8,
    kVstPpqPosValid = 1 << 9,
    kVstTempoValid = 1 << 10,
    kVstBarsValid = 1 << 11,
    kVstCyclePosValid = 1 << 12,
    kVstTimeSigValid = 1 << 13,
    kVstSmpteValid = 1 << 14,
    kVstClockValid = 1 << 15,
};

struct VstPinProperties {
    char label[kMaxLabelLen];
    int32_t flags;
    int32_t arrangementType;
    char shortLabel[kMaxShortLabelLen];
    char future[48];
};

enum PinFlags : int32_t {
    kVstPinIsActive = 1 << 0,
    kVstPinIsStereo = 1 << 1,
};

// Answer to effGetParameterProperties: lets a host show a parameter's full
// name (label, 64 bytes) beside the classic 8-byte one.
struct VstParameterProperties {
    // The fields up to reserved take 112 bytes without padding; categoryLabel and future bring the
    // total to 152.
    float stepFloat;
    float smallStepFloat;
    float largeStepFloat;
    char label[kMaxLabelLen];
    int32_t flags;
    int32_t minInteger;
    int32_t maxInteger;
    int32_t stepInteger;
    int32_t largeStepInteger;
    char shortLabel[kMaxShortLabelLen];
    int16_t displayIndex;
    int16_t category;
    int16_t numParametersInCategory;
    int16_t reserved;
    char categoryLabel[24];
    char future[16];
};

// These bits tell the host which parts of VstParameterProperties to use: minInteger and
// maxInteger, for instance, count when kVstParameterUsesIntegerMinMax is set.
enum ParameterFlags : int32_t {
    kVstParameterIsSwitch = 1 << 0,
    kVstParameterUsesIntegerMinMax = 1 << 1,
    kVstParameterUsesFloatStep = 1 << 2,
    kVstParameterUsesIntStep = 1 << 3,
    kVstParameterSupportsDisplayIndex = 1 << 4,
    kVstParameterSupportsDisplayCategory = 1 << 5,
    kVstParameterCanRamp = 1 << 6,
};

// The order is top, left, bottom, right, so a brace list written as left, top, right, bottom swaps
// the axes. Coordinates must fit in 16 bits.
struct ERect {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};

// fxp / fxb magics (all fields of those files are big-endian).
constexpr int32_t kChunkMagic = fourCC('C', 'c', 'n', 'K');
// Since fourCC puts the first character in the top byte, file bytes compare equal only after a
// big-endian read: 'F', 'x', 'C', 'k' reads as 0x4678436B.
constexpr int32_t kFxProgramMagic = fourCC('F', 'x', 'C', 'k');
constexpr int32_t kFxProgramChunkMagic = fourCC('F', 'P', 'C', 'h');
constexpr int32_t kFxBankMagic = fourCC('F', 'x', 'B', 'k');
constexpr int32_t kFxBankChunkMagic = fourCC('F', 'B', 'C', 'h');

// These stop the build when a record's size changes. They do not notice two fields of equal size
// changing places.
static_assert(sizeof(AEffect) == 192);
static_assert(sizeof(VstMidiEvent) == 32);
static_assert(sizeof(VstMidiSysexEvent) == 48);
static_assert(sizeof(VstPinProperties) == 128);
static_assert(sizeof(ERect) == 8);
static_assert(sizeof(VstParameterProperties) == 152);

}  // namespace vst
