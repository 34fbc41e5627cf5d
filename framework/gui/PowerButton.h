#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace VA
{
/** The toolbar's power switch: a shape button named "Power", white when off
    and blue (0xFF27A7DE) when on, toggling on click. The toolbar gives it
    its shape. Message thread only. */
class PowerButton : public juce::ShapeButton
{
public:
    PowerButton();

    /** ARGB of the shape while the button is on. */
    static constexpr juce::uint32 onColour = 0xFF27A7DE;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PowerButton)
};
} // namespace VA
