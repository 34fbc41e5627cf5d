/*
 * Tests an interleaved-stereo reverb against juce::Reverb. It checks the comb and all-pass sizes
 * for each rate and channel, and the feedback, damping and input gain targets derived from the
 * parameters. It checks exact sample equality over uneven block splits with a parameter change
 * between blocks, and it checks reset: silence after reset stays silent, and a reset reverb
 * matches one that had its settings from the start.
 */
#include "framework/dsp/InterleaveReverb.h"

#include "AllocationCounter.h"
#include "DspTestSupport.h"

#include <gtest/gtest.h>

using Reverb = VA::InterleaveReverb;

TEST (InterleaveReverb, FilterSizesFollowTheSampleRate)
{
    struct Case { double sampleRate; int channel; std::vector<int> combs, allPasses; };

    // Channel 1 sizes are channel 0 sizes plus 23, for example 1116 → 1139. At 48000 Hz the sizes
    // scale by 48000/44100 and are truncated: 1116 → 1214.69 → 1214, while 1617 → exactly 1760.
    const Case cases[] = {
        { 44100.0, 0, { 1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617 }, { 556, 441, 341, 225 } },
        { 44100.0, 1, { 1139, 1211, 1300, 1379, 1445, 1514, 1580, 1640 }, { 579, 464, 364, 248 } },
        { 48000.0, 0, { 1214, 1293, 1389, 1475, 1547, 1622, 1694, 1760 }, { 605, 480, 371, 244 } },
    };

    Reverb reverb;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.sampleRate << " Hz, channel " << c.channel);
        // The same reverb is reused; each setSampleRate sizes it again for the new rate.
        reverb.setSampleRate (c.sampleRate);

        for (int i = 0; i < Reverb::numCombs; ++i)
            EXPECT_EQ (reverb.getCombSize (c.channel, i), c.combs[(size_t) i]) << "comb " << i;

        for (int i = 0; i < Reverb::numAllPasses; ++i)
            EXPECT_EQ (reverb.getAllPassSize (c.channel, i), c.allPasses[(size_t) i]) << "all-pass " << i;
    }
}

TEST (InterleaveReverb, WorkingValuesFromTheParameters)
{
    // Feedback is 0.7 + 0.28 × roomSize, so 0.72 gives 0.9016, and damping 0.73 gives a target of
    // 0.4 × 0.73 = 0.292.
    struct Case { float roomSize; float feedback; };

    Reverb reverb;

    for (const auto& c : { Case { 0.0f, 0.7f }, Case { 0.72f, 0.9016f }, Case { 1.0f, 0.98f } })
    {
        auto p = reverb.getParameters();
        p.roomSize = c.roomSize;
        p.damping = 0.73f;
        reverb.setParameters (p);
        EXPECT_NEAR (reverb.getFeedbackTarget(), c.feedback, 1.0e-6f);
        EXPECT_NEAR (reverb.getDampingTarget(), 0.292f, 1.0e-6f);
        EXPECT_EQ (reverb.getParameters().roomSize, c.roomSize);
    }

    // freezeMode 0.5 already counts as frozen: full feedback, no damping, no input.
    auto frozen = reverb.getParameters();
    frozen.freezeMode = 0.5f;
    reverb.setParameters (frozen);
    EXPECT_EQ (reverb.getFeedbackTarget(), 1.0f);
    EXPECT_EQ (reverb.getDampingTarget(), 0.0f);
    EXPECT_EQ (reverb.getInputGain(), 0.0f);
}

