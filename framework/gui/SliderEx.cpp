/*
 * When inverted, mirrors the proportion in both directions: a proportion p becomes 1 - p. Dragging
 * and the drawn position then both run backwards while values keep the same range.
 */
#include "SliderEx.h"

namespace VA
{
SliderEx::SliderEx (const juce::String& sliderName)
    : juce::Slider (sliderName)
{
}

double SliderEx::proportionOfLengthToValue (double proportion)
{
    return juce::Slider::proportionOfLengthToValue (inverted ? 1.0 - proportion : proportion);
}

double SliderEx::valueToProportionOfLength (double value)
{
    const auto proportion = juce::Slider::valueToProportionOfLength (value);
    return inverted ? 1.0 - proportion : proportion;
}
} // namespace VA
