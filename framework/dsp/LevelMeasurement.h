#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>

namespace VA
{

/** Peak-with-decay level followers, one per channel.

    Per sample x: level = max(x, level × decay), decay = exp(−1/(τ·rate)).
    The signed sample is compared, so negative excursions never raise a level.

    Thread: process() and pushInterleaved() on the audio thread, which
    publishes each channel's level once per block; getLevel() from any
    thread at any time (atomic). No allocation.
*/
template <typename SampleType, int NumChannels>
class LevelMeasurement : public juce::dsp::ProcessorBase
{
public:
    explicit LevelMeasurement (double decayTimeSeconds = 1.0) noexcept    { decaySeconds = decayTimeSeconds; }

    void setDecaySeconds (double newDecaySeconds) noexcept    { decaySeconds = newDecaySeconds; }

    /** Computes the decay for spec.sampleRate and zeroes the levels. */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** A planar block: block channel c feeds level c. */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** numFrames interleaved frames: lane c feeds level c. */
    void pushInterleaved (const SampleType* frames, int numFrames) noexcept;

    /** Zeroes both levels. */
    void reset() override;

    /** Any thread. */
    SampleType getLevel (int channel) const noexcept    { return level[(size_t) channel].load (std::memory_order_relaxed); }

    /** Audio thread (or tests): replaces a level. */
    void setLevel (int channel, SampleType newLevel) noexcept    { level[(size_t) channel].store (newLevel, std::memory_order_relaxed); }

    SampleType getDecay() const noexcept    { return decay; }

private:
    double decaySeconds = 1.0;
    SampleType decay = 0;
    std::array<std::atomic<SampleType>, (size_t) NumChannels> level {};

    JUCE_LEAK_DETECTOR (LevelMeasurement)
};

} // namespace VA
