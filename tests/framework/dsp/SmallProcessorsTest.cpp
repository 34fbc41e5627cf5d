/*
 * Tests a handful of interleaved-stereo processors: a fast approximate reciprocal, a ramped gain,
 * a dry/wet mixer and its gain rules, a compressor whose settings follow one amount, and a signed
 * peak level meter. Each processor is prepared with a 44.1 kHz stereo spec. Settings are made
 * before reset so that processing starts at the target. Hot paths are checked for zero
 * allocations.
 */
#include "framework/dsp/BasicCompressor.h"
#include "framework/dsp/DryWetMixerInterleave.h"
#include "framework/dsp/FastReciprocal.h"
#include "framework/dsp/InterleaveGain.h"
#include "framework/dsp/InterleavedBlock.h"
#include "framework/dsp/LevelMeasurement.h"

#include "AllocationCounter.h"
#include "DspTestSupport.h"

#include <gtest/gtest.h>

namespace
{
    // 44100 Hz, up to 512 samples per block, two channels.
    const juce::dsp::ProcessSpec spec44k { 44100.0, 512, 2 };

    template <typename Processor>
    void processInterleaved (Processor& processor, std::vector<float>& frames)
    {
        auto* data = frames.data();
        // The interleaved vector is passed as one channel pointer whose length is the frame count,
        // half the number of floats.
        juce::dsp::AudioBlock<float> block (&data, 1, frames.size() / 2);
        processor.process (juce::dsp::ProcessContextReplacing<float> (block));
    }
}

// Across 1e-6 to 1e6 in 1 % steps, both signs, fastReciprocal(v) × v must lie in [0.9966, 1 +
// 1e-6].
TEST (FastReciprocal, IsAtMostAFractionOfAPercentBelowTheExactValue)
{
    for (float y = 1.0e-6f; y < 1.0e6f; y *= 1.01f)
    {
        for (const auto v : { y, -y })
        {
            const auto ratio = VA::fastReciprocal (v) * v;
            ASSERT_LE (ratio, 1.0f + 1.0e-6f) << v;
            ASSERT_GE (ratio, 1.0f - 0.0034f) << v;
        }
    }
}

TEST (InterleaveGain, RampsOnceAndDoesNotRestartForTheSameTarget)
{
    VA::InterleaveGain<float, 2> gain;
    gain.prepare (spec44k);
    gain.setGainDecibels (-6.0f);
    gain.reset();

    std::vector<float> frames (2 * 512, 1.0f);
    processInterleaved (gain, frames);
    // −6 dB is 10^(−6/20) ≈ 0.501187; reset made the ramp start at that value.
    EXPECT_NEAR (frames[0], 0.501187f, 1.0e-5f);

    gain.setGainDecibels (0.0f);
    frames.assign (frames.size(), 1.0f);
    processInterleaved (gain, frames);
    EXPECT_TRUE (gain.isSmoothing());
    // Both lanes of a frame get the same gain, and the last frame is louder than the first while
    // the ramp rises.
    EXPECT_EQ (frames[0], frames[1]);
    EXPECT_GT (frames[2 * 511], frames[0]);

    // Setting the same value again continues the ramp: it ends after 2205 frames.
    gain.setGainDecibels (0.0f);
    for (int block = 0; block < 3; ++block)
    {
        frames.assign (frames.size(), 1.0f);
        processInterleaved (gain, frames);
    }
    EXPECT_TRUE (gain.isSmoothing()); // 2048 frames so far
    frames.assign (frames.size(), 1.0f);
    {
        AllocationCounter::Scope allocations;
        processInterleaved (gain, frames);
        EXPECT_EQ (allocations.getCount(), 0u);
    }
    EXPECT_FALSE (gain.isSmoothing());
    // After 2560 frames, past the 2205-frame ramp, the gain is exactly 1.
    EXPECT_EQ (frames.back(), 1.0f);

    gain.setGainDecibels (-100.0f);
    gain.reset();
    frames.assign (frames.size(), 1.0f);
    processInterleaved (gain, frames);
    // Exactly zero: −100 dB gives a gain of zero here, not 1e-5.
    EXPECT_EQ (frames[5], 0.0f);
}

