#include "LevelMeterLinearImage.h"

#include <cmath>
#include <limits>

namespace VA
{
void LevelMeterLinearImage::setLevel (float value)
{
    if (std::abs (value - level) > 0.001f)
    {
        level = value;
        repaint();
    }
}

int LevelMeterLinearImage::getIndex() const
{
    // A hair of tolerance keeps values such as 71 / 62, which single precision
    // stores a little low, on the frame they name.
    const auto scaled = (double) level * scale + 1.0e-5;
    const auto index = scaled > 0.0 ? (int) juce::jmin (scaled, (double) std::numeric_limits<int>::max()) : 0;
    return juce::jlimit (0, juce::jmax (numFrames - 1, 0), index);
}
} // namespace VA
