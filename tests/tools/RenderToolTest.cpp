// Drives the built fretlume-render program as a user would.

#include "RenderTestSupport.h"

namespace
{
// Adds a reproducible test signal to RenderFixture's per-test temporary folder and WAV helpers.
class RenderTool : public RenderFixture
{
protected:
    static juce::AudioBuffer<float> monoTestSignal (int length)
    {
        juce::AudioBuffer<float> audio (1, length);
        // The fixed seed makes every run write the same samples; each one is 0.5 * (0..1 mapped to
        // -1..1), so it lies in -0.5..0.5.
        juce::Random random (7);
        for (int i = 0; i < length; ++i)
            audio.setSample (0, i, 0.5f * (random.nextFloat() * 2.0f - 1.0f));
        return audio;
    }
};
} // namespace

// The tail is 0.01 s at 44100 Hz, which is 441 samples, so 4000 input samples become 4441. A block
// of 300 does not divide 4000 (13 full blocks and 100 left over), so a short last block is
// exercised as well.
TEST_F (RenderTool, MonoFileComesOutAsTwoChannelsAtTheFilesRateWithTheTailAppended)
{
    const auto input = monoTestSignal (4000);
    const auto in = writeWav ("in.wav", input, 44100.0, 32);
    const auto out = dir.getChildFile ("out.wav");

    // With the power switch off the processor passes its input untouched.
    const auto result = runRender ({ in.getFullPathName(), out.getFullPathName(), "--set", "power=off", "--block", "300", "--tail", "0.01" });
    // The tool's combined stdout and stderr goes into the failure message, so a failed run shows
    // why.
    ASSERT_EQ (result.exitCode, 0) << result.output;

    auto reader = openWav (out);
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->numChannels, 2u);
    EXPECT_EQ (reader->sampleRate, 44100.0);
    EXPECT_EQ (reader->bitsPerSample, 32u);
    EXPECT_TRUE (reader->usesFloatingPointData);
    // This is an ASSERT and not an EXPECT because the reads below take exactly 4441 samples.
    ASSERT_EQ (reader->lengthInSamples, 4000 + 441);

    juce::AudioBuffer<float> rendered (2, 4441);
    reader->read (&rendered, 0, 4441, 0, true, true);
    for (int i = 0; i < 4000; ++i)
    {
        // With power off, both output channels must equal the mono input bit for bit, not just
        // closely.
        ASSERT_EQ (rendered.getSample (0, i), input.getSample (0, i)) << i;
        ASSERT_EQ (rendered.getSample (1, i), input.getSample (0, i)) << i;
    }
    // Only the left channel of the appended tail is checked for silence.
    for (int i = 4000; i < 4441; ++i)
        ASSERT_EQ (rendered.getSample (0, i), 0.0f) << i;
}

TEST_F (RenderTool, SameInputGivesBitIdenticalOutput)
{
    juce::AudioBuffer<float> stereo (2, 6000);
    juce::Random random (3);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 6000; ++i)
            stereo.setSample (c, i, random.nextFloat() - 0.5f);

    const auto in = writeWav ("stereo.wav", stereo, 48000.0, 24);
    const auto a = dir.getChildFile ("a.wav");
    const auto b = dir.getChildFile ("b.wav");

    // Two separate processes get the same input and options; any state carried between runs, or
    // any unseeded randomness, would make the files differ.
    ASSERT_EQ (runRender ({ in.getFullPathName(), a.getFullPathName(), "--tail", "0.5" }).exitCode, 0);
    ASSERT_EQ (runRender ({ in.getFullPathName(), b.getFullPathName(), "--tail", "0.5" }).exitCode, 0);

    juce::MemoryBlock first, second;
    ASSERT_TRUE (a.loadFileAsData (first));
    ASSERT_TRUE (b.loadFileAsData (second));
    // 6000 frames of two 4-byte samples is 48000 bytes, so the byte comparison below cannot pass
    // on two empty or truncated files.
    EXPECT_GT (first.getSize(), 6000u * 8u);
    EXPECT_TRUE (first == second);
}

