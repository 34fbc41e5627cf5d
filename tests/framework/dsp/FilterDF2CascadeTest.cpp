#include "framework/dsp/FixedFilterBank.h"
#include "framework/dsp/OversampligIIR.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using Filter = VA::FilterDF2<float, float, 2>;
using Bank = VA::FixedFilterBank;

namespace
{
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
