// The least a model class must add to be built in a test: no sound, no MIDI
// from the editor, no names.
#pragma once

#include <cstdint>

class CPaxHostOwner;

namespace plugintest {

template <class Base>
class BareModel : public Base {
public:
    explicit BareModel(CPaxHostOwner* owner = nullptr) : Base(owner) {}
    void VstProcess(float**, float**, long) override {}
    void VstProcessReplacing(float**, float**, long) override {}
    void MidiInFromGUI(uint8_t, uint8_t, uint8_t, long) override {}
    void GetVendorName(char*, long) override {}
    void GetPluginName(char*, long) override {}
    long GetVersion() override { return 0; }
};

}  // namespace plugintest
