/*
 * Runs a per-channel peak compressor over interleaved frames. setAmount turns one knob into mix,
 * threshold and makeup targets, and prepare derives the attack and release one-pole coefficients
 * from the sample rate. Each block, process first fixes the ramp targets. It then runs a
 * per-sample ramping pass until every ramp has settled and finishes the block with constant
 * values. Envelope and gain-meter levels carry over from one block to the next, and only the
 * float, two-channel form is compiled.
 */
#include "BasicCompressor.h"

#include "FastReciprocal.h"
#include "InterleavedBlock.h"

#include <cmath>

namespace VA
{

template <typename SampleType, int NumChannels>
BasicCompressor<SampleType, NumChannels>::BasicCompressor()
{
    static_assert (std::is_same_v<SampleType, float>, "the fast reciprocal works on floats");
}

template <typename SampleType, int NumChannels>
void BasicCompressor<SampleType, NumChannels>::setAmount (float normalisedAmount) noexcept
{
    // Mix switches fully on or off at 0.01 of the raw amount, while threshold and makeup use the
    // clamped u; for u = 0.6 the threshold is −24 dB.
    const auto u = juce::jlimit (0.0f, 1.0f, normalisedAmount);

    setMix (normalisedAmount > 0.01f ? 1.0f : 0.0f);
    setThreshold (juce::Decibels::decibelsToGain ((1.0f - u) * 40.0f - 40.0f));

    // The five-entry table is interpolated at t = 4u, and j caps the upper index at 4, so u = 1
    // gives i = 4 and exactly 20 dB. For u = 0.6, t = 2.4 and i = 2, so makeup is 4 + 8 × 0.4 =
    // 7.2 dB.
    const auto t = u * 4.0f;
    const auto i = (int) t;
    const auto j = juce::jmin (i, 3);
    const auto makeupDb = makeupTableDb[i] + (makeupTableDb[j + 1] - makeupTableDb[i]) * (t - (float) i);
    setMakeupGain (juce::Decibels::decibelsToGain (makeupDb));
}

template <typename SampleType, int NumChannels>
void BasicCompressor<SampleType, NumChannels>::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;

    if (sampleRate > 0.0)
    {
        // Coefficient exp(−1/(τ·fs)): at 48 kHz the attack spans 14.4 samples (about 0.933) and
        // the release 16800 samples (about 0.99994). A rate of zero leaves the earlier targets.
        attack.setTargetValue ((float) std::exp (-1.0 / (attackSeconds * sampleRate)));
        release.setTargetValue ((float) std::exp (-1.0 / (releaseSeconds * sampleRate)));
    }

    slope.setTargetValue (defaultSlope);
    gainMeter.prepare (spec);
    reset();
}

template <typename SampleType, int NumChannels>
void BasicCompressor<SampleType, NumChannels>::reset()
{
    // Ramp length in samples, e.g. 48000 × 0.05 = 2400; with no rate prepared it is 0.
    const auto steps = sampleRate > 0.0 ? (int) std::floor (sampleRate * rampDurationSeconds) : 0;

    for (auto* ramp : { &mix, &threshold, &slope, &attack, &release, &makeupGain })
        ramp->reset (steps);

    envelope.fill (SampleType());
    gainMeter.reset();
}

template <typename SampleType, int NumChannels>
void BasicCompressor<SampleType, NumChannels>::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    InterleavedBlock::processInPlace<NumChannels> (context, [this] (SampleType* frames, int numFrames) { process (frames, numFrames); });
}

template <typename SampleType, int NumChannels>
void BasicCompressor<SampleType, NumChannels>::process (SampleType* frames, int numFrames) noexcept
{
    for (auto* ramp : { &mix, &threshold, &slope, &attack, &release, &makeupGain })
        ramp->takeTarget();

    // The ramping pass stops at the first frame where no ramp is smoothing and returns that count.
    // With 512 frames and ramps settling after 100, the constant pass gets the last 412 from frame
    // 100.
    const auto done = processFrames<true> (frames, numFrames);
    processFrames<false> (frames + NumChannels * done, numFrames - done);
}

template <typename SampleType, int NumChannels>
template <bool Ramping>
int BasicCompressor<SampleType, NumChannels>::processFrames (SampleType* frames, int numFrames) noexcept
{
    std::array<SampleType, (size_t) NumChannels> env = envelope, meter;

    for (int c = 0; c < NumChannels; ++c)
        meter[(size_t) c] = gainMeter.getLevel (c);

    const auto meterDecay = gainMeter.getDecay();

    const auto anyRamping = [this]
    {
        return mix.isSmoothing() || threshold.isSmoothing() || slope.isSmoothing()
            || attack.isSmoothing() || release.isSmoothing() || makeupGain.isSmoothing();
    };

    // Settled values for the constant pass; the ramping pass replaces them frame by frame.
    auto m = mix.getRampTarget();
    auto thr = threshold.getRampTarget();
    auto k = slope.getRampTarget();
    auto att = attack.getRampTarget();
    auto rel = release.getRampTarget();
    auto makeup = makeupGain.getRampTarget();
    auto reciprocal = fastReciprocal (thr);

    int i = 0;

    for (; i < numFrames; ++i)
    {
        if constexpr (Ramping)
        {
            if (! anyRamping())
                break;

            m = mix.getNextValue();
            thr = threshold.getNextValue();
            k = slope.getNextValue();
            att = attack.getNextValue();
            rel = release.getNextValue();
            makeup = makeupGain.getNextValue();
            reciprocal = fastReciprocal (thr);
        }

        auto* frame = frames + NumChannels * i;

        for (size_t c = 0; c < (size_t) NumChannels; ++c)
        {
            const auto x = frame[c];
            const auto a = std::abs (x);
            const auto coefficient = env[c] < a ? att : rel;
            env[c] = (1.0f - coefficient) * a + coefficient * env[c];

            // Gain above threshold: with T = 0.1, k ≈ 0.63 and e = 0.2, F = 1 / 1.63 ≈ 0.61; at or
            // below T the gain is 1.
            const auto f = env[c] > thr ? fastReciprocal (1.0f + k * (env[c] * reciprocal - 1.0f)) : 1.0f;
            meter[c] = juce::jmax (f, meter[c] * meterDecay);
            // Mix 0 leaves x unchanged, and mix 1 gives x·F·makeup.
            frame[c] = x + m * (x * f * makeup - x);
        }
    }

    envelope = env;

    for (int c = 0; c < NumChannels; ++c)
        gainMeter.setLevel (c, meter[(size_t) c]);

    return i;
}

template class BasicCompressor<float, 2>;

} // namespace VA
