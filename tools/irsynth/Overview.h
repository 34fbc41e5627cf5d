#pragma once

#include "IrModel.h"

#include <juce_graphics/juce_graphics.h>

namespace irsynth
{
/** Draws the library's magnitude responses in six labelled panels (bodies,
    microphones, positions, distances, pickups, MID against SIDE) on
    log-frequency axes. Software rendering; works without a display.
*/
juce::Image drawOverview (const std::vector<Response>& library);

/** Magnitude in dB of a response at the given frequencies, smoothed over
    1/6 octave (for plots and measurements). */
std::vector<double> magnitudeDb (const std::vector<float>& samples, const std::vector<double>& frequencies);
} // namespace irsynth
