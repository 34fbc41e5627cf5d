#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace VA
{
/** A bar level meter: one vertical bar per channel over a filled background,
    the bars filled with a red-yellow-green gradient.

    setLevel() takes a linear gain, shows it on a decibel range and repaints
    only when the shown value moves. Message thread only; setLevel and paint
    do not allocate.
*/
class LevelBgMeter : public juce::Component
{
public:
    LevelBgMeter();

    /** Resizes the level table (new channels at 0) and repaints. Allocates. */
    void setChannelCount (size_t numChannels);

    /** Number of channels shown. */
    size_t getChannelCount() const noexcept { return levels.size(); }

    /** Shows a linear gain on one channel; a channel out of range is ignored. */
    void setLevel (size_t channel, float gain);

    /** The normalised level (0..1) shown on a channel, 0 out of range. */
    float getLevel (size_t channel) const noexcept;

    /** The normalised level (0..1) that a linear gain shows on `range`. Pure. */
    static float normaliseGain (float gain, const juce::NormalisableRange<float>& range);

    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::Colour backgroundColour { juce::Colours::black };
    juce::Colour topColour { juce::Colours::red };
    juce::Colour middleColour { juce::Colours::yellow };
    juce::Colour bottomColour { juce::Colours::green };

    /** 0: bars filled with the gradient; 1: whole column in the level's gradient colour. */
    int mode = 0;

    float margin = 1.0f;
    float channelGap = 1.0f;
    float barCornerSize = 0.0f;
    float backgroundCornerSize = 0.0f;

    /** Decibel range shown. */
    juce::NormalisableRange<float> range { -54.0f, 0.0f };

private:
    std::vector<float> levels;
    juce::ColourGradient gradient;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LevelBgMeter)
};
} // namespace VA
