/*
 * Paints a toolbar shape button: first an outline in the button's ComboBox outline colour, then
 * the ordinary shape on top.
 */
#include "ToolBarButton.h"

namespace VA
{
ToolBarButton::ToolBarButton (const juce::String& name, juce::Colour normal, juce::Colour over, juce::Colour down)
    : juce::ShapeButton (name, normal, over, down)
{
}

void ToolBarButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    g.setColour (findColour (juce::ComboBox::outlineColourId));
    // Insets the rectangle by half a pixel so the 1-pixel line covers whole pixels. The jmax keeps
    // the size from going negative on a zero-sized button, and radius 0 gives square corners.
    g.drawRoundedRectangle (juce::Rectangle<float> (0.5f, 0.5f,
                                                    (float) juce::jmax (getWidth() - 1, 0),
                                                    (float) juce::jmax (getHeight() - 1, 0)),
                            0.0f, 1.0f);
    juce::ShapeButton::paintButton (g, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
}
} // namespace VA
