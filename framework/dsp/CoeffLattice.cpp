/*
 * Turns first- and second-order IIR coefficient sets into lattice–ladder parameters held in the
 * inherited coefficient array. fromBiquad converts in place. fromCoefficients wraps that in a new
 * reference-counted object. Each maker builds the matching CoeffIIR set, converts it, and lets the
 * temporary set go when it returns.
 */
#include "CoeffLattice.h"

namespace VA
{

template <typename NumericType>
CoeffLattice<NumericType>::CoeffLattice()
{
    this->coefficients.clear();
}

template <typename NumericType>
void CoeffLattice<NumericType>::fromBiquad (const CoeffIIR<NumericType>* biquad)
{
    auto& out = this->coefficients;
    // Emptied first, so a null input or an unsupported count leaves an empty set rather than the
    // old values.
    out.clearQuick();

    if (biquad == nullptr)
        return;

    const auto& in = biquad->coefficients;
    const auto n = in.size();

    // Only the first five values are read, so a sixth is ignored; a count of three or four
    // likewise reads three.
    if (n == 5 || n == 6)
    {
        const auto b0 = in[0], b1 = in[1], b2 = in[2], a1 = in[3], a2 = in[4];
        const auto k2 = a2;
        // k1 follows from a1 and a2 = k2: with a1 = −0.5 and a2 = 0.25, k1 = −0.5 / 1.25 = −0.4.
        const auto k1 = a1 / ((NumericType) 1 + a2);
        const auto tap2 = b2;
        // Since k1·(1 + a2) equals a1, this is b1 − a1·b2; tap0 then subtracts both stages'
        // contributions from b0.
        const auto tap1 = b1 - (k1 * a2 + k1) * b2;
        const auto tap0 = b0 - k1 * tap1 - a2 * b2;

        out.ensureStorageAllocated (8);
        out.add (tap0);
        out.add (tap1);
        out.add (k1);
        out.add (tap2);
        out.add (k2);
    }
    else if (n == 3 || n == 4)
    {
        const auto b0 = in[0], b1 = in[1], a1 = in[2];

        out.ensureStorageAllocated (8);
        // First order: k1 is a1 itself, tap1 is b1, and tap0 = b0 − a1·b1.
        out.add (b0 - a1 * b1);
        out.add (b1);
        out.add (a1);
    }
}

template <typename NumericType>
typename CoeffLattice<NumericType>::Ptr CoeffLattice<NumericType>::fromCoefficients (const CoeffIIR<NumericType>* biquad)
{
    Ptr lattice = new CoeffLattice();
    lattice->fromBiquad (biquad);
    return lattice;
}

template <typename NumericType>
typename CoeffLattice<NumericType>::Ptr CoeffLattice<NumericType>::makeAnalogLowPass (double sampleRate, NumericType f, NumericType gain, NumericType unused)
{
    auto biquad = CoeffIIR<NumericType>::makeAnalogLowPass (sampleRate, f, gain, unused);
    return fromCoefficients (biquad.get());
}

template <typename NumericType>
typename CoeffLattice<NumericType>::Ptr CoeffLattice<NumericType>::makeAnalogHighPass (double sampleRate, NumericType f, NumericType gain, NumericType unused)
{
    auto biquad = CoeffIIR<NumericType>::makeAnalogHighPass (sampleRate, f, gain, unused);
    return fromCoefficients (biquad.get());
}

template <typename NumericType>
typename CoeffLattice<NumericType>::Ptr CoeffLattice<NumericType>::makeAnalogPeak (double sampleRate, NumericType f, NumericType q, NumericType gain)
{
    auto biquad = CoeffIIR<NumericType>::makeAnalogPeak (sampleRate, f, q, gain);
    return fromCoefficients (biquad.get());
}

template <typename NumericType>
typename CoeffLattice<NumericType>::Ptr CoeffLattice<NumericType>::makeAnalogHighShelf (double sampleRate, NumericType f, NumericType q, NumericType gain)
{
    auto biquad = CoeffIIR<NumericType>::makeAnalogHighShelf (sampleRate, f, q, gain);
    return fromCoefficients (biquad.get());
}

template class CoeffLattice<float>;

} // namespace VA
