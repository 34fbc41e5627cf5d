#include "TestProcessor.h"

#include <AllocationCounter.h>
#include <gtest/gtest.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 64;

void setPower (TestProcessor& p, bool on)
{
    p.valueTreeState.getParameter ("power")->setValueNotifyingHost (on ? 1.0f : 0.0f);
}

/** Processes silence with the chain adding 1, and returns channel 0. */
std::vector<float> runBlocks (TestProcessor& p, int numBlocks)
{
    std::vector<float> out;
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    for (int b = 0; b < numBlocks; ++b)
    {
        buffer.clear();
        p.processBlock (buffer, midi);
        for (int i = 0; i < blockSize; ++i)
            out.push_back (buffer.getSample (0, i));
    }
    return out;
}
} // namespace

TEST (ProcessingFrame, MonoInputIsCopiedToEveryOutputBeforeTheChain)
{
    TestProcessor p;
    auto layout = p.getBusesLayout();
    layout.getChannelSet (true, 0) = juce::AudioChannelSet::mono();
    ASSERT_TRUE (p.setBusesLayout (layout));
    p.prepareToPlay (sampleRate, blockSize);
    p.chainOffset = 0.0f;

    juce::AudioBuffer<float> buffer (2, blockSize);
    for (int i = 0; i < blockSize; ++i)
    {
        buffer.setSample (0, i, (float) i * 0.01f);
        buffer.setSample (1, i, 99.0f); // garbage in the output-only channel
    }

    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);

    for (int i = 0; i < blockSize; ++i)
        EXPECT_EQ (buffer.getSample (1, i), buffer.getSample (0, i)) << i;
}

TEST (ProcessingFrame, PowerOffFadesToTheInputInRampTimeThenSkipsTheChain)
{
    TestProcessor p;
    p.prepareToPlay (sampleRate, blockSize);
    const int rampSamples = (int) (sampleRate * 0.05);

    setPower (p, false);
    const auto out = runBlocks (p, rampSamples / blockSize + 4);

    // A linear fade from the chain's output (1) to the dry input (0).
    EXPECT_GT (out[0], 0.99f);
    EXPECT_NEAR (out[(size_t) rampSamples / 2], 0.5f, 0.01f);
    for (size_t i = (size_t) rampSamples; i < out.size(); ++i)
        ASSERT_EQ (out[i], 0.0f) << i;

    // Once settled at off, the chain is not called at all.
    const auto callsBefore = p.chainCalls;
    runBlocks (p, 3);
    EXPECT_EQ (p.chainCalls, callsBefore);

    // And back on: the processed sound fades in over the same time.
    setPower (p, true);
    const auto back = runBlocks (p, rampSamples / blockSize + 2);
    EXPECT_LT (back[0], 0.01f);
    EXPECT_NEAR (back[(size_t) rampSamples / 2], 0.5f, 0.01f);
    EXPECT_EQ (back.back(), 1.0f);
}

TEST (ProcessingFrame, PreparationSettlesThePowerSwitch)
{
    TestProcessor p;
    setPower (p, false);
    p.prepareToPlay (sampleRate, blockSize);
    EXPECT_EQ (p.currentPowerGain(), 0.0f);

    const auto out = runBlocks (p, 1);
    EXPECT_EQ (out[0], 0.0f);
    EXPECT_EQ (p.chainCalls, 0);
}

TEST (ProcessingFrame, PreparationReplaysEveryParameterInHostOrderPowerLast)
{
    TestProcessor p;
    p.valueTreeState.getParameter ("Gain")->setValueNotifyingHost (p.valueTreeState.getParameterRange ("Gain").convertTo0to1 (-3.0f));
    p.calls.clear();

    p.prepareToPlay (sampleRate, blockSize);

    ASSERT_EQ (p.calls.size(), 4u);
    EXPECT_EQ (p.calls[0].first, "Gain");
    EXPECT_NEAR (p.calls[0].second, -3.0f, 1e-5f); // the plain value, not the normalised one
    EXPECT_EQ (p.calls[1].first, "Mode");
    EXPECT_EQ (p.calls[1].second, 1.0f);
    EXPECT_EQ (p.calls[2].first, "Switch");
    EXPECT_EQ (p.calls[3].first, "power");
    EXPECT_EQ (p.calls[3].second, 1.0f);

    // Every preparation replays again.
    p.calls.clear();
    p.prepareToPlay (44100.0, 32);
    EXPECT_EQ (p.calls.size(), 4u);
}

TEST (ProcessingFrame, BusLayouts)
{
    using Set = juce::AudioChannelSet;
    struct Case
    {
        Set in, out;
        bool supported;
    };
    const Case cases[] = {
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::mono(), true },
        { Set::mono(), Set::stereo(), true },
        { Set::stereo(), Set::mono(), false },
        { Set::disabled(), Set::stereo(), true },
        { Set::stereo(), Set::disabled(), true },
        { Set::quadraphonic(), Set::stereo(), false },
        { Set::stereo(), Set::create5point1(), false },
    };

    TestProcessor p;
    for (const auto& c : cases)
    {
        SCOPED_TRACE ((c.in.getDescription() + " -> " + c.out.getDescription()).toStdString());
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (p.checkBusesLayoutSupported (layout), c.supported);
    }

    const auto configs = p.getChannels();
    ASSERT_EQ (configs.size(), 3);
    using Config = VA::PluginProcessor::ChannelConfiguration;
    EXPECT_EQ (configs[0], Config (1, 1));
    EXPECT_EQ (configs[1], Config (1, 2));
    EXPECT_EQ (configs[2], Config (2, 2));
}

TEST (ProcessingFrame, ProcessingAllocatesNothing)
{
    TestProcessor p;
    p.prepareToPlay (sampleRate, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;

    // Power switched off and on again while processing: settled, fading and
    // skipped blocks all run without allocating.
    size_t allocations = 0;
    for (int b = 0; b < 200; ++b)
    {
        if (b == 20 || b == 120)
            setPower (p, b != 20);

        buffer.clear();
        AllocationCounter::Scope scope;
        p.processBlock (buffer, midi);
        allocations += scope.getCount();
    }
    EXPECT_EQ (allocations, 0u);
}
