#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <cmath>

namespace VA
{

/** A linear ramp whose target any thread may set while the audio thread
    reads the ramp.

    setTargetValue() publishes the target as one atomic float; the audio
    thread takes it with takeTarget() at the start of each block (and
    reset() takes it before jumping), with juce::SmoothedValue's rules: an
    unchanged target does not restart a running ramp, and a new one ramps
    from the current value over the full length. A value is therefore never
    read half-written, and the latest target always wins.

    Thread: setTargetValue() and getTargetValue() any; the rest belong to the
    audio thread (or to preparation, which never overlaps it). No allocation.
*/
class SharedRamp
{
public:
    explicit SharedRamp (float initialValue = 0.0f) noexcept
        : published (initialValue), ramp (initialValue)
    {
    }

    /** Any thread. */
    void setTargetValue (float newTarget) noexcept    { published.store (newTarget, std::memory_order_relaxed); }

    /** The last target set by any thread. */
    float getTargetValue() const noexcept    { return published.load (std::memory_order_relaxed); }

    /** Audio thread: starts a ramp to the latest published target if it changed. */
    void takeTarget() noexcept    { ramp.setTargetValue (getTargetValue()); }

    /** Ramp length in frames; takes the latest target and ends any ramp at it. */
    void reset (int numSteps) noexcept
    {
        takeTarget();
        ramp.reset (numSteps);
    }

    /** Ramp length from a sample rate and a duration (floor of their product); ends any ramp. */
    void reset (double sampleRate, double rampSeconds) noexcept    { reset ((int) std::floor (sampleRate * rampSeconds)); }

    /** Takes the latest target and ends any ramp at it, keeping the ramp length. */
    void jumpToTarget() noexcept    { ramp.setCurrentAndTargetValue (getTargetValue()); }

    float getNextValue() noexcept              { return ramp.getNextValue(); }
    float getCurrentValue() const noexcept     { return ramp.getCurrentValue(); }
    bool isSmoothing() const noexcept          { return ramp.isSmoothing(); }

    /** The audio side's target (taken by takeTarget()). */
    float getRampTarget() const noexcept    { return ramp.getTargetValue(); }

private:
    std::atomic<float> published;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> ramp;

    static_assert (std::atomic<float>::is_always_lock_free);
};

} // namespace VA
