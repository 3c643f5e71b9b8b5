/*
 * Exercises how a model passes host events to its registered listeners. Pages write what they hear
 * into one shared text log, so a single comparison checks the order of delivery and the arguments
 * together. Listeners with no handler of their own, or of the framework's type alone, sit in the
 * same list to show that mixed registrations don't disturb the rest.
 */
#include "plugin/CN6HostNotifier.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/plugin/BareModel.h"

namespace {

using Model = plugintest::BareModel<CN6HostNotifier>;

// Overrides nothing: hears everything without effect.
class SilentListener : public CN6HostListener {};

// Turns each event into one line that starts with the page's name. Pages given the same log thus
// show their order relative to each other. The log is borrowed and must outlive the page.
class Page : public CN6HostListener {
public:
    Page(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {}
    void OnN6HostTrackParamLevelChanged(int32_t track, int32_t value) override {
        m_log->push_back(m_name + " level " + std::to_string(track) + "=" + std::to_string(value));
    }
    void OnN6HostProgParamVdf1CutoffChanged(int32_t track, int32_t value, int32_t effective) override {
        m_log->push_back(m_name + " cutoff " + std::to_string(track) + "=" + std::to_string(value) +
                         "/" + std::to_string(effective));
    }
    void OnN6HostNoteOn(uint8_t note, uint8_t velocity) override {
        m_log->push_back(m_name + " note " + std::to_string(note) + "/" + std::to_string(velocity));
    }
    void OnN6HostCombiNameChanged(int32_t index, const char* name) override {
        m_log->push_back(m_name + " combi " + std::to_string(index) + " " + name);
    }
    void OnN6HostPreviewSoloChanged(bool solo) override {
        m_log->push_back(m_name + (solo ? " solo on" : " solo off"));
    }

private:
    std::string m_name;
    std::vector<std::string>* m_log;
};

// A framework listener that is not an instrument listener.
class FrameworkOnly : public CPaxHostListener {
public:
    int modeChanges = 0;
    void OnPaxHostModeChanged(int, int) override { ++modeChanges; }
};

TEST(N6HostNotifier, ReachesEveryPageLastRegisteredFirstWithItsArguments) {
    Model model;
    std::vector<std::string> log;
    Page earlier("earlier", &log), later("later", &log);
    SilentListener silent;
    FrameworkOnly framework;
    model.AddListener(&earlier);
    model.AddListener(&silent);
    model.AddListener(&framework);
    model.AddListener(&later);

    // Every post adds two entries, the later page's first: PostTrackParamLevel(3, 77) gives "later
    // level 3=77", then "earlier level 3=77".
    model.PostTrackParamLevel(3, 77);
    model.PostProgParamVdf1Cutoff(1, 120, 99);
    model.PostNoteOn(60, 100);
    model.PostCombiName(5, "Grand Pad");
    model.PostPreviewSolo(true);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "later level 3=77", "earlier level 3=77", "later cutoff 1=120/99",
                       "earlier cutoff 1=120/99", "later note 60/100", "earlier note 60/100",
                       "later combi 5 Grand Pad", "earlier combi 5 Grand Pad", "later solo on",
                       "earlier solo on"}));
    // None of the five posts is a mode change, so a count above zero would mean an instrument
    // event had reached a framework handler.
    EXPECT_EQ(framework.modeChanges, 0);
    // The listeners are declared after the model and so are destroyed before it; emptying the list
    // first leaves it no pointers to dead objects.
    model.RemoveAllListeners();
}

TEST(N6HostNotifier, AListenerThatOverridesNothingHearsEverything) {
    Model model;
    SilentListener silent;
    model.AddListener(&silent);
    char name[] = "Name";
    // The test passes if every call, null pointers included, returns and the listener is still
    // registered at the end.
    model.PostGlobalParam(1, 2, 3, nullptr);
    model.PostMasterVolume(99);
    model.PostMidiIn(0, 0x90, 60, 100);
    model.PostAllSoundOff();
    model.PostCurCombiName(name);
    model.PostClearAll();
    model.PostGlobalParamMaxVoices(2);
    model.PostTrackProgramName(0, name);
    model.PostProgParamOscMode(0, 2, 1);
    model.PostProgParamVda2EgVelSensPolarityReleaseTime(7, 1);
    model.PostMFxRoutingParameter(0, 0, 0, nullptr);
    model.PostIFxParameter(0, 0, 0, 0, 0, nullptr);
    model.PostCurTrackNum(1, 0, 0);
    model.PostMidiMessageReceived(3);
    model.PostLightingParamName(0, 0);
    EXPECT_EQ(model.GetListenerCount(), 1);
}

}  // namespace
