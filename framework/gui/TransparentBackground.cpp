/*
 * Fills the whole component with dimColour on every paint.
 */
#include "TransparentBackground.h"

namespace VA
{
void TransparentBackground::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (dimColour));
}
} // namespace VA
