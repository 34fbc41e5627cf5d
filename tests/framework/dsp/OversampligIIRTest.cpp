/*
 * Tests the IIR oversampler: the factor it picks for each sample rate, its up and down stage
 * counts, and the coefficients of its first up stage. It also checks that a factor of 1 copies
 * input through unchanged, and that a 1 kHz tone keeps its level through an up and down pass
 * without allocating. create takes the rate and block size; processSamplesUp fills getBuffer and
 * processSamplesDown reads it back.
 */
#include "framework/dsp/OversampligIIR.h"

#include "AllocationCounter.h"
#include "DspTestSupport.h"

#include <gtest/gtest.h>

using Oversampler = VA::OversampligIIR<float, 2>;

TEST (OversampligIIR, FactorAndStagesFollowTheSampleRate)
{
    struct Case { double sampleRate; int factor; };

    // Each rate with its expected factor, including rates on either side of 50000 and 100000 Hz.
    const Case cases[] = { { 44100.0, 4 }, { 48000.0, 4 }, { 50000.0, 4 }, { 50001.0, 2 }, { 88200.0, 2 }, { 96000.0, 2 },
                           { 100000.0, 4 }, { 100001.0, 1 }, { 176400.0, 1 }, { 192000.0, 1 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.sampleRate);
        const auto oversampler = Oversampler::create (c.sampleRate, 128);
        EXPECT_EQ (oversampler->getFactor(), c.factor);
        // Stages are factor / 2 each way: 4 gives 2, 2 gives 1, and 1 gives 0 by integer division.
        EXPECT_EQ (oversampler->getNumUpStages(), c.factor / 2);
        EXPECT_EQ (oversampler->getNumDownStages(), c.factor / 2);

        if (c.factor > 1)
        {
            // The first up stage is a 20 kHz low-pass at the oversampled rate, for example 44100 ×
            // 4 = 176400 Hz.
            const auto expected = juce::dsp::IIR::Coefficients<float>::makeLowPass (c.sampleRate * c.factor, 20000.0f);
            EXPECT_EQ (oversampler->getUpStage (0)->getCoefficients().coefficients, expected->coefficients);
        }
    }
}

TEST (OversampligIIR, FactorOneCopiesThrough)
{
    const auto oversampler = Oversampler::create (192000.0, 64);
    auto input = makeNoise (2 * 64, 5);
    oversampler->processSamplesUp (input.data(), 64);
    // With a factor of 1, the buffer holds the input frames as they are.
    EXPECT_TRUE (std::equal (input.begin(), input.end(), oversampler->getBuffer()));

    std::vector<float> output (2 * 64);
    oversampler->processSamplesDown (output.data(), 64);
    EXPECT_EQ (output, input);
}

TEST (OversampligIIR, UpThenDownKeepsTheLevelOfALowTone)
{
    for (const auto sampleRate : { 44100.0, 96000.0 })
    {
        SCOPED_TRACE (sampleRate);
        const int n = 256;
        const auto oversampler = Oversampler::create (sampleRate, n);
        std::vector<float> block (2 * n), out (2 * n);
        double phase = 0.0;
        float peak = 0.0f;

        AllocationCounter::Scope allocations;

        for (int b = 0; b < 40; ++b)
        {
            // The phase step is 2π × 1000 / rate per frame, and both channels carry the same 0.5
            // amplitude sine.
            for (int i = 0; i < n; ++i, phase += 2.0 * juce::MathConstants<double>::pi * 1000.0 / sampleRate)
                block[(size_t) (2 * i)] = block[(size_t) (2 * i + 1)] = 0.5f * (float) std::sin (phase);

            oversampler->processSamplesUp (block.data(), n);

            // Zero-stuffing with gain N keeps the mean of the oversampled frames.
            oversampler->processSamplesDown (out.data(), n);

            // Only blocks after the twentieth count, so the filters' start-up transient is left
            // out of the peak.
            if (b > 20)
                for (const auto v : out)
                    peak = std::max (peak, std::abs (v));
        }

        EXPECT_EQ (allocations.getCount(), 0u);
        EXPECT_NEAR (peak, 0.5f, 0.01f);
    }
}
