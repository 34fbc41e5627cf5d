#pragma once

#include "PluginProcessor.h"

#include <juce_events/juce_events.h>

#include <cmath>
#include <memory>
#include <random>

/** Helpers for tests that drive the whole processor. */
namespace ChainTest
{
/** Sets a parameter by its plain value (choice index, 0/1 for switches), notifying listeners. */
inline void setPlain (FretlumeAudioProcessor& processor, const char* id, float plain)
{
    auto* param = processor.valueTreeState.getParameter (id);
    jassert (param != nullptr);
    param->setValueNotifyingHost (param->convertTo0to1 (plain));
}

inline void pumpMessages (int milliseconds = 1)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

/** Main input and output bus widths. */
inline bool setLayout (FretlumeAudioProcessor& processor, int numInputs, int numOutputs)
{
    auto layout = processor.getBusesLayout();
    layout.getChannelSet (true, 0) = juce::AudioChannelSet::canonicalChannelSet (numInputs);
    layout.getChannelSet (false, 0) = juce::AudioChannelSet::canonicalChannelSet (numOutputs);
    return processor.setBusesLayout (layout);
}

/** Prepares a freshly made processor and waits until the convolution runs
    the response of the current settings, then resets the chain: the first
    processed sample uses that response and the output does not depend on
    how long loading took.
*/
inline void prepareAndSettle (FretlumeAudioProcessor& processor, double sampleRate, int blockSize)
{
    auto& mic = processor.micSection;
    const auto handOversBefore = mic.getNumImpulseHandOvers();
    processor.prepareToPlay (sampleRate, blockSize);

    for (int i = 0; i < 5000 && ! mic.hasPendingImpulseResponse(); ++i)
        pumpMessages();

    const auto numChannels = (size_t) juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels());
    juce::AudioBuffer<float> silence ((int) numChannels, blockSize);
    juce::MidiBuffer midi;
    const auto processSilence = [&]
    {
        silence.clear();
        juce::dsp::AudioBlock<float> block (silence);
        processor.processBlockWithPowerProtection (block, midi);
    };
    const auto isLoaded = [&] { return mic.getNumImpulseHandOvers() > handOversBefore && mic.getCurrentImpulseResponseSize() > 1; };

    for (int i = 0; i < 10000 && ! isLoaded(); ++i)
    {
        processSilence();
        if (! isLoaded())
            juce::Thread::sleep (1);
    }

    for (int i = 0, n = (int) std::ceil (0.05 * sampleRate / blockSize) + 1; i < n; ++i)
        processSilence();

    processor.reset();
}

/** Runs processBlock over the buffer in blocks of at most blockSize. */
inline void render (FretlumeAudioProcessor& processor, juce::AudioBuffer<float>& audio, int blockSize)
{
    juce::MidiBuffer midi;
    for (int start = 0; start < audio.getNumSamples(); start += blockSize)
    {
        const auto length = juce::jmin (blockSize, audio.getNumSamples() - start);
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), audio.getNumChannels(), start, length);
        processor.processBlock (block, midi);
    }
}

/** White noise at the given peak, a fixed seed per channel. */
inline juce::AudioBuffer<float> makeNoise (int numChannels, int numSamples, float peak = 0.25f)
{
    juce::AudioBuffer<float> audio (numChannels, numSamples);
    for (int c = 0; c < numChannels; ++c)
    {
        std::mt19937 rng (1234u + (unsigned) c);
        std::uniform_real_distribution<float> dist (-peak, peak);
        for (int i = 0; i < numSamples; ++i)
            audio.setSample (c, i, dist (rng));
    }
    return audio;
}

/** A plucked steel-string phrase (Karplus–Strong, fixed seed): six notes of
    an open E chord strummed then picked, peaks near −6 dBFS. Mono.
*/
inline juce::AudioBuffer<float> makePluckedPhrase (double sampleRate, double seconds = 2.0)
{
    const auto numSamples = (int) (sampleRate * seconds);
    juce::AudioBuffer<float> audio (1, numSamples);
    audio.clear();

    const double notes[] = { 82.41, 123.47, 164.81, 207.65, 246.94, 329.63, 246.94, 207.65 };
    std::mt19937 rng (7u);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);

    for (int n = 0; n < 8; ++n)
    {
        const auto start = n < 6 ? (int) (n * 0.012 * sampleRate) : (int) ((0.6 + 0.35 * (n - 6)) * sampleRate);
        const auto period = juce::jmax (2, (int) std::round (sampleRate / notes[n]));
        std::vector<float> line ((size_t) period);
        for (auto& v : line)
            v = dist (rng) * 0.12f;

        for (int i = start, k = 0; i < numSamples; ++i, ++k)
        {
            const auto idx = (size_t) (k % period);
            const auto next = (size_t) ((k + 1) % period);
            const auto y = line[idx];
            line[idx] = 0.996f * 0.5f * (line[idx] + line[next]);
            audio.addSample (0, i, y);
        }
    }
    return audio;
}

/** The largest absolute sample of a channel, and whether every sample is finite. */
inline float peakOf (const juce::AudioBuffer<float>& audio, int channel, bool* allFinite = nullptr)
{
    float peak = 0.0f;
    bool finite = true;
    for (int i = 0; i < audio.getNumSamples(); ++i)
    {
        const auto v = audio.getSample (channel, i);
        finite = finite && std::isfinite (v);
        peak = juce::jmax (peak, std::abs (v));
    }
    if (allFinite != nullptr)
        *allFinite = finite;
    return peak;
}

/** Every effect whose lanes differ, and every non-linear stage, off: the chain is then linear and lane-symmetric. */
inline void makeLinear (FretlumeAudioProcessor& processor)
{
    setPlain (processor, "Comp", 0.0f);
    setPlain (processor, "Grit", 0.0f);
    setPlain (processor, "ModPower", 0.0f);
    setPlain (processor, "DelayPower", 0.0f);
    setPlain (processor, "ReverbPower", 0.0f);
}

/** A play head that reports a settable tempo. */
struct TempoPlayHead : public juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm.load());
        return info;
    }

    std::atomic<double> bpm { 120.0 };
};
} // namespace ChainTest
