#pragma once

#include "ImageRef.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace VA
{
/** A slider drawn from a film strip by VA::PluginLookAndFeel.

    Knobs use a strip of square frames; a linear slider either uses a strip of
    `numFrames` frames or, with `thumbImage`, draws a movable thumb picture.
    `inverted` runs the slider backwards (the minimum shows the last frame).
    Message thread only.
*/
class SliderEx : public juce::Slider,
                 public ImageRef
{
public:
    SliderEx() = default;
    explicit SliderEx (const juce::String& sliderName);

    /** 1 - p is used when inverted. */
    double proportionOfLengthToValue (double proportion) override;

    /** 1 - the usual proportion when inverted. */
    double valueToProportionOfLength (double value) override;

    /** Frame count of a linear-slider strip; below 1 it is derived from the image. */
    int numFrames = -1;

    /** Runs the slider backwards. */
    bool inverted = false;

    /** A linear slider draws a movable thumb picture instead of a film strip. */
    bool thumbImage = false;

    /** juce::BubbleComponent placement flags of the value pop-up (6: below and left). */
    int popupPlacement = juce::BubbleComponent::below | juce::BubbleComponent::left;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderEx)
};
} // namespace VA