TEST (DryWetMixerInterleave, EveryRuleGivesItsGains)
{
    struct Case { int rule; float mix, dry, wet; };

    // Rule, mix, then expected dry and wet gains. Rule 0 is linear, 1 − mix and mix; rule 2 at 0.5
    // gives 1/√2 on both; rule 5 at 0.17 gives √0.83 ≈ 0.911 and √0.17 ≈ 0.412.
    const Case cases[] = {
        { 0, 0.25f, 0.75f, 0.25f },
        { 1, 0.25f, 1.0f, 0.5f },
        { 1, 0.5f, 1.0f, 1.0f },
        { 2, 0.5f, 0.70710677f, 0.70710677f },
        { 3, 0.5f, 0.59460356f, 0.59460356f },
        { 4, 0.5f, 0.5f, 0.5f },
        { 5, 0.5f, 0.70710677f, 0.70710677f },
        { 5, 0.17f, 0.91104336f, 0.41231057f },
        { 6, 0.5f, 0.59460356f, 0.59460356f },
        { 7, 0.25f, 0.5f, 0.25f },
        { -1, 0.8f, 0.2f, 0.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "rule " << c.rule << " mix " << c.mix);
        const auto gains = VA::DryWetMixerInterleave<float, 2>::getGains (c.rule, c.mix);
        EXPECT_NEAR (gains.first, c.dry, 1.0e-6f);
        EXPECT_NEAR (gains.second, c.wet, 1.0e-6f);
    }
}

TEST (DryWetMixerInterleave, MixesBothLanesWithChannelZeroGains)
{
    // With mix 0.1, the expected values use the rule 0 gains 0.9 and 0.1.
    VA::DryWetMixerInterleave<float, 2> mixer (0);
    mixer.prepare (spec44k);
    mixer.setMix (0.1f);
    mixer.reset();

    auto main = makeNoise (2 * 256, 1);
    const auto wet = makeNoise (2 * 256, 2);
    auto expected = main;

    for (size_t i = 0; i < main.size(); ++i)
        expected[i] = main[i] * 0.9f + wet[i] * 0.1f;

    AllocationCounter::Scope allocations;
    // mixInto writes the mix back into main; both lanes use the channel 0 gains.
    mixer.mixInto (main.data(), wet.data(), 256);
    EXPECT_EQ (allocations.getCount(), 0u);

    for (size_t i = 0; i < main.size(); ++i)
        ASSERT_FLOAT_EQ (main[i], expected[i]);
}

TEST (BasicCompressor, SettingsFollowTheCompAmount)
{
    struct Case { float u; float mix, thresholdDb, makeupDb; };

    // The threshold is −40 × amount dB; mix is 0 at an amount of 0.01 and 1 from 0.02; makeup
    // reaches 4 dB at 0.5 and 20 dB at 1.
    for (const auto& c : { Case { 0.0f, 0.0f, 0.0f, 0.0f }, Case { 0.01f, 0.0f, -0.4f, 0.08f }, Case { 0.02f, 1.0f, -0.8f, 0.16f },
                           Case { 0.5f, 1.0f, -20.0f, 4.0f }, Case { 0.875f, 1.0f, -35.0f, 16.0f }, Case { 1.0f, 1.0f, -40.0f, 20.0f } })
    {
        SCOPED_TRACE (c.u);
        VA::BasicCompressor<float, 2> compressor;
        compressor.prepare (spec44k);
        compressor.setAmount (c.u);
        compressor.reset();

        // A quiet signal below every threshold: output = input × (1 + mix·(makeup − 1)).
        std::vector<float> frames (2 * 64, 0.001f);
        processInterleaved (compressor, frames);
        EXPECT_NEAR (frames.back(), 0.001f * (1.0f + c.mix * (juce::Decibels::decibelsToGain (c.makeupDb) - 1.0f)), 1.0e-7f);
    }
}

