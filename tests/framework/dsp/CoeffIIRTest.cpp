/*
 * Checks the CoeffIIR designers against their analogue prototypes through the bilinear transform.
 * For each design case and sample rate, the designed set's digital magnitude at several probe
 * frequencies must match the prototype's analogue magnitude at the frequency that digital
 * frequency maps to. The prewarp constant K is recomputed in the test by prewarpK. Further tests
 * cover exact peak gain at the centre, boost and cut reciprocity, the identity set for
 * non-positive sample rates, prewarp clamping above Nyquist, and the plain 2·fs transform for
 * non-positive frequencies.
 */
#include "framework/dsp/CoeffIIR.h"

#include <gtest/gtest.h>

#include <complex>
#include <functional>

using VA::CoeffIIR;
using Prototype = CoeffIIR<float>::Prototype;

namespace
{
    // Computes |H(jω)| in double precision with s = jω substituted into (b2 s² + b1 s + b0) / (a2
    // s² + a1 s + a0).
    double analogMagnitude (const Prototype& p, double omega)
    {
        const std::complex<double> s (0.0, omega);
        const auto num = (double) p.b2 * s * s + (double) p.b1 * s + (double) p.b0;
        const auto den = (double) p.a2 * s * s + (double) p.a1 * s + (double) p.a0;
        return std::abs (num / den);
    }

    /** The analogue frequency the bilinear transform with constant K maps digital f to. */
    double warpedOmega (double f, double sampleRate, double k)
    {
        // This is the inverse of the bilinear map: ω = K·tan(π f / fs). For example, f = fs/4
        // gives tan(π/4) = 1, so ω = K.
        return k * std::tan (juce::MathConstants<double>::pi * f / sampleRate);
    }

    // Chooses K so that warpedOmega(warped) is exactly 2π·warped, which places the design
    // frequency on the prototype's own w. The frequency is clamped to 0.9975 of Nyquist so tan
    // stays finite. At 44100 Hz this limit is 0.9975·22050 = 21994.875 Hz, the value the clamp
    // test uses.
    double prewarpK (double f, double sampleRate)
    {
        const auto warped = std::min (0.9975 * sampleRate * 0.5, f);
        return 2.0 * juce::MathConstants<double>::pi * warped / std::tan (juce::MathConstants<double>::pi * warped / sampleRate);
    }

    // Each case pairs a designer, called with sample rate and frequency, with the matching
    // prototype, which takes angular frequency w. It also holds the design frequency and the
    // expected coefficient count: 5 for the second-order designers and 3 for the first-order ones.
    struct DesignCase
    {
        const char* name;
        std::function<CoeffIIR<float>::Ptr (double, float)> design;
        std::function<Prototype (float w)> prototype;
        float frequency;
        int numCoefficients;
    };

    // Lets gtest print a case by its name in failure messages.
    std::ostream& operator<< (std::ostream& os, const DesignCase& c)    { return os << c.name; }

    using C = CoeffIIR<float>;

    // Gains above and below 1 and frequencies from 40 Hz to 9257 Hz are covered for each filter
    // shape.
    const DesignCase designCases[] = {
        { "low-pass", [] (double sr, float f) { return C::makeAnalogLowPass (sr, f, 0.5f); }, [] (float w) { return C::lowPassPrototype (w, 0.5f); }, 1000.0f, 5 },
        { "high-pass", [] (double sr, float f) { return C::makeAnalogHighPass (sr, f, 2.0f); }, [] (float w) { return C::highPassPrototype (w, 2.0f); }, 120.0f, 5 },
        { "peak boost", [] (double sr, float f) { return C::makeAnalogPeak (sr, f, 0.7f, 3.0f); }, [] (float w) { return C::peakPrototype (w, 0.7f, 3.0f); }, 2500.0f, 5 },
        { "peak cut", [] (double sr, float f) { return C::makeAnalogPeak (sr, f, 4.0f, 0.25f); }, [] (float w) { return C::peakPrototype (w, 4.0f, 0.25f); }, 156.0f, 5 },
        { "high shelf boost", [] (double sr, float f) { return C::makeAnalogHighShelf (sr, f, 0.43f, 7.9f); }, [] (float w) { return C::highShelfPrototype (w, 0.43f, 7.9f); }, 9257.0f, 5 },
        { "high shelf cut", [] (double sr, float f) { return C::makeAnalogHighShelf (sr, f, 0.26f, 0.2f); }, [] (float w) { return C::highShelfPrototype (w, 0.26f, 0.2f); }, 9257.0f, 5 },
        { "first-order high-pass", [] (double sr, float f) { return C::makeAnalogHighPass1 (sr, f, 0.316f); }, [] (float w) { return C::highPass1Prototype (w, 0.316f); }, 460.0f, 3 },
        { "first-order low shelf boost", [] (double sr, float f) { return C::makeAnalogLowShelf1 (sr, f, 4.47f); }, [] (float w) { return C::lowShelf1Prototype (w, 4.47f); }, 40.0f, 3 },
        { "first-order low shelf cut", [] (double sr, float f) { return C::makeAnalogLowShelf1 (sr, f, 0.3f); }, [] (float w) { return C::lowShelf1Prototype (w, 0.3f); }, 400.0f, 3 },
        { "first-order high shelf boost", [] (double sr, float f) { return C::makeAnalogHighShelf1 (sr, f, 1.9f); }, [] (float w) { return C::highShelf1Prototype (w, 1.9f); }, 8173.0f, 3 },
        { "first-order high shelf cut", [] (double sr, float f) { return C::makeAnalogHighShelf1 (sr, f, 0.5f); }, [] (float w) { return C::highShelf1Prototype (w, 0.5f); }, 3000.0f, 3 },
    };

