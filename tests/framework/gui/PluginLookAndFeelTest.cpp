// Film-strip drawing of knobs, switches and linear sliders.

#include "GuiTestSupport.h"

#include <framework/gui/PluginLookAndFeel.h>
#include <framework/gui/SliderEx.h>
#include <framework/gui/ToggleButtonEx.h>

#include <gtest/gtest.h>

namespace
{
constexpr int knobFrames = 65;

struct KnobCase
{
    const char* name;
    double minimum, maximum, skewMidpoint; // skewMidpoint <= 0: linear
    bool inverted;
    double value;
    int expectedFrame;
};

class KnobFrameTest : public ::testing::TestWithParam<KnobCase>
{
};

TEST_P (KnobFrameTest, DrawsTheFrameOfTheValue)
{
    const auto& c = GetParam();
    SCOPED_TRACE (c.name);

    VA::PluginLookAndFeel lookAndFeel;
    lookAndFeel.sliderImages.set ("Knob", guitest::makeIndexedStrip (knobFrames, 16, 16));

    VA::SliderEx slider;
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setRange (c.minimum, c.maximum);
    if (c.skewMidpoint > 0.0)
        slider.setSkewFactorFromMidPoint (c.skewMidpoint);
    slider.inverted = c.inverted;
    slider.setValue (c.value, juce::dontSendNotification);
    slider.imageName = "Knob";
    slider.setLookAndFeel (&lookAndFeel);
    slider.setBounds (0, 0, 16, 16);

    EXPECT_EQ (VA::PluginLookAndFeel::getRotaryFrameIndex (slider, knobFrames), c.expectedFrame);

    // The picture is centred horizontally, top-aligned, one pixel up and left.
    const auto image = guitest::render (slider);
    EXPECT_EQ (guitest::frameAt (image, 7, 7), c.expectedFrame);
    EXPECT_EQ (guitest::frameAt (image, 15, 15), -1);
    EXPECT_EQ (guitest::frameAt (image, 14, 14), c.expectedFrame);

    slider.setLookAndFeel (nullptr);
}

INSTANTIATE_TEST_SUITE_P (Knobs, KnobFrameTest,
    ::testing::Values (
        KnobCase { "minimum", 0.0, 10.0, 0.0, false, 0.0, 0 },
        KnobCase { "maximum", 0.0, 10.0, 0.0, false, 10.0, 64 },
        KnobCase { "midpoint", 0.0, 10.0, 0.0, false, 5.0, 32 },
        KnobCase { "negative range midpoint", -60.0, 12.0, 0.0, false, -24.0, 32 },
        KnobCase { "just below half a frame rounds down", 0.0, 64.0, 0.0, false, 10.49, 10 },
        KnobCase { "half a frame rounds up", 0.0, 64.0, 0.0, false, 10.5, 11 },
        KnobCase { "inverted minimum", 0.0, 10.0, 0.0, true, 0.0, 64 },
        KnobCase { "inverted maximum", 0.0, 10.0, 0.0, true, 10.0, 0 },
        KnobCase { "inverted quarter", 0.0, 64.0, 0.0, true, 16.0, 48 },
        KnobCase { "skewed midpoint", 20.0, 20000.0, 1000.0, false, 1000.0, 32 },
        KnobCase { "skewed maximum", 20.0, 20000.0, 1000.0, false, 20000.0, 64 },
        KnobCase { "skewed linear midpoint is past the middle", 20.0, 20000.0, 1000.0, false, 10010.0, 55 }));

TEST (PluginLookAndFeel, KnobWithoutImageDrawsNothing)
{
    VA::PluginLookAndFeel lookAndFeel;
    lookAndFeel.sliderImages.set ("Other", guitest::makeIndexedStrip (knobFrames, 16, 16));

    VA::SliderEx slider;
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.imageName = "Missing";
    slider.setLookAndFeel (&lookAndFeel);
    slider.setBounds (0, 0, 16, 16);

    const auto image = guitest::render (slider);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << "," << y;
    slider.setLookAndFeel (nullptr);
}

struct SwitchCase
{
    const char* name;
    bool showsPressed, invertedFrames, toggled, held;
    int expectedFrame;
};

class SwitchFrameTest : public ::testing::TestWithParam<SwitchCase>
{
};

TEST_P (SwitchFrameTest, DrawsTheFrameOfItsState)
{
    const auto& c = GetParam();
    SCOPED_TRACE (c.name);

    VA::PluginLookAndFeel lookAndFeel;
    lookAndFeel.images.set ("Led_png", guitest::makeIndexedStrip (2, 12, 12));

    VA::ToggleButtonEx button;
    button.imageName = "Led_png";
    button.showsPressed = c.showsPressed;
    button.invertedFrames = c.invertedFrames;
    button.setToggleState (c.toggled, juce::dontSendNotification);
    button.setState (c.held ? juce::Button::buttonDown : juce::Button::buttonNormal);
    button.setLookAndFeel (&lookAndFeel);
    button.setBounds (0, 0, 8, 8); // the 12-pixel frame is stretched over the button

    EXPECT_EQ (button.showsSecondFrame(), c.expectedFrame == 1);
    const auto image = guitest::render (button);
    EXPECT_EQ (guitest::frameAt (image, 1, 1), c.expectedFrame);
    EXPECT_EQ (guitest::frameAt (image, 6, 6), c.expectedFrame);

    button.setLookAndFeel (nullptr);
}

INSTANTIATE_TEST_SUITE_P (Switches, SwitchFrameTest,
    ::testing::Values (
        SwitchCase { "toggle off", false, false, false, false, 0 },
        SwitchCase { "toggle on", false, false, true, false, 1 },
        SwitchCase { "toggle ignores the mouse", false, false, false, true, 0 },
        SwitchCase { "toggle on, inverted", false, true, true, false, 0 },
        SwitchCase { "toggle off, inverted", false, true, false, false, 1 },
        SwitchCase { "push button up", true, false, true, false, 0 },
        SwitchCase { "push button held", true, false, false, true, 1 },
        SwitchCase { "push button held, inverted", true, true, false, true, 0 }));

TEST (PluginLookAndFeel, SwitchWithoutImageDrawsNothingAndPlainTogglesUseTheDefaultDrawing)
{
    VA::PluginLookAndFeel lookAndFeel;

    VA::ToggleButtonEx imageSwitch;
    imageSwitch.imageName = "Missing";
    imageSwitch.setToggleState (true, juce::dontSendNotification);
    imageSwitch.setLookAndFeel (&lookAndFeel);
    imageSwitch.setBounds (0, 0, 20, 20);
    const auto blank = guitest::render (imageSwitch);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ (blank.getPixelAt (x, y).getAlpha(), 0);

    juce::ToggleButton plain ("plain");
    plain.setToggleState (true, juce::dontSendNotification);
    plain.setLookAndFeel (&lookAndFeel);
    plain.setBounds (0, 0, 60, 20);
    const auto drawn = guitest::render (plain);
    int painted = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            painted += drawn.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
    EXPECT_GT (painted, 20);

    imageSwitch.setLookAndFeel (nullptr);
    plain.setLookAndFeel (nullptr);
}

struct LinearCase
{
    const char* name;
    int numFrames; // -1: from the image
    bool inverted;
    double value;
    int expectedFrame;
    double minimum = 0.0, maximum = 10.0;
};

class LinearFrameTest : public ::testing::TestWithParam<LinearCase>
{
};

TEST_P (LinearFrameTest, StripFrameIsLinearAndRoundedUp)
{
    const auto& c = GetParam();
    SCOPED_TRACE (c.name);

    VA::PluginLookAndFeel lookAndFeel;
    lookAndFeel.linearImages.set ("Fader", guitest::makeIndexedStrip (11, 10, 10)); // square frames: 11 derived

    VA::SliderEx slider;
    slider.setSliderStyle (juce::Slider::LinearVertical);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setRange (c.minimum, c.maximum);
    slider.setValue (c.value, juce::dontSendNotification);
    slider.numFrames = c.numFrames;
    slider.inverted = c.inverted;
    slider.imageName = "Fader";
    slider.setLookAndFeel (&lookAndFeel);
    slider.setBounds (0, 0, 10, 40);

    const auto image = guitest::render (slider);
    EXPECT_EQ (guitest::frameAt (image, 5, 20), c.expectedFrame);
    slider.setLookAndFeel (nullptr);
}

INSTANTIATE_TEST_SUITE_P (Linear, LinearFrameTest,
    ::testing::Values (
        LinearCase { "minimum", -1, false, 0.0, 0 },
        LinearCase { "maximum", -1, false, 10.0, 10 },
        LinearCase { "a little above a frame rounds up", -1, false, 3.05, 4 },
        LinearCase { "exact frame", -1, false, 3.0, 3 },
        LinearCase { "inverted minimum", -1, true, 0.0, 10 },
        LinearCase { "inverted maximum", -1, true, 10.0, 0 },
        LinearCase { "range away from zero", -1, false, 14.0, 4, 10.0, 20.0 },
        LinearCase { "inverted minimum of a range away from zero", -1, true, 10.0, 10, 10.0, 20.0 },
        LinearCase { "inverted value of a range away from zero", -1, true, 16.0, 4, 10.0, 20.0 },
        LinearCase { "inverted maximum of a range away from zero", -1, true, 20.0, 0, 10.0, 20.0 }));

TEST (PluginLookAndFeel, LinearStripFrameCountComesFromTheSliderFirst)
{
    const auto strip = guitest::makeIndexedStrip (11, 10, 10);
    VA::SliderEx slider;
    slider.setRange (0.0, 10.0);
    slider.setValue (10.0, juce::dontSendNotification);
    EXPECT_EQ (VA::PluginLookAndFeel::getLinearFrameCount (slider, strip), 11);
    slider.numFrames = 6;
    EXPECT_EQ (VA::PluginLookAndFeel::getLinearFrameCount (slider, strip), 6);
    EXPECT_EQ (VA::PluginLookAndFeel::getLinearFrameIndex (slider, 6), 5);
}

TEST (PluginLookAndFeel, FontsAndPopupPlacement)
{
    VA::PluginLookAndFeel lookAndFeel;
    VA::SliderEx slider;
    EXPECT_FLOAT_EQ (lookAndFeel.getPopupMenuFont().getHeight(), 10.0f);
    EXPECT_FLOAT_EQ (lookAndFeel.getSliderPopupFont (slider).getHeight(), 12.0f);
    EXPECT_EQ (lookAndFeel.getSliderPopupPlacement (slider), 6);
    slider.popupPlacement = juce::BubbleComponent::above;
    EXPECT_EQ (lookAndFeel.getSliderPopupPlacement (slider), (int) juce::BubbleComponent::above);

    std::unique_ptr<juce::Label> box (lookAndFeel.createSliderTextBox (slider));
    ASSERT_NE (box, nullptr);
    EXPECT_FLOAT_EQ (box->getFont().getHeight(), 11.0f);
    EXPECT_EQ (slider.findColour (juce::Slider::textBoxTextColourId), juce::Colour (0xFFFFFFFF));
    EXPECT_EQ (slider.findColour (juce::Slider::textBoxOutlineColourId), juce::Colour (0x00FFFFFF));
}
} // namespace
