#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace VA
{
/** A title-bar button: a shape in one colour over the window's widget
    background (black under VA::PluginBarLookAndFeel, grey otherwise).
    Message thread only. */
class PluginBarLookAndFeel_DocumentWindowButton : public juce::Button
{
public:
    PluginBarLookAndFeel_DocumentWindowButton (const juce::String& name, juce::Colour colour,
                                               const juce::Path& normalShape, const juce::Path& toggledShape);

    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    juce::Colour getColour() const noexcept { return colour; }
    const juce::Path& getNormalShape() const noexcept { return normalShape; }
    const juce::Path& getToggledShape() const noexcept { return toggledShape; }

private:
    juce::Colour colour;
    juce::Path normalShape, toggledShape;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginBarLookAndFeel_DocumentWindowButton)
};
} // namespace VA
