// One MIDI message laid out as a host hands it to the plug-in's
// processEvents: a MIDI event in a list of one.
#pragma once

#include <cstdint>

#include "compat/vst/VstAbi.h"

namespace n6test {

class OneMidiEvent {
public:
    OneMidiEvent(int status, int data1, int data2, int32_t deltaFrames = 0) {
        m_midi.type = vst::kVstMidiType;
        m_midi.byteSize = sizeof m_midi;
        m_midi.deltaFrames = deltaFrames;
        m_midi.midiData[0] = static_cast<char>(status);
        m_midi.midiData[1] = static_cast<char>(data1);
        m_midi.midiData[2] = static_cast<char>(data2);
        m_list.numEvents = 1;
        m_list.events[0] = reinterpret_cast<vst::VstEvent*>(&m_midi);
    }
    // The list points into the object itself.
    OneMidiEvent(const OneMidiEvent&) = delete;
    OneMidiEvent& operator=(const OneMidiEvent&) = delete;

    vst::VstEvents* List() { return &m_list; }

private:
    vst::VstMidiEvent m_midi{};
    vst::VstEvents m_list{};
};

}  // namespace n6test
