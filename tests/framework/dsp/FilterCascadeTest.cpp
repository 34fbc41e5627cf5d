/*
 * Checks that the fused cascade paths give bit-identical output to running the same filters one
 * after another. It covers runs of FixedFilterBank indices, FilterDF2::processCascade with an
 * unprepared filter in the middle, and FilterSmoothLattice::processCascade both while settled and
 * while coefficients ramp. Inputs are seeded noise in interleaved stereo frames, fed in uneven
 * blocks so filter state crosses calls. The fused paths must make no heap allocation.
 */
#include "framework/dsp/FixedFilterBank.h"
#include "framework/dsp/FilterSmoothLattice.h"
#include "framework/dsp/OversampligIIR.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using Filter = VA::FilterDF2<float, float, 2>;
using Bank = VA::FixedFilterBank;

namespace
{
// A fixed seed makes the two copies, a and b, identical and the failures reproducible. Each frame
// is two values, left and right.
std::vector<float> noiseFrames (int numFrames, unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    std::vector<float> frames ((size_t) (2 * numFrames));
    for (auto& v : frames)
        v = dist (rng);
    return frames;
}
} // namespace

// The fused cascade must give, bit for bit, what running the filters one
// after another gives: same arithmetic per filter, only the order of work
// across filters changes. Runs of one to five filters, first and second
// order mixed, over uneven blocks so that state carries across calls.
TEST (FilterDF2Cascade, FusedRunsMatchFilterByFilterExactly)
{
    struct Case
    {
        Bank::Index first, last;
    };

    // Each run spans first to last inclusive. The gritPeak case is a run of one filter.
    for (const auto c : { Case { Bank::modHighPass, Bank::modPeak }, Case { Bank::gritLowShelf, Bank::gritLowPassGain },
                          Case { Bank::reverbHighShelf, Bank::reverbPeak }, Case { Bank::gritPreHighPass, Bank::gritLowPassGain },
                          Case { Bank::gritPeak, Bank::gritPeak } })
    {
        SCOPED_TRACE (testing::Message() << "filters " << c.first << " to " << c.last);

        Bank fused, reference;
        fused.prepare (48000.0);
        reference.prepare (48000.0);

        auto a = noiseFrames (3000, 11u);
        auto b = a;
        int start = 0;
        // These lengths add up to 3000, which the ASSERT after the loop confirms.
        for (const auto length : { 1, 127, 512, 3, 1000, 1357 })
        {
            {
                const AllocationCounter::Scope scope;
                fused.process (c.first, c.last, a.data() + 2 * start, length);
                EXPECT_EQ (scope.getCount(), 0u);
            }
            for (int i = c.first; i <= c.last; ++i)
                reference[(Bank::Index) i].process (b.data() + 2 * start, length);
            start += length;
        }

        ASSERT_EQ (start, 3000);
        // ASSERT_EQ compares floats exactly, not within a tolerance.
        for (size_t i = 0; i < a.size(); ++i)
            ASSERT_EQ (a[i], b[i]) << "sample " << i;
    }
}

TEST (FilterDF2Cascade, UnpreparedAndPassThroughFiltersKeepTheirPlaceInTheRun)
{
    // An unprepared filter passes the signal; it splits the run around it.
    Filter first, idle, last;
    first.prepare();
    last.prepare();
    first.setCoefficients (*Bank::design (Bank::modLowPass, 44100.0));
    last.setCoefficients (*Bank::design (Bank::gritPreHighPass, 44100.0));

    // The reference chain leaves the idle filter out altogether, so equal output shows it passed
    // the signal unchanged.
    Filter refFirst, refLast;
    refFirst.prepare();
    refLast.prepare();
    refFirst.setCoefficients (*Bank::design (Bank::modLowPass, 44100.0));
    refLast.setCoefficients (*Bank::design (Bank::gritPreHighPass, 44100.0));

    auto a = noiseFrames (700, 3u);
    auto b = a;
    Filter* run[] = { &first, &idle, &last };
    Filter::processCascade (run, 3, a.data(), 700);
    refFirst.process (b.data(), 700);
    refLast.process (b.data(), 700);

    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ (a[i], b[i]) << "sample " << i;
}

//==============================================================================
// The smoothed lattices' cascade: fused while every filter is settled, one by
// one while any ramps; either way what process() on each gives, bit for bit.
TEST (FilterSmoothLatticeCascade, MatchesFilterByFilterWhileSettledAndWhileRamping)
{
    using Lattice = VA::FilterSmoothLattice<float, float, 2>;
    using Design = VA::CoeffLattice<float>;
    constexpr double rate = 48000.0;

    // A hand-set three-value coefficient set is mixed in among the designed ones.
    VA::CoeffLattice<float> firstOrder;
    firstOrder.coefficients.addArray ({ 0.3f, 0.5f, -0.4f });

    std::array<Lattice, 5> fused, reference;
    const auto design = [&] (std::array<Lattice, 5>& filters, float peakGain)
    {
        filters[0].setCoefficients (*Design::makeAnalogHighPass (rate, 60.0f, 1.0f));
        filters[1].setCoefficients (*Design::makeAnalogPeak (rate, 1000.0f, 0.7f, peakGain));
        filters[2].setCoefficients (firstOrder);
        filters[3].setCoefficients (*Design::makeAnalogHighShelf (rate, 9000.0f, 0.5f, 1.5f));
        filters[4].setCoefficients (*Design::makeAnalogLowPass (rate, 12000.0f, 1.0f));
    };

    // Both arrays are set up in the same order: ramp duration, prepare, design, then reset. This
    // gives both arrays the same starting state.
    for (auto* filters : { &fused, &reference })
    {
        for (auto& f : *filters)
        {
            f.setRampDurationSeconds (0.01);
            f.prepare (rate);
        }
        design (*filters, 2.0f);
        for (auto& f : *filters)
            f.reset();
    }

    Lattice* run[5];
    for (size_t i = 0; i < 5; ++i)
        run[i] = &fused[i];

    auto a = noiseFrames (6000, 21u);
    auto b = a;
    int start = 0;
    int block = 0;
    for (const auto length : { 700, 1, 256, 1500, 43, 1000, 2500 })
    {
        // Before the third block, at frame 701, the peak gain moves from 2 to 0.5. A 0.01 s ramp
        // is 480 frames at 48 kHz, so it spans the 256-frame block and ends inside the 1500-frame
        // one. Later blocks then take the settled path again.
        if (block++ == 2) // a change mid-way: both ramp, then settle again
        {
            design (fused, 0.5f);
            design (reference, 0.5f);
        }

        {
            const AllocationCounter::Scope scope;
            Lattice::processCascade (run, 5, a.data() + 2 * start, length);
            EXPECT_EQ (scope.getCount(), 0u);
        }
        // The reference filters process in place, with input and output as the same pointer, one
        // filter after another.
        for (auto& f : reference)
            f.process (b.data() + 2 * start, b.data() + 2 * start, length);
        start += length;
    }

    ASSERT_EQ (start, 6000);
    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ (a[i], b[i]) << "sample " << i;
}
