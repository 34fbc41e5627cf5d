#pragma once

#include "LevelMeasurement.h"
#include "SharedRamp.h"

namespace VA
{

/** The one-knob compressor for interleaved frames.

    Per channel, no stereo link: a peak envelope with separate attack and
    release one-pole coefficients; above the threshold T the gain is
    F = 1 / (1 + k·(e/T − 1)) on linear amplitudes (approaching T/k for loud
    input); the compressed signal x·F·makeup is mixed with the input by mix.
    Divisions use fastReciprocal(). The gain factor per channel feeds a
    gain meter (τ = 1 ms) that other threads may read.

    Thread: setAmount() and the setters any thread; process() audio thread.
    Allocation: none.
*/
template <typename SampleType, int NumChannels>
class BasicCompressor : public juce::dsp::ProcessorBase
{
public:
    BasicCompressor();

    /** Settings from the normalised "Comp" amount u (0 … 1): mix 1 above
        0.01 else 0; threshold −40·u dB; makeup from the table
        [0, 2, 4, 12, 20] dB interpolated at 4·u. Any thread.
    */
    void setAmount (float normalisedAmount) noexcept;

    void setMix (float newMix) noexcept                  { mix.setTargetValue (newMix); }
    void setThreshold (float linearThreshold) noexcept   { threshold.setTargetValue (linearThreshold); }
    void setMakeupGain (float linearGain) noexcept       { makeupGain.setTargetValue (linearGain); }
    void setSlope (float newSlope) noexcept              { slope.setTargetValue (newSlope); }

    void setRampDurationSeconds (double newDurationSeconds) noexcept    { rampDurationSeconds = newDurationSeconds; }

    /** Stores the rate, sets attack (0.3 ms), release (350 ms) and slope, prepares the gain meter, resets. */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Interleaved frames in place. */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** numFrames interleaved frames in place. */
    void process (SampleType* frames, int numFrames) noexcept;

    /** Ramps jump to their targets; envelopes and gain meter to 0. */
    void reset() override;

    /** Per-channel gain factor follower (any thread). */
    const LevelMeasurement<SampleType, NumChannels>& getGainMeter() const noexcept    { return gainMeter; }

    SampleType getEnvelope (int channel) const noexcept    { return envelope[(size_t) channel]; }

    static constexpr float defaultSlope = 0.62962963f; // 1 − 1/2.7
    static constexpr double attackSeconds = 0.0003;
    static constexpr double releaseSeconds = 0.35;

    /** The makeup table in dB at u = 0, 0.25, 0.5, 0.75, 1. */
    static constexpr float makeupTableDb[5] = { 0.0f, 2.0f, 4.0f, 12.0f, 20.0f };

private:
    template <bool Ramping>
    int processFrames (SampleType* frames, int numFrames) noexcept;

    SharedRamp mix, threshold { 1.0f }, slope { defaultSlope }, attack, release, makeupGain { 1.0f };
    LevelMeasurement<SampleType, NumChannels> gainMeter { 0.001 };
    double sampleRate = 0.0;
    double rampDurationSeconds = 0.05;
    std::array<SampleType, (size_t) NumChannels> envelope {};

    JUCE_LEAK_DETECTOR (BasicCompressor)
};

} // namespace VA
