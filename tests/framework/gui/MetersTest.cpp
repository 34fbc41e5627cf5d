// Bar meter and film-strip meters.

#include "GuiTestSupport.h"

#include <framework/gui/LevelBgMeter.h>
#include <framework/gui/LevelMeterImage.h>
#include <framework/gui/LevelMeterLinearImage.h>

#include <gtest/gtest.h>

namespace
{
// Gains go to decibels and then through the range to 0..1. -27 dB is the middle of -54..0. Gains
// of 0 or below, and 1e-9 (-180 dB), clamp to 0, and anything at or above unity clamps to 1.
TEST (LevelBgMeter, NormalisesGainOnTheDecibelRange)
{
    const juce::NormalisableRange<float> range (-54.0f, 0.0f);
    const struct { float gain; float expected; } table[] = {
        { 0.0f, 0.0f }, { -1.0f, 0.0f }, { 1.0e-9f, 0.0f },
        { juce::Decibels::decibelsToGain (-27.0f), 0.5f },
        { juce::Decibels::decibelsToGain (-54.0f), 0.0f },
        { 1.0f, 1.0f }, { 4.0f, 1.0f },
    };
    for (const auto& entry : table)
    {
        SCOPED_TRACE (entry.gain);
        EXPECT_NEAR (VA::LevelBgMeter::normaliseGain (entry.gain, range), entry.expected, 1.0e-5f);
    }

    juce::NormalisableRange<float> skewed (-54.0f, 0.0f);
    skewed.setSkewForCentre (-12.0f);
    // With the skew centred on -12 dB, -12 dB must land at 0.5, so the range's skew is applied
    // rather than a linear dB map.
    EXPECT_NEAR (VA::LevelBgMeter::normaliseGain (juce::Decibels::decibelsToGain (-12.0f), skewed), 0.5f, 1.0e-4f);
}

TEST (LevelBgMeter, KeepsOneLevelPerChannelAndIgnoresOthers)
{
    VA::LevelBgMeter meter;
    EXPECT_EQ (meter.getChannelCount(), 0u);
    meter.setLevel (0, 1.0f); // no channel yet: ignored
    meter.setChannelCount (2);
    meter.setLevel (1, 1.0f);
    meter.setLevel (2, 1.0f);
    EXPECT_EQ (meter.getLevel (0), 0.0f);
    EXPECT_EQ (meter.getLevel (1), 1.0f);
    EXPECT_EQ (meter.getLevel (2), 0.0f);

    // Growing the channel count keeps existing levels and starts the new channel at 0.
    meter.setChannelCount (3);
    EXPECT_EQ (meter.getLevel (1), 1.0f);
    EXPECT_EQ (meter.getLevel (2), 0.0f);
}

TEST (LevelBgMeter, BarsFillFromTheBottom)
{
    VA::LevelBgMeter meter;
    meter.margin = 2.0f;
    meter.setChannelCount (2);
    meter.setBounds (0, 0, 20, 130);
    // -27 dB normalises to 0.5, which gives the half bar checked below.
    meter.setLevel (0, juce::Decibels::decibelsToGain (-27.0f));
    meter.setLevel (1, 1.0f);

    const auto image = guitest::render (meter);
    // Background is opaque black; any other colour counts as bar.
    const auto isBackground = [&] (int x, int y) {
        const auto c = image.getPixelAt (x, y);
        return c.getRed() == 0 && c.getGreen() == 0 && c.getBlue() == 0 && c.getAlpha() > 240;
    };

    // Half bar on the left: v = 126, top of the bar at 2 + 63.
    EXPECT_TRUE (isBackground (5, 60));
    EXPECT_FALSE (isBackground (5, 70));
    EXPECT_FALSE (isBackground (5, 126));
    // Full bar on the right, red at its top.
    const auto top = image.getPixelAt (15, 3);
    EXPECT_GT (top.getRed(), 200);
    EXPECT_LT (top.getGreen(), 100);
    EXPECT_GT (image.getPixelAt (15, 126).getGreen(), 100);
    // Margins and the gap between channels stay background.
    EXPECT_TRUE (isBackground (15, 0));
    EXPECT_TRUE (isBackground (0, 100));
    // x 0 and x 18..19 fall in the 2-pixel side margins of the 20-pixel-wide meter.
    EXPECT_TRUE (isBackground (18, 100));
    EXPECT_TRUE (isBackground (19, 100));
}

// The frame is value times scale, truncated and clamped to 0..numFrames-1. For example, 0.999 x 62
// = 61.94 gives 61, 2.0 gives 124 and clamps to 71, and negatives give 0.
TEST (LevelMeterLinearImage, FrameIsValueTimesScaleWithinTheStrip)
{
    VA::LevelMeterLinearImage meter;
    meter.scale = 62.0;
    meter.numFrames = 72;
    const struct { float value; int frame; } table[] = {
        { 1.0f, 62 }, { 0.0f, 0 }, { -0.5f, 0 }, { 0.5f, 31 }, { 0.999f, 61 },
        { 71.0f / 62.0f, 71 }, { 2.0f, 71 }, { 1.0e9f, 71 },
    };
    for (const auto& entry : table)
    {
        SCOPED_TRACE (entry.value);
        meter.setLevel (entry.value);
        EXPECT_EQ (meter.getIndex(), entry.frame);
    }

    // Changes of 0.001 or less are not taken.
    meter.setLevel (0.5f);
    // 0.5009 differs from 0.5 by only 0.0009, so level stays at 0.5.
    meter.setLevel (0.5009f);
    EXPECT_FLOAT_EQ (meter.level, 0.5f);
}

TEST (LevelMeterLinearImage, DrawsTheSelectedFrame)
{
    VA::LevelMeterLinearImage meter;
    meter.image = guitest::makeIndexedStrip (72, 12, 12);
    meter.frameHeight = 12;
    meter.scale = 62.0;
    meter.numFrames = 72;
    meter.setBounds (0, 0, 6, 6);
    meter.setLevel (1.0f);
    // The 12-pixel frame is drawn into the 6 x 6 bounds, so the centre pixel reads the index: 1.0
    // gives 62, and 0.25 x 62 = 15.5 gives 15.
    EXPECT_EQ (guitest::frameAt (guitest::render (meter), 3, 3), 62);
    meter.setLevel (0.25f);
    EXPECT_EQ (guitest::frameAt (guitest::render (meter), 3, 3), 15);
}

TEST (LevelMeterImage, PicksTheNearestDecibelKey)
{
    VA::LevelMeterImage meter;
    EXPECT_EQ (meter.getIndex(), 0); // empty table

    meter.frameTable.set (-60, 0);
    meter.frameTable.set (-20, 1);
    meter.frameTable.set (-6, 2);
    meter.frameTable.set (0, 3);

    // Keys are decibels and the nearest key wins. -7 dB is 1 from -6 (frame 2). -30 dB is 10 from
    // -20 but 30 from -60 (frame 1). A gain of 2.0, about +6 dB, falls to the top key 0 (frame 3).
    // Silence expects the lowest key's frame.
    const struct { float gain; int frame; } table[] = {
        { 0.0f, 0 }, { 1.0f, 3 }, { juce::Decibels::decibelsToGain (-7.0f), 2 },
        { juce::Decibels::decibelsToGain (-30.0f), 1 }, { 2.0f, 3 },
    };
    for (const auto& entry : table)
    {
        SCOPED_TRACE (entry.gain);
        meter.setLevel (entry.gain);
        EXPECT_EQ (meter.getIndex(), entry.frame);
    }
}
} // namespace
