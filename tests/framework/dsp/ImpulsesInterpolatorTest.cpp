/*
 * Builds a 3 × 3 grid of in-memory 24-bit WAV impulses whose samples tell cell and index apart,
 * and loads them into ImpulsesInterpolator in the order create, setSource for each cell, init,
 * get. The query tests check that get(x, y) blends the cells around a position with the right
 * weights, and that getOutput holds the same result. Others check decoding accuracy and zero
 * padding of a short file, and that missing or undecodable sources are counted by init and come
 * out silent.
 */
#include "framework/dsp/ImpulsesInterpolator.h"

#include <gtest/gtest.h>

namespace
{
// A 24-bit mono WAV in memory whose samples identify the cell: sample n of
// cell (x, y) is (x + 1) * 0.1 + (y + 1) * 0.01 + n * 1e-5, sign alternating.
juce::MemoryBlock makeCellWav (int x, int y, int numSamples)
{
    juce::AudioBuffer<float> buffer (1, numSamples);
    for (int n = 0; n < numSamples; ++n)
        buffer.setSample (0, n, (float) ((n % 2 == 0 ? 1 : -1) * ((x + 1) * 0.1 + (y + 1) * 0.01 + n * 1.0e-5)));

    juce::MemoryBlock block;
    {
        juce::WavAudioFormat format;
        // The writer is given the stream to own; ending the inner scope destroys it, so the writer
        // is done with the block before it is returned.
        std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (new juce::MemoryOutputStream (block, false), 44100.0, 1, 24, {}, 0));
        writer->writeFromAudioSampleBuffer (buffer, 0, numSamples);
    }
    return block;
}

class ImpulsesInterpolatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The last two arguments give the 3 by 3 grid that the loops below fill.
        interpolator.create (44100.0, 4096, 0, 3, 3);
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y)
            {
                // Cell (2, 2) is one sample short, 4095, so the padding of a short file to 4096
                // can be checked.
                files[x][y] = makeCellWav (x, y, x == 2 && y == 2 ? 4095 : 4096);
                interpolator.setSource (x, y, files[x][y].getData(), (int) files[x][y].getSize());
            }
        // init returns the number of cells that failed; 0 here, as every source is good.
        ASSERT_EQ (interpolator.init(), 0);
    }

    // getGridSample takes the sample index first, then the cell.
    float cell (int x, int y, int n) const { return interpolator.getGridSample (n, x, y); }

    VA::ImpulsesInterpolator interpolator;
    juce::MemoryBlock files[3][3];
};

struct QueryCase
{
    float x, y;
    // expected = sum of weight * cell
    std::vector<std::tuple<int, int, float>> weights;
};

class ImpulsesInterpolatorQueryTest : public ImpulsesInterpolatorTest,
                                      public ::testing::WithParamInterface<QueryCase>
{
};

TEST_P (ImpulsesInterpolatorQueryTest, BlendsTheSurroundingCells)
{
    const auto& c = GetParam();
    SCOPED_TRACE ("x " + std::to_string (c.x) + " y " + std::to_string (c.y));

    const auto result = interpolator.get (c.x, c.y);
    ASSERT_EQ (result.getNumChannels(), 1);
    ASSERT_EQ (result.getNumSamples(), 4096);

    // A single weight means the query lands on one cell, so equality is exact; blends allow 1e-6.
    const bool exact = c.weights.size() == 1;
    for (int n = 0; n < 4096; ++n)
    {
        float expected = 0.0f;
        for (const auto& [x, y, w] : c.weights)
            expected += w * cell (x, y, n);
        if (exact)
            ASSERT_EQ (result.getSample (0, n), expected) << "sample " << n;
        else
            ASSERT_NEAR (result.getSample (0, n), expected, 1.0e-6f) << "sample " << n;
        // getOutput must hold the same samples as the buffer get returned.
        ASSERT_EQ (interpolator.getOutput().getSample (0, n), result.getSample (0, n));
    }
}

