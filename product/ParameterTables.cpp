/*
 * Turns raw parameter values into the texts the host and panel show. Each function is a small
 * threshold rule: past a cut-off the value becomes a fixed word such as "Off", "-oo" or "Notch",
 * and otherwise it is printed with one decimal, with no decimals, or as rounded percentages.
 */
#include "ParameterTables.h"

#include <cmath>

namespace ParameterText
{
namespace
{
    /** Nearest integer of a percentage, halves to even; the single-precision
        product is widened to double before rounding.
    */
    int percent (float fraction)
    {
        return (int) std::nearbyint ((double) (fraction * 100.0f));
    }
}

juce::String level (float v)
{
    if (v < -119.0f)
        return "-oo";
    return juce::String (v, 1) + " dB";
}

juce::String position (float v)
{
    const auto magnitude = std::abs (v);
    // The centre band gets its own word, so tiny offsets either side of 0 read the same.
    if (magnitude < 0.01f)
        return "Hole";

    const auto a = percent (magnitude);
    // The two percentages are complements and sum to about 100. For v = −0.83, a = 83 and b = 17,
    // shown as "N83 H17".
    const auto b = percent (1.0f - magnitude);

    if (v < 0.0f)
        return "N" + juce::String (a) + " H" + juce::String (b);
    return "H" + juce::String (b) + " B" + juce::String (a);
}

juce::String balance (float v)
{
    const auto magnitude = std::abs (v);
    if (magnitude < 0.01f)
        return "<0>";

    // For the pan default 0.164, n = 16, which shows "16 R".
    const auto n = percent (magnitude);
    if (v < 0.0f)
        return "L " + juce::String (n);
    return juce::String (n) + " R";
}

juce::String lowCut (float v)
{
    if (v < 11.0f)
        return "Off";
    return juce::String (v, 1) + " Hz";
}

juce::String highCut (float v)
{
    if (v > 21000.0f)
        return "Off";
    return juce::String (v, 1) + " Hz";
}

juce::String notchQ (float v)
{
    if (v > 14.9f)
        return "Notch";
    return juce::String (v, 1);
}

juce::String oneDecimal (float v)
{
    return juce::String (v, 1);
}

juce::String noDecimals (float v)
{
    return juce::String (juce::roundToInt (v));
}
} // namespace ParameterText
