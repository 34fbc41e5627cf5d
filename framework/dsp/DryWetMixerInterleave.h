#pragma once

#include "SharedRamp.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <utility>

namespace VA
{

/** Smoothed dry and wet gains for mixing an interleaved send back into the
    main signal.

    Rules (the numbering of juce::dsp::DryWetMixingRule), for a mix m:
    0 linear (1 − m, m); 1 balanced (2·min(0.5, 1 − m), 2·min(0.5, m));
    2 sin3dB; 3 sin4p5dB; 4 sin6dB; 5 squareRoot3dB (√(1 − m), √m);
    6 squareRoot4p5dB; any other (min(0.5, 1 − m), min(0.5, m)).

    process() does nothing: mixInto() applies channel 0's gains to both lanes.

    Thread: setMix(), setRule() and update() any thread (one writer at a
    time); mix() on the audio thread. No allocation.
*/
template <typename SampleType, int NumChannels>
class DryWetMixerInterleave : public juce::dsp::ProcessorBase
{
public:
    explicit DryWetMixerInterleave (int mixingRule = 0) noexcept    { rule = mixingRule; }

    void setRule (int newRule) noexcept    { rule = newRule; }
    int getRule() const noexcept           { return rule; }

    /** Stores the mix (0 … 1, clamped) of every channel and updates their gains. */
    void setMix (SampleType newMix) noexcept;

    /** Stores one channel's mix without updating its gains. */
    void setMix (int channel, SampleType newMix) noexcept    { mix[(size_t) channel] = newMix; }

    /** Sets the gain targets of one channel from its mix and the rule. */
    void update (int channel) noexcept;

    /** Dry and wet gains of a rule at mix m. */
    static std::pair<SampleType, SampleType> getGains (int rule, SampleType m) noexcept;

    void setRampDurationSeconds (double newDurationSeconds) noexcept    { rampDurationSeconds = newDurationSeconds; }

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}

    /** Ends every ramp at its target. */
    void reset() override;

    /** Per frame: main = main × dry + wet × wet gain, with channel 0's ramps, for all lanes. Audio thread. */
    void mixInto (SampleType* mainFrames, const SampleType* wetFrames, int numFrames) noexcept;

    SharedRamp& getDryGain (int channel) noexcept    { return dryGain[(size_t) channel]; }
    SharedRamp& getWetGain (int channel) noexcept    { return wetGain[(size_t) channel]; }

private:
    int rule = 0;
    std::array<SampleType, (size_t) NumChannels> mix {};
    double sampleRate = 0.0;
    double rampDurationSeconds = 0.05;
    std::array<SharedRamp, (size_t) NumChannels> dryGain, wetGain;

    JUCE_LEAK_DETECTOR (DryWetMixerInterleave)
};

} // namespace VA
