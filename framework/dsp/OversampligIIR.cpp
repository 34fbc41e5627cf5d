/*
 * Oversamples interleaved frames by 1, 2 or 4 with IIR low-pass cascades. prepare() builds
 * factor/2 identical stages per direction and one work area of NumChannels·factor·maximumBlockSize
 * values. Each block must run processSamplesUp(), then in-place work on getBuffer(), then
 * processSamplesDown() with the same frame count. Both directions share that one buffer.
 */
#include "OversampligIIR.h"

namespace VA
{

template <typename SampleType, int NumChannels>
OversampligIIR<SampleType, NumChannels>::OversampligIIR (int newFactor)
    : factor (newFactor)
{
    jassert (factor == 1 || factor == 2 || factor == 4);
    // With the assertion off, clamping keeps the factor within 1…4; 8, for example, becomes 4.
    factor = juce::jlimit (1, 4, factor);
}

template <typename SampleType, int NumChannels>
int OversampligIIR<SampleType, NumChannels>::getFactorForSampleRate (double sampleRate) noexcept
{
    // Both bounds are exclusive: 44100, 48000 and exactly 100000 Hz give 4, 96000 Hz gives 2, and
    // 192000 Hz gives 1.
    if (sampleRate > 50000.0 && sampleRate < 100000.0)
        return 2;

    return sampleRate > 100000.0 ? 1 : 4;
}

template <typename SampleType, int NumChannels>
void OversampligIIR<SampleType, NumChannels>::prepare (double sampleRate, int maximumBlockSize)
{
    // Clearing first lets prepare() run again, for example after a rate change, without stacking
    // extra stages.
    upFilters.clear();
    downFilters.clear();

    if (factor >= 2)
    {
        // One design at the oversampled rate is copied into every stage; with factor 4 at 44100
        // Hz, the 20000 Hz cutoff is designed against 176400 Hz.
        const auto stage = juce::dsp::IIR::Coefficients<SampleType>::makeLowPass (sampleRate * factor, (SampleType) 20000);

        // One stage per direction for factor 2, two for factor 4, none for factor 1.
        for (int i = 0; i < factor / 2; ++i)
        {
            for (auto* stages : { &upFilters, &downFilters })
            {
                auto* filter = stages->add (new FilterDF2<SampleType, SampleType, NumChannels>());
                filter->prepare();
                filter->setCoefficients (*stage);
            }
        }
    }

    maximumFrames = juce::jmax (0, maximumBlockSize);
    // At least one frame is allocated so the buffer exists even for a zero block size; calloc
    // starts it at zero.
    buffer.calloc ((size_t) (NumChannels * factor * juce::jmax (1, maximumFrames)));
}

template <typename SampleType, int NumChannels>
std::unique_ptr<OversampligIIR<SampleType, NumChannels>> OversampligIIR<SampleType, NumChannels>::create (double sampleRate, int maximumBlockSize)
{
    auto oversampler = std::make_unique<OversampligIIR> (getFactorForSampleRate (sampleRate));
    oversampler->prepare (sampleRate, maximumBlockSize);
    return oversampler;
}

template <typename SampleType, int NumChannels>
void OversampligIIR<SampleType, NumChannels>::processSamplesUp (const SampleType* input, int numFrames) noexcept
{
    jassert (numFrames <= maximumFrames);
    // Frames beyond the prepared size are dropped rather than written past the work area.
    numFrames = juce::jmin (numFrames, maximumFrames);

    auto* work = buffer.get();
    const auto numOversampled = factor * numFrames;

    if (factor == 1)
    {
        std::copy (input, input + NumChannels * numFrames, work);
        return;
    }

    // Zeroing supplies the stuffed frames. With factor 2 in stereo, input frame i lands at
    // work[4i] and work[4i+1], while work[4i+2] and work[4i+3] stay 0.
    juce::FloatVectorOperations::clear (work, NumChannels * numOversampled);
    // Scaling by the factor restores the level that the zero frames would otherwise dilute.
    const auto gain = (SampleType) factor;

    for (int i = 0; i < numFrames; ++i)
        for (int c = 0; c < NumChannels; ++c)
            work[NumChannels * factor * i + c] = gain * input[NumChannels * i + c];

    FilterDF2<SampleType, SampleType, NumChannels>::processCascade (upFilters.begin(), upFilters.size(), work, numOversampled);
}

template <typename SampleType, int NumChannels>
void OversampligIIR<SampleType, NumChannels>::processSamplesUp (const juce::dsp::AudioBlock<const SampleType>& inputBlock) noexcept
{
    processSamplesUp (inputBlock.getChannelPointer (0), (int) inputBlock.getNumSamples());
}

template <typename SampleType, int NumChannels>
void OversampligIIR<SampleType, NumChannels>::processSamplesDown (SampleType* output, int numFrames) noexcept
{
    numFrames = juce::jmin (numFrames, maximumFrames);

    auto* work = buffer.get();

    // With factor 1 there are no stages, so the work area is copied back unfiltered.
    FilterDF2<SampleType, SampleType, NumChannels>::processCascade (downFilters.begin(), downFilters.size(), work, factor * numFrames);

    for (int i = 0; i < numFrames; ++i)
        for (int c = 0; c < NumChannels; ++c)
            output[NumChannels * i + c] = work[NumChannels * factor * i + c];
}

template <typename SampleType, int NumChannels>
void OversampligIIR<SampleType, NumChannels>::processSamplesDown (juce::dsp::AudioBlock<SampleType>& outputBlock) noexcept
{
    processSamplesDown (outputBlock.getChannelPointer (0), (int) outputBlock.getNumSamples());
}

template class OversampligIIR<float, 2>;

} // namespace VA
