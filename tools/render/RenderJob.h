#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <utility>
#include <vector>

class FretlumeAudioProcessor;

//==============================================================================
/**
    Runs the application's processor over a WAV file, block by block, and
    writes the processor's output as a 32-bit float WAV file.

    The output file appears only when the whole render succeeded: it is written
    to a temporary file beside the target and moved into place at the end.
*/
class RenderJob
{
public:
    struct Options
    {
        juce::File input, output;
        juce::File stateFile;                                        // optional
        std::vector<std::pair<juce::String, juce::String>> settings; // ID, plain value
        int blockSize = 512;
        double tailSeconds = 0.0;
    };

    /** Reads the command line (without the program name). */
    static juce::Result parseArguments (const juce::StringArray& args, Options& options);

    /** The usage text. */
    static juce::String getUsage();

    /** Renders; the result's error message is one line for stderr. */
    static juce::Result run (const Options& options);

    /** Applies a state file and the --set values to a processor. */
    static juce::Result configure (FretlumeAudioProcessor& processor, const Options& options);

    /** Prepares the processor and lets every piece of work it started in the
        background (on the message thread or its own threads) finish, so that
        the first rendered sample already uses the final settings.
    */
    static void prepareAndSettle (FretlumeAudioProcessor& processor, double sampleRate, int blockSize);
};