TEST (BasicCompressor, FullCompSettlesAConstantHalfToItsGain)
{
    VA::BasicCompressor<float, 2> compressor;
    compressor.prepare (spec44k);
    compressor.setAmount (1.0f);
    compressor.reset();

    std::vector<float> frames (2 * 512);
    AllocationCounter::Scope allocations;

    for (int block = 0; block < 20; ++block)
    {
        frames.assign (frames.size(), 0.5f);
        processInterleaved (compressor, frames);
    }

    EXPECT_EQ (allocations.getCount(), 0u);

    // F = 1/(1 + 0.6296·(0.5/0.01 − 1)) ≈ 0.0314, then +20 dB of makeup.
    const auto f = 1.0f / (1.0f + 0.62962963f * 49.0f);
    EXPECT_NEAR (f, 0.0314f, 1.0e-4f);
    // 20 dB of makeup is ×10, so the output is divided by 0.5 × 10; the 0.34 % tolerance matches
    // the fastReciprocal bound.
    EXPECT_NEAR (frames.back() / (0.5f * 10.0f), f, 0.0034f * f);
    EXPECT_NEAR (compressor.getGainMeter().getLevel (0), f, 0.0034f * f);
    // The channel 1 envelope settles on the constant input level.
    EXPECT_NEAR (compressor.getEnvelope (1), 0.5f, 1.0e-4f);
}

TEST (BasicCompressor, CompAtZeroPassesTheInputExactly)
{
    VA::BasicCompressor<float, 2> compressor;
    compressor.prepare (spec44k);
    compressor.setAmount (0.0f);
    compressor.reset();

    // A noise amplitude of 2 puts peaks well above 0 dB, yet an amount of 0 must still pass every
    // sample bitwise.
    const auto input = makeNoise (2 * 512, 9, 2.0f);
    auto frames = input;
    processInterleaved (compressor, frames);
    EXPECT_EQ (frames, input);
}

TEST (LevelMeasurement, FollowsSignedPeaksWithDecay)
{
    VA::LevelMeasurement<float, 2> meter (1.0);
    meter.prepare (spec44k);
    // The per-sample decay factor for this setup is exp(−1/44100).
    EXPECT_FLOAT_EQ (meter.getDecay(), (float) std::exp (-1.0 / 44100.0));

    // Interleaved: left lane at −1 never raises the level, right lane at +1 holds it at 1.
    std::vector<float> frames (2 * 441);
    for (size_t i = 0; i < frames.size(); i += 2)
    {
        frames[i] = -1.0f;
        frames[i + 1] = 1.0f;
    }

    meter.pushInterleaved (frames.data(), 441);
    EXPECT_EQ (meter.getLevel (0), 0.0f);
    EXPECT_EQ (meter.getLevel (1), 1.0f);

    // Planar: a peak then 1 s of silence falls by a factor e.
    std::vector<float> left (44101, 0.0f), right (44101, -0.5f);
    left[0] = 0.8f;
    // 44101 samples: the peak at sample 0, then 44100 decay steps, which is one second at 44100
    // Hz.
    float* channels[] = { left.data(), right.data() };
    juce::dsp::AudioBlock<float> block (channels, 2, left.size());
    meter.reset();
    meter.process (juce::dsp::ProcessContextReplacing<float> (block));
    EXPECT_NEAR (meter.getLevel (0), 0.8f / std::exp (1.0f), 1.0e-3f); // float decay over 44100 steps
    // A constant −0.5 never raises the level, so the right lane stays at 0 after reset.
    EXPECT_EQ (meter.getLevel (1), 0.0f);
}
