#pragma once

#include <juce_dsp/juce_dsp.h>

#include <algorithm>

namespace VA
{

/** Views of an interleaved stereo context: the block's channel 0 holds
    numSamples frames as left/right pairs (frame i's left sample at 2i, its
    right sample at 2i + 1), counted from the block's start sample.
*/
struct InterleavedBlock
{
    template <typename SampleType>
    static const SampleType* input (const juce::dsp::ProcessContextReplacing<SampleType>& context) noexcept
    {
        return context.getInputBlock().getChannelPointer (0);
    }

    template <typename SampleType>
    static SampleType* output (const juce::dsp::ProcessContextReplacing<SampleType>& context) noexcept
    {
        return context.getOutputBlock().getChannelPointer (0);
    }

    template <typename SampleType>
    static int numFrames (const juce::dsp::ProcessContextReplacing<SampleType>& context) noexcept
    {
        return (int) context.getOutputBlock().getNumSamples();
    }

    /** Runs an in-place process (frames, numFrames) on the context's output,
        first copying the input there when the context is not in place.
    */
    template <int NumChannels, typename SampleType, typename InPlaceProcess>
    static void processInPlace (const juce::dsp::ProcessContextReplacing<SampleType>& context, InPlaceProcess&& processFrames)
    {
        auto* frames = output (context);
        const auto* in = input (context);
        const auto n = numFrames (context);

        if (in != frames)
            std::copy (in, in + NumChannels * n, frames);

        processFrames (frames, n);
    }

    /** One channel of numFrames interleaved frames (the caller owns 2·numChannels·numFrames values). */
    template <typename SampleType>
    static juce::dsp::AudioBlock<SampleType> wrap (SampleType* frames, int numFrames) noexcept
    {
        return juce::dsp::AudioBlock<SampleType> (&frames, 1, (size_t) numFrames);
    }
};

} // namespace VA
