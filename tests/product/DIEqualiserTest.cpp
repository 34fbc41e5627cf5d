/*
 * Checks the DI equaliser's Q curves, that every gain band passes audio through unchanged at 0 dB,
 * and that each band and send filter design reaches its stated gain at a chosen frequency. A
 * design is measured by running an impulse through a smoothing lattice filter and taking one DFT
 * bin of the result. The delay filter's frequency curve and the reverb low-cut gain are also
 * checked against worked values.
 */
#include "DIEqualiser.h"
#include "SendFilters.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <complex>

namespace
{
    /** Magnitude of a settled lattice at f, measured from its impulse response. */
    double latticeMagnitude (const VA::CoeffLattice<float>& lattice, double f, double sampleRate)
    {
        // The filter is reset after the coefficients are set, so the impulse starts from zero
        // state.
        VA::FilterSmoothLattice<float, float, 2> filter;
        filter.prepare (sampleRate);
        filter.setCoefficients (lattice);
        filter.reset();

        // The buffer holds 32768 interleaved two-channel frames. Only the left channel (even
        // indices) carries the unit impulse at frame 0, and only it is read back.
        const int n = 1 << 15;
        std::vector<float> frames (2 * (size_t) n, 0.0f);
        frames[0] = 1.0f;
        filter.process (frames.data(), frames.data(), n);

        std::complex<double> sum;
        // This computes a single DFT bin at f. Each left sample is weighted by e^(-j2πfi/sr), so
        // the magnitude is the filter's linear gain at f, provided the response has decayed within
        // n frames.
        for (int i = 0; i < n; ++i)
            sum += (double) frames[(size_t) (2 * i)] * std::polar (1.0, -2.0 * juce::MathConstants<double>::pi * f * i / sampleRate);

        return std::abs (sum);
    }
}

TEST (DIEqualiser, QTablesAndWorkedValues)
{
    // 0.505 at 0.125 is not the straight-line value between the 0 and 0.5 points (0.64 and 0.37
    // give 0.5725). These Q curves therefore have more shape than the three points checked below.
    EXPECT_NEAR (DIEqualiser::getLowQ (0.125f), 0.505f, 1.0e-6f);
    EXPECT_NEAR (DIEqualiser::getMidQ (0.0f, 0.5f), 1.985f, 1.0e-6f);
    EXPECT_NEAR (DIEqualiser::getTrebleQ (0.875f), 1.055f, 1.0e-6f);

    struct Case { const char* name; float (*q) (float); float atZero, atHalf, atOne; };

    for (const auto& c : { Case { "low", DIEqualiser::getLowQ, 0.64f, 0.37f, 0.64f },
                           Case { "treble", DIEqualiser::getTrebleQ, 1.40f, 0.55f, 1.56f },
                           Case { "presence", DIEqualiser::getPresenceQ, 0.43f, 0.26f, 0.50f } })
    {
        SCOPED_TRACE (c.name);
        EXPECT_FLOAT_EQ (c.q (0.0f), c.atZero);
        EXPECT_FLOAT_EQ (c.q (0.5f), c.atHalf);
        EXPECT_FLOAT_EQ (c.q (1.0f), c.atOne);
        // Inputs below 0 and above 1 clamp to the end values.
        EXPECT_FLOAT_EQ (c.q (-0.2f), c.atZero);
        EXPECT_FLOAT_EQ (c.q (1.2f), c.atOne);
    }

    // The mid band's Q also moves with its frequency.
    EXPECT_FLOAT_EQ (DIEqualiser::getMidQ (1.0f, 0.0f), 3.08f);
    EXPECT_FLOAT_EQ (DIEqualiser::getMidQ (1.0f, 1.0f), 0.89f);
    EXPECT_FLOAT_EQ (DIEqualiser::getMidQ (0.5f, 1.0f), 0.60f);
}

