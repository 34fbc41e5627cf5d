// Dimming layer, preset label, toolbar buttons and the collapsible panel.

#include "GuiTestSupport.h"

#include <framework/gui/LabelPreset.h>
#include <framework/gui/Panel.h>
#include <framework/gui/PowerButton.h>
#include <framework/gui/ToolBarButton.h>
#include <framework/gui/TransparentBackground.h>

#include <gtest/gtest.h>

namespace
{
TEST (TransparentBackground, DimsWithBlackAtSeventyPercent)
{
    VA::TransparentBackground dim;
    dim.setSize (10, 10);
    juce::Image image (juce::Image::ARGB, 10, 10, true, juce::SoftwareImageType());
    image.clear (image.getBounds(), juce::Colours::white);
    {
        juce::Graphics g (image);
        dim.paintEntireComponent (g, true);
    }
    EXPECT_NEAR (image.getPixelAt (5, 5).getRed(), 255 - 0xB2, 1);
}

TEST (LabelPreset, ShowsThePresetNameAfterAMarker)
{
    VA::LabelPreset label;
    struct Counter : juce::Label::Listener
    {
        int changes = 0;
        void labelTextChanged (juce::Label*) override { ++changes; }
    } counter;
    label.addListener (&counter);
    label.setFormatedText ("Warm Room");
    EXPECT_EQ (label.getText(), "> Warm Room");
    label.setFormatedText ({});
    EXPECT_EQ (label.getText(), "> ");
    EXPECT_EQ (counter.changes, 0);
    label.removeListener (&counter);
}

TEST (ToolBarButton, DrawsAnOutlineInItsOutlineColour)
{
    VA::ToolBarButton button ("Undo", juce::Colours::white, juce::Colours::white, juce::Colours::white);
    button.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xFF00FF00));
    button.setSize (24, 24);
    const auto image = guitest::render (button);
    const auto isOutline = [&] (int x, int y) {
        const auto c = image.getPixelAt (x, y);
        return c.getGreen() == 255 && c.getRed() == 0 && c.getAlpha() > 240;
    };
    EXPECT_TRUE (isOutline (0, 12));
    EXPECT_TRUE (isOutline (23, 12));
    EXPECT_TRUE (isOutline (12, 0));
    EXPECT_TRUE (isOutline (12, 23));
    EXPECT_EQ (image.getPixelAt (1, 12).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (12, 12).getAlpha(), 0); // no shape set
}

TEST (PowerButton, TogglesAndTurnsBlueWhenOn)
{
    VA::PowerButton button;
    EXPECT_EQ (button.getName(), "Power");
    EXPECT_TRUE (button.getClickingTogglesState());

    juce::Path square;
    square.addRectangle (0.0f, 0.0f, 10.0f, 10.0f);
    button.setShape (square, false, true, false);
    button.setSize (20, 20);

    EXPECT_EQ (guitest::render (button).getPixelAt (10, 10), juce::Colours::white);
    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (guitest::render (button).getPixelAt (10, 10), juce::Colour (0xFF27A7DE));
}

TEST (Panel, LaysOutHeaderAndContentFromTheEditorSize)
{
    guitest::TestProcessor processor;
    juce::Component editor;
    editor.setSize (800, 400);

    VA::Panel panel (editor, 0.05f);
    auto view = std::make_unique<VA::ImageResizeView> (processor.state);
    view->image = juce::Image (juce::Image::ARGB, 200, 100, true);
    panel.setContent (std::move (view));

    bool toggled = false;
    panel.onToggleButton = [&] { toggled = true; };
    panel.setBounds (0, 0, 800, 120);

    ASSERT_NE (panel.getHeaderLabel(), nullptr);
    EXPECT_EQ (panel.getHeaderLabel()->getBounds(), juce::Rectangle<int> (0, 100, 800, 20));
    EXPECT_EQ (panel.getToggleButton()->getBounds(), juce::Rectangle<int> (350, 2, 100, 16));

    // Content: 800 x 100 area (120 less the 20 header), picture 200 x 100 centred.
    const auto t = panel.getContent()->getTransform();
    EXPECT_FLOAT_EQ (t.mat00, 1.0f);
    EXPECT_FLOAT_EQ (t.mat02, 300.0f);
    EXPECT_FLOAT_EQ (t.mat12, 0.0f);

    panel.buttonClicked (panel.getToggleButton());
    EXPECT_TRUE (toggled);
}

TEST (Panel, WithoutHeaderRatioHasNoHeader)
{
    juce::Component editor;
    editor.setSize (800, 400);
    VA::Panel panel (editor, 0.0f);
    panel.setBounds (0, 0, 800, 0);
    EXPECT_EQ (panel.getHeaderLabel(), nullptr);
    EXPECT_EQ (panel.getToggleButton(), nullptr);
}
} // namespace
