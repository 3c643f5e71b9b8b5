// A model for the parameter tests: the real one over a quiet engine, with
// every effect-processor parameter it sends recorded, and a listener that
// records the notifications the tests look at.
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "tests/plugin/ModelFixture.h"
#include "tests/plugin/SpineTestHost.h"

namespace paramstest {

// One recorded call. The defaulted comparison covers all four members, and fx is compared as a
// pointer, so equal settings sent to two different processors are different sends.
struct Send {
    CN6fx* fx;
    int unit, index;
    long value;
    bool operator==(const Send&) const = default;
};

// Records by overriding the virtual SendToFx. While the base constructor runs, C++ does not
// dispatch to this override, so anything sent during construction is missing from the list. The
// list grows for the life of the model unless a test clears it.
class ParamModel : public modeltest::TestModel {
public:
    explicit ParamModel(CPaxHostOwner* owner) : modeltest::TestModel(owner) {}
    std::vector<Send> sends;
    // True if such a call was made at any time since the list was last emptied; neither the order
    // nor the number of calls is looked at.
    bool Sent(CN6fx* fx, int unit, int index, long value) const {
        for (const Send& s : sends)
            if (s == Send{fx, unit, index, value}) return true;
        return false;
    }
    // Ignores the processor and the value, which suits a check that a parameter was not sent at
    // all.
    bool SentAny(int unit, int index) const {
        for (const Send& s : sends)
            if (s.unit == unit && s.index == index) return true;
        return false;
    }

protected:
    void SendToFx(CN6fx* fx, int unit, int index, long value) override {
        // Stored before forwarding, with the value exactly as the model passed it. The qualified
        // call below then runs the host's own version, so the effect still receives the parameter.
        sends.push_back({fx, unit, index, value});
        CN6Host::SendToFx(fx, unit, index, value);
    }
};

// Notifications as (name, arguments...).
using Note = std::tuple<std::string, long, long, long, long, long>;

// Turns callbacks into tuples that a test can compare in one step. Arguments keep their callback
// order, unused places at the end are 0, and the trailing pointer of the effect callbacks is
// dropped. Callbacks not overridden here leave no note.
class Recorder : public CN6HostListener {
public:
    std::vector<Note> notes;
    void OnN6HostMFxParameterChanged(int32_t fx, int32_t index, int32_t sub, int32_t value, void*) override {
        notes.emplace_back("MFx", fx, index, sub, value, 0);
    }
    void OnN6HostIFxParameterChanged(int32_t track, int32_t fx, int32_t index, int32_t sub, int32_t value,
                                     void*) override {
        // The track comes first here, so the effect number is the second figure, not the first as
        // in the MFx notes.
        notes.emplace_back("IFx", track, fx, index, sub, value);
    }
    void OnN6HostMFxRoutingParameterChanged(int32_t id, int32_t sub, int32_t value, void*) override {
        notes.emplace_back("MFxRouting", id, sub, value, 0, 0);
    }
    void OnN6HostIFxRoutingParameterChanged(int32_t track, int32_t id, int32_t sub, int32_t value, int32_t eff,
                                            void*) override {
        notes.emplace_back("IFxRouting", track, id, sub, value, eff);
    }
    void OnN6HostProgParamHoldChanged(int32_t track, int32_t value) override {
        notes.emplace_back("Hold", track, value, 0, 0, 0);
    }
    void OnN6HostProgParamOsc2DetuneChanged(int32_t track, int32_t value) override {
        notes.emplace_back("Osc2Detune", track, value, 0, 0, 0);
    }
    void OnN6HostProgParamVdf1CutoffChanged(int32_t track, int32_t value, int32_t eff) override {
        // Value is followed by eff, the figure after the part's offset has been applied; a test
        // can tell the two apart only when that offset is not 0.
        notes.emplace_back("Vdf1Cutoff", track, value, eff, 0, 0);
    }
    void OnN6HostProgParamVdf1ResonanceChanged(int32_t track, int32_t value, int32_t eff) override {
        notes.emplace_back("Vdf1Resonance", track, value, eff, 0, 0);
    }
    void OnN6HostGlobalParamPitchBendValidChanged(int32_t v) override { notes.emplace_back("PitchBendValid", v, 0, 0, 0, 0); }
    void OnN6HostGlobalParamGlobalChChanged(int32_t v) override { notes.emplace_back("GlobalCh", v, 0, 0, 0, 0); }
    void OnN6HostGlobalParamMaxVoicesChanged(int32_t v) override { notes.emplace_back("MaxVoices", v, 0, 0, 0, 0); }
    void OnN6HostGlobalParamMasterTuneChanged(int32_t v) override { notes.emplace_back("MasterTune", v, 0, 0, 0, 0); }
    void OnN6HostGlobalParamScaleTypeChanged(int32_t v) override { notes.emplace_back("ScaleType", v, 0, 0, 0, 0); }
    void OnN6HostGlobalParamMicroTuneChanged(int32_t n, int32_t v) override {
        notes.emplace_back("MicroTune", n, v, 0, 0, 0);
    }
    void OnN6HostGlobalParamOutputNumChanged(int32_t v) override { notes.emplace_back("OutputNum", v, 0, 0, 0, 0); }
    void OnN6HostGlobalParamOutputGainChanged(int32_t v) override { notes.emplace_back("OutputGain", v, 0, 0, 0, 0); }
    void OnN6HostGlobalParamDefaultSettingChanged(int32_t v) override {
        notes.emplace_back("DefaultSetting", v, 0, 0, 0, 0);
    }
    size_t Count(const std::string& name) const {
        size_t n = 0;
        // The comparison yields a bool that adds 0 or 1; just the name counts, whatever the
        // arguments.
        for (const Note& note : notes) n += std::get<0>(note) == name;
        return n;
    }
};

// A fixture with a ready model on the bundle's resources and a recorder
// listening to it.
class ParamModelTest : public modeltest::ListenedModelTest<Recorder, modeltest::TestOwner, ParamModel> {};

}  // namespace paramstest
