// Program mode on a new instance, before any program is loaded: its track is
// on, so the sound pages open editable, not veiled.
#include <gtest/gtest.h>

#include "editor/controls/CN6CtrlEnvelopeGraph.h"
#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/pages/CN6ContainerOsc1.h"
#include "editor/pages/CN6OscBasicContainer.h"
#include "tests/editor/pages/RightPageHarness.h"

namespace {

using K = N6PageKind;

class ProgramModeFirstLaunchTest : public pagetest::RightPageHarness {};

TEST_F(ProgramModeFirstLaunchTest, SoundPagesOpenEditable) {
    model->SetMode(CN6Host::kModeProg, true);
    ASSERT_EQ(model->IsClearable(0), 1);
    auto* basic = Make<CN6OscBasicContainer>(K::kOscBasic);
    auto* osc1 = Make<CN6ContainerOsc1>(K::kOsc1);
    ASSERT_NE(basic, nullptr);
    ASSERT_NE(osc1, nullptr);
    Tick();
    for (int i = 0; i < CN6OscBasicContainer::kSwitchCount; ++i)
        EXPECT_TRUE(basic->GetSwitch(i)->IsEnabled()) << "oscillator switch " << i;
    for (int i = 0; i < CN6OscContainer::kBaseKnobCount; ++i)
        EXPECT_TRUE(osc1->GetBaseKnob(i)->IsEnabled()) << "oscillator 1 knob " << i;
    EXPECT_TRUE(osc1->GetEnvelope()->IsEnabled());
}

}  // namespace
