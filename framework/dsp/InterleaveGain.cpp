/*
 * Applies a smoothed gain to interleaved or planar audio. The setters only move the smoother's
 * target. Each process call calls takeTarget(), then either multiplies by one constant gain or,
 * while ramping, fills a scratch buffer with per-sample gains and multiplies by that. prepare()
 * sizes the scratch buffer from the maximum block size, so it must run before processing.
 */
#include "InterleaveGain.h"

#include "InterleavedBlock.h"

namespace VA
{

template <typename SampleType, int NumChannels>
void InterleaveGain<SampleType, NumChannels>::setGainDecibels (SampleType decibels) noexcept
{
    setGainLinear (juce::Decibels::decibelsToGain (decibels));
}

template <typename SampleType, int NumChannels>
void InterleaveGain<SampleType, NumChannels>::setGainLinear (SampleType newGain) noexcept
{
    gain = newGain;
    smoothedGain.setTargetValue (newGain);
}

template <typename SampleType, int NumChannels>
void InterleaveGain<SampleType, NumChannels>::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    gainBufferFrames = (int) spec.maximumBlockSize;
    // One gain per interleaved sample of the largest block, and at least one frame so the buffer
    // is never empty.
    gainBuffer.calloc ((size_t) (NumChannels * juce::jmax (1, gainBufferFrames)));
    reset();
}

template <typename SampleType, int NumChannels>
void InterleaveGain<SampleType, NumChannels>::reset()
{
    // Without a sample rate the ramp cannot be sized, so only takeTarget() is called.
    if (sampleRate > 0.0)
        smoothedGain.reset (sampleRate, rampDurationSeconds);
    else
        smoothedGain.takeTarget();
}

template <typename SampleType, int NumChannels>
void InterleaveGain<SampleType, NumChannels>::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    InterleavedBlock::processInPlace<NumChannels> (context, [this] (SampleType* frames, int numFrames) { process (frames, numFrames); });
}

template <typename SampleType, int NumChannels>
void InterleaveGain<SampleType, NumChannels>::process (SampleType* frames, int numFrames) noexcept
{
    jassert (numFrames <= gainBufferFrames);
    // In release builds, frames beyond the scratch buffer's capacity are left unscaled.
    numFrames = juce::jmin (numFrames, gainBufferFrames);
    smoothedGain.takeTarget();

    if (! smoothedGain.isSmoothing())
    {
        // One scalar multiply covers all NumChannels * numFrames interleaved samples.
        juce::FloatVectorOperations::multiply (frames, smoothedGain.getRampTarget(), NumChannels * numFrames);
        return;
    }

    auto* gains = gainBuffer.get();

    // One smoothed step per frame, repeated per channel; with 2 channels the buffer reads g0, g0,
    // g1, g1, so a frame's channels share a gain.
    for (int i = 0; i < numFrames; ++i)
    {
        const auto g = smoothedGain.getNextValue();

        for (int c = 0; c < NumChannels; ++c)
            gains[NumChannels * i + c] = g;
    }

    juce::FloatVectorOperations::multiply (frames, gains, NumChannels * numFrames);
}

template <typename SampleType, int NumChannels>
void InterleaveGain<SampleType, NumChannels>::processPlanar (const juce::dsp::AudioBlock<SampleType>& block) noexcept
{
    auto numFrames = (int) block.getNumSamples();
    jassert (numFrames <= NumChannels * gainBufferFrames);
    // Planar needs one gain per frame, so the interleaved-sized buffer holds NumChannels times as
    // many frames.
    numFrames = juce::jmin (numFrames, NumChannels * gainBufferFrames);
    smoothedGain.takeTarget();

    if (! smoothedGain.isSmoothing())
    {
        for (size_t c = 0; c < block.getNumChannels(); ++c)
            juce::FloatVectorOperations::multiply (block.getChannelPointer (c), smoothedGain.getRampTarget(), numFrames);

        return;
    }

    auto* gains = gainBuffer.get();

    for (int i = 0; i < numFrames; ++i)
        gains[i] = smoothedGain.getNextValue();

    // Every channel is multiplied by the same gain ramp.
    for (size_t c = 0; c < block.getNumChannels(); ++c)
        juce::FloatVectorOperations::multiply (block.getChannelPointer (c), gains, numFrames);
}

// Only float with two channels is instantiated.
template class InterleaveGain<float, 2>;

} // namespace VA
