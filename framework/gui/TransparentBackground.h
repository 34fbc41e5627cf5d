#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace VA
{
/** The dimming layer behind dialogs, lists and the About box: black at
    alpha 0.7 over the whole component. Message thread only. */
class TransparentBackground : public juce::Component
{
public:
    TransparentBackground() = default;

    void paint (juce::Graphics& g) override;

    /** ARGB of the dimming fill. */
    static constexpr juce::uint32 dimColour = 0xB2000000;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TransparentBackground)
};
} // namespace VA