TEST (InterleaveReverb, ComputesWhatJuceReverbComputes)
{
    struct Case { const char* name; double sampleRate; Reverb::Parameters first, second; };

    const Case cases[] = {
        { "product settings", 44100.0, { 0.72f, 0.73f, 1.0f, 0.0f, 1.0f, 0.0f }, { 1.0f, 0.73f, 1.0f, 0.0f, 1.0f, 0.0f } },
        { "defaults then narrow", 48000.0, {}, { 0.3f, 0.2f, 0.6f, 0.5f, 0.25f, 0.0f } },
        { "freeze", 96000.0, { 0.5f, 0.5f, 0.8f, 0.1f, 0.7f, 0.0f }, { 0.5f, 0.5f, 0.8f, 0.1f, 0.7f, 1.0f } },
    };

    for (const auto& c : cases)
    {
        for (const auto& split : blockSplits (3000))
        {
            SCOPED_TRACE (testing::Message() << c.name << ", " << split.size() << " blocks");

            Reverb ours;
            juce::Reverb reference;
            const auto toJuce = [] (const Reverb::Parameters& p)
            {
                return juce::Reverb::Parameters { p.roomSize, p.damping, p.wetLevel, p.dryLevel, p.width, p.freezeMode };
            };

            // Both reverbs get their parameters before their sample rate, in the same order, so
            // their starting states match.
            ours.setParameters (c.first);
            ours.setSampleRate (c.sampleRate);
            reference.setParameters (toJuce (c.first));
            reference.setSampleRate (c.sampleRate);

            // Our reverb takes interleaved frames, and the reference takes the same noise split
            // into left and right arrays.
            const auto input = makeNoise (2 * 3000, 21);
            auto frames = input;
            std::vector<float> left (3000), right (3000);

            for (size_t i = 0; i < 3000; ++i)
            {
                left[i] = input[2 * i];
                right[i] = input[2 * i + 1];
            }

            // The second parameter set arrives after the first block: both glide over 10 ms.
            ours.process (frames.data(), split[0]);
            reference.processStereo (left.data(), right.data(), split[0]);
            ours.setParameters (c.second);
            reference.setParameters (toJuce (c.second));

            // Allocation is counted only after the parameter change, over the remaining blocks.
            AllocationCounter::Scope allocations;
            int start = split[0];

            for (size_t b = 1; b < split.size(); ++b)
            {
                ours.process (frames.data() + 2 * start, split[b]);
                reference.processStereo (left.data() + start, right.data() + start, split[b]);
                start += split[b];
            }

            EXPECT_EQ (allocations.getCount(), 0u);

            for (size_t i = 0; i < 3000; ++i)
            {
                // Bitwise equality, frame by frame, on both channels.
                ASSERT_EQ (frames[2 * i], left[i]) << "frame " << i;
                ASSERT_EQ (frames[2 * i + 1], right[i]) << "frame " << i;
            }
        }
    }
}

TEST (InterleaveReverb, SilenceAfterResetStaysExactlySilent)
{
    Reverb reverb;
    reverb.setParameters ({ 1.0f, 0.73f, 1.0f, 0.0f, 1.0f, 0.0f });
    reverb.setSampleRate (44100.0);

    auto noise = makeNoise (2 * 4096, 8);
    reverb.process (noise.data(), 4096);
    reverb.reset();

    std::vector<float> silence (2 * 8192, 0.0f);
    reverb.process (silence.data(), 8192);

    for (const auto v : silence)
        ASSERT_EQ (v, 0.0f);
}

// Given the same settings in opposite orders, with reset on one, both must give identical output.
TEST (InterleaveReverb, ResetStartsFromTheCurrentSettingsWithoutAGlide)
{
    // Sized with the defaults, then given other settings and reset: the
    // output must be that of a reverb that had those settings all along.
    const Reverb::Parameters product { 0.72f, 0.73f, 1.0f, 0.0f, 1.0f, 0.0f };

    Reverb reset;
    reset.setSampleRate (44100.0);
    reset.setParameters (product);
    reset.reset();

    Reverb settled;
    settled.setParameters (product);
    settled.setSampleRate (44100.0);

    auto a = makeNoise (2 * 1024, 5);
    auto b = a;
    reset.process (a.data(), 1024);
    settled.process (b.data(), 1024);

    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ (a[i], b[i]) << "value " << i;
}