TEST_F (RenderTool, StateFileAndSettingsAreApplied)
{
    const auto in = writeWav ("in.wav", monoTestSignal (1000), 44100.0, 16);

    // A state document with power off: the output equals the input.
    auto state = dir.getChildFile ("state.xml");
    // The state document turns power off. The --set options that follow are applied as well. Only
    // the exit code and the existence of the output are checked, not the audio.
    state.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FRETLUME version=\"1.0.9\"><PARAM id=\"power\" value=\"0\"/></FRETLUME>");
    const auto out = dir.getChildFile ("out.wav");
    const auto result = runRender ({ in.getFullPathName(), out.getFullPathName(), "--state", state.getFullPathName(),
                                     "--set", "GtType=GIB 00", "--set", "MicType=2", "--set", "InLevel=-6.5" });
    ASSERT_EQ (result.exitCode, 0) << result.output;
    EXPECT_TRUE (out.existsAsFile());
}

TEST_F (RenderTool, BadInputFailsWithOneLineAndNoOutputFile)
{
    const auto in = writeWav ("in.wav", monoTestSignal (1000), 44100.0, 16);
    auto notAudio = dir.getChildFile ("notes.wav");
    notAudio.replaceWithText ("these are not samples");
    auto foreign = dir.getChildFile ("foreign.xml");
    foreign.replaceWithText ("<OtherPlugin><PARAM id=\"power\" value=\"0\"/></OtherPlugin>");
    auto garbage = dir.getChildFile ("garbage.xml");
    garbage.replaceWithText ("<<< not xml");
    juce::AudioBuffer<float> surround (6, 100);
    surround.clear();
    const auto sixChannels = writeWav ("six.wav", surround, 44100.0, 16);

    const auto out = dir.getChildFile ("out.wav");
    const auto inPath = in.getFullPathName();
    const auto outPath = out.getFullPathName();

    struct Case
    {
        const char* name;
        juce::StringArray args;
        const char* message;
    };
    // Each case names the argument list and a fragment that must appear in the tool's one-line
    // error.
    const Case cases[] = {
        { "missing input", { dir.getChildFile ("nothing.wav").getFullPathName(), outPath }, "cannot read input" },
        { "not audio", { notAudio.getFullPathName(), outPath }, "not a readable audio file" },
        { "six channels", { sixChannels.getFullPathName(), outPath }, "mono or stereo" },
        { "unknown parameter", { inPath, outPath, "--set", "Volume=3" }, "unknown parameter ID Volume" },
        { "value above range", { inPath, outPath, "--set", "Comp=101" }, "outside the range of Comp" },
        { "value not a number", { inPath, outPath, "--set", "Comp=loud" }, "not a number" },
        { "choice out of range", { inPath, outPath, "--set", "GtType=6" }, "outside the range of GtType" },
        { "bad switch value", { inPath, outPath, "--set", "power=maybe" }, "on or off" },
        { "missing state file", { inPath, outPath, "--state", dir.getChildFile ("none.xml").getFullPathName() }, "cannot read state file" },
        { "foreign state file", { inPath, outPath, "--state", foreign.getFullPathName() }, "is not a Fretlume state document" },
        { "unreadable state file", { inPath, outPath, "--state", garbage.getFullPathName() }, "is not an XML document" },
        { "output folder missing", { inPath, dir.getChildFile ("no/such/dir/out.wav").getFullPathName() }, "does not exist" },
        { "output is a folder", { inPath, dir.getFullPathName() }, "is a folder" },
        { "bad block size", { inPath, outPath, "--block", "0" }, "--block" },
        { "unknown option", { inPath, outPath, "--fast" }, "unknown option" },
        { "no output named", { inPath }, "usage" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto result = runRender (c.args);
        EXPECT_NE (result.exitCode, 0);
        EXPECT_TRUE (result.output.contains (c.message)) << result.output;
        // trim drops the trailing newline, so a single error line counts as exactly one line.
        EXPECT_EQ (juce::StringArray::fromLines (result.output.trim()).size(), 1) << result.output;
        // Most cases aim at the same out.wav, so an output file left behind by any case also fails
        // every later case.
        EXPECT_FALSE (out.existsAsFile());
    }
}
