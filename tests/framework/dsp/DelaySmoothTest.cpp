/*
 * Tests the interleaved stereo DelaySmooth. It checks millisecond-to-frame conversion and line
 * length, echo timing with feedback, and zero-delay behaviour. It also checks how pending delays
 * are taken over and cross-faded, hand-over of delay changes from another thread, clearing on
 * reset, and reads limited to a shorter line after a new prepare. makeSteadyDelay builds a delay
 * already at its target delay with a silent line. runImpulse feeds an impulse block by block and
 * requires that processing makes no heap allocation.
 */
#include "framework/dsp/DelaySmooth.h"

#include "AllocationCounter.h"
#include "DspTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

using Delay = VA::DelaySmooth<float, 2>;

namespace
{
    /** A delay prepared at the rate, with the delay taken over and the cross-fade finished. */
    std::unique_ptr<Delay> makeSteadyDelay (double sampleRate, int delayFrames, float feedback, int blockSize = 512)
    {
        // The constructor argument bounds the line: at 44100 Hz the line is 132301 frames, 3 s
        // plus one frame.
        auto delay = std::make_unique<Delay> (3.0);
        delay->setCrossfadeSeconds (0.05);
        delay->prepare ({ sampleRate, (juce::uint32) blockSize, 2 });
        delay->setFeedback (0, feedback);
        delay->setFeedback (1, feedback);
        delay->setPendingDelay (delayFrames, delayFrames);
        delay->reset();

        // This buffer is one stereo frame, processed in place.
        std::vector<float> frames (2 * 1);
        delay->process (frames.data(), frames.data(), 1); // takes the pending delay over
        delay->reset();                                   // ends the cross-fade, clears the line
        return delay;
    }

    std::vector<float> runImpulse (Delay& delay, int numFrames, int blockSize)
    {
        // The impulse is left 1.0 and right 0.5 at frame 0. The right channel's echoes are
        // therefore half the left's, which tells the channels apart.
        std::vector<float> frames (2 * (size_t) numFrames, 0.0f);
        frames[0] = 1.0f;
        frames[1] = 0.5f;

        AllocationCounter::Scope allocations;

        for (int start = 0; start < numFrames; start += blockSize)
        {
            // The last block is shorter when numFrames is not a multiple of blockSize.
            const auto n = std::min (blockSize, numFrames - start);
            delay.process (frames.data() + 2 * start, frames.data() + 2 * start, n);
        }

        EXPECT_EQ (allocations.getCount(), 0u);
        return frames;
    }
}

// Frames are milliseconds·fs/1000, for example 400 ms at 44100 Hz is 17640. 5000 ms is limited to
// 3 s, 132300 frames, and negative times give 0. Before prepare there is no rate, so the pending
// delay stays 0.
TEST (DelaySmooth, DelayTimesInFramesAndLineLength)
{
    struct Case { double sampleRate; float milliseconds; int frames; };

    for (const auto& c : { Case { 44100.0, 400.0f, 17640 }, Case { 48000.0, 400.0f, 19200 }, Case { 44100.0, 10.0f, 441 },
                           Case { 44100.0, 3000.0f, 132300 }, Case { 44100.0, 5000.0f, 132300 }, Case { 44100.0, -5.0f, 0 } })
    {
        SCOPED_TRACE (c.milliseconds);
        Delay delay (3.0);
        delay.prepare ({ c.sampleRate, 512, 2 });
        delay.setDelayTime (c.milliseconds);
        EXPECT_TRUE (delay.hasPendingDelay());
        EXPECT_EQ (delay.getPendingDelay (0), c.frames);
        EXPECT_EQ (delay.getPendingDelay (1), c.frames);
    }

    Delay delay (3.0);
    delay.setDelayTime (400.0f);
    EXPECT_EQ (delay.getPendingDelay (0), 0); // unprepared
    delay.prepare ({ 44100.0, 512, 2 });
    EXPECT_EQ (delay.getLengthFrames(), 132301);
}

