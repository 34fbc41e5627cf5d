/*
 * Turns a gain into decibels and draws the film-strip frame whose frameTable key lies nearest that
 * value.
 */
#include "LevelMeterImage.h"

#include <cmath>
#include <limits>

namespace VA
{
LevelMeterImage::LevelMeterImage() = default;

void LevelMeterImage::setLevel (float gain)
{
    const auto db = gain > 0.0f ? juce::jmax (20.0f * std::log10 (gain), -100.0f) : -100.0f;
    if (std::abs (db - level) > 0.1f)
    {
        level = db;
        repaint();
    }
}

int LevelMeterImage::getIndex() const
{
    int index = 0;
    float bestDistance = std::numeric_limits<float>::max();

    // Scans every entry; on a tie the first entry met in the hash map's order wins, and an empty
    // table gives frame 0.
    for (juce::HashMap<int, int>::Iterator it (frameTable); it.next();)
    {
        const auto distance = std::abs ((float) it.getKey() - level);
        if (distance < bestDistance)
        {
            bestDistance = distance;
            index = it.getValue();
        }
    }
    return index;
}

void LevelMeterImage::paint (juce::Graphics& g)
{
    if (! image.isValid())
        return;

    // Stretches one frame, a full-width slice frameHeight tall starting at index x frameHeight,
    // over the whole component.
    g.drawImage (image, 0, 0, getWidth(), getHeight(),
                 0, getIndex() * frameHeight, image.getWidth(), frameHeight);
}
} // namespace VA
