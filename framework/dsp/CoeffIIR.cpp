/*
 * Designs IIR coefficient sets by the bilinear transform of analogue prototypes. Each makeAnalog
 * designer builds a prototype with w = 2π·f and hands it to makeBilinear, which allocates a new
 * set and fills it through assignBilinear. assignBilinear prewarps at f and chooses second, first
 * or zeroth order from which prototype terms are nonzero. The arrays it assigns are already
 * divided by a0 and go through the base's array assignment. Only the float form is compiled.
 */
#include "CoeffIIR.h"

#include <cmath>

namespace VA
{

template <typename NumericType>
CoeffIIR<NumericType>::CoeffIIR()
    : juce::dsp::IIR::Coefficients<NumericType> ((NumericType) 1, 0, 0, (NumericType) 1, 0, 0)
{
}

template <typename NumericType>
void CoeffIIR<NumericType>::assignBilinear (double sampleRate, NumericType frequencyHz, const Prototype& p)
{
    using T = NumericType;

    if (sampleRate <= 0.0)
    {
        *this = std::array<T, 6> { 1, 0, 0, 1, 0, 0 };
        return;
    }

    T k;

    if (frequencyHz > 0)
    {
        // k = w / tan(w / 2fs) maps the analogue frequency exactly onto the digital one, and the
        // clamp keeps the tangent argument below π/2. At 48 kHz and 1 kHz, tan(0.06545) ≈ 0.06554,
        // so k ≈ 95870, just under 2fs = 96000.
        const auto limit = (T) (0.9975 * sampleRate * 0.5);
        const auto warped = std::min (limit, frequencyHz);
        k = twoPi * warped / std::tan ((twoPi * (T) 0.5) * warped / (T) sampleRate);
    }
    else
    {
        k = (T) (2.0 * sampleRate);
    }

    const auto k2 = k * k;

    // Second order: substituting s = k(1 − z⁻¹)/(1 + z⁻¹) and multiplying through by (1 + z⁻¹)²
    // gives the terms below.
    if (p.b2 != 0 || p.a2 != 0)
    {
        const auto a0 = p.a2 * k2 + p.a1 * k + p.a0;

        // A denominator that vanishes at this k yields an all-zero array rather than a division by
        // zero.
        if (a0 == 0)
        {
            *this = std::array<T, 6> {};
            return;
        }

        const auto b0 = p.b2 * k2 + p.b1 * k + p.b0;
        const auto b1 = (T) 2 * (p.b0 - p.b2 * k2);
        const auto b2 = p.b2 * k2 - p.b1 * k + p.b0;
        const auto a1 = (T) 2 * (p.a0 - p.a2 * k2);
        const auto a2 = p.a2 * k2 - p.a1 * k + p.a0;

        *this = std::array<T, 6> { b0 / a0, b1 / a0, b2 / a0, 1, a1 / a0, a2 / a0 };
    }
    else if (p.b1 != 0 || p.a1 != 0)
    {
        // First order: the same substitution, multiplied by (1 + z⁻¹) only. The highPass1 and
        // shelf1 prototypes land here because their s² terms are zero.
        const auto a0 = p.a1 * k + p.a0;

        if (a0 == 0)
        {
            *this = std::array<T, 4> {};
            return;
        }

        const auto b0 = p.b1 * k + p.b0;
        const auto b1 = p.b0 - p.b1 * k;
        const auto a1 = p.a0 - p.a1 * k;

        *this = std::array<T, 4> { b0 / a0, b1 / a0, 1, a1 / a0 };
    }
    else
    {
        // Only constant terms remain: a plain gain B0/A0, or 0 when A0 is 0.
        const auto b0 = p.a0 != 0 ? p.b0 / p.a0 : T();
        *this = std::array<T, 6> { b0, 0, 0, 1, 0, 0 };
    }
}

template <typename NumericType>
typename CoeffIIR<NumericType>::Ptr CoeffIIR<NumericType>::makeBilinear (double sampleRate, NumericType frequencyHz, const Prototype& prototype)
{
    Ptr result = new CoeffIIR();
    result->assignBilinear (sampleRate, frequencyHz, prototype);
    return result;
}

//==============================================================================
template <typename NumericType>
typename CoeffIIR<NumericType>::Prototype CoeffIIR<NumericType>::lowPassPrototype (NumericType w, NumericType g)
{
    const auto c = butterworthC;
    // Dividing by c gives s² + √2·w·s + w², the Butterworth denominator; the DC gain is g·c·w² /
    // (c·w²) = g.
    return { 0, 0, g * c * w * w, c, w, c * w * w };
}

template <typename NumericType>
typename CoeffIIR<NumericType>::Prototype CoeffIIR<NumericType>::highPassPrototype (NumericType w, NumericType g)
{
    const auto c = butterworthC;
    return { g * c, 0, 0, c, w, c * w * w };
}

template <typename NumericType>
typename CoeffIIR<NumericType>::Prototype CoeffIIR<NumericType>::peakPrototype (NumericType w, NumericType q, NumericType g)
{
    // At s = jw the q terms cancel, leaving g·w / w = g. A cut divides the s term of the
    // denominator by g instead, so a cut by G is one over a boost by 1/G.
    if (g >= (NumericType) 1)
        return { q, g * w, q * w * w, q, w, q * w * w };

    return { q, w, q * w * w, q, w / g, q * w * w };
}

template <typename NumericType>
typename CoeffIIR<NumericType>::Prototype CoeffIIR<NumericType>::highShelfPrototype (NumericType w, NumericType q, NumericType g)
{
    const auto q2 = q * q;
    const auto w2q2 = w * w * q2;
    const auto rootG = std::sqrt (g);

    // DC gives w²q² / w²q² = 1 and high frequencies give g·q² / q² = g. Cuts instead divide the
    // denominator's s² and s terms by g and √g.
    if (g >= (NumericType) 1)
        return { g * q2, rootG * w * q, w2q2, q2, w * q, w2q2 };

    return { q2, w * q, w2q2, q2 / g, w * q / rootG, w2q2 };
}

template <typename NumericType>
typename CoeffIIR<NumericType>::Prototype CoeffIIR<NumericType>::highPass1Prototype (NumericType w, NumericType g)
{
    // g·s / (s + w): 0 at DC, g at high frequencies.
    return { 0, g, 0, 0, 1, w };
}

template <typename NumericType>
typename CoeffIIR<NumericType>::Prototype CoeffIIR<NumericType>::lowShelf1Prototype (NumericType w, NumericType g)
{
    // (s + g·w) / (s + w): g at DC, 1 at high frequencies; the cut puts w/g in the denominator.
    if (g >= (NumericType) 1)
        return { 0, 1, g * w, 0, 1, w };

    return { 0, 1, w, 0, 1, w / g };
}

template <typename NumericType>
typename CoeffIIR<NumericType>::Prototype CoeffIIR<NumericType>::highShelf1Prototype (NumericType w, NumericType g)
{
    // (g·s + w) / (s + w): 1 at DC, g at high frequencies.
    if (g >= (NumericType) 1)
        return { 0, g, w, 0, 1, w };

    return { 0, 1, w, 0, 1 / g, w };
}

//==============================================================================
template <typename NumericType>
typename CoeffIIR<NumericType>::Ptr CoeffIIR<NumericType>::makeAnalogLowPass (double sampleRate, NumericType f, NumericType gain, NumericType)
{
    // The last argument is not used; the prewarp and the prototype share f.
    return makeBilinear (sampleRate, f, lowPassPrototype (twoPi * f, gain));
}

template <typename NumericType>
typename CoeffIIR<NumericType>::Ptr CoeffIIR<NumericType>::makeAnalogHighPass (double sampleRate, NumericType f, NumericType gain, NumericType)
{
    return makeBilinear (sampleRate, f, highPassPrototype (twoPi * f, gain));
}

template <typename NumericType>
typename CoeffIIR<NumericType>::Ptr CoeffIIR<NumericType>::makeAnalogPeak (double sampleRate, NumericType f, NumericType q, NumericType gain)
{
    return makeBilinear (sampleRate, f, peakPrototype (twoPi * f, q, gain));
}

template <typename NumericType>
typename CoeffIIR<NumericType>::Ptr CoeffIIR<NumericType>::makeAnalogHighShelf (double sampleRate, NumericType f, NumericType q, NumericType gain)
{
    return makeBilinear (sampleRate, f, highShelfPrototype (twoPi * f, q, gain));
}

template <typename NumericType>
typename CoeffIIR<NumericType>::Ptr CoeffIIR<NumericType>::makeAnalogHighPass1 (double sampleRate, NumericType f, NumericType gain)
{
    return makeBilinear (sampleRate, f, highPass1Prototype (twoPi * f, gain));
}

template <typename NumericType>
typename CoeffIIR<NumericType>::Ptr CoeffIIR<NumericType>::makeAnalogLowShelf1 (double sampleRate, NumericType f, NumericType gain)
{
    return makeBilinear (sampleRate, f, lowShelf1Prototype (twoPi * f, gain));
}

template <typename NumericType>
typename CoeffIIR<NumericType>::Ptr CoeffIIR<NumericType>::makeAnalogHighShelf1 (double sampleRate, NumericType f, NumericType gain)
{
    return makeBilinear (sampleRate, f, highShelf1Prototype (twoPi * f, gain));
}

template class CoeffIIR<float>;

} // namespace VA
