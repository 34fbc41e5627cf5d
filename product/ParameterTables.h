#pragma once

#include <juce_core/juce_core.h>

#include <array>

//==============================================================================
// Constant lists indexed by the choice parameters. The texts are what the
// host and the panel show; the multipliers are what the engine computes with.

/** "DelayNote" choices. */
inline const juce::StringArray DELAYNOTES { "1/16", "1/8 T", "1/8", "1/8 D", "1/4 T", "1/4",
                                            "1/4 D", "1/2 T", "1/2", "1/2 D", "1/1" };

/** Length of each "DelayNote" division as a fraction of a whole note. */
inline constexpr std::array<float, 11> DELAYSUBMULTS { 0.0625f, 1.0f / 12.0f, 0.125f, 0.1875f, 1.0f / 6.0f, 0.25f,
                                                       0.375f, 1.0f / 3.0f, 0.5f, 0.75f, 1.0f };

/** "ModRateNote" choices. */
inline const juce::StringArray MODNOTES { "1/32", "1/24", "1/18", "1/16", "1/12", "1/10", "1/9", "1/8", "1/7",
                                          "1/6", "1/5", "1/4", "1/3", "1/2", "2/3", "3/4", "1/1", "4/3",
                                          "3/2", "5/2", "3/1", "7/2", "4/1", "5/1", "6/1", "7/1", "8/1",
                                          "9/1", "10/1", "12/1", "16/1", "18/1", "24/1", "32/1" };

/** Multiplier of each "ModRateNote" division, p/q for the text "p/q". */
inline constexpr std::array<float, 34> MODSUBMULTS { 1.0f / 32.0f, 1.0f / 24.0f, 1.0f / 18.0f, 1.0f / 16.0f, 1.0f / 12.0f,
                                                     1.0f / 10.0f, 1.0f / 9.0f, 1.0f / 8.0f, 1.0f / 7.0f, 1.0f / 6.0f,
                                                     1.0f / 5.0f, 1.0f / 4.0f, 1.0f / 3.0f, 1.0f / 2.0f, 2.0f / 3.0f,
                                                     3.0f / 4.0f, 1.0f, 4.0f / 3.0f, 3.0f / 2.0f, 5.0f / 2.0f,
                                                     3.0f, 7.0f / 2.0f, 4.0f, 5.0f, 6.0f,
                                                     7.0f, 8.0f, 9.0f, 10.0f, 12.0f,
                                                     16.0f, 18.0f, 24.0f, 32.0f };

/** "InputMode" choices; index 0 uses the impulse-response code "PK", 1 "PZ". */
inline const juce::StringArray INPUTMODES { "Magnetic", "Piezo" };

/** "ModMode" choices. */
inline const juce::StringArray MODMODES { "Chorus", "Tremolo" };

//==============================================================================
/** The texts the parameters show for a value. */
namespace ParameterText
{
    /** "-oo" below −119, else the value with one decimal and " dB". */
    juce::String level (float v);

    /** "Hole" near 0, "N83 H17" towards the neck, "H70 B30" towards the bridge. */
    juce::String position (float v);

    /** "<0>" near 0, "L 50" to the left, "16 R" to the right. */
    juce::String balance (float v);

    /** "Off" below 11, else the value with one decimal and " Hz". */
    juce::String lowCut (float v);

    /** "Off" above 21000, else the value with one decimal and " Hz". */
    juce::String highCut (float v);

    /** "Notch" above 14.9, else the value with one decimal. */
    juce::String notchQ (float v);

    /** The value with one decimal. */
    juce::String oneDecimal (float v);

    /** The value with no decimals. */
    juce::String noDecimals (float v);
}
