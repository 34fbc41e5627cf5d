/*
 * Tests MicSection, which loads the embedded impulse-response library, builds a stereo response
 * for the selected guitar, microphone, input mode, position and distance, and hands it to the
 * convolution inside process. Grid positions are compared with the decoded resources sample by
 * sample. Other tests follow a build from setSelection through handleUpdateNowIfNeeded to the
 * hand-over inside process, including when the exchange lock is busy, after reset, and when
 * several builds queue before any block runs. A custom loader callback drops one resource to test
 * how missing responses are reported and played.
 */
#include "MicSection.h"
#include "BinaryData.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
constexpr int blockSize = 512;

// Decodes one embedded WAV into 4096 floats. A missing name gives all zeros, and a 4095-sample
// file leaves the last value at 0.
std::vector<float> decodeResource (const juce::String& name)
{
    int numBytes = 0;
    const char* data = BinaryData::getNamedResource (name.toRawUTF8(), numBytes);
    std::vector<float> samples (4096, 0.0f);
    if (data == nullptr)
        return samples;
    juce::WavAudioFormat format;
    // The memory stream neither copies nor owns the data, and the reader takes ownership of the
    // stream.
    std::unique_ptr<juce::AudioFormatReader> reader (format.createReaderFor (new juce::MemoryInputStream (data, (size_t) numBytes, false), true));
    juce::AudioBuffer<float> buffer (1, 4096);
    buffer.clear();
    // Only the file's own length is read into the cleared buffer.
    reader->read (&buffer, 0, (int) reader->lengthInSamples, 0, true, false);
    std::copy (buffer.getReadPointer (0), buffer.getReadPointer (0) + 4096, samples.begin());
    return samples;
}

// One decoded library for the whole suite: decoding 648 files is start-up work.
MicSection& loadedSection()
{
    // These are function-local statics: the section is built and loaded once, on the first call,
    // and shared by every selection case.
    static MicSection section;
    static const int missing = section.loadImpulseResponses();
    EXPECT_EQ (missing, 0);
    return section;
}

class MicSectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixture loads the library again for each test, because each test owns a fresh
        // section.
        ASSERT_EQ (section.loadImpulseResponses(), 0);
        buffer.setSize (2, blockSize);
    }

    void prepare()
    {
        // The section is prepared at 44.1 kHz with the test block size and two channels, matching
        // buffer.
        section.prepare ({ 44100.0, (juce::uint32) blockSize, 2 });
    }

    void processBlock()
    {
        juce::dsp::AudioBlock<float> block (buffer);
        section.process (juce::dsp::ProcessContextReplacing<float> (block));
    }

    MicSection section;
    juce::AudioBuffer<float> buffer;
};

struct SelectionCase
{
    int guitar, microphone, inputMode;
    float position, distance;
    int x, y;
};

class MicSectionSelectionTest : public ::testing::TestWithParam<SelectionCase>
{
};

TEST_P (MicSectionSelectionTest, GridPointsGiveExactlyTheStoredPair)
{
    const auto& c = GetParam();
    auto& section = loadedSection();
    // cancelPendingUpdate stops the asynchronous build, so the response below is made
    // synchronously from the selection alone.
    section.setSelection (c.guitar, c.microphone, c.inputMode, c.position, c.distance);
    section.cancelPendingUpdate();

    const auto impulse = section.makeImpulseResponse();
    ASSERT_EQ (impulse.getNumChannels(), 2);
    ASSERT_EQ (impulse.getNumSamples(), 4096);

    // At the case's grid point, channel 0 must equal the MID resource and channel 1 the SIDE
    // resource exactly, so a grid point uses one stored pair without blending.
    for (int side = 0; side < 2; ++side)
    {
        const auto name = MicSection::getImpulseResourceName (c.guitar, c.microphone, c.inputMode, c.x, c.y, side != 0);
        SCOPED_TRACE (name);
        const auto expected = decodeResource (name);
        for (int n = 0; n < 4096; ++n)
            ASSERT_EQ (impulse.getSample (side, n), expected[(size_t) n]) << "sample " << n;
    }
}

// Position and distance values 0, 0.5 and 1 map to grid indices 0, 1 and 2, while -2 and 9 clamp
// to 0 and 2.
INSTANTIATE_TEST_SUITE_P (Library, MicSectionSelectionTest,
                          ::testing::Values (SelectionCase { 0, 0, 0, 0.0f, 0.0f, 0, 0 },
                                             SelectionCase { 0, 0, 1, 0.0f, 0.0f, 0, 0 }, // "Piezo" switches both banks
                                             SelectionCase { 5, 2, 1, 1.0f, 1.0f, 2, 2 },
                                             SelectionCase { 2, 1, 0, 0.5f, 1.0f, 1, 2 },
                                             SelectionCase { 4, 2, 7, 1.0f, 0.5f, 2, 1 }, // any non-zero mode is piezo
                                             SelectionCase { 3, 0, 0, -2.0f, 9.0f, 0, 2 }));

TEST_F (MicSectionTest, NamesFollowTheResourceRule)
{
    EXPECT_EQ (MicSection::getImpulseResourceName (0, 0, 0, 0, 0, false), "MARTIN_0028EC_ADX51_PK_X0Y0_MID_wav");
    EXPECT_EQ (MicSection::getImpulseResourceName (5, 2, 1, 1, 2, true), "TAYLOR_814CEDLX_SM57_PZ_X1Y2_SIDE_wav");
}