TEST (DIEqualiser, BandsAtZeroDecibelsAreFlat)
{
    const auto sr = 44100.0;
    DIEqualiser eq;
    eq.prepare (sr);

    // The cuts are pushed to the edges and every gain band is set to 0 dB, so the allocation check
    // covers a full process call through the whole chain.
    eq.updateLowCut (sr, 10.0f);
    eq.updateHighCut (sr, 22000.0f);
    eq.updateLow (sr, 0.0f, 0.5f);
    eq.updateMid (sr, 0.0f, 0.5f, 400.0f, 0.0f);
    eq.updateTreble (sr, 0.0f, 0.5f);
    eq.updateNotch (sr, 0.0f, 156.0f, 15.0f);
    eq.updatePresence (sr, 0.0f, 0.5f);
    eq.reset();

    std::vector<float> frames (2 * 4096, 0.0f);
    // The impulse sits at frame 100 of the left channel; this block only serves the no-allocation
    // check.
    frames[2 * 100] = 1.0f;
    {
        AllocationCounter::Scope allocations;
        eq.process (frames.data(), 4096);
        EXPECT_EQ (allocations.getCount(), 0u);
    }

    // The five gain bands are exactly flat; only the two cuts shape the impulse.
    for (const auto band : { DIEqualiser::lowBand, DIEqualiser::midBand, DIEqualiser::trebleBand, DIEqualiser::notchBand, DIEqualiser::presenceBand })
    {
        auto& filter = eq.getFilter (band);
        std::vector<float> impulse (2 * 64, 0.0f);
        // Each band is driven on its own with a 0.25 impulse on the left of frame 0. A flat band
        // returns it unchanged at index 0 and zeros everywhere from index 2 on.
        impulse[0] = 0.25f;
        filter.reset();
        filter.process (impulse.data(), impulse.data(), 64);
        EXPECT_NEAR (impulse[0], 0.25f, 1.0e-6f) << band;

        for (size_t i = 2; i < impulse.size(); ++i)
            ASSERT_NEAR (impulse[i], 0.0f, 1.0e-6f) << band << " value " << i;
    }
}

TEST (DIEqualiser, BandsHaveTheirGainsAtTheirFrequencies)
{
    const auto sr = 48000.0;
    using L = VA::CoeffLattice<float>;

    struct Case { const char* name; L::Ptr design; double f; double gainDb; };

    // Each case pairs a design with a frequency and the gain it must show there, within 0.1 dB.
    // The reverb low-cut pass band at -8 dB matches reverbLowCutGain below, since
    // 20·log10(10^-0.4) = -8.
    const Case cases[] = {
        { "low +6 dB at 59 Hz", L::makeAnalogPeak (sr, DIEqualiser::lowFrequency, DIEqualiser::getLowQ (0.8f), DIEqualiser::toGain (6.0f)), 59.0, 6.0 },
        { "treble -10 dB at 3255 Hz", L::makeAnalogPeak (sr, DIEqualiser::trebleFrequency, DIEqualiser::getTrebleQ (0.0f), DIEqualiser::toGain (-10.0f)), 3255.0, -10.0 },
        { "presence +18 dB shelf", L::makeAnalogHighShelf (sr, DIEqualiser::presenceFrequency, DIEqualiser::getPresenceQ (1.0f), DIEqualiser::toGain (18.0f)), 23000.0, 18.0 },
        { "delay filter 0 %", SendFilters::designDelayFilter (sr, 0.0f), 15000.0, -3.0 },
        { "reverb low cut pass band", SendFilters::designReverbLowCut (sr, 237.0f), 10000.0, -8.0 },
        { "reverb high cut", SendFilters::designReverbHighCut (sr, 11600.0f), 11600.0, -3.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // gainToDecibels floors at -200 dB, so a zero magnitude still gives a finite number.
        EXPECT_NEAR (juce::Decibels::gainToDecibels (latticeMagnitude (*c.design, c.f, sr), -200.0), c.gainDb, 0.1);
    }
}

TEST (SendFilters, DelayFilterCurve)
{
    struct Case { float u; float hz; };

    // The delay filter frequency falls from 15 kHz at 0 to 200 Hz at 1, and each point must match
    // within 1 Hz. The 0 point agrees with the -3 dB check on the 0 % design above.
    for (const auto& c : { Case { 0.0f, 15000.0f }, Case { 0.1f, 10617.0f }, Case { 0.25f, 5873.0f }, Case { 0.34f, 3905.0f },
                           Case { 0.5f, 1668.0f }, Case { 0.75f, 346.0f }, Case { 0.9f, 207.0f }, Case { 1.0f, 200.0f } })
        EXPECT_NEAR (SendFilters::getDelayFilterFrequency (c.u), c.hz, 1.0f) << c.u;

    // 10^-0.4 is a linear gain of about 0.398, which is -8 dB.
    EXPECT_NEAR (SendFilters::reverbLowCutGain, std::pow (10.0f, -0.4f), 1.0e-7f);
}
