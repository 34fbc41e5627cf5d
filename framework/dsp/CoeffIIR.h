#pragma once

#include <juce_dsp/juce_dsp.h>

namespace VA
{

/** IIR coefficient sets designed from first- and second-order analogue
    prototypes by the bilinear transform with frequency prewarping.

    The coefficient array is the base's: normalised by a0, a second-order set
    holds [b0, b1, b2, a1, a2] and a first-order set holds [b0, b1, a1].

    Every designer is a pure function of its arguments. A sample rate of zero
    or below gives the identity set. The prewarp frequency is clamped to
    0.49875 × sampleRate, while the prototype keeps the requested frequency;
    a frequency of zero or below uses the plain transform (K = 2·sampleRate).
    Cuts move the poles instead of the zeros, so a cut by G is the exact
    inverse of a boost by 1/G.

    Thread: any. Allocation: every designer allocates one coefficient object,
    so call them from preparation or parameter updates, never from process().
*/
template <typename NumericType>
class CoeffIIR : public juce::dsp::IIR::Coefficients<NumericType>
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<CoeffIIR>;

    /** An identity second-order set. */
    CoeffIIR();

    ~CoeffIIR() override = default;

    using juce::dsp::IIR::Coefficients<NumericType>::operator=;

    /** Prototype H(s) = (B2·s² + B1·s + B0) / (A2·s² + A1·s + A0). */
    struct Prototype
    {
        NumericType b2 {}, b1 {}, b0 {}, a2 {}, a1 {}, a0 {};
    };

    //==============================================================================
    /** Replaces this set with the bilinear transform of the prototype, prewarped at frequencyHz. */
    void assignBilinear (double sampleRate, NumericType frequencyHz, const Prototype& prototype);

    /** A new set holding the bilinear transform of a prototype. */
    static Ptr makeBilinear (double sampleRate, NumericType frequencyHz, const Prototype& prototype);

    //==============================================================================
    /** Second-order Butterworth low-pass with pass-band gain (linear); the last argument is ignored. */
    static Ptr makeAnalogLowPass (double sampleRate, NumericType frequencyHz, NumericType gain, NumericType unused = {});

    /** Second-order Butterworth high-pass with pass-band gain (linear); the last argument is ignored. */
    static Ptr makeAnalogHighPass (double sampleRate, NumericType frequencyHz, NumericType gain, NumericType unused = {});

    /** Symmetric second-order peak: gain exactly G (linear) at the frequency. */
    static Ptr makeAnalogPeak (double sampleRate, NumericType frequencyHz, NumericType q, NumericType gain);

    /** Second-order high shelf: 1 at DC, G (linear) at high frequencies. */
    static Ptr makeAnalogHighShelf (double sampleRate, NumericType frequencyHz, NumericType q, NumericType gain);

    /** First-order high-pass with pass-band gain (linear); a 3-value set. */
    static Ptr makeAnalogHighPass1 (double sampleRate, NumericType frequencyHz, NumericType gain);

    /** First-order low shelf, G (linear) at DC; a 3-value set. */
    static Ptr makeAnalogLowShelf1 (double sampleRate, NumericType frequencyHz, NumericType gain);

    /** First-order high shelf, G (linear) at high frequencies; a 3-value set. */
    static Ptr makeAnalogHighShelf1 (double sampleRate, NumericType frequencyHz, NumericType gain);

    //==============================================================================
    /** Prototypes of the designers above, w = 2π·frequencyHz. */
    static Prototype lowPassPrototype (NumericType w, NumericType gain);
    static Prototype highPassPrototype (NumericType w, NumericType gain);
    static Prototype peakPrototype (NumericType w, NumericType q, NumericType gain);
    static Prototype highShelfPrototype (NumericType w, NumericType q, NumericType gain);
    static Prototype highPass1Prototype (NumericType w, NumericType gain);
    static Prototype lowShelf1Prototype (NumericType w, NumericType gain);
    static Prototype highShelf1Prototype (NumericType w, NumericType gain);

    /** 2π as the float 6.2831855. */
    static constexpr NumericType twoPi = (NumericType) 6.2831855f;

    /** 1/√2 as the float 0.70710677. */
    static constexpr NumericType butterworthC = (NumericType) 0.70710677f;

private:
    JUCE_LEAK_DETECTOR (CoeffIIR)
};

} // namespace VA
