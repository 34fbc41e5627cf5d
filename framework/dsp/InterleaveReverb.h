#pragma once

#include "SharedRamp.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

namespace VA
{

/** A Freeverb reverberator working on interleaved stereo frames: per
    channel eight parallel damped comb filters and four series all-pass
    filters fed with the summed input; the right channel's filters are 23
    frames longer (at 44100 Hz) for the stereo image.

    Sample for sample this computes what juce::Reverb::processStereo computes
    with the same parameters, on interleaved frames.

    Thread: setParameters() any thread (its working values are ramp targets
    the audio thread takes at each block); process() audio thread;
    setSampleRate() and reset() never overlap process(). Allocation:
    setSampleRate() only.
*/
class InterleaveReverb
{
public:
    struct Parameters
    {
        float roomSize   = 0.5f;  /**< 0 … 1 */
        float damping    = 0.5f;  /**< 0 … 1 */
        float wetLevel   = 0.33f;
        float dryLevel   = 0.4f;
        float width      = 1.0f;  /**< 0 … 1 */
        float freezeMode = 0.0f;  /**< frozen at 0.5 and above */
    };

    /** Default parameters at 44100 Hz. */
    InterleaveReverb();

    /** Sizes every filter for the sample rate (integer part), clears them and ends every ramp. */
    void setSampleRate (double sampleRate);

    /** Derives the working values: dry 2·dryLevel, wet 3·wetLevel split by
        width, damping 0.4·damping, feedback 0.28·roomSize + 0.7 (freeze: no
        input, no damping, feedback 1).
    */
    void setParameters (const Parameters& newParameters) noexcept;

    /** The last set given to setParameters(). */
    Parameters getParameters() const noexcept    { return parameters; }

    /** Clears every comb and all-pass (sizes and positions are kept) and ends
        every working value's glide at its target.
    */
    void reset() noexcept;

    /** numFrames interleaved frames in place. */
    void process (float* frames, int numFrames) noexcept;

    //==============================================================================
    static constexpr int numCombs = 8, numAllPasses = 4, numChannels = 2, stereoSpread = 23;
    static constexpr short combTunings[numCombs] = { 1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617 };
    static constexpr short allPassTunings[numAllPasses] = { 556, 441, 341, 225 };

    int getCombSize (int channel, int index) const noexcept       { return combs[(size_t) channel][(size_t) index].size; }
    int getAllPassSize (int channel, int index) const noexcept    { return allPasses[(size_t) channel][(size_t) index].size; }
    float getFeedbackTarget() const noexcept                      { return feedback.getTargetValue(); }
    float getDampingTarget() const noexcept                       { return damping.getTargetValue(); }
    float getInputGain() const noexcept                           { return gain.load (std::memory_order_relaxed); }

private:
    struct Comb
    {
        juce::HeapBlock<float> buffer;
        int size = 0, index = 0;
        float last = 0.0f;
    };

    struct AllPass
    {
        juce::HeapBlock<float> buffer;
        int size = 0, index = 0;
    };

    static void resize (juce::HeapBlock<float>& buffer, int& size, int& index, int newSize);

    Parameters parameters;
    std::atomic<float> gain { 0.015f };
    std::array<std::array<Comb, numCombs>, numChannels> combs;
    std::array<std::array<AllPass, numAllPasses>, numChannels> allPasses;
    SharedRamp damping, feedback, dryGain, wetGain1, wetGain2;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InterleaveReverb)
};

} // namespace VA
