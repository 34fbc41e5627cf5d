#pragma once

// Shared by the tests that drive the built fretlume-render program: running
// it, and a fixture with a temporary folder for its input and output files.

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

struct RenderRun
{
    int exitCode = -1;
    juce::String output; // stdout and stderr
};

/** Runs fretlume-render with the given arguments and waits for it. */
inline RenderRun runRender (const juce::StringArray& args)
{
    juce::StringArray command;
    command.add (FRETLUME_RENDER_PATH);
    command.addArray (args);

    juce::ChildProcess process;
    if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return {};

    RenderRun result;
    result.output = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    result.exitCode = (int) process.getExitCode();
    return result;
}

/** A temporary folder per test, with WAV helpers. */
class RenderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = juce::File::createTempFile ("fretlume-render-test");
        dir.createDirectory();
    }

    void TearDown() override { dir.deleteRecursively(); }

    juce::File writeWav (const juce::String& name, const juce::AudioBuffer<float>& audio, double rate, int bits = 32)
    {
        auto file = dir.getChildFile (name);
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (file.createOutputStream().release(), rate,
                                                                              (unsigned int) audio.getNumChannels(), bits, {}, 0));
        writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
        return file;
    }

    static std::unique_ptr<juce::AudioFormatReader> openWav (const juce::File& file)
    {
        juce::WavAudioFormat wav;
        return std::unique_ptr<juce::AudioFormatReader> (wav.createReaderFor (file.createInputStream().release(), true));
    }

    static juce::AudioBuffer<float> readWav (const juce::File& file, double& rate)
    {
        auto reader = openWav (file);
        if (reader == nullptr)
            return {};
        rate = reader->sampleRate;
        juce::AudioBuffer<float> audio ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
        return audio;
    }

    juce::File dir;
};