    class CoeffIIRDesign : public ::testing::TestWithParam<DesignCase> {};
}

TEST_P (CoeffIIRDesign, MatchesTheAnalogueResponseThroughTheBilinearMap)
{
    const auto& c = GetParam();

    // Three sample rates give three different prewarp constants for the same design.
    for (const auto sampleRate : { 44100.0, 48000.0, 96000.0 })
    {
        SCOPED_TRACE (sampleRate);
        const auto coefficients = c.design (sampleRate, c.frequency);
        // ASSERT ends this case on a size mismatch before getMagnitudeForFrequency is asked about
        // a set of the wrong size.
        ASSERT_EQ (coefficients->coefficients.size(), c.numCoefficients);

        // The prototype takes the analogue angular frequency of the design frequency, 2π·f.
        const auto prototype = c.prototype (C::twoPi * c.frequency);
        const auto k = prewarpK (c.frequency, sampleRate);

        // The probes are 20 Hz, an octave below, at and above the design frequency, and 15 kHz. At
        // the design frequency the warped ω equals the prototype's w exactly.
        for (const auto f : { 20.0, 0.5 * c.frequency, (double) c.frequency, 2.0 * c.frequency, 15000.0 })
        {
            SCOPED_TRACE (f);
            const auto expected = analogMagnitude (prototype, warpedOmega (f, sampleRate, k));
            // Comparing the ratio to 1 makes the 0.2 % tolerance relative, so a cut to 0.2 is held
            // to the same accuracy as a boost to 7.9.
            EXPECT_NEAR (coefficients->getMagnitudeForFrequency (f, sampleRate) / expected, 1.0, 2.0e-3);
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Designers, CoeffIIRDesign, ::testing::ValuesIn (designCases),
                          [] (const auto& testInfo) { return std::to_string (testInfo.index); });

// The prewarp lands the centre frequency exactly on the prototype's w, so the digital magnitude
// there must equal g within 0.02 % of g. This holds for boosts and cuts alike.
TEST (CoeffIIR, PeakGainAtItsFrequencyIsExactlyG)
{
    struct Case { float f, q, g; };

    for (const auto& c : { Case { 59.0f, 0.37f, 3.16f }, Case { 1541.0f, 1.0f, 0.316f }, Case { 3255.0f, 1.4f, 0.5f }, Case { 12000.0f, 0.8f, 2.0f } })
    {
        SCOPED_TRACE (c.f);
        const auto peak = C::makeAnalogPeak (44100.0, c.f, c.q, c.g);
        EXPECT_NEAR (peak->getMagnitudeForFrequency (c.f, 44100.0), c.g, 2.0e-4 * c.g);
    }
}

// A boost by g and a cut by 1/g with the same frequency and Q must multiply to 1 at every probe.
// Probes start at 10 Hz and grow in ×1.3 steps up to 48 kHz's Nyquist. The first-order high shelf
// uses 3 and 1/3.
TEST (CoeffIIR, ACutByGInvertsABoostByOneOverG)
{
    struct Case { const char* name; C::Ptr boost, cut; };

    const Case cases[] = {
        { "peak", C::makeAnalogPeak (48000.0, 946.0f, 0.75f, 2.0f), C::makeAnalogPeak (48000.0, 946.0f, 0.75f, 0.5f) },
        { "high shelf", C::makeAnalogHighShelf (48000.0, 9257.0f, 0.3f, 4.0f), C::makeAnalogHighShelf (48000.0, 9257.0f, 0.3f, 0.25f) },
        { "first-order low shelf", C::makeAnalogLowShelf1 (48000.0, 40.0f, 4.0f), C::makeAnalogLowShelf1 (48000.0, 40.0f, 0.25f) },
        { "first-order high shelf", C::makeAnalogHighShelf1 (48000.0, 8173.0f, 3.0f), C::makeAnalogHighShelf1 (48000.0, 8173.0f, 1.0f / 3.0f) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        for (double f = 10.0; f < 24000.0; f *= 1.3)
            EXPECT_NEAR (c.boost->getMagnitudeForFrequency (f, 48000.0) * c.cut->getMagnitudeForFrequency (f, 48000.0), 1.0, 1.0e-4) << f;
    }

    // A peak with gain 1 must be flat within 1e-5 even at Q 3.
    const auto flat = C::makeAnalogPeak (48000.0, 946.0f, 3.0f, 1.0f);
    for (double f = 10.0; f < 24000.0; f *= 1.5)
        EXPECT_NEAR (flat->getMagnitudeForFrequency (f, 48000.0), 1.0, 1.0e-5) << f;
}

// For a sample rate of 0 or below, every designer returns five values, 1, 0, 0, 0, 0. This
// includes the first-order high-pass, which otherwise returns three.
TEST (CoeffIIR, SampleRateAtOrBelowZeroGivesIdentity)
{
    for (const auto sampleRate : { 0.0, -44100.0 })
    {
        for (const auto& set : { C::makeAnalogLowPass (sampleRate, 1000.0f, 0.5f), C::makeAnalogPeak (sampleRate, 500.0f, 1.0f, 4.0f),
                                 C::makeAnalogHighPass1 (sampleRate, 100.0f, 2.0f) })
        {
            ASSERT_EQ (set->coefficients.size(), 5);
            EXPECT_EQ (set->coefficients[0], 1.0f);

            for (int i = 1; i < 5; ++i)
                EXPECT_EQ (set->coefficients[i], 0.0f);
        }
    }
}

// 30 kHz is above Nyquist at 44100 Hz. K comes from the clamped 21994.875 Hz while w stays
// 2π·30000, and the response must still follow the bilinear map up to 21 kHz with finite
// coefficients.
TEST (CoeffIIR, PrewarpIsClampedBelowNyquistWhileThePrototypeKeepsItsFrequency)
{
    // 30 kHz at 44100 Hz: K from 21994.875 Hz, w from 30000 Hz.
    const auto sampleRate = 44100.0;
    const auto lowPass = C::makeAnalogLowPass (sampleRate, 30000.0f, 1.0f);
    const auto prototype = C::lowPassPrototype (C::twoPi * 30000.0f, 1.0f);
    const auto k = 2.0 * juce::MathConstants<double>::pi * 21994.875 / std::tan (juce::MathConstants<double>::pi * 21994.875 / sampleRate);

    for (const auto f : { 100.0, 5000.0, 15000.0, 21000.0 })
        EXPECT_NEAR (lowPass->getMagnitudeForFrequency (f, sampleRate) / analogMagnitude (prototype, warpedOmega (f, sampleRate, k)), 1.0, 2.0e-3) << f;

    for (const auto& c : lowPass->coefficients)
        EXPECT_TRUE (std::isfinite (c));
}

// Substituting s = K(1 − z⁻¹)/(1 + z⁻¹) into s/(s + w) gives b0 = K/(K + w), b1 = −K/(K + w) and a
// denominator z⁻¹ term (w − K)/(K + w), stored third. Here K = 96000 and w ≈ −6283.2, so b0 ≈
// 1.0700 and the third value ≈ −1.1401.
TEST (CoeffIIR, FrequencyAtOrBelowZeroUsesThePlainTransform)
{
    // K = 2·fs: a first-order high-pass prototype s/(s + w) with w from a negative frequency.
    const auto sampleRate = 48000.0;
    const auto f = -1000.0f;
    const auto set = C::makeAnalogHighPass1 (sampleRate, f, 1.0f);
    const auto w = (double) (C::twoPi * f);
    const auto k = 2.0 * sampleRate;

    ASSERT_EQ (set->coefficients.size(), 3);
    EXPECT_NEAR (set->coefficients[0], k / (k + w), 1.0e-5);
    EXPECT_NEAR (set->coefficients[1], -k / (k + w), 1.0e-5);
    EXPECT_NEAR (set->coefficients[2], (w - k) / (k + w), 1.0e-5);
}
