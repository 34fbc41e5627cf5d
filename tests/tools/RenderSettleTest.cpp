// The renderer's start-up (the first sample already uses the impulse
// response of the settings) and its sample-rate option, through the built
// program.

#include "RenderTestSupport.h"

#include <cmath>

namespace
{
class RenderSettle : public RenderFixture
{
};
} // namespace

TEST_F (RenderSettle, TheFirstSampleAlreadyUsesTheImpulseResponse)
{
    // Two equal clicks, the second long after the first, through a linear
    // chain without tails: if the response were still loading at the start,
    // the first click would come out differently from the second.
    constexpr int gap = 512 * 100;
    juce::AudioBuffer<float> clicks (1, 2 * gap);
    clicks.clear();
    clicks.setSample (0, 0, 0.5f);
    clicks.setSample (0, gap, 0.5f);

    const auto in = writeWav ("clicks.wav", clicks, 44100.0);
    const auto out = dir.getChildFile ("out.wav");
    const auto result = runRender ({ in.getFullPathName(), out.getFullPathName(), "--set", "Comp=0", "--set", "Grit=0",
                                     "--set", "ReverbPower=off", "--set", "DelayPower=off", "--set", "ModPower=off" });
    ASSERT_EQ (result.exitCode, 0) << result.output;

    double rate = 0.0;
    const auto rendered = readWav (out, rate);
    ASSERT_EQ (rendered.getNumSamples(), 2 * gap);

    float peak = 0.0f, difference = 0.0f, spread = 0.0f;
    for (int c = 0; c < 2; ++c)
    {
        for (int i = 0; i < gap; ++i)
        {
            const auto first = rendered.getSample (c, i), second = rendered.getSample (c, gap + i);
            peak = juce::jmax (peak, std::abs (second));
            difference = juce::jmax (difference, std::abs (first - second));
            if (i > 64)
                spread = juce::jmax (spread, std::abs (second));
        }
    }

    ASSERT_GT (peak, 0.01f);
    EXPECT_GT (spread, 0.01f * peak) << "the click comes out as a microphone response";
    EXPECT_LT (difference, 1.0e-4f * peak);
}

TEST_F (RenderSettle, RateOptionConvertsTheInputAndRendersAtTheNewRate)
{
    // A 1 kHz tone at 44.1 kHz, rendered at 96 kHz with the power off: the
    // output is the converted input, still 1 kHz.
    constexpr int length = 44100;
    juce::AudioBuffer<float> tone (1, length);
    for (int i = 0; i < length; ++i)
        tone.setSample (0, i, 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 1000.0 * i / 44100.0));

    const auto in = writeWav ("tone.wav", tone, 44100.0);
    const auto out = dir.getChildFile ("out.wav");
    const auto result = runRender ({ in.getFullPathName(), out.getFullPathName(), "--rate", "96000", "--set", "power=off" });
    ASSERT_EQ (result.exitCode, 0) << result.output;

    double rate = 0.0;
    const auto rendered = readWav (out, rate);
    EXPECT_EQ (rate, 96000.0);
    ASSERT_EQ (rendered.getNumSamples(), 96000);

    // Away from the edges the tone is intact: 1 kHz and the same level.
    int crossings = 0;
    float peak = 0.0f;
    for (int i = 9600; i < 86400; ++i)
    {
        crossings += (rendered.getSample (0, i - 1) < 0.0f) != (rendered.getSample (0, i) < 0.0f) ? 1 : 0;
        peak = juce::jmax (peak, std::abs (rendered.getSample (0, i)));
    }
    EXPECT_NEAR (crossings, 2 * 800, 2); // 0.8 s of 1 kHz
    EXPECT_NEAR (peak, 0.5f, 0.005f);

    for (const auto* bad : { "1000", "fast", "500000" })
    {
        SCOPED_TRACE (bad);
        const auto badRun = runRender ({ in.getFullPathName(), out.getFullPathName(), "--rate", bad });
        EXPECT_EQ (badRun.exitCode, 2);
        EXPECT_TRUE (badRun.output.contains ("--rate")) << badRun.output;
    }
}
