/*
 * Computes dry and wet gains from a mix value under a numbered rule, and blends an interleaved wet
 * block into the main one with ramped gains. setMix() or update() turns each channel's mix into
 * ramp targets. mixInto() then reads only channel 0's ramps and applies them to every lane.
 */
#include "DryWetMixerInterleave.h"

#include <cmath>

namespace VA
{

template <typename SampleType, int NumChannels>
std::pair<SampleType, SampleType> DryWetMixerInterleave<SampleType, NumChannels>::getGains (int mixingRule, SampleType m) noexcept
{
    const auto halfPi = juce::MathConstants<double>::halfPi;
    const auto dm = (double) m;
    const auto one = (SampleType) 1;

    switch (mixingRule)
    {
        case 0:  return { one - m, m };
        // At m = 0.25 balanced gives dry 2·min(0.5, 0.75) = 1 and wet 0.5; at m = 0.5 both are 1.
        case 1:  return { (SampleType) 2 * juce::jmin ((SampleType) 0.5, one - m), (SampleType) 2 * juce::jmin ((SampleType) 0.5, m) };
        // The trigonometric rules work in double: at m = 0.5, rule 2 gives 0.707 for both gains
        // and rule 4 gives 0.5.
        case 2:  return { (SampleType) std::sin (halfPi * (1.0 - dm)), (SampleType) std::sin (halfPi * dm) };
        case 3:  return { (SampleType) std::pow (std::sin (halfPi * (1.0 - dm)), 1.5), (SampleType) std::pow (std::sin (halfPi * dm), 1.5) };
        case 4:  return { (SampleType) std::pow (std::sin (halfPi * (1.0 - dm)), 2.0), (SampleType) std::pow (std::sin (halfPi * dm), 2.0) };
        case 5:  return { (SampleType) std::sqrt (1.0 - dm), (SampleType) std::sqrt (dm) };
        case 6:  return { (SampleType) std::pow (std::sqrt (1.0 - dm), 1.5), (SampleType) std::pow (std::sqrt (dm), 1.5) };
        default: return { juce::jmin ((SampleType) 0.5, one - m), juce::jmin ((SampleType) 0.5, m) };
    }
}

template <typename SampleType, int NumChannels>
void DryWetMixerInterleave<SampleType, NumChannels>::setMix (SampleType newMix) noexcept
{
    // Clamped once here; the per-channel setMix() stores its value as given.
    const auto clamped = juce::jlimit ((SampleType) 0, (SampleType) 1, newMix);

    for (int c = 0; c < NumChannels; ++c)
    {
        mix[(size_t) c] = clamped;
        update (c);
    }
}

template <typename SampleType, int NumChannels>
void DryWetMixerInterleave<SampleType, NumChannels>::update (int channel) noexcept
{
    // Uses the current rule, so setRule() alone changes no target until update() or setMix() runs.
    const auto gains = getGains (rule, mix[(size_t) channel]);
    dryGain[(size_t) channel].setTargetValue (gains.first);
    wetGain[(size_t) channel].setTargetValue (gains.second);
}

template <typename SampleType, int NumChannels>
void DryWetMixerInterleave<SampleType, NumChannels>::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    reset();
}

template <typename SampleType, int NumChannels>
void DryWetMixerInterleave<SampleType, NumChannels>::reset()
{
    for (auto* ramps : { &dryGain, &wetGain })
    {
        for (auto& ramp : *ramps)
        {
            if (sampleRate > 0.0)
                ramp.reset (sampleRate, rampDurationSeconds);
            else
                ramp.reset (0);
        }
    }
}

template <typename SampleType, int NumChannels>
void DryWetMixerInterleave<SampleType, NumChannels>::mixInto (SampleType* mainFrames, const SampleType* wetFrames, int numFrames) noexcept
{
    auto& dry = dryGain[0];
    auto& wet = wetGain[0];
    dry.takeTarget();
    wet.takeTarget();

    int i = 0;

    // Frames are processed one at a time only while either ramp is still moving.
    for (; i < numFrames && (dry.isSmoothing() || wet.isSmoothing()); ++i)
    {
        const auto d = dry.getNextValue();
        const auto w = wet.getNextValue();

        for (int c = 0; c < NumChannels; ++c)
            mainFrames[NumChannels * i + c] = mainFrames[NumChannels * i + c] * d + wetFrames[NumChannels * i + c] * w;
    }

    const auto d = dry.getRampTarget();
    const auto w = wet.getRampTarget();

    // Every lane shares the same settled gains, so the rest runs over samples: with 64 stereo
    // frames and ramps ending after 10, k goes from 20 to 127.
    for (int k = NumChannels * i; k < NumChannels * numFrames; ++k)
        mainFrames[k] = mainFrames[k] * d + wetFrames[k] * w;
}

template class DryWetMixerInterleave<float, 2>;

} // namespace VA
