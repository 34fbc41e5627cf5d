/*
 * Checks each design of the fixed filter bank: its coefficient count, and its gain in decibels at
 * a frequency where the design shows its setting, at 44100 and 96000 Hz. Then checks that prepare
 * gives every filter exactly its designed coefficients, that processing the full run allocates
 * nothing, and that reset leaves no tail.
 */
#include "framework/dsp/FixedFilterBank.h"

#include "AllocationCounter.h"
#include "DspTestSupport.h"

#include <gtest/gtest.h>

using Bank = VA::FixedFilterBank;

TEST (FixedFilterBank, DesignsHaveTheirStatedGains)
{
    struct Case { Bank::Index index; double frequency; double gainDb; int numCoefficients; };

    // Gains at a frequency where each design shows its setting (nyquist: just below it,
    // where the bilinear transform reaches the prototype's high-frequency limit).
    constexpr double nyquist = -1.0;
    const Case cases[] = {
        { Bank::modHighPass, 390.0, -3.0103, 5 },
        { Bank::modHighPass, 15000.0, 0.0, 5 },
        { Bank::modLowPass, 3400.0, -3.0103, 5 },
        { Bank::modLowPassGain, 20.0, 2.0, 5 },
        { Bank::modPeak, 1541.0, -10.0, 5 },
        { Bank::gritPreHighPass, nyquist, -10.0, 3 },
        { Bank::gritLowShelf, 0.5, 13.0, 3 },
        { Bank::gritPeak, 1462.0, -9.8, 5 },
        { Bank::gritLowPass, 6900.0, -3.0103, 5 },
        { Bank::gritLowPassGain, 20.0, -18.0, 5 },
        { Bank::reverbHighShelf, nyquist, 5.6, 3 },
        { Bank::reverbPeak, 946.0, -6.3, 5 },
    };

    for (const auto sampleRate : { 44100.0, 96000.0 })
    {
        for (const auto& c : cases)
        {
            // At 44100 Hz the sentinel becomes 0.4999 × 44100 ≈ 22045.6 Hz.
            const auto frequency = c.frequency == nyquist ? 0.4999 * sampleRate : c.frequency;
            SCOPED_TRACE (testing::Message() << "filter " << c.index << " at " << frequency << " Hz, rate " << sampleRate);
            const auto set = Bank::design (c.index, sampleRate);
            // Sets hold either 5 or 3 coefficients; the three-coefficient ones are
            // gritPreHighPass, gritLowShelf and reverbHighShelf.
            ASSERT_EQ (set->coefficients.size(), c.numCoefficients);
            // −3.0103 dB is 20·log10(1/√2), the half-power point where the cutoff lies; each gain
            // must hold within 0.02 dB.
            EXPECT_NEAR (juce::Decibels::gainToDecibels (set->getMagnitudeForFrequency (frequency, sampleRate)), c.gainDb, 0.02);
        }
    }
}

TEST (FixedFilterBank, PrepareDesignsEveryFilterAndResetClearsState)
{
    Bank bank;
    bank.prepare (48000.0);

    // The coefficient arrays must be equal exactly, value by value.
    for (int i = 0; i < Bank::numFilters; ++i)
        EXPECT_EQ (bank[(Bank::Index) i].getCoefficients().coefficients, Bank::design ((Bank::Index) i, 48000.0)->coefficients) << i;

    auto noise = makeNoise (2 * 256, 1);
    {
        AllocationCounter::Scope allocations;
        bank.process (Bank::modHighPass, Bank::reverbPeak, noise.data(), 256);
        EXPECT_EQ (allocations.getCount(), 0u);
    }

    // Reset must clear every filter in the run, so zeros in give exact zeros out.
    bank.reset();
    std::vector<float> silence (2 * 256, 0.0f);
    bank.process (Bank::modHighPass, Bank::reverbPeak, silence.data(), 256);

    for (const auto v : silence)
        ASSERT_EQ (v, 0.0f);
}
