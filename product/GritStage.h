#pragma once

#include "framework/dsp/DryWetMixerInterleave.h"
#include "framework/dsp/FixedFilterBank.h"
#include "framework/dsp/OversampligIIR.h"

#include <array>
#include <memory>

/** The tube transfer curve sampled at 1023 inputs uniformly over −1 … +1
    (entry i at x = −1 + 2i/1022). It rises to its maximum at entry 644
    (x ≈ 0.26) and falls slightly after; the negative side bends near −0.65
    and keeps falling slowly to −0.9021 at x = −1.
*/
extern const std::array<float, 1023> tubeFT;

/** The curve as a function: linear interpolation of tubeFT, inputs limited to −1 … 1. */
float tubeCurve (float x) noexcept;

//==============================================================================
/** The "Grit" parallel saturation stage on interleaved frames.

    Per block: copy the main signal, high-pass it (fixed filter 5), oversample
    (factor 4, 2 or 1 by sample rate), shape every sample twice with the
    tube curve with a sign flip around each pass (G(v) = −S(−S(v)), S being
    the curve's 1024-point lookup), come back to the base rate, tone-shape it
    (fixed filters 6 to 9) and mix it linearly into the main signal by the
    normalised "Grit" amount.

    Thread: construction, prepare() and reset() outside processing (the
    constructor and prepare() allocate); setMix() any thread; process() on
    the audio thread, without allocation.
*/
class GritStage
{
public:
    /** Builds the 1024-point lookup of the tube curve. */
    GritStage();

    /** A new oversampler for the rate, the work area for maximumBlockSize frames, the mixer prepared. */
    void prepare (double sampleRate, int maximumBlockSize, double rampSeconds = 0.05);

    /** Ends the mixer's ramps at their targets. The fixed filters are the bank's to reset. */
    void reset();

    /** Mix of the grit signal, 0 … 1 (clamped). Any thread. */
    void setMix (float normalisedAmount) noexcept    { gritMixer.setMix (normalisedAmount); }

    /** Runs the stage on numFrames interleaved frames of mainFrames, in place. */
    void process (float* mainFrames, int numFrames, VA::FixedFilterBank& filters) noexcept;

    /** One lookup S(x) of the shaper (range-checked). */
    float shape (float x) const noexcept    { return gritShaper.processSample (x); }

    /** The composite curve G(v) = −S(−S(v)). */
    float composite (float v) const noexcept    { return -shape (-shape (v)); }

    VA::OversampligIIR<float, 2>* getOversampler() noexcept    { return oversampler.get(); }
    VA::DryWetMixerInterleave<float, 2>& getMixer() noexcept   { return gritMixer; }

private:
    juce::dsp::LookupTableTransform<float> gritShaper;
    std::unique_ptr<VA::OversampligIIR<float, 2>> oversampler;
    juce::HeapBlock<float> gritBuffer;
    int maximumFrames = 0;
    VA::DryWetMixerInterleave<float, 2> gritMixer { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GritStage)
};
