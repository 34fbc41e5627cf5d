/*
 * Tests a smoothed lattice-form filter against the transposed direct-form biquad and pins down its
 * coefficient ramp rules. Biquad designs are turned into lattice sets, and both filters run over
 * the same noise; the lattice runs in uneven block splits, the reference in one call. The other
 * tests drive setCoefficients, process, reset and setRampDurationSeconds in set orders and read
 * isSmoothing, getOrder and the per-slot current and target values. They read slot 2 under the
 * name k1 and slot 4 under the name k2.
 */
#include "framework/dsp/CoeffLattice.h"
#include "framework/dsp/FilterDF2.h"
#include "framework/dsp/FilterSmoothLattice.h"

#include "AllocationCounter.h"
#include "DspTestSupport.h"

#include <gtest/gtest.h>

using Lattice = VA::CoeffLattice<float>;
using Biquad = VA::CoeffIIR<float>;
using LatticeFilter = VA::FilterSmoothLattice<float, float, 2>;
using DirectForm = VA::FilterDF2<float, float, 2>;

namespace
{
    // One design per case: the biquad to convert and the order the lattice filter must then
    // report, 2 for the second-order designs and 1 for the two first-order ones.
    struct LatticeCase
    {
        const char* name;
        Biquad::Ptr biquad;
        size_t order;
    };

    // Lets gtest print a case by its label in failure messages instead of as raw bytes.
    std::ostream& operator<< (std::ostream& os, const LatticeCase& c)    { return os << c.name; }

    std::vector<LatticeCase> latticeCases()
    {
        return {
            { "low-pass 200 Hz", Biquad::makeAnalogLowPass (44100.0, 200.0f, 1.0f), 2 },
            { "high-pass 55 Hz", Biquad::makeAnalogHighPass (44100.0, 55.0f, 1.0f), 2 },
            { "peak notch Q 15", Biquad::makeAnalogPeak (44100.0, 156.0f, 15.0f, 0.73f), 2 },
            { "peak boost", Biquad::makeAnalogPeak (48000.0, 3255.0f, 0.55f, 3.16f), 2 },
            { "high shelf", Biquad::makeAnalogHighShelf (48000.0, 9257.0f, 0.5f, 7.9f), 2 },
            { "first-order high shelf", Biquad::makeAnalogHighShelf1 (44100.0, 8173.0f, 1.9f), 1 },
            { "first-order high-pass", Biquad::makeAnalogHighPass1 (44100.0, 460.0f, 0.316f), 1 },
        };
    }

    class LatticeEquivalence : public ::testing::TestWithParam<LatticeCase> {};
}

// Once settled, the lattice must match the direct form within 2e-4 per sample, for every block
// split, with no allocation while processing.
TEST_P (LatticeEquivalence, SettledLatticeEqualsTransposedDirectForm)
{
    const auto& c = GetParam();
    const auto lattice = Lattice::fromCoefficients (c.biquad.get());

    for (const auto& split : blockSplits (2048))
    {
        LatticeFilter latticeFilter;
        latticeFilter.prepare (44100.0);
        latticeFilter.setCoefficients (*lattice);
        // Reset right after setCoefficients starts the filter at its targets, which the
        // isSmoothing check below requires; without it the comparison would include a coefficient
        // glide.
        latticeFilter.reset();
        ASSERT_EQ (latticeFilter.getOrder(), c.order);
        ASSERT_FALSE (latticeFilter.isSmoothing());

        DirectForm reference;
        reference.prepare();
        reference.setCoefficients (*c.biquad);

        // 2 × 2048 floats hold 2048 interleaved stereo frames.
        auto signal = makeNoise (2 * 2048, 7);
        auto expected = signal;
        reference.process (expected.data(), 2048);

        // The counting scope covers only the split lattice processing, not the setup or the
        // reference run.
        AllocationCounter::Scope allocations;
        int start = 0;

        for (const auto n : split)
        {
            // In place: input and output are the same pointer, offset by 2 floats per frame
            // already done.
            latticeFilter.process (signal.data() + 2 * start, signal.data() + 2 * start, n);
            start += n;
        }

        EXPECT_EQ (allocations.getCount(), 0u);

        for (size_t i = 0; i < signal.size(); ++i)
            ASSERT_NEAR (signal[i], expected[i], 2.0e-4f) << "sample " << i;
    }
}

