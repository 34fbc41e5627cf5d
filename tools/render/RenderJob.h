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
        double sampleRate = 0.0; // processing and output rate; 0 keeps the input file's rate
    };

    /** Reads the command line (without the program name). */
    static juce::Result parseArguments (const juce::StringArray& args, Options& options);

    /** The usage text. */
    static juce::String getUsage();

    /** Renders; the result's error message is one line for stderr. */
    static juce::Result run (const Options& options);

    /** Applies a state file and the --set values to a processor. */
    static juce::Result configure (FretlumeAudioProcessor& processor, const Options& options);

    /** Prepares a freshly made processor and lets every piece of work it
        started in the background finish: the response of the current
        settings is built on the message thread, handed to the convolution,
        loaded by its background thread and cross-faded in, all on silence;
        a reset then clears the chain. The first rendered sample therefore
        already uses the final settings and the output does not depend on
        how long loading took.
    */
    static void prepareAndSettle (FretlumeAudioProcessor& processor, double sampleRate, int blockSize);

    /** Converts audio from one sample rate to another (libsamplerate, best
        sinc quality); the length scales with the rates. */
    static juce::Result resample (juce::AudioBuffer<float>& audio, int numSamples, double fromRate, double toRate);
};
