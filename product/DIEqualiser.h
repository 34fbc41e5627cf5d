#pragma once

#include "framework/dsp/CoeffLattice.h"
#include "framework/dsp/FilterSmoothLattice.h"

#include <array>

/** The seven-band DI equaliser: low cut, high cut, low, mid, treble, notch
    and presence, run in series on interleaved frames. Every band is a
    smoothed lattice, so each change glides over the ramp time.

    The fixed-frequency bands take their Q from small tables indexed by the
    normalised position of their gain control; the mid band also blends two
    tables by the normalised mid frequency.

    The update functions take the processor's sample rate and the parameter
    values (plain dB or Hz, and normalised 0 … 1 where the Q follows the
    gain), design the band and hand it to the band's filter.

    Thread: updates on the thread that applies a parameter change (the
    filters take new sets safely, see FilterSmoothLattice); process() on the
    audio thread, without allocation; prepare() and reset() never overlap
    process(). The updates allocate (one coefficient set each).
*/
class DIEqualiser
{
public:
    enum Band
    {
        lowCutBand = 0,
        highCutBand,
        lowBand,
        midBand,
        trebleBand,
        notchBand,
        presenceBand,
        numBands
    };

    using Filter = VA::FilterSmoothLattice<float, float, 2>;
    using Table = std::array<float, 5>;

    static constexpr float lowFrequency = 59.0f;
    static constexpr float trebleFrequency = 3255.0f;
    static constexpr float presenceFrequency = 9257.0f;

    static constexpr Table lowQTable { 0.64f, 0.37f, 0.37f, 0.37f, 0.64f };
    static constexpr Table midLowestQTable { 3.08f, 0.88f, 0.88f, 0.88f, 3.08f };
    static constexpr Table midHighestQTable { 0.89f, 0.60f, 0.60f, 0.60f, 0.89f };
    static constexpr Table trebleQTable { 1.40f, 0.71f, 0.55f, 0.55f, 1.56f };
    static constexpr Table presenceQTable { 0.43f, 0.24f, 0.26f, 0.30f, 0.50f };

    /** Sets every band's ramp time, then prepares it (the state is cleared, coefficients kept). */
    void prepare (double sampleRate, double rampSeconds = 0.05);

    /** Ends every ramp and zeroes every band's state. */
    void reset();

    /** The seven bands in order, in place on numFrames interleaved frames. */
    void process (float* frames, int numFrames) noexcept;

    //==============================================================================
    /** "DILowCut" in Hz: Butterworth high-pass. */
    void updateLowCut (double sampleRate, float frequencyHz);

    /** "DIHighCut" in Hz: Butterworth low-pass. */
    void updateHighCut (double sampleRate, float frequencyHz);

    /** "DILow": gain in dB and its normalised value. */
    void updateLow (double sampleRate, float gainDb, float gainNormalised);

    /** "DIMid" (dB, normalised) and "DIMidFreq" (Hz, normalised). */
    void updateMid (double sampleRate, float gainDb, float gainNormalised, float frequencyHz, float frequencyNormalised);

    /** "DITreble": gain in dB and its normalised value. */
    void updateTreble (double sampleRate, float gainDb, float gainNormalised);

    /** "DINotch" (dB), "DINotchFreq" (Hz), "DINotchQ". */
    void updateNotch (double sampleRate, float gainDb, float frequencyHz, float q);

    /** "DIPresence": gain in dB and its normalised value. */
    void updatePresence (double sampleRate, float gainDb, float gainNormalised);

    //==============================================================================
    /** Five-point table at t = 4·clamp(u, 0, 1), linearly interpolated. */
    static float lookup (const Table& table, float u) noexcept;

    static float getLowQ (float gainNormalised) noexcept;
    static float getMidQ (float gainNormalised, float frequencyNormalised) noexcept;
    static float getTrebleQ (float gainNormalised) noexcept;
    static float getPresenceQ (float gainNormalised) noexcept;

    /** 10^(dB/20), 0 at −100 dB or below. */
    static float toGain (float decibels) noexcept;

    Filter& getFilter (Band band) noexcept    { return filters[(size_t) band]; }

private:
    void setBand (Band band, const VA::CoeffLattice<float>::Ptr& design);

    std::array<Filter, numBands> filters;
};
