/*
 * Pins the binary layout and constants of the plug-in records to literal numbers, because a host
 * and a plug-in built separately share these structs by raw memory. The expectations don't stop at
 * the first failure, so one run lists each checked field that moved.
 */
#include "compat/vst/VstAbi.h"

#include <cstddef>

#include <gtest/gtest.h>

using namespace vst;

// The offsets hold only for a build with 8-byte pointers: dispatcher sits at 8, not 4, because the
// pointer after magic is aligned to 8.
TEST(VstAbi, RecordLayoutsMatchThePublicInterface) {
    EXPECT_EQ(offsetof(AEffect, magic), 0u);
    EXPECT_EQ(offsetof(AEffect, dispatcher), 8u);
    EXPECT_EQ(offsetof(AEffect, process), 16u);
    EXPECT_EQ(offsetof(AEffect, setParameter), 24u);
    EXPECT_EQ(offsetof(AEffect, getParameter), 32u);
    EXPECT_EQ(offsetof(AEffect, numPrograms), 40u);
    EXPECT_EQ(offsetof(AEffect, numParams), 44u);
    EXPECT_EQ(offsetof(AEffect, numInputs), 48u);
    EXPECT_EQ(offsetof(AEffect, numOutputs), 52u);
    EXPECT_EQ(offsetof(AEffect, flags), 56u);
    EXPECT_EQ(offsetof(AEffect, reserved1), 64u);
    EXPECT_EQ(offsetof(AEffect, reserved2), 72u);
    EXPECT_EQ(offsetof(AEffect, initialDelay), 80u);
    EXPECT_EQ(offsetof(AEffect, ioRatio), 92u);
    EXPECT_EQ(offsetof(AEffect, object), 96u);
    EXPECT_EQ(offsetof(AEffect, user), 104u);
    EXPECT_EQ(offsetof(AEffect, uniqueID), 112u);
    EXPECT_EQ(offsetof(AEffect, version), 116u);
    EXPECT_EQ(offsetof(AEffect, processReplacing), 120u);
    EXPECT_EQ(offsetof(AEffect, processDoubleReplacing), 128u);
    EXPECT_EQ(offsetof(AEffect, future), 136u);
    // future starts at 136, so 56 bytes follow to the end; taking a new field out of them keeps
    // the size.
    EXPECT_EQ(sizeof(AEffect), 192u);

    EXPECT_EQ(offsetof(VstEvents, numEvents), 0u);
    EXPECT_EQ(offsetof(VstEvents, events), 16u);
    EXPECT_EQ(offsetof(VstMidiEvent, deltaFrames), 8u);
    EXPECT_EQ(offsetof(VstMidiEvent, midiData), 24u);
    EXPECT_EQ(offsetof(VstMidiEvent, noteOffVelocity), 29u);
    EXPECT_EQ(sizeof(VstMidiEvent), 32u);
    EXPECT_EQ(offsetof(VstMidiSysexEvent, dumpBytes), 16u);
    EXPECT_EQ(offsetof(VstMidiSysexEvent, sysexDump), 32u);
    EXPECT_EQ(sizeof(VstMidiSysexEvent), 48u);

    EXPECT_EQ(offsetof(VstTimeInfo, tempo), 32u);
    EXPECT_EQ(offsetof(VstTimeInfo, timeSigNumerator), 64u);
    EXPECT_EQ(offsetof(VstTimeInfo, flags), 84u);

    EXPECT_EQ(offsetof(VstPinProperties, flags), 64u);
    EXPECT_EQ(offsetof(VstPinProperties, shortLabel), 72u);
    EXPECT_EQ(sizeof(VstPinProperties), 128u);

    // Steps of 2 bytes mean 16-bit coordinates, in the order top, left, bottom, right.
    EXPECT_EQ(offsetof(ERect, top), 0u);
    EXPECT_EQ(offsetof(ERect, left), 2u);
    EXPECT_EQ(offsetof(ERect, bottom), 4u);
    EXPECT_EQ(offsetof(ERect, right), 6u);
}

TEST(VstAbi, NumbersMatchThePublicInterface) {
    EXPECT_EQ(kEffectMagic, 0x56737450);
    // The first character lands in the highest byte: 'Q' is 0x51, 'T' is 0x54.
    EXPECT_EQ(fourCC('Q', 'V', 'R', 'T'), 0x51565254);
    // 0x131 is 0x100 + 0x20 + 0x10 + 0x1.
    EXPECT_EQ(kFlagHasEditor | kFlagCanReplacing | kFlagProgramChunks | kFlagIsSynth, 0x131);
    EXPECT_EQ(effGetChunk, 23);
    EXPECT_EQ(effCanDo, 51);
    EXPECT_EQ(effGetVstVersion, 58);
    EXPECT_EQ(audioMasterBeginEdit, 43);
    EXPECT_EQ(kVstTempoValid, 0x400);
}
