#include "ChainTestSupport.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

using namespace ChainTest;

namespace
{
constexpr double rate = 44100.0;
constexpr int blockSize = 256;

/** Runs a fresh processor with the given bus widths over the input. */
juce::AudioBuffer<float> run (int numInputs, int numOutputs, const juce::AudioBuffer<float>& input,
                              const std::function<void (FretlumeAudioProcessor&)>& configure)
{
    FretlumeAudioProcessor processor;
    EXPECT_TRUE (setLayout (processor, numInputs, numOutputs));
    configure (processor);
    prepareAndSettle (processor, rate, blockSize);

    juce::AudioBuffer<float> audio (juce::jmax (numInputs, numOutputs), input.getNumSamples());
    audio.clear();
    for (int c = 0; c < numInputs; ++c)
        audio.copyFrom (c, 0, input, juce::jmin (c, input.getNumChannels() - 1), 0, input.getNumSamples());

    render (processor, audio, blockSize);
    return audio;
}

float maxDifference (const juce::AudioBuffer<float>& a, int ca, const juce::AudioBuffer<float>& b, int cb, float scaleA = 1.0f)
{
    float d = 0.0f;
    for (int i = 0; i < a.getNumSamples(); ++i)
        d = juce::jmax (d, std::abs (a.getSample (ca, i) * scaleA - b.getSample (cb, i)));
    return d;
}
} // namespace

//==============================================================================
TEST (SignalChain, MonoInputIsTheSameAsStereoInputWithBothChannelsEqual)
{
    const auto noise = makeNoise (1, 8192);
    const auto defaults = [] (FretlumeAudioProcessor&) {};

    const auto mono = run (1, 2, noise, defaults);
    const auto stereo = run (2, 2, noise, defaults);

    for (int c = 0; c < 2; ++c)
    {
        SCOPED_TRACE (c);
        EXPECT_EQ (maxDifference (mono, c, stereo, c), 0.0f);
    }

    // Width, pan, delay and reverb act on both sides.
    EXPECT_GT (maxDifference (mono, 0, mono, 1), 0.01f);
    EXPECT_GT (peakOf (mono, 0), 0.01f);
    EXPECT_GT (peakOf (mono, 1), 0.01f);
}

struct WidthCase
{
    float wide;
    bool sidesEqual;
};

class SignalChainWidth : public ::testing::TestWithParam<WidthCase>
{
};

TEST_P (SignalChainWidth, ZeroWidthPutsTheMidSignalOnBothSides)
{
    const auto c = GetParam();
    SCOPED_TRACE ("Wide " + std::to_string (c.wide));

    // Two unrelated input channels: only the SIDE path could tell them apart.
    const auto input = makeNoise (2, 8192);
    const auto out = run (2, 2, input, [&] (FretlumeAudioProcessor& p)
    {
        makeLinear (p);
        setPlain (p, "pan", 0.0f);
        setPlain (p, "Wide", c.wide);
    });

    if (c.sidesEqual)
        EXPECT_EQ (maxDifference (out, 0, out, 1), 0.0f);
    else
        EXPECT_GT (maxDifference (out, 0, out, 1), 0.01f);
}

INSTANTIATE_TEST_SUITE_P (Cases, SignalChainWidth, ::testing::Values (WidthCase { 0.0f, true }, WidthCase { 50.0f, false }, WidthCase { 100.0f, false }));

TEST (SignalChain, SecondInputChannelIsConvolvedWithTheSideResponse)
{
    // With a linear, lane-symmetric chain, a signal on the second input only
    // comes out in opposite phase on the two sides (L = w·S, R = −w·S·r);
    // on the first input only, in phase.
    const auto correlationFor = [] (int inputChannel)
    {
        juce::AudioBuffer<float> input (2, 8192);
        input.clear();
        input.setSample (inputChannel, 100, 0.5f);

        const auto out = run (2, 2, input, [] (FretlumeAudioProcessor& p)
        {
            makeLinear (p);
            setPlain (p, "pan", 0.0f);
            setPlain (p, "Wide", 100.0f);
        });

        double lr = 0.0, ll = 0.0, rr = 0.0;
        int spread = 0;
        for (int i = 0; i < out.getNumSamples(); ++i)
        {
            const auto l = (double) out.getSample (0, i), r = (double) out.getSample (1, i);
            lr += l * r;
            ll += l * l;
            rr += r * r;
            spread += std::abs (l) > 1.0e-5 ? 1 : 0;
        }
        EXPECT_GT (spread, 200) << "a convolved response, not a click";
        return lr / std::sqrt (ll * rr);
    };

    EXPECT_LT (correlationFor (1), -0.999);
    EXPECT_GT (correlationFor (0), 0.999);
}

