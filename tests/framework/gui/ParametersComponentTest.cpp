// Knobs created and bound by ParametersComponent::addSlider, and a rendered
// panel of knobs.

#include "GuiTestSupport.h"

#include <framework/gui/ImageResizeView.h>
#include <framework/gui/PluginLookAndFeel.h>

#include <gtest/gtest.h>

namespace
{
TEST (ParametersComponent, AddSliderBindsKnobToItsParameter)
{
    guitest::TestProcessor processor;
    VA::PluginLookAndFeel lookAndFeel;
    VA::ParametersComponent panel (processor.state);

    // With only the required arguments, the knob takes the ID as its name and image name, sits at
    // the given bounds with no text box, uses the given look and feel, and becomes a visible child
    // with one attachment.
    auto* gain = panel.addSlider ("Gain", 10, 20, 32, 32, juce::Slider::RotaryHorizontalVerticalDrag, &lookAndFeel);
    ASSERT_NE (gain, nullptr);
    EXPECT_EQ (gain->getName(), "Gain");
    EXPECT_EQ (gain->imageName, "Gain");
    EXPECT_EQ (gain->getBounds(), juce::Rectangle<int> (10, 20, 32, 32));
    EXPECT_EQ (gain->getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (&gain->getLookAndFeel(), &lookAndFeel);
    EXPECT_EQ (gain->getParentComponent(), &panel);
    EXPECT_TRUE (gain->isVisible());
    EXPECT_EQ (panel.sliders.size(), 1);
    EXPECT_EQ (panel.sliderAttachments.size(), 1);

    // The parameter's range, both ways.
    EXPECT_DOUBLE_EQ (gain->getMinimum(), -60.0);
    EXPECT_DOUBLE_EQ (gain->getMaximum(), 12.0);
    EXPECT_DOUBLE_EQ (gain->getValue(), 0.0);

    auto* parameter = processor.state.getParameter ("Gain");
    // The host side takes normalised 0..1 values, so -30 dB is first converted through the
    // parameter's range.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (-30.0f));
    EXPECT_NEAR (gain->getValue(), -30.0, 1.0e-4);

    // A synchronous notification makes the attachment write the parameter before the next line
    // reads it.
    gain->setValue (6.0, juce::sendNotificationSync);
    EXPECT_NEAR (processor.state.getRawParameterValue ("Gain")->load(), 6.0f, 1.0e-4f);

    // The skewed parameter keeps its skew: its centre is the knob's middle.
    auto* freq = panel.addSlider ("Freq", 0, 0, 32, 32, juce::Slider::RotaryHorizontalVerticalDrag, &lookAndFeel, true, true, "Knob_png");
    // The trailing argument replaces the default image name.
    EXPECT_EQ (freq->imageName, "Knob_png");
    EXPECT_NEAR (freq->valueToProportionOfLength (1000.0), 0.5, 1.0e-4);
    // With 65 frames, the middle proportion 0.5 picks frame 32 of 0..64.
    EXPECT_EQ (VA::PluginLookAndFeel::getRotaryFrameIndex (*freq, 65), 32);
}

TEST (ParametersComponent, UnknownOrUnattachedKnobsStayUnbound)
{
    guitest::TestProcessor processor;
    VA::PluginLookAndFeel lookAndFeel;
    VA::ParametersComponent panel (processor.state);

    auto* unknown = panel.addSlider ("NoSuchParameter", 0, 0, 32, 32, juce::Slider::RotaryHorizontalVerticalDrag, &lookAndFeel);
    // Passing false for both trailing flags leaves this knob disabled, dimmed and without an
    // attachment.
    auto* detached = panel.addSlider ("Gain", 40, 0, 32, 32, juce::Slider::RotaryHorizontalVerticalDrag, &lookAndFeel, false, false);

    EXPECT_EQ (panel.sliders.size(), 2);
    EXPECT_EQ (panel.sliderAttachments.size(), 0);
    // With no parameter found, the knob keeps the Slider's default 0..10 range and full alpha.
    EXPECT_DOUBLE_EQ (unknown->getMinimum(), 0.0);
    EXPECT_DOUBLE_EQ (unknown->getMaximum(), 10.0);
    EXPECT_FLOAT_EQ (unknown->getAlpha(), 1.0f);

    EXPECT_FALSE (detached->isEnabled());
    EXPECT_NEAR (detached->getAlpha(), 0.7f, 0.005f); // stored as 8 bits
    detached->setValue (5.0, juce::sendNotificationSync);
    // Gain keeps its default of 0, so the detached knob wrote nothing.
    EXPECT_FLOAT_EQ (processor.state.getRawParameterValue ("Gain")->load(), 0.0f);
}

TEST (ParametersComponent, RenderedPanelShowsKnobsWhereTheyStand)
{
    guitest::TestProcessor processor;
    VA::PluginLookAndFeel lookAndFeel;

    // A 65-frame strip of discs with a pointer line, as the real knob strip.
    constexpr int frameSize = 64;
    juce::Image strip (juce::Image::ARGB, frameSize, frameSize * 65, true, juce::SoftwareImageType());
    {
        juce::Graphics g (strip);
        for (int i = 0; i < 65; ++i)
        {
            const juce::Rectangle<float> frame (0.0f, (float) (i * frameSize), (float) frameSize, (float) frameSize);
            g.setColour (juce::Colour (0xFF505050));
            g.fillEllipse (frame.reduced (8.0f));
            // Frame 0 points at -150°, frame 32 straight up and frame 64 at +150°. y grows
            // downward, hence the minus on the cosine term.
            const auto angle = juce::degreesToRadians (-150.0f + 300.0f * (float) i / 64.0f);
            const auto c = frame.getCentre();
            g.setColour (juce::Colour (0xFFFF2F2F));
            g.drawLine (c.x, c.y, c.x + 22.0f * std::sin (angle), c.y - 22.0f * std::cos (angle), 4.0f);
        }
    }
    // Both parameters' image names map to the same strip.
    lookAndFeel.sliderImages.set ("Gain", strip);
    lookAndFeel.sliderImages.set ("Freq", strip);

    // Native panel of 160 x 60 units drawn from a 640 x 240 picture.
    VA::ImageResizeView view (processor.state);
    // 640 x 240 pixels at 4 pixels per unit make the 160 x 60 native panel; the fill colour is the
    // ground that pixels are compared against below.
    view.imageScale = 4.0f;
    view.image = juce::Image (juce::Image::RGB, 640, 240, true);
    view.image.clear (view.image.getBounds(), juce::Colour (0xFF252525));

    const juce::Point<int> positions[] = { { 20, 14 }, { 64, 14 }, { 108, 14 } };
    const char* ids[] = { "Gain", "Freq", "Gain" };
    // The third knob gets false for both flags, so it is drawn disabled.
    for (int i = 0; i < 3; ++i)
        view.addSlider (ids[i], positions[i].x, positions[i].y, 32, 32, juce::Slider::RotaryHorizontalVerticalDrag, &lookAndFeel,
                        i != 2, i != 2);

    // Scaled 2x into a 320 x 120 editor area.
    juce::Component editor;
    editor.setSize (320, 120);
    editor.addAndMakeVisible (view);
    // 320/160 and 120/60 are both 2, so the fit scales by exactly 2 with no offset, and native (x,
    // y) lands on pixel (2x, 2y).
    view.setMainBounds (0.0f, 0.0f, 320.0f, 120.0f, 36);

    const auto snapshot = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    {
        juce::FileOutputStream out (guitest::outputFolder().getChildFile ("knob-panel.png"));
        // FileOutputStream opens an existing file at its end, so the stream is rewound and
        // truncated to replace an earlier run's picture.
        out.setPosition (0);
        out.truncate();
        juce::PNGImageFormat().writeImageToStream (snapshot, out);
    }

    const auto ground = juce::Colour (0xFF252525);
    for (const auto& p : positions)
    {
        // Knob centre: one unit up-left of the bounds' centre, then scaled by 2.
        const auto centre = snapshot.getPixelAt ((p.x + 15) * 2, (p.y + 15) * 2);
        EXPECT_NE (centre, ground) << p.x;
    }
    // Between and below the knobs only the panel shows.
    EXPECT_EQ (snapshot.getPixelAt ((20 + 32 + 6) * 2, 30 * 2), ground);
    EXPECT_EQ (snapshot.getPixelAt (80 * 2, 55 * 2), ground);

    // The disabled third knob is dimmer than the first.
    const auto first = snapshot.getPixelAt ((20 + 15) * 2 - 12, (14 + 15) * 2 + 12);
    const auto third = snapshot.getPixelAt ((108 + 15) * 2 - 12, (14 + 15) * 2 + 12);
    EXPECT_LT (third.getBrightness(), first.getBrightness());
}
} // namespace
