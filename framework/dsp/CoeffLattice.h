#pragma once

#include "CoeffIIR.h"

namespace VA
{

/** Lattice–ladder parameters of a first- or second-order IIR filter.

    The base's coefficient array holds, for a second-order set,
    [tap0, tap1, k1, tap2, k2] and, for a first-order set, [tap0, tap1, k1]:
    k are the reflection coefficients of the lattice stages and tap the ladder
    taps on the stage outputs. Interpolating these parameters linearly keeps a
    stable filter stable, which is what lets FilterSmoothLattice glide from one
    setting to the next.

    Thread: any. Allocation: the makers allocate; call them outside process().
*/
template <typename NumericType>
class CoeffLattice : public CoeffIIR<NumericType>
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<CoeffLattice>;

    /** An empty set (no values). */
    CoeffLattice();

    ~CoeffLattice() override = default;

    /** Replaces this object's values with the lattice parameters of a biquad
        (5 or 6 values) or a first-order set (3 or 4 values); any other count
        leaves the set empty.
    */
    void fromBiquad (const CoeffIIR<NumericType>* biquad);

    /** The Butterworth low-pass of CoeffIIR::makeAnalogLowPass as lattice parameters. */
    static Ptr makeAnalogLowPass (double sampleRate, NumericType frequencyHz, NumericType gain, NumericType unused = {});

    /** The Butterworth high-pass of CoeffIIR::makeAnalogHighPass as lattice parameters. */
    static Ptr makeAnalogHighPass (double sampleRate, NumericType frequencyHz, NumericType gain, NumericType unused = {});

    /** The symmetric peak of CoeffIIR::makeAnalogPeak as lattice parameters. */
    static Ptr makeAnalogPeak (double sampleRate, NumericType frequencyHz, NumericType q, NumericType gain);

    /** The second-order high shelf of CoeffIIR::makeAnalogHighShelf as lattice parameters. */
    static Ptr makeAnalogHighShelf (double sampleRate, NumericType frequencyHz, NumericType q, NumericType gain);

    /** A new lattice set converted from any biquad or first-order set. */
    static Ptr fromCoefficients (const CoeffIIR<NumericType>* biquad);

private:
    JUCE_LEAK_DETECTOR (CoeffLattice)
};

} // namespace VA