// Tests are named by index because the case labels hold spaces and hyphens.
INSTANTIATE_TEST_SUITE_P (Designs, LatticeEquivalence, ::testing::ValuesIn (latticeCases()),
                          [] (const auto& testInfo) { return std::to_string (testInfo.index); });

// 5 or 6 source coefficients give 5 lattice values, 3 or 4 give 3, and any other count gives none.
// The lattice starts with one value, 9, so each expected size also shows that fromBiquad replaces
// the old content rather than appending.
TEST (FilterSmoothLattice, FromBiquadHandlesEveryCoefficientCount)
{
    struct Case { int count; int expected; };

    for (const auto& c : { Case { 5, 5 }, Case { 6, 5 }, Case { 3, 3 }, Case { 4, 3 }, Case { 2, 0 }, Case { 7, 0 }, Case { 0, 0 } })
    {
        SCOPED_TRACE (c.count);
        Biquad source;
        // Cleared so that the source holds exactly count coefficients.
        source.coefficients.clear();

        for (int i = 0; i < c.count; ++i)
            source.coefficients.add (0.1f * (float) (i + 1));

        Lattice lattice;
        lattice.coefficients.add (9.0f);
        lattice.fromBiquad (&source);
        EXPECT_EQ (lattice.coefficients.size(), c.expected);
    }
}

TEST (FilterSmoothLattice, RampRestartRules)
{
    const auto first = Lattice::makeAnalogPeak (44100.0, 1000.0f, 1.0f, 2.0f);
    const auto second = Lattice::makeAnalogPeak (44100.0, 2000.0f, 1.0f, 0.5f);
    std::vector<float> frames (2 * 2205);

    LatticeFilter filter;
    filter.prepare (44100.0);
    filter.setCoefficients (*first);
    filter.reset();

    // A new set ramps over floor(0.05 · 44100) = 2205 frames.
    filter.setCoefficients (*second);
    // 1000 of the 2205 ramp frames pass, so the slot should sit linearly 1000/2205 of the way from
    // start to target.
    filter.process (frames.data(), frames.data(), 1000);
    ASSERT_TRUE (filter.isSmoothing());

    const auto slot = 2; // k1
    const auto start = first->coefficients[slot];
    const auto target = second->coefficients[slot];
    EXPECT_NEAR (filter.getCurrentValue (slot), start + (target - start) * 1000.0f / 2205.0f, 1.0e-4f);

    // The same set again does not restart the ramp: it ends at frame 2205.
    filter.setCoefficients (*second);
    // Counting from the new set, 1000 + 1000 + 204 = 2204 frames pass, one short of the ramp end,
    // so the ramp is still running; the repeated set between them has not restarted it.
    filter.process (frames.data(), frames.data(), 1000);
    filter.setCoefficients (*second);
    filter.process (frames.data(), frames.data(), 204);
    EXPECT_TRUE (filter.isSmoothing());
    filter.process (frames.data(), frames.data(), 1);
    EXPECT_FALSE (filter.isSmoothing());
    // Exact equality: the ramp ends on the target value itself, not near it.
    EXPECT_EQ (filter.getCurrentValue (slot), target);

    // A new set mid-ramp ramps from the current value over the full length again.
    filter.setCoefficients (*first);
    // Ramps toward the first set for 500 frames, so the slot is partway when the second set
    // arrives.
    filter.process (frames.data(), frames.data(), 500);
    const auto midValue = filter.getCurrentValue (slot);
    filter.setCoefficients (*second);
    // 2204 frames of a fresh 2205-frame ramp starting from midValue: smoothing still, one frame
    // short of the target.
    filter.process (frames.data(), frames.data(), 2204);
    EXPECT_TRUE (filter.isSmoothing());
    EXPECT_NEAR (filter.getCurrentValue (slot), midValue + (target - midValue) * 2204.0f / 2205.0f, 1.0e-4f);
}