TEST (SignalChain, MonoOutputCarriesTheRightLane)
{
    // The reverb's right channel has longer filters, so the two lanes of the
    // interleaved chain differ; a mono output must carry the right one.
    const auto noise = makeNoise (1, 16384);
    const auto linearWithReverb = [] (FretlumeAudioProcessor& p)
    {
        makeLinear (p);
        setPlain (p, "ReverbPower", 1.0f);
        setPlain (p, "ReverbMix", 100.0f);
        setPlain (p, "pan", 0.0f);
        setPlain (p, "Wide", 0.0f);
    };

    const auto mono = run (1, 1, noise, linearWithReverb);
    const auto stereo = run (1, 2, noise, linearWithReverb);

    // The stereo run differs from the mono one only by the pan law at centre
    // (the sine law with its 3 dB boost).
    const auto centreGain = std::sin (juce::MathConstants<float>::halfPi * 0.5f) * std::sqrt (2.0f);
    const auto peak = peakOf (stereo, 1);
    ASSERT_GT (peak, 0.01f);
    EXPECT_LT (maxDifference (mono, 0, stereo, 1, centreGain), 1.0e-4f * peak);
    EXPECT_GT (maxDifference (mono, 0, stereo, 0, centreGain), 1.0e-2f * peak);
}

TEST (SignalChain, PowerOffFadesARingingReverbToTheDryInputAndBack)
{
    FretlumeAudioProcessor processor;
    setPlain (processor, "ReverbPower", 1.0f);
    setPlain (processor, "ReverbMix", 100.0f);
    setPlain (processor, "ReverbDecay", 100.0f);
    prepareAndSettle (processor, rate, blockSize);

    // A burst, then silence in which the reverb rings.
    auto burst = makeNoise (2, 8192);
    render (processor, burst, blockSize);

    const auto fadeFrames = (int) (rate * FretlumeAudioProcessor::rampSeconds);
    juce::AudioBuffer<float> silence (2, 2 * fadeFrames);

    silence.clear();
    render (processor, silence, blockSize);
    ASSERT_GT (peakOf (silence, 0), 1.0e-3f) << "the tail rings";

    // Off: the fade to the (silent) input lasts the ramp, then nothing passes.
    setPlain (processor, "power", 0.0f);
    silence.clear();
    render (processor, silence, blockSize);

    float lastTail = 0.0f, afterFade = 0.0f;
    for (int i = 0; i < silence.getNumSamples(); ++i)
    {
        const auto v = std::abs (silence.getSample (0, i)) + std::abs (silence.getSample (1, i));
        if (i < fadeFrames - 1)
            lastTail = i > fadeFrames / 2 ? juce::jmax (lastTail, v) : lastTail;
        else
            afterFade = juce::jmax (afterFade, v);
    }
    EXPECT_GT (lastTail, 0.0f) << "the tail fades rather than stops";
    EXPECT_EQ (afterFade, 0.0f) << "after the fade the input passes untouched";

    // On again: the tail, held while off, fades back in over the ramp.
    setPlain (processor, "power", 1.0f);
    silence.clear();
    render (processor, silence, blockSize);
    EXPECT_LT (std::abs (silence.getSample (0, 0)), 1.0e-3f * peakOf (silence, 0) + 1.0e-6f);
    EXPECT_GT (peakOf (silence, 0), 1.0e-4f);
}

