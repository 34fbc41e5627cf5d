#pragma once

#include "CoeffIIR.h"
#include "FilterDF2.h"

#include <array>

namespace VA
{

/** The eleven fixed-coefficient filters of the processing chain, designed
    at each preparation for the current sample rate.

    | index | use                         | design                          |
    |-------|-----------------------------|---------------------------------|
    | 0     | modulation source 1         | high-pass 390 Hz                |
    | 1     | modulation source 2         | low-pass 3400 Hz                |
    | 2     | modulation source 3         | low-pass 3400 Hz, +2 dB         |
    | 3     | modulation source 4         | peak 1541 Hz, Q 1, −10 dB       |
    | 4     | grit pre-filter             | 1st-order high-pass 460 Hz, −10 dB |
    | 5     | grit post-filter 1          | 1st-order low shelf 40 Hz, +13 dB |
    | 6     | grit post-filter 2          | peak 1462 Hz, Q 0.84, −9.8 dB   |
    | 7     | grit post-filter 3          | low-pass 6900 Hz                |
    | 8     | grit post-filter 4          | low-pass 6900 Hz, −18 dB        |
    | 9     | reverb tone 1               | 1st-order high shelf 8173 Hz, +5.6 dB |
    | 10    | reverb tone 2               | peak 946 Hz, Q 0.75, −6.3 dB    |

    Low- and high-pass are the second-order Butterworth designs of CoeffIIR.
    Filters with consecutive indices in one place run in series.

    Thread: prepare() and reset() outside processing; process() on the audio
    thread. Allocation: prepare() only.
*/
class FixedFilterBank
{
public:
    enum Index
    {
        modHighPass = 0,
        modLowPass,
        modLowPassGain,
        modPeak,
        gritPreHighPass,
        gritLowShelf,
        gritPeak,
        gritLowPass,
        gritLowPassGain,
        reverbHighShelf,
        reverbPeak,
        numFilters
    };

    using Filter = FilterDF2<float, float, 2>;

    /** Fresh zeroed states, then every filter designed for this sample rate. */
    void prepare (double sampleRate);

    /** Zeroes every state. */
    void reset() noexcept;

    /** The coefficient set of one filter at a sample rate. Allocates. */
    static CoeffIIR<float>::Ptr design (Index index, double sampleRate);

    /** Runs filters first … last (inclusive) in series over numFrames interleaved frames, in place. */
    void process (Index first, Index last, float* frames, int numFrames) noexcept;

    Filter& operator[] (Index index) noexcept                { return filters[(size_t) index]; }
    const Filter& operator[] (Index index) const noexcept    { return filters[(size_t) index]; }

private:
    std::array<Filter, numFilters> filters;
};

} // namespace VA