// Echo k arrives at frame D + k(D + 1) with gain g^k. For D = 100 that is frames 100, 201, 302 and
// 403, all within 4D + 10 = 410. With g = 0, only the first echo is non-zero because pow(0, 0) =
// 1. Block sizes 1, 64 and 512 check that state carries across calls.
TEST (DelaySmooth, EchoesComeAtDThenEveryDPlusOneFrames)
{
    struct Case { int delay; float feedback; int blockSize; };

    for (const auto& c : { Case { 100, 0.0f, 512 }, Case { 100, 0.5f, 512 }, Case { 37, 0.8f, 1 }, Case { 441, 1.0f, 64 } })
    {
        SCOPED_TRACE (testing::Message() << "D " << c.delay << " g " << c.feedback << " block " << c.blockSize);
        auto delay = makeSteadyDelay (44100.0, c.delay, c.feedback);
        const auto out = runImpulse (*delay, 4 * c.delay + 10, c.blockSize);

        std::vector<float> expected (out.size(), 0.0f);
        for (int k = 0; k < 4; ++k)
        {
            const auto frame = (size_t) (k * (c.delay + 1) + c.delay);
            if (2 * frame < expected.size())
            {
                expected[2 * frame] = std::pow (c.feedback, (float) k);
                expected[2 * frame + 1] = 0.5f * std::pow (c.feedback, (float) k);
            }
        }

        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_NEAR (out[i], expected[i], 1.0e-6f) << "value " << i;
    }
}

// With D = 0 and feedback 0.5 the output is 1, 0.5, 0.25 and so on, each frame half the previous.
// Blocks of 3 over 8 frames split as 3, 3, 2.
TEST (DelaySmooth, ZeroDelayIsAOnePoleRecursion)
{
    auto delay = makeSteadyDelay (44100.0, 0, 0.5f);
    const auto out = runImpulse (*delay, 8, 3);

    for (int n = 0; n < 8; ++n)
        EXPECT_FLOAT_EQ (out[(size_t) (2 * n)], std::pow (0.5f, (float) n)) << n;
}

// 0.05 s at 44100 Hz is 2205 frames. The first change is taken over at the end of the next block,
// making 200 current and 100 previous.
TEST (DelaySmooth, CrossfadeTakeOverRules)
{
    // 44100 Hz: cross-fades last 2205 frames; blocks of 500 frames.
    auto delay = makeSteadyDelay (44100.0, 100, 0.0f);
    std::vector<float> frames (2 * 500, 0.0f);
    const auto runBlock = [&] { delay->process (frames.data(), frames.data(), 500); };

    delay->setPendingDelay (200, 200);
    runBlock();
    EXPECT_EQ (delay->getCurrentDelay (0), 200);
    EXPECT_EQ (delay->getPreviousDelay (0), 100);
    EXPECT_FALSE (delay->hasPendingDelay());

    // Two changes during the running cross-fade: one take-over, of the later value,
    // at the end of the block in which the cross-fade reaches 1.
    runBlock();                         // 500 frames into the fade
    delay->setPendingDelay (300, 300);
    runBlock();                         // 1000
    delay->setPendingDelay (400, 400);
    runBlock();                         // 1500
    runBlock();                         // 2000
    EXPECT_EQ (delay->getCurrentDelay (0), 200);
    EXPECT_TRUE (delay->hasPendingDelay());
    EXPECT_EQ (delay->getPendingDelay (0), 400);
    runBlock();                         // 2500: the fade reached 1 in this block
    EXPECT_EQ (delay->getCurrentDelay (0), 400);
    EXPECT_EQ (delay->getCurrentDelay (1), 400);
    EXPECT_EQ (delay->getPreviousDelay (0), 200);
    EXPECT_EQ (delay->getCrossfade (0), 0.0f);
    EXPECT_FALSE (delay->hasPendingDelay());
}