TEST (FilterSmoothLattice, ResetEndsRampsAndSilenceStaysSilent)
{
    LatticeFilter filter;
    filter.prepare (48000.0);
    filter.setCoefficients (*Lattice::makeAnalogLowPass (48000.0, 300.0f, 1.0f));

    auto noise = makeNoise (2 * 512, 3);
    filter.process (noise.data(), noise.data(), 512);
    filter.setCoefficients (*Lattice::makeAnalogLowPass (48000.0, 3000.0f, 1.0f));
    // Reset after the new set ends the ramp and clears the state left by the 512 noise frames; the
    // silence check then shows no tail.
    filter.reset();

    EXPECT_FALSE (filter.isSmoothing());
    std::vector<float> silence (2 * 512, 0.0f);
    filter.process (silence.data(), silence.data(), 512);

    for (const auto v : silence)
        ASSERT_EQ (v, 0.0f);
}

TEST (FilterSmoothLattice, UnsetOrEmptyOrUnpreparedSetsFollowTheirRules)
{
    auto noise = makeNoise (2 * 64, 11);

    // Before any set: the block passes unchanged.
    {
        LatticeFilter filter;
        filter.prepare (44100.0);
        auto block = noise;
        filter.process (block.data(), block.data(), 64);
        EXPECT_EQ (block, noise);
    }

    // An empty set stops filtering.
    {
        LatticeFilter filter;
        filter.prepare (44100.0);
        filter.setCoefficients (*Lattice::makeAnalogLowPass (44100.0, 100.0f, 1.0f));
        filter.setCoefficients (Lattice());
        auto block = noise;
        filter.process (block.data(), block.data(), 64);
        EXPECT_EQ (block, noise);
    }

    // A set given before preparation only sets the order: the slots stay 0 (silence).
    {
        LatticeFilter filter;
        filter.setCoefficients (*Lattice::makeAnalogLowPass (44100.0, 100.0f, 1.0f));
        // The order is known from the set even before prepare.
        EXPECT_EQ (filter.getOrder(), 2u);
        filter.prepare (44100.0);
        auto block = noise;
        filter.process (block.data(), block.data(), 64);

        for (const auto v : block)
            ASSERT_EQ (v, 0.0f);
    }

    // A first-order set uses only tap0, tap1 and k1.
    {
        LatticeFilter filter;
        filter.prepare (44100.0);
        filter.setCoefficients (*Lattice::makeAnalogPeak (44100.0, 1000.0f, 1.0f, 2.0f));
        filter.reset();
        // The second-order target in slot 4, kept to show the first-order set leaves it as it was.
        const auto k2 = filter.getTargetValue (4);

        Biquad firstOrder;
        // Four coefficients, which fromCoefficients turns into a first-order lattice.
        firstOrder = std::array<float, 4> { 0.5f, 0.25f, 1.0f, -0.3f };
        filter.setCoefficients (*Lattice::fromCoefficients (&firstOrder));
        filter.reset();
        EXPECT_EQ (filter.getOrder(), 1u);
        EXPECT_EQ (filter.getTargetValue (4), k2);
        // The slot 2 target comes out as the last of the four coefficients given.
        EXPECT_FLOAT_EQ (filter.getTargetValue (2), -0.3f);
    }
}

TEST (FilterSmoothLattice, ChangingRampDurationResets)
{
    LatticeFilter filter;
    filter.prepare (44100.0);
    filter.setCoefficients (*Lattice::makeAnalogLowPass (44100.0, 100.0f, 1.0f));
    filter.reset();
    filter.setCoefficients (*Lattice::makeAnalogLowPass (44100.0, 1000.0f, 1.0f));
    std::vector<float> frames (2 * 16);
    filter.process (frames.data(), frames.data(), 16);
    ASSERT_TRUE (filter.isSmoothing());

    // 0.05 s is the ramp length the 2205-frame ramp at 44100 Hz shows, so setting it leaves the
    // running ramp alone; 0.01 s is a new length and ends it.
    filter.setRampDurationSeconds (0.05);
    EXPECT_TRUE (filter.isSmoothing());
    filter.setRampDurationSeconds (0.01);
    EXPECT_FALSE (filter.isSmoothing());
}
