/*
 * Runs the Freeverb network on interleaved stereo frames. setParameters() turns user parameters
 * into ramp targets and an atomic input gain. setSampleRate() sizes and clears each channel's comb
 * and all-pass delay lines and sets the ramp lengths. process() takes the latest targets once per
 * block, then for each frame feeds the mono sum through each channel's combs in parallel and
 * all-passes in series, and mixes wet with dry. reset() clears the lines but keeps their sizes.
 */
#include "InterleaveReverb.h"

namespace VA
{

namespace
{
    /** Adding and removing 0.1 flushes denormals (and leaves exact zeros at zero). */
    inline float flushDenormal (float x) noexcept
    {
        // For a tiny x such as 1e-40, 0.1f + x rounds to 0.1f, so the subtraction leaves exactly
        // 0.
        x += 0.1f;
        x -= 0.1f;
        return x;
    }
}

InterleaveReverb::InterleaveReverb()
{
    // Targets are set before setSampleRate() resets the ramps, so every ramp starts at its target
    // rather than gliding up from 0. The 44100 Hz buffers let process() run before a real rate
    // arrives.
    setParameters (Parameters());
    setSampleRate (44100.0);
}

void InterleaveReverb::resize (juce::HeapBlock<float>& buffer, int& size, int& index, int newSize)
{
    // A length of at least 1 keeps the index wrap in process() valid; at 1 Hz, for example, 225
    // scales to 0 and is clamped to 1.
    newSize = juce::jmax (1, newSize);

    // Memory is reallocated and the position restarted only when the length changes; in either
    // case the contents are zeroed below.
    if (newSize != size)
    {
        index = 0;
        buffer.malloc ((size_t) newSize);
        size = newSize;
    }

    buffer.clear ((size_t) size);
}

void InterleaveReverb::setSampleRate (double sampleRate)
{
    jassert (sampleRate > 0.0);
    // Only the integer part is used, so 44100.7 Hz sizes the lines exactly like 44100 Hz.
    const auto rate = (int) sampleRate;

    for (int i = 0; i < numCombs; ++i)
    {
        for (int c = 0; c < numChannels; ++c)
        {
            auto& comb = combs[(size_t) c][(size_t) i];
            // The tuning is scaled by rate/44100, dividing after the multiply; the right channel
            // adds 23 first. At 48000 Hz the first comb is 48000·1116/44100 = 1214 frames on the
            // left and 48000·1139/44100 = 1239 on the right.
            resize (comb.buffer, comb.size, comb.index, (rate * (combTunings[i] + c * stereoSpread)) / 44100);
            comb.last = 0.0f;
        }
    }

    for (int i = 0; i < numAllPasses; ++i)
    {
        for (int c = 0; c < numChannels; ++c)
        {
            auto& allPass = allPasses[(size_t) c][(size_t) i];
            resize (allPass.buffer, allPass.size, allPass.index, (rate * (allPassTunings[i] + c * stereoSpread)) / 44100);
        }
    }

    for (auto* ramp : { &damping, &feedback, &dryGain, &wetGain1, &wetGain2 })
        ramp->reset (sampleRate, 0.01);
}

void InterleaveReverb::setParameters (const Parameters& p) noexcept
{
    const auto frozen = p.freezeMode >= 0.5f;
    const auto wet = p.wetLevel * 3.0f;

    dryGain.setTargetValue (p.dryLevel * 2.0f);
    // Width 1 gives wet2 = 0, so each channel hears only its own bank; width 0 splits wet equally
    // (mono). With wetLevel 0.33 and width 1: wet1 = 0.99, wet2 = 0.
    wetGain1.setTargetValue (0.5f * wet * (1.0f + p.width));
    wetGain2.setTargetValue (0.5f * wet * (1.0f - p.width));
    // In freeze the combs get no new input, while feedback 1 and damping 0 recirculate the stored
    // tail. The gain is not ramped and switches at the next block.
    gain.store (frozen ? 0.0f : 0.015f, std::memory_order_relaxed);
    parameters = p;

    damping.setTargetValue (frozen ? 0.0f : p.damping * 0.4f);
    feedback.setTargetValue (frozen ? 1.0f : p.roomSize * 0.28f + 0.7f);
}

void InterleaveReverb::reset() noexcept
{
    for (auto& channel : combs)
    {
        for (auto& comb : channel)
        {
            comb.last = 0.0f;
            comb.buffer.clear ((size_t) comb.size);
        }
    }

    for (auto& channel : allPasses)
        for (auto& allPass : channel)
            allPass.buffer.clear ((size_t) allPass.size);

    // A reset starts from the current settings, not from a glide towards them.
    for (auto* ramp : { &damping, &feedback, &dryGain, &wetGain1, &wetGain2 })
        ramp->jumpToTarget();
}

void InterleaveReverb::process (float* frames, int numFrames) noexcept
{
    // A target set several times between blocks ramps only to the last value.
    for (auto* ramp : { &damping, &feedback, &dryGain, &wetGain1, &wetGain2 })
        ramp->takeTarget();

    const auto inputGain = gain.load (std::memory_order_relaxed);

    for (int i = 0; i < numFrames; ++i)
    {
        auto& left = frames[2 * i];
        auto& right = frames[2 * i + 1];

        // Both banks get the same mono sum; the stereo image comes only from the different delay
        // lengths.
        const auto input = (left + right) * inputGain;
        const auto damp = damping.getNextValue();
        const auto feedbackLevel = feedback.getNextValue();
        const auto undamped = 1.0f - damp;

        float out[numChannels] = { 0.0f, 0.0f };

        for (size_t c = 0; c < (size_t) numChannels; ++c)
        {
            for (auto& comb : combs[c])
            {
                auto* buffer = comb.buffer.get();
                // The value read is the one written comb.size frames ago. It is one-pole
                // low-passed into last, and last times feedback plus the input is written back in
                // its place.
                const auto output = buffer[comb.index];
                comb.last = flushDenormal (output * undamped + comb.last * damp);
                buffer[comb.index] = flushDenormal (input + comb.last * feedbackLevel);
                comb.index = comb.index + 1 == comb.size ? 0 : comb.index + 1;
                out[c] += output;
            }

            for (auto& allPass : allPasses[c])
            {
                auto* buffer = allPass.buffer.get();
                const auto buffered = buffer[allPass.index];
                // All-pass with coefficient 0.5: it stores the input plus half the delayed value
                // and outputs the delayed value minus the input.
                buffer[allPass.index] = flushDenormal (out[c] + buffered * 0.5f);
                allPass.index = allPass.index + 1 == allPass.size ? 0 : allPass.index + 1;
                out[c] = buffered - out[c];
            }
        }

        const auto dry = dryGain.getNextValue();
        const auto wet1 = wetGain1.getNextValue();
        const auto wet2 = wetGain2.getNextValue();

        // The dry inputs are copied because left is overwritten before right is computed.
        const auto l = left, r = right;
        left = out[0] * wet1 + out[1] * wet2 + l * dry;
        right = out[1] * wet1 + out[0] * wet2 + r * dry;
    }
}

} // namespace VA
