/*
 * Turns linear gains into 0..1 positions on a decibel range, keeps one per channel, and paints
 * each as a bar or as a coloured column. setLevel passes each gain through normaliseGain. resized
 * rebuilds the gradient that paint uses both for fills and for colour lookups, so it must run
 * whenever the height changes. setChannelCount must be called before any level shows, since
 * setLevel drops channels beyond the table.
 */
#include "LevelBgMeter.h"

#include <cmath>

namespace VA
{
namespace
{
// Zero and negative gains give -100 dB, so log10 never sees zero; the floor also catches tiny
// gains such as 1e-6, which would give -120.
float gainToDecibels (float gain)
{
    return gain > 0.0f ? juce::jmax (20.0f * std::log10 (gain), -100.0f) : -100.0f;
}
} // namespace

LevelBgMeter::LevelBgMeter()
{
    // Not opaque: the background may have rounded corners, which must show
    // what lies behind the meter.
    setOpaque (false);
    // Builds the gradient even before the first layout, when the height is still 0.
    resized();
}

void LevelBgMeter::setChannelCount (size_t numChannels)
{
    if (levels.size() == numChannels)
        return;

    levels.resize (numChannels, 0.0f);
    repaint();
}

float LevelBgMeter::normaliseGain (float gain, const juce::NormalisableRange<float>& dbRange)
{
    // Example with range -54..0: gain 0.5 is about -6.02 dB, so (-6.02 + 54) / 54 gives about
    // 0.89; gain 2 is +6 dB, limited to 0, so it gives 1.
    const auto db = juce::jlimit (dbRange.start, dbRange.end, gainToDecibels (gain));
    return dbRange.convertTo0to1 (db);
}

void LevelBgMeter::setLevel (size_t channel, float gain)
{
    if (channel >= levels.size())
        return;

    const auto value = normaliseGain (gain, range);
    // Skips the repaint when the level has not moved beyond float noise.
    if (std::abs (value - levels[channel]) > 0.000001f)
    {
        levels[channel] = value;
        repaint();
    }
}

float LevelBgMeter::getLevel (size_t channel) const noexcept
{
    return channel < levels.size() ? levels[channel] : 0.0f;
}

void LevelBgMeter::resized()
{
    gradient = juce::ColourGradient (topColour, 0.0f, 0.0f,
                                     bottomColour, 0.0f, (float) getHeight() - 1.0f, false);
    // Yellow sits 8% down from the top, so most of the height blends from yellow to green.
    gradient.addColour (0.08, middleColour);
}

void LevelBgMeter::paint (juce::Graphics& g)
{
    const auto W = (float) getWidth();
    const auto H = (float) getHeight();

    g.setColour (backgroundColour);
    g.fillRoundedRectangle (0.0f, 0.0f, W, H, backgroundCornerSize);

    const auto n = levels.size();
    if (n == 0)
        return;

    // v is the bar height available inside the top and bottom margins; w is each channel's column
    // width.
    const auto v = H - 2.0f * margin;
    const auto w = W / (float) n;

    if (mode == 0)
    {
        g.setGradientFill (gradient);
        for (size_t i = 0; i < n; ++i)
        {
            const auto b = levels[i] * v;
            // Skips channels at the bottom of the range, which have no height to draw.
            if (! (b > 0.0f))
                continue;

            float x, width;
            if (n == 1)
            {
                x = margin;
                width = w - 2.0f * margin;
            }
            else
            {
                // Example with W 40, two channels, margin 1 and gap 1: w is 20, channel 0 starts
                // at x 1 and channel 1 at x 20.5, both 18.5 wide.
                x = i == 0 ? margin : (float) i * w + channelGap * 0.5f;
                width = w - margin - channelGap * 0.5f;
            }
            // Bars grow up from the bottom margin, so the top edge is margin + v - b.
            g.fillRoundedRectangle (x, margin + v - b, width, b, barCornerSize);
        }
    }
    else
    {
        for (size_t i = 0; i < n; ++i)
        {
            // Level 1 takes the gradient's top colour and level 0 its bottom colour, so the whole
            // column changes colour with the level.
            g.setColour (gradient.getColourAtPosition (1.0 - (double) levels[i]));
            if (n == 1)
                g.fillRoundedRectangle (0.0f, 0.0f, w, v, barCornerSize);
            else
                g.fillRoundedRectangle ((float) i * w, 0.0f, w - margin, v, barCornerSize);
        }
    }
}
} // namespace VA
