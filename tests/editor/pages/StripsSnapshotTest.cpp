// The strips as a musician sees them: eight track strips in Combination and
// in Multi mode (the current track framed, a drum program, a muted track,
// an empty part, lit MIDI lights), and the Program-mode
// strip, compared with committed pictures.
#include <gtest/gtest.h>

#include <memory>

#include "editor/pages/CN6ContainerExpansionTrack.h"
#include "editor/pages/CN6ContainerTrack.h"
#include "tests/editor/pages/PageHarness.h"

namespace {

// Fixture whose helper fills the model with mixed track states and puts eight strips on the layer,
// so a test only picks the mode number and names its picture.
class StripsSnapshotTest : public pagetest::PageHarness {
protected:
    // Fills the model before creating the strips, so they are built on finished data. Mode 0 is
    // Combination, 1 is Multi. It returns void because ASSERT_TRUE needs that; a failed Create
    // ends only this helper, and the calling test still goes on to its Screenshot.
    void EightStrips(int mode) {
        model->SetMode(mode, true);
        for (int t = 0; t < 8; ++t) model->InitializePart(t);
        // Pans run from 0 (track 3) to 100 (track 4) and levels fall from 99 to 0, so the picture
        // covers hard and middle positions.
        const long pans[8] = {50, 20, 80, 0, 100, 64, 37, 50};
        const long levels[8] = {99, 80, 72, 60, 45, 30, 15, 0};
        for (int t = 0; t < 8; ++t) {
            model->SetTrackParameter(t, 1, 0, pans[t], nullptr);
            model->SetTrackParameter(t, 0, 0, levels[t], nullptr);
        }
        model->SetTrackParameter(5, 4, 0, 1, nullptr);  // mute
        model->SetTrackParameter(1, 2, 2, 2, nullptr);  // outputs 3+4
        model->SetProgramParameter(3, 0, 2, 0, nullptr, true);  // a drum program
        model->SetTrackParameter(3, 3, 2, 2, nullptr);
        model->SetTrackProgramName(6, "Warm Strings");
        model->ClearPart(7, true);  // an empty part
        // Track numbers count from 0, so the framed strip is the third one.
        model->SetCurTrackNum(2);
        for (int t = 0; t < 8; ++t) {
            auto strip = std::make_unique<CN6ContainerTrack>();
            ASSERT_TRUE(strip->Create(&m_layer, model.get(), t));
            Adopt(std::move(strip));
        }
        Tick();
        // Posted between the two Tick calls, so the picture is taken with the lights these
        // messages switch on.
        model->PostMidiMessageReceived(0);
        model->PostMidiMessageReceived(4);
        Tick(1, 30);
    }
};

TEST_F(StripsSnapshotTest, EightStripsInCombinationMode) {
    EightStrips(0);
    Screenshot("strips-combination");
}

TEST_F(StripsSnapshotTest, EightStripsInMultiMode) {
    EightStrips(1);
    Screenshot("strips-multi");
}

TEST_F(StripsSnapshotTest, TheProgramModeStrip) {
    model->SetMode(2, true);
    const long offsets[8] = {12, 0, -20, 35, -7, 18, 0, -50};
    // The offsets go to parameters 18 to 25 of track 0, for example -20 to parameter 20 (18 + 2);
    // both signs and zero appear.
    for (int i = 0; i < 8; ++i) model->SetTrackParameter(0, 18 + i, 0, offsets[i], nullptr);
    model->SetTrackParameter(0, 0, 0, 85, nullptr);
    model->SetTrackParameter(0, 1, 0, 42, nullptr);
    auto strip = std::make_unique<CN6ContainerExpansionTrack>();
    ASSERT_TRUE(strip->Create(&m_layer, model.get()));
    Adopt(std::move(strip));
    Tick();
    Screenshot("expansion-program");
}

TEST_F(StripsSnapshotTest, TheProgramModeStripWithADrumProgram) {
    model->SetMode(2, true);
    // Set before Create, so the strip is built when part 0 already holds a drum program.
    model->SetProgramParameter(0, 0, 2, 0, nullptr, true);
    auto strip = std::make_unique<CN6ContainerExpansionTrack>();
    ASSERT_TRUE(strip->Create(&m_layer, model.get()));
    Adopt(std::move(strip));
    Tick();
    Screenshot("expansion-program-drums");
}

}  // namespace