TEST_F (MicSectionTest, BuildsOnlyAfterPreparation)
{
    section.setSelection (1, 1, 0, 0.3f, 0.6f);
    // Before prepare, the update runs but builds nothing, though the selection is still stored.
    section.handleUpdateNowIfNeeded();
    EXPECT_FALSE (section.hasPendingImpulseResponse());
    EXPECT_EQ (section.getGuitar(), 1);
    EXPECT_FLOAT_EQ (section.getMicDistance(), 0.6f);

    prepare();
    section.setSelection (1, 1, 0, 0.3f, 0.6f);
    section.handleUpdateNowIfNeeded();
    EXPECT_TRUE (section.hasPendingImpulseResponse());
}

TEST_F (MicSectionTest, BusyLockDefersTheHandOverWithoutAllocating)
{
    prepare();
    section.setSelection (0, 0, 0, 0.0f, 0.0f);
    section.handleUpdateNowIfNeeded();

    {
        // While the test holds the exchange lock, process must neither wait for it nor allocate,
        // and must leave the response pending.
        const juce::SpinLock::ScopedLockType hold (section.getExchangeLock());
        AllocationCounter::Scope scope;
        processBlock();
        EXPECT_EQ (scope.getCount(), 0u);
    }
    EXPECT_EQ (section.getNumImpulseHandOvers(), 0);
    EXPECT_TRUE (section.hasPendingImpulseResponse());

    {
        AllocationCounter::Scope scope;
        // Two blocks run once the lock is free; the count then shows exactly one hand-over.
        processBlock();
        processBlock();
        EXPECT_EQ (scope.getCount(), 0u);
    }
    EXPECT_EQ (section.getNumImpulseHandOvers(), 1);
    EXPECT_FALSE (section.hasPendingImpulseResponse());
}

TEST_F (MicSectionTest, ResetSchedulesOneRebuild)
{
    prepare();
    section.handleUpdateNowIfNeeded();
    processBlock();
    const int handOvers = section.getNumImpulseHandOvers();

    // reset marks an update as pending. Handling it builds one response, which the following
    // blocks hand over.
    section.reset();
    EXPECT_TRUE (section.isUpdatePending());
    section.handleUpdateNowIfNeeded();
    EXPECT_FALSE (section.isUpdatePending());
    EXPECT_TRUE (section.hasPendingImpulseResponse());
    processBlock();
    processBlock();
    EXPECT_EQ (section.getNumImpulseHandOvers(), handOvers + 1);
}

TEST_F (MicSectionTest, TheNewestResponseWinsAndReachesTheConvolution)
{
    prepare();
    // A sequence of positions built before the audio thread runs: only the
    // last one is handed over.
    for (float position : { 0.0f, 0.3f, 0.7f, 1.0f })
    {
        section.setSelection (2, 0, 0, position, 0.5f);
        section.handleUpdateNowIfNeeded();
    }
    processBlock();
    EXPECT_EQ (section.getNumImpulseHandOvers(), 1);

    // Position 1 at distance 0.5 is grid point X2, Y1. first is the X0, Y1 response of position 0,
    // which must not be what plays.
    const auto expected = decodeResource (MicSection::getImpulseResourceName (2, 0, 0, 2, 1, false));
    const auto first = decodeResource (MicSection::getImpulseResourceName (2, 0, 0, 0, 1, false));

    // The convolution installs the response on its own thread, then cross-fades.
    bool matched = false;
    // Up to 200 tries are made, 10 ms apart. Each try flushes with eight silent blocks, then sends
    // a unit impulse and compares the first 512 left-channel output samples with the mid response.
    for (int attempt = 0; attempt < 200 && ! matched; ++attempt)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
        for (int i = 0; i < 8; ++i)
        {
            buffer.clear();
            processBlock();
        }

        buffer.clear();
        buffer.setSample (0, 0, 1.0f);
        processBlock();
        float error = 0.0f, errorToFirst = 0.0f;
        for (int n = 0; n < blockSize; ++n)
        {
            error = juce::jmax (error, std::abs (buffer.getSample (0, n) - expected[(size_t) n]));
            errorToFirst = juce::jmax (errorToFirst, std::abs (buffer.getSample (0, n) - first[(size_t) n]));
        }
        matched = error < 1.0e-4f;
        if (matched)
        {
            // The matching output must also differ clearly from the first position's response.
            EXPECT_GT (errorToFirst, 1.0e-2f);
        }
    }
    EXPECT_TRUE (matched);
}

TEST (MicSectionMissing, MissingResponsesAreReportedAndSilent)
{
    MicSection section;
    const auto skipped = MicSection::getImpulseResourceName (1, 2, 1, 0, 0, true);
    // The loader returns nothing for one name and defers to the embedded lookup for all others.
    const int missing = section.loadImpulseResponses ([&] (const char* name, int& numBytes) -> const char* {
        if (skipped == name)
        {
            numBytes = 0;
            return nullptr;
        }
        return BinaryData::getNamedResource (name, numBytes);
    });

    EXPECT_EQ (missing, 1);
    EXPECT_EQ (section.getNumMissingImpulseResponses(), 1);

    section.setSelection (1, 2, 1, 0.0f, 0.0f);
    section.cancelPendingUpdate();
    const auto impulse = section.makeImpulseResponse();
    // With only the side response missing, channel 1 is silent while channel 0 still carries the
    // mid response.
    EXPECT_EQ (impulse.getMagnitude (1, 0, 4096), 0.0f);
    EXPECT_GT (impulse.getMagnitude (0, 0, 4096), 0.0f);
}
} // namespace
