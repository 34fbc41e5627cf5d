/*
 * Checks the grit stage's tube lookup table, the curve function that reads it, the composite
 * shaping curve, and the stage's processing at several sample rates. The table tests fix its end
 * values and its rise-then-fall shape, and the curve tests check interpolation and clamping. The
 * processing test checks that a 0 % mix passes audio through untouched without allocating, and
 * that a 100 % mix gives finite, changed output.
 */
#include "GritStage.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

TEST (GritStage, TubeTableShapeAndEndValues)
{
    EXPECT_FLOAT_EQ (tubeFT[0], -0.902147f);
    EXPECT_FLOAT_EQ (tubeFT[511], 0.0f);
    EXPECT_FLOAT_EQ (tubeFT[1022], 0.903517f);
    // Index 644 holds the maximum, a value just above 1, compared exactly rather than with float
    // tolerance.
    EXPECT_EQ (tubeFT[644], 1.0000001f);

    // Values never fall up to index 644, and never rise from there to the last index, 1022.
    for (size_t i = 0; i < 644; ++i)
        ASSERT_LE (tubeFT[i], tubeFT[i + 1]) << i;

    for (size_t i = 644; i < 1022; ++i)
        ASSERT_GE (tubeFT[i], tubeFT[i + 1]) << i;

    struct Entry { size_t index; float value; };
    for (const auto& e : { Entry { 200, -0.799108f }, Entry { 480, -0.489043f }, Entry { 510, -0.019523f }, Entry { 512, 0.020227f },
                           Entry { 560, 0.823962f }, Entry { 620, 0.999901f }, Entry { 800, 0.983199f } })
        EXPECT_FLOAT_EQ (tubeFT[e.index], e.value) << e.index;
}

TEST (GritStage, CurveFunctionInterpolatesAndClamps)
{
    // The curve maps -1…1 onto indices 0…1022, so an input of 0 lands on index 511, which holds 0.
    EXPECT_EQ (tubeCurve (0.0f), 0.0f);
    EXPECT_EQ (tubeCurve (1.0f), tubeFT[1022]);
    EXPECT_EQ (tubeCurve (-1.0f), tubeFT[0]);
    // Inputs beyond ±1 clamp to the end entries.
    EXPECT_EQ (tubeCurve (5.0f), tubeFT[1022]);
    EXPECT_EQ (tubeCurve (-5.0f), tubeFT[0]);
    // -1 + 2·100.5/1022 is the input that lands at index 100.5, so the result must be the mean of
    // entries 100 and 101.
    EXPECT_NEAR (tubeCurve (-1.0f + 2.0f * 100.5f / 1022.0f), 0.5f * (tubeFT[100] + tubeFT[101]), 1.0e-5f);
}

TEST (GritStage, CompositeCurveMatchesItsTable)
{
    struct Point { float input, g, tolerance; };

    // The composite curve changes steeply near zero, so points within ±0.01 get a 0.1 tolerance
    // instead of 0.03.
    const Point points[] = {
        { -1.0f, -0.9256f, 0.03f }, { -0.5f, -0.9524f, 0.03f }, { -0.1f, -0.9746f, 0.03f }, { -0.02f, -0.9989f, 0.03f },
        { -0.01f, -0.8335f, 0.1f }, { -0.002f, -0.2071f, 0.1f }, { 0.0f, 0.0016f, 0.03f }, { 0.002f, 0.1965f, 0.1f },
        { 0.01f, 0.6379f, 0.1f }, { 0.05f, 0.7681f, 0.03f }, { 0.1f, 0.8633f, 0.03f }, { 0.2f, 0.9020f, 0.03f },
        { 0.5f, 0.8998f, 0.03f }, { 1.0f, 0.8786f, 0.03f },
    };

    GritStage grit;

    for (const auto& p : points)
        EXPECT_NEAR (grit.composite (p.input), p.g, p.tolerance) << p.input;

    // shape(0) is not zero, unlike tubeCurve(0).
    EXPECT_NE (grit.shape (0.0f), 0.0f);
    // The composite clamps its input at ±1.
    EXPECT_EQ (grit.composite (3.0f), grit.composite (1.0f));
    EXPECT_EQ (grit.composite (-3.0f), grit.composite (-1.0f));
}

TEST (GritStage, MixesGritIntoTheMainSignalWithoutAllocating)
{
    for (const auto sampleRate : { 44100.0, 96000.0, 192000.0 })
    {
        SCOPED_TRACE (sampleRate);
        VA::FixedFilterBank bank;
        bank.prepare (sampleRate);
        GritStage grit;
        grit.prepare (sampleRate, 256);
        // The stage's oversampling factor must equal the one the oversampler's own rule picks for
        // this sample rate.
        ASSERT_EQ (grit.getOversampler()->getFactor(), (VA::OversampligIIR<float, 2>::getFactorForSampleRate (sampleRate)));

        // A fixed seed keeps the noise the same on every run.
        juce::Random random (3);
        std::vector<float> main (2 * 256);
        const auto fill = [&]
        {
            for (auto& v : main)
                v = random.nextFloat() - 0.5f;
        };

        // 0 %: the stage leaves the main signal exactly as it was.
        grit.setMix (0.0f);
        grit.reset();
        fill();
        auto original = main;
        {
            AllocationCounter::Scope allocations;
            // The stage uses the filter bank passed in with each call.
            grit.process (main.data(), 256, bank);
            EXPECT_EQ (allocations.getCount(), 0u);
        }
        EXPECT_EQ (main, original);

        // 100 %: the main signal becomes the grit signal, bounded by the curve and filters.
        grit.setMix (1.0f);
        grit.reset();
        float energy = 0.0f;
        // Energy is summed over eight blocks of fresh noise. Every output sample must be finite,
        // and the last block must differ from its input.
        for (int block = 0; block < 8; ++block)
        {
            fill();
            original = main;
            grit.process (main.data(), 256, bank);

            for (size_t i = 0; i < main.size(); ++i)
            {
                ASSERT_TRUE (std::isfinite (main[i]));
                energy += main[i] * main[i];
            }
        }
        EXPECT_GT (energy, 0.0f);
        EXPECT_NE (main, original);
    }
}
