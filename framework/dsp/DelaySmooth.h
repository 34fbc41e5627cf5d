#pragma once

#include "SharedRamp.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <cstdint>

namespace VA
{

/** A feedback delay line for interleaved frames that changes its delay time
    by cross-fading between two read taps, never by moving a read head.

    Per frame and channel: the line is written with x + fb × (previous
    output), then the output is the linear cross-fade from the old tap to the
    new one. Since the feedback is the previous frame's output, the loop is
    one frame longer than the tap: y(n) = x(n − D) + fb·y(n − D − 1). The
    output is the delayed signal only.

    Delay-time changes: setDelayTime() and setPendingDelay() publish both
    channels' delays together with a pending flag in one atomic 64-bit word.
    At the end of a block in which the running cross-fade has finished, the
    audio thread exchanges that word for zero and, if the flag was set, starts
    one cross-fade to the published delays. A pair is therefore never torn,
    the latest time always wins, and a time set while the audio thread is
    taking over the previous one stays pending for the next block.

    Thread: setDelayTime(), setPendingDelay() and setFeedback() any thread;
    process() audio thread; prepare() and reset() never overlap process().
    Allocation: prepare() only.
*/
template <typename SampleType, int NumChannels>
class DelaySmooth : public juce::dsp::ProcessorBase
{
public:
    explicit DelaySmooth (double maximumDelaySeconds = 3.0) noexcept    { maxDelaySeconds = maximumDelaySeconds; }

    /** Length of a delay-time cross-fade and of a feedback ramp. Call before prepare(). */
    void setCrossfadeSeconds (double newCrossfadeSeconds) noexcept    { crossfadeSeconds = newCrossfadeSeconds; }

    /** Allocates a line of ⌊sampleRate × maxDelaySeconds⌋ + 1 frames, then resets. */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Clears the line and the feedback memory and ends every ramp; the delays and any pending delay are kept. */
    void reset() override;

    /** Interleaved frames in place (numSamples of the block = frames). */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** numFrames interleaved frames from input to output (may be the same memory). */
    void process (const SampleType* input, SampleType* output, int numFrames) noexcept;

    /** Target feedback of one channel (ignored while unprepared). Any thread. */
    void setFeedback (int channel, double value) noexcept;

    /** Pending delay of every channel from milliseconds: ⌊ms/1000 × rate⌋ frames,
        limited to 0 … ⌊rate × maxDelaySeconds⌋; 0 while unprepared. Any thread.
    */
    void setDelayTime (float milliseconds) noexcept;

    /** Publishes a pending delay in frames per channel (stereo: left, right). Any thread. */
    void setPendingDelay (int leftFrames, int rightFrames) noexcept;

    //==============================================================================
    bool hasPendingDelay() const noexcept;
    int getPendingDelay (int channel) const noexcept;
    int getCurrentDelay (int channel) const noexcept     { return currentDelay[(size_t) channel]; }
    int getPreviousDelay (int channel) const noexcept    { return previousDelay[(size_t) channel]; }
    SampleType getCrossfade (int channel) const noexcept { return crossfade[(size_t) channel]; }
    int getLengthFrames() const noexcept                 { return lengthFrames; }
    double getSampleRate() const noexcept                { return sampleRate; }
    double getMaxDelaySeconds() const noexcept           { return maxDelaySeconds; }
    int getMaxDelayFrames() const noexcept;

private:
    static_assert (NumChannels == 2, "the pending delay word holds two channels");
    static constexpr std::uint64_t pendingFlag = std::uint64_t (1) << 63;
    static constexpr std::uint64_t delayMask = (std::uint64_t (1) << 31) - 1;

    void takePendingDelay() noexcept;

    template <bool Steady>
    int processFrames (const SampleType* input, SampleType* output, int numFrames) noexcept;

    double sampleRate = 0.0;
    double crossfadeSeconds = 0.0;
    double maxDelaySeconds = 3.0;
    std::array<int, (size_t) NumChannels> currentDelay {}, previousDelay {};
    std::atomic<std::uint64_t> pendingDelayWord { 0 };
    std::array<int, (size_t) NumChannels> writeIndex {};
    int lengthFrames = 0;
    std::array<SampleType, (size_t) NumChannels> crossfade {};
    SampleType crossfadeStep = 1;
    std::array<SampleType, (size_t) NumChannels> lastOutput {};
    std::array<SharedRamp, (size_t) NumChannels> feedback;
    juce::HeapBlock<SampleType> line;

    static_assert (std::atomic<std::uint64_t>::is_always_lock_free);

    JUCE_LEAK_DETECTOR (DelaySmooth)
};

} // namespace VA