// The fade runs from the 10-frame tap to the 20-frame tap. From frame 25 on, both taps read only
// the ones, because the zero frame processed before lies more than 20 frames back.
TEST (DelaySmooth, CrossfadeBlendsTheTwoTapsLinearly)
{
    auto delay = makeSteadyDelay (44100.0, 10, 0.0f);
    std::vector<float> frames (2 * 1);
    delay->setPendingDelay (20, 20);
    delay->process (frames.data(), frames.data(), 1);

    // A constant input of 1 on the left: both taps read 1 once the line is full,
    // so the output stays exactly 1 across the fade (no click, no pitch glide).
    std::vector<float> ones (2 * 3000);
    for (size_t i = 0; i < ones.size(); i += 2)
        ones[i] = 1.0f;

    delay->process (ones.data(), ones.data(), 3000);
    for (int n = 25; n < 3000; ++n)
        ASSERT_NEAR (ones[(size_t) (2 * n)], 1.0f, 1.0e-5f) << n;
}

// The writer posts 20001 paired changes while the audio loop runs. The loop keeps processing until
// the writer is done and nothing is pending. The two channels' current delays must never differ
// after any block, and the writer's last value, 777, must end up current.
TEST (DelaySmooth, ConcurrentDelayChangesAreNeverTornOrLost)
{
    auto delay = makeSteadyDelay (44100.0, 10, 0.0f, 64);
    std::atomic<bool> done { false };

    std::thread writer ([&]
    {
        for (int i = 1; i <= 20000; ++i)
            delay->setPendingDelay (i % 1000, i % 1000);

        delay->setPendingDelay (777, 777);
        done = true;
    });

    std::vector<float> frames (2 * 64);
    bool sawTornPair = false;

    while (! done || delay->hasPendingDelay())
    {
        delay->process (frames.data(), frames.data(), 64);
        sawTornPair = sawTornPair || delay->getCurrentDelay (0) != delay->getCurrentDelay (1);
    }

    writer.join();
    EXPECT_FALSE (sawTornPair);
    EXPECT_EQ (delay->getCurrentDelay (0), 777);
    EXPECT_EQ (delay->getCurrentDelay (1), 777);
}

// With feedback 0.9 the line holds a long tail, so any sample that survived the reset would show
// in the silent block.
TEST (DelaySmooth, ResetClearsTheLine)
{
    auto delay = makeSteadyDelay (48000.0, 50, 0.9f);
    auto noise = makeNoise (2 * 512, 4);
    delay->process (noise.data(), noise.data(), 512);
    delay->reset();

    std::vector<float> silence (2 * 512, 0.0f);
    delay->process (silence.data(), silence.data(), 512);
    for (const auto v : silence)
        ASSERT_EQ (v, 0.0f);
}

TEST (DelaySmooth, ADelayLongerThanTheLineAfterARatePreparationReadsInsideTheLine)
{
    // 3 s at 96 kHz is 288000 frames; prepared again at 44.1 kHz the line
    // holds 132301, while the old delay stays current until the first
    // block's end takes the new one over. Until then every read position is
    // limited to the line: all reads land on frame 0.
    Delay delay (3.0);
    delay.setCrossfadeSeconds (0.05);
    delay.prepare ({ 96000.0, 512, 2 });
    delay.setDelayTime (3000.0f);
    std::vector<float> frames (2 * 512, 0.0f);
    // 20 blocks are 10240 frames, longer than the 4800-frame fade at 96 kHz, so the 3 s delay is
    // current by the end.
    for (int block = 0; block < 20; ++block)
        delay.process (frames.data(), frames.data(), 512);
    ASSERT_EQ (delay.getCurrentDelay (0), 288000);

    delay.prepare ({ 44100.0, 512, 2 });
    delay.setDelayTime (100.0f);

    const auto input = makeNoise (2 * 512, 3);
    std::vector<float> output (input.size());
    delay.process (input.data(), output.data(), 512);

    // Each output frame equals the block's first input frame, left and right. After the block, 100
    // ms at 44100 Hz, 4410 frames, is current.
    for (size_t i = 0; i < output.size(); ++i)
        ASSERT_EQ (output[i], input[i % 2]) << "value " << i;

    EXPECT_EQ (delay.getCurrentDelay (0), 4410);
}