// Each coordinate maps 0..1 onto cells 0..2: 0.25 lands halfway between cells 0 and 1, and (0.75,
// 0.25) lands at (1.5, 0.5), between four cells of weight 0.25 each. Positions outside 0..1 clamp
// to the edge cells, so (−3, 7) gives cell (0, 2).
INSTANTIATE_TEST_SUITE_P (Grid, ImpulsesInterpolatorQueryTest,
                          ::testing::Values (QueryCase { 0.0f, 0.0f, { { 0, 0, 1.0f } } },
                                             QueryCase { 1.0f, 1.0f, { { 2, 2, 1.0f } } },
                                             QueryCase { 0.5f, 0.5f, { { 1, 1, 1.0f } } },
                                             QueryCase { 1.0f, 0.0f, { { 2, 0, 1.0f } } },
                                             QueryCase { 0.25f, 0.0f, { { 0, 0, 0.5f }, { 1, 0, 0.5f } } },
                                             QueryCase { 0.0f, 0.75f, { { 0, 1, 0.5f }, { 0, 2, 0.5f } } },
                                             QueryCase { 0.75f, 0.25f, { { 1, 0, 0.25f }, { 2, 0, 0.25f }, { 1, 1, 0.25f }, { 2, 1, 0.25f } } },
                                             QueryCase { -3.0f, 7.0f, { { 0, 2, 1.0f } } },
                                             QueryCase { 5.0f, -1.0f, { { 2, 0, 1.0f } } }));

TEST_F (ImpulsesInterpolatorTest, DecodesTheCellsExactlyAndPadsAShortFileWithZero)
{
    // 24-bit values survive decoding to within one step.
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            EXPECT_NEAR (cell (x, y, 10), (x + 1) * 0.1 + (y + 1) * 0.01 + 10 * 1.0e-5, 2.0e-7) << x << y;

    // Only the short cell's last sample is padding; its earlier samples and other cells keep data,
    // and get(1, 1), which lands on that cell, gives the same zero.
    EXPECT_EQ (cell (2, 2, 4095), 0.0f);
    EXPECT_NE (cell (2, 2, 4094), 0.0f);
    EXPECT_NE (cell (1, 1, 4095), 0.0f);
    EXPECT_EQ (interpolator.get (1.0f, 1.0f).getSample (0, 4095), 0.0f);
    EXPECT_EQ (interpolator.getSourceSampleRate(), 44100.0);
}

// A null pointer, bytes that are no audio, and a size of zero each count as a failure, so init
// returns 3.
TEST (ImpulsesInterpolatorFailures, MissingOrUndecodableCellsAreSilentAndCounted)
{
    const auto good = makeCellWav (0, 0, 4096);
    const char garbage[] = "this is not an audio file at all, not even close";

    VA::ImpulsesInterpolator interpolator;
    interpolator.create (44100.0, 4096, 0, 3, 3);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            interpolator.setSource (x, y, good.getData(), (int) good.getSize());
    interpolator.setSource (1, 0, nullptr, 100);
    interpolator.setSource (2, 1, garbage, (int) sizeof (garbage));
    interpolator.setSource (0, 2, good.getData(), 0);

    EXPECT_EQ (interpolator.init(), 3);

    // (0.5, 0) lands exactly on cell (1, 0), the null source, and (1, 0.5) on cell (2, 1), the
    // garbage one; both must be silent, while cell (0, 0) keeps its data, whose first sample is
    // 0.11.
    const auto missing = interpolator.get (0.5f, 0.0f);
    const auto garbled = interpolator.get (1.0f, 0.5f);
    EXPECT_EQ (missing.getMagnitude (0, 0, 4096), 0.0f);
    EXPECT_EQ (garbled.getMagnitude (0, 0, 4096), 0.0f);
    EXPECT_GT (interpolator.get (0.0f, 0.0f).getMagnitude (0, 0, 4096), 0.1f);
}
} // namespace