TEST (SignalChain, ProcessingAllocatesNothingWhileEveryParameterMoves)
{
    FretlumeAudioProcessor processor;
    TempoPlayHead playHead;
    processor.setPlayHead (&playHead);
    prepareAndSettle (processor, 48000.0, 128);

    std::mt19937 rng (99u);
    std::uniform_real_distribution<float> dist (0.0f, 1.0f);
    auto audio = makeNoise (2, 128);
    juce::MidiBuffer midi;
    std::size_t allocations = 0;

    for (int block = 0; block < 300; ++block)
    {
        for (auto* param : processor.getParameters())
        {
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (param);
            // Power is switched now and then; everything else every block.
            if (ranged->paramID == "power")
                ranged->setValueNotifyingHost (block % 50 < 45 ? 1.0f : 0.0f);
            else
                ranged->setValueNotifyingHost (dist (rng));
        }
        playHead.bpm = block % 20 < 10 ? 120.0 : 97.0;
        pumpMessages (); // impulse responses and tempo follow-ups on this (message) thread

        const AllocationCounter::Scope scope;
        processor.processBlock (audio, midi);
        allocations += scope.getCount();
    }

    EXPECT_EQ (allocations, 0u);
    EXPECT_GT (processor.micSection.getNumImpulseHandOvers(), 10);
    EXPECT_GE (processor.numTempoUpdates.load(), 1);
    processor.setPlayHead (nullptr);
}

TEST (SignalChain, EveryGuitarMicrophoneAndPickupRendersAPluckedPhraseFiniteAndBelowFullScale)
{
    const auto phrase = makePluckedPhrase (rate);

    for (int mode = 0; mode < 2; ++mode)
    {
        for (int guitar = 0; guitar < MicSection::numGuitars; ++guitar)
        {
            for (int mic = 0; mic < MicSection::numMicrophones; ++mic)
            {
                SCOPED_TRACE ("input mode " + std::to_string (mode) + ", guitar " + std::to_string (guitar) + ", mic " + std::to_string (mic));
                const auto out = run (1, 2, phrase, [&] (FretlumeAudioProcessor& p)
                {
                    setPlain (p, "InputMode", (float) mode);
                    setPlain (p, "GtType", (float) guitar);
                    setPlain (p, "MicType", (float) mic);
                });

                for (int c = 0; c < 2; ++c)
                {
                    bool finite = false;
                    const auto peak = peakOf (out, c, &finite);
                    EXPECT_TRUE (finite);
                    EXPECT_LT (peak, 1.0f);
                    EXPECT_GT (peak, 0.01f);
                }
            }
        }
    }
}

TEST (SignalChain, ABlockLongerThanPreparedIsProcessedInPieces)
{
    // A host error, handled safely: the same output as blocks of the prepared size.
    const auto input = makeNoise (2, 3 * blockSize);
    juce::AudioBuffer<float> outputs[2];

    for (int longBlock = 0; longBlock < 2; ++longBlock)
    {
        FretlumeAudioProcessor processor;
        prepareAndSettle (processor, rate, blockSize);
        outputs[longBlock].makeCopyOf (input);

        juce::MidiBuffer midi;
        if (longBlock == 1)
        {
            const AllocationCounter::Scope scope;
            processor.processBlock (outputs[longBlock], midi);
            EXPECT_EQ (scope.getCount(), 0u);
        }
        else
        {
            render (processor, outputs[longBlock], blockSize);
        }
    }

    for (int c = 0; c < 2; ++c)
        EXPECT_EQ (maxDifference (outputs[0], c, outputs[1], c), 0.0f);
    EXPECT_GT (maxDifference (outputs[1], 0, input, 0), 0.01f) << "the whole block was processed";
    float tail = 0.0f;
    for (int i = 2 * blockSize; i < 3 * blockSize; ++i)
        tail = juce::jmax (tail, std::abs (outputs[1].getSample (0, i) - input.getSample (0, i)));
    EXPECT_GT (tail, 0.01f) << "including its last piece";
}

TEST (SignalChain, TheReverbSendCarriesNoDryInputAfterPreparation)
{
    // The reverb is sized with its default settings (dry level 0.4) and then
    // given the product's (dry 0); the preparation's reset must not leave a
    // glide from the one to the other, which would leak the input into the send.
    FretlumeAudioProcessor processor;
    processor.prepareToPlay (rate, blockSize);

    std::vector<float> frames (2 * blockSize, 0.0f);
    frames[0] = frames[1] = 1.0f;
    processor.reverb.process (frames.data(), blockSize);

    // The shortest comb is 1116 frames long: nothing of the reverb itself yet.
    for (const auto v : frames)
        ASSERT_EQ (v, 0.0f);
}
