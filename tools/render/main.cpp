// fretlume-render: runs the application's processor over a WAV file.

#include "RenderJob.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

int main (int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    // Help is checked before parsing, so it prints and exits 0 even when the other arguments would
    // not parse.
    if (args.contains ("--help") || args.contains ("-h"))
    {
        std::cout << RenderJob::getUsage() << std::endl;
        return 0;
    }

    RenderJob::Options options;
    // Argument errors exit with 2, before JUCE is initialised.
    if (auto result = RenderJob::parseArguments (args, options); result.failed())
    {
        std::cerr << "fretlume-render: " << result.getErrorMessage() << std::endl;
        return 2;
    }

    // Kept alive for the whole render, because settling the processor builds work on the message
    // thread.
    juce::ScopedJuceInitialiser_GUI juce;

    // Render failures exit with 1, unlike the argument errors' 2.
    if (auto result = RenderJob::run (options); result.failed())
    {
        std::cerr << "fretlume-render: " << result.getErrorMessage() << std::endl;
        return 1;
    }

    return 0;
}
