#pragma once

#include "SharedRamp.h"

#include <juce_dsp/juce_dsp.h>

namespace VA
{

/** A smoothed gain for interleaved frames (input and output level).

    Each frame takes the next value of a linear ramp; the block is then
    multiplied by a per-sample gain buffer in one vector operation.

    Thread: setGainDecibels() any thread; process() audio thread.
    Allocation: prepare() sizes the gain buffer; process() allocates nothing.
*/
template <typename SampleType, int NumChannels>
class InterleaveGain : public juce::dsp::ProcessorBase
{
public:
    InterleaveGain() = default;

    /** Target gain in dB (0 at −100 dB or below). Any thread. */
    void setGainDecibels (SampleType decibels) noexcept;

    /** Target linear gain. Any thread. */
    void setGainLinear (SampleType newGain) noexcept;

    SampleType getGainLinear() const noexcept    { return smoothedGain.getTargetValue(); }

    void setRampDurationSeconds (double newDurationSeconds) noexcept    { rampDurationSeconds = newDurationSeconds; }

    /** Stores the sample rate, sizes the gain buffer for spec.maximumBlockSize frames, resets. */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Interleaved frames in place. */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** numFrames interleaved frames in place. */
    void process (SampleType* frames, int numFrames) noexcept;

    /** A planar block (one channel per block channel): every channel by the same n ramp values. */
    void processPlanar (const juce::dsp::AudioBlock<SampleType>& block) noexcept;

    /** Ends the ramp at its target. */
    void reset() override;

    bool isSmoothing() const noexcept    { return smoothedGain.isSmoothing(); }

private:
    SampleType gain = 1;
    double sampleRate = 0.0;
    double rampDurationSeconds = 0.05;
    SharedRamp smoothedGain { 1.0f };
    juce::HeapBlock<SampleType> gainBuffer;
    int gainBufferFrames = 0;

    JUCE_LEAK_DETECTOR (InterleaveGain)
};

} // namespace VA
