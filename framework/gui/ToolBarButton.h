#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace VA
{
/** A toolbar shape button with a thin square outline drawn in its colour
    juce::ComboBox::outlineColourId. Message thread only. */
class ToolBarButton : public juce::ShapeButton
{
public:
    ToolBarButton (const juce::String& name, juce::Colour normal, juce::Colour over, juce::Colour down);

    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToolBarButton)
};
} // namespace VA
