/*
 * Tracks per-channel peaks with decay. prepare() turns the decay time into a per-sample multiplier
 * and zeroes the levels. process() for planar blocks and pushInterleaved() for interleaved frames
 * each load the published levels, run the max-with-decay recurrence over the block in locals, and
 * store each level once.
 */
#include "LevelMeasurement.h"

#include <cmath>

namespace VA
{

template <typename SampleType, int NumChannels>
void LevelMeasurement<SampleType, NumChannels>::prepare (const juce::dsp::ProcessSpec& spec)
{
    // One second at 48000 Hz gives exp(−1/48000) ≈ 0.99998. A non-positive rate or time gives 0,
    // so each level becomes max(last sample, 0).
    decay = spec.sampleRate > 0.0 && decaySeconds > 0.0
                ? (SampleType) std::exp (-1.0 / (decaySeconds * spec.sampleRate))
                : SampleType();
    reset();
}

template <typename SampleType, int NumChannels>
void LevelMeasurement<SampleType, NumChannels>::reset()
{
    for (auto& l : level)
        l.store (SampleType(), std::memory_order_relaxed);
}

template <typename SampleType, int NumChannels>
void LevelMeasurement<SampleType, NumChannels>::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto& block = context.getInputBlock();
    const auto numSamples = block.getNumSamples();
    // Extra block channels are ignored; with fewer channels, the other levels stay as they were.
    const auto numChannels = juce::jmin ((size_t) NumChannels, block.getNumChannels());
    const auto d = decay;

    for (size_t c = 0; c < numChannels; ++c)
    {
        const auto* x = block.getChannelPointer (c);
        auto l = getLevel ((int) c);

        for (size_t i = 0; i < numSamples; ++i)
            l = juce::jmax (x[i], l * d);

        setLevel ((int) c, l);
    }
}

template <typename SampleType, int NumChannels>
void LevelMeasurement<SampleType, NumChannels>::pushInterleaved (const SampleType* frames, int numFrames) noexcept
{
    // Locals keep the atomics to one load and one store per channel per block.
    std::array<SampleType, (size_t) NumChannels> l;

    for (int c = 0; c < NumChannels; ++c)
        l[(size_t) c] = getLevel (c);

    const auto d = decay;

    for (int i = 0; i < numFrames; ++i)
        for (int c = 0; c < NumChannels; ++c)
            l[(size_t) c] = juce::jmax (frames[NumChannels * i + c], l[(size_t) c] * d);

    for (int c = 0; c < NumChannels; ++c)
        setLevel (c, l[(size_t) c]);
}

template class LevelMeasurement<float, 2>;

} // namespace VA
