/*
 * Builds the power switch: white when off, onColour when on, with a one-pixel border, and each
 * click toggles it.
 */
#include "PowerButton.h"

namespace VA
{
PowerButton::PowerButton()
    : juce::ShapeButton ("Power", juce::Colours::white, juce::Colours::white, juce::Colours::white)
{
    const juce::Colour on (onColour);
    setOnColours (on, on, on);
    shouldUseOnColours (true);
    setBorderSize (juce::BorderSize<int> (1));
    setClickingTogglesState (true);
}
} // namespace VA
