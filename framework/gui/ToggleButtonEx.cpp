/*
 * Picks which strip frame a switch shows, from its toggle or mouse-down state.
 */
#include "ToggleButtonEx.h"

namespace VA
{
ToggleButtonEx::ToggleButtonEx (const juce::String& buttonName)
    : juce::ToggleButton (buttonName)
{
}

bool ToggleButtonEx::showsSecondFrame() const
{
    const bool state = showsPressed ? isDown() : getToggleState();
    // The inequality acts as an XOR: invertedFrames flips whichever state was chosen.
    return state != invertedFrames;
}
} // namespace VA
