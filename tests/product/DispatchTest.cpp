/*
 * Drives FretlumeAudioProcessor through its parameters and checks that each change reaches the
 * right processing member: tempo-synced modulation rates and delay times, the compressor's
 * fade-out, the stereo width table, the send power switches, chorus depth per sample rate, and the
 * guitar and microphone selection. Parameters are set in plain units through the ChainTest
 * helpers, and the test then reads the processor's atomics, smoothed targets or sub-objects
 * directly. Tempo changes are recorded on the audio thread and followed up on the message thread,
 * so those tests alternate processBlock calls with pumping the message loop. Mic-position changes
 * are checked to build responses away from a second thread that keeps processing.
 */
#include "ChainTestSupport.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>

using namespace ChainTest;

namespace
{
int noteIndex (const juce::StringArray& notes, const char* text)
{
    // Returns the index of a note name in a choice list. The jassert only stops debug builds;
    // elsewhere an unknown name yields -1.
    const auto index = notes.indexOf (text);
    jassert (index >= 0);
    return index;
}

// Converts decibels to linear gain, so 0 dB gives 1 and -20 dB gives 0.1.
float gainOf (float decibels) { return std::pow (10.0f, decibels / 20.0f); }
} // namespace

//==============================================================================
struct SyncCase
{
    const char* parameter; // "ModRateNote" or "DelayNote"
    const char* note;
    double bpm;
    float expected; // Hz for the modulation, ms for the delay
};

class DispatchSync : public ::testing::TestWithParam<SyncCase>
{
};

TEST_P (DispatchSync, SynchronisedRatesAndTimesFollowTheTempoWithinTheirLimits)
{
    // Each case syncs one parameter to a note and checks the derived rate or time at the given
    // tempo.
    const auto c = GetParam();
    SCOPED_TRACE (std::string (c.parameter) + " " + c.note + " at " + std::to_string (c.bpm) + " BPM");

    FretlumeAudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);
    // Setting hostBpm directly bypasses the play head; the value is picked up by the parameter
    // change that follows.
    processor.hostBpm = c.bpm;

    if (juce::String (c.parameter) == "ModRateNote")
    {
        setPlain (processor, "ModSync", 1.0f);
        setPlain (processor, "ModRateNote", (float) noteIndex (MODNOTES, c.note));
        processor.parameterChanged ("ModRateNote", 0.0f); // the default note would not notify
        // modulationRate is in Hz, the inverse of the note length. A 1/2 note at 120 BPM lasts 1
        // s, which gives 1 Hz.
        EXPECT_NEAR (processor.modulationRate.load(), c.expected, 1.0e-4f);
    }
    else
    {
        setPlain (processor, "DelaySync", 1.0f);
        setPlain (processor, "DelayNote", (float) noteIndex (DELAYNOTES, c.note));
        processor.parameterChanged ("DelayNote", 0.0f);
        // getSyncedDelayMilliseconds is static, so the expected time is first checked from the
        // note index and tempo alone, then against the delay line's pending value.
        EXPECT_NEAR (FretlumeAudioProcessor::getSyncedDelayMilliseconds (noteIndex (DELAYNOTES, c.note), processor.hostBpm), c.expected, 1.0e-3f);
        // The delay is told in whole frames at the prepared rate.
        EXPECT_NEAR (processor.delay.getPendingDelay (0), c.expected * 48.0f, 1.0f);
    }
}

// A tempo of 0.05 BPM is treated as no tempo, so the 1/2 note falls back to 1 Hz. 1/8 T at 120 BPM
// is two thirds of a 250 ms eighth, 166.7 ms. The last case shows that a zero tempo also falls
// back, to 500 ms for a quarter note.
INSTANTIATE_TEST_SUITE_P (Cases, DispatchSync,
                          ::testing::Values (SyncCase { "ModRateNote", "1/2", 120.0, 1.0f },
                                             SyncCase { "ModRateNote", "1/16", 120.0, 6.0f },   // 0.125 s, clamped to 1/6 s
                                             SyncCase { "ModRateNote", "32/1", 120.0, 0.3f },   // 64 s, clamped to 1/0.3 s
                                             SyncCase { "ModRateNote", "1/2", 0.05, 1.0f },     // no tempo: 120 BPM
                                             SyncCase { "DelayNote", "1/4", 120.0, 500.0f },
                                             SyncCase { "DelayNote", "1/8 T", 120.0, 1000.0f / 6.0f },
                                             SyncCase { "DelayNote", "1/1", 60.0, 3000.0f },    // 4 s, cut to 3 s
                                             SyncCase { "DelayNote", "1/4", 0.0, 500.0f }));

TEST (Dispatch, UnsyncedSettingsUseTheirOwnControls)
{
    FretlumeAudioProcessor processor;
    processor.prepareToPlay (44100.0, 256);
    setPlain (processor, "ModSync", 0.0f);
    setPlain (processor, "ModRate", 2.5f);
    setPlain (processor, "DelaySync", 0.0f);
    setPlain (processor, "DelayTime", 250.0f);

    EXPECT_NEAR (processor.modulationRate.load(), 2.5f, 1.0e-4f);
    // 250 ms at 44.1 kHz is 11025 frames, checked here on channel 1 where the synced cases read
    // channel 0.
    EXPECT_EQ (processor.delay.getPendingDelay (1), (int) (0.25 * 44100.0));
}

TEST (Dispatch, AMissingTempoIsTakenAs120AndStored)
{
    FretlumeAudioProcessor processor;
    // Sync is first switched off so that the following switch to 1 is a real change and reaches
    // the handler that resolves the tempo.
    setPlain (processor, "DelaySync", 0.0f);
    processor.hostBpm = 0.0;
    setPlain (processor, "DelaySync", 1.0f);
    // The 120 fallback is written back into hostBpm, not only used for the calculation.
    EXPECT_EQ (processor.hostBpm.load(), 120.0);
}

TEST (Dispatch, ATempoChangeRecomputesTheSynchronisedSettingsOnceOnTheMessageThread)
{
    FretlumeAudioProcessor processor;
    TempoPlayHead playHead;
    // playHead is destroyed before processor, so the processor's pointer to it is cleared at the
    // end of the test.
    processor.setPlayHead (&playHead);
    setPlain (processor, "ModSync", 1.0f);
    setPlain (processor, "ModRateNote", (float) noteIndex (MODNOTES, "1/2"));
    processor.prepareToPlay (44100.0, 256);

    auto audio = makeNoise (2, 256);
    juce::MidiBuffer midi;
    const auto processBlocks = [&] (int n)
    {
        for (int i = 0; i < n; ++i)
            processor.processBlock (audio, midi);
    };
    // Six poll periods of message-loop time give the tempo follow-up several chances to run.
    const auto waitForFollowUps = [&] { pumpMessages (6 * FretlumeAudioProcessor::tempoPollMilliseconds); };

    // The reported tempo equals the stored one: nothing to do.
    processBlocks (4);
    waitForFollowUps();
    // numTempoUpdates counts message-thread recomputations. It stays 0 while the reported tempo
    // matches the stored one.
    EXPECT_EQ (processor.numTempoUpdates.load(), 0);

    // A new tempo over many blocks: the audio thread only records it...
    playHead.bpm = 90.0;
    processBlocks (8);
    EXPECT_EQ (processor.numTempoUpdates.load(), 0);
    // hostBpm already holds the new tempo even though nothing has been recomputed yet.
    EXPECT_EQ (processor.hostBpm.load(), 90.0);

    // ...and the message thread recomputes once.
    waitForFollowUps();
    EXPECT_EQ (processor.numTempoUpdates.load(), 1);
    EXPECT_NEAR (processor.modulationRate.load(), 0.75f, 1.0e-4f); // 1/2 note at 90 BPM: 1.333 s

    playHead.bpm = 150.0;
    processBlocks (3);
    waitForFollowUps();
    EXPECT_EQ (processor.numTempoUpdates.load(), 2);
    // At 150 BPM a 1/2 note lasts 0.8 s, giving 1.25 Hz. The three blocks that report the new
    // tempo cause a single recompute, taking the count to 2.
    EXPECT_NEAR (processor.modulationRate.load(), 1.25f, 1.0e-4f);

    // A tempo that is no finite number is ignored.
    for (const auto bad : { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        playHead.bpm = bad;
        processBlocks (3);
        waitForFollowUps();
        // Neither NaN nor infinity counts as a change: the count, the stored tempo and the rate
        // all keep their 150 BPM values.
        EXPECT_EQ (processor.numTempoUpdates.load(), 2);
        EXPECT_EQ (processor.hostBpm.load(), 150.0);
        EXPECT_NEAR (processor.modulationRate.load(), 1.25f, 1.0e-4f);
    }

    processor.setPlayHead (nullptr);
}

//==============================================================================
struct CompCase
{
    float percent;
    bool compresses;
};

class DispatchComp : public ::testing::TestWithParam<CompCase>
{
};

TEST_P (DispatchComp, CompressorIsFadedOutAtOnePercentAndBelow)
{
    const auto c = GetParam();
    SCOPED_TRACE ("Comp " + std::to_string (c.percent) + " %");

    FretlumeAudioProcessor processor;
    setPlain (processor, "Comp", c.percent);
    processor.prepareToPlay (44100.0, 512);

    // A loud signal through the compressor alone, after its settings settled.
    auto loud = makeNoise (1, 1024, 0.9f);
    std::vector<float> frames (2 * 512);
    float difference = 0.0f;
    // Eight 512-frame blocks cycle through the 1024-sample noise, with the same sample sent to
    // both channels. The largest change seen on any sample is kept.
    for (int block = 0; block < 8; ++block)
    {
        for (int i = 0; i < 512; ++i)
            frames[(size_t) (2 * i)] = frames[(size_t) (2 * i + 1)] = loud.getSample (0, (block * 512 + i) % 1024);
        // A copy of the input is kept because the compressor processes in place.
        const auto input = frames;
        processor.compressor.process (frames.data(), 512);
        for (size_t i = 0; i < frames.size(); ++i)
            difference = juce::jmax (difference, std::abs (frames[i] - input[i]));
    }

    // At 1 % and below, the output must equal the input bit for bit. From 2 % on, the compressor
    // must change some sample by more than 0.005.
    if (c.compresses)
        EXPECT_GT (difference, 0.005f);
    else
        EXPECT_EQ (difference, 0.0f);
}

INSTANTIATE_TEST_SUITE_P (Cases, DispatchComp,
                          ::testing::Values (CompCase { 0.0f, false }, CompCase { 1.0f, false }, CompCase { 2.0f, true }, CompCase { 50.0f, true }));

TEST (Dispatch, WidthCompensationTableIsInterpolatedAndClamped)
{
    struct Case
    {
        float u, widthDb;
    };
    // 0.625 lies midway between the 0.5 and 0.75 entries, so the expected value is their mean,
    // (3.86 + 6.84) / 2 = 5.35. Inputs below 0 and above 1 clamp to the end entries.
    for (const auto& c : { Case { 0.0f, 0.0f }, Case { 0.25f, 0.75f }, Case { 0.5f, 3.86f }, Case { 0.625f, 5.35f },
                           Case { 0.75f, 6.84f }, Case { 1.0f, 9.34f }, Case { 1.5f, 9.34f }, Case { -0.5f, 0.0f } })
    {
        SCOPED_TRACE (c.u);
        EXPECT_NEAR (FretlumeAudioProcessor::lookupTable (FretlumeAudioProcessor::widthCompensationTableDb, c.u), c.widthDb, 1.0e-5f);
    }

    // -100 dB is the floor that maps to exactly 0, while -99.9 dB still converts normally.
    EXPECT_EQ (FretlumeAudioProcessor::decibelsToGain (-100.0f), 0.0f);
    EXPECT_NEAR (FretlumeAudioProcessor::decibelsToGain (-99.9f), gainOf (-99.9f), 1.0e-9f);
}

TEST (Dispatch, WidthSetsSideGainAndRightCompensation)
{
    FretlumeAudioProcessor processor;
    for (const auto wide : { 0.0f, 50.0f, 100.0f })
    {
        SCOPED_TRACE (wide);
        setPlain (processor, "Wide", wide);
        EXPECT_FLOAT_EQ (processor.stereoWidth.getTargetValue(), wide / 100.0f);
        // Plain values 0, 50 and 100 are table positions 0, 0.5 and 1, whose entries are 0, 3.86
        // and 9.34 dB.
        const auto expectedDb = wide == 0.0f ? 0.0f : (wide == 50.0f ? 3.86f : 9.34f);
        // The compensation is applied to the right channel only, as a linear gain.
        EXPECT_NEAR (processor.rightGain.getTargetValue(), gainOf (expectedDb), 1.0e-5f);
    }
}

TEST (Dispatch, SendPowerSwitchesKeepTheStoredMix)
{
    FretlumeAudioProcessor processor;
    processor.prepareToPlay (44100.0, 256);

    struct Send
    {
        const char *power, *mix;
        // The mixer is held by reference, so the checks read the processor's own mixers.
        VA::DryWetMixerInterleave<float, 2>& mixer;
    };
    for (auto send : { Send { "DelayPower", "DelayMix", processor.delayMixer }, Send { "ReverbPower", "ReverbMix", processor.reverbMixer } })
    {
        SCOPED_TRACE (send.power);
        setPlain (processor, send.mix, 40.0f);
        setPlain (processor, send.power, 1.0f);
        EXPECT_NEAR (send.mixer.getWetGain (0).getTargetValue(), std::sqrt (0.4f), 1.0e-6f); // square-root rule

        setPlain (processor, send.power, 0.0f);
        // Switching power off silences the wet path and leaves the dry path at unity. The Mix
        // parameter keeps its 40 %, so switching back on restores sqrt(0.4) ≈ 0.632.
        EXPECT_EQ (send.mixer.getWetGain (0).getTargetValue(), 0.0f);
        EXPECT_EQ (send.mixer.getDryGain (0).getTargetValue(), 1.0f);
        EXPECT_FLOAT_EQ (processor.getParamValue (send.mix), 40.0f);

        setPlain (processor, send.power, 1.0f);
        EXPECT_NEAR (send.mixer.getWetGain (0).getTargetValue(), std::sqrt (0.4f), 1.0e-6f);
    }
}

TEST (Dispatch, ModulationDepthIsInSamplesAtThePreparedRate)
{
    FretlumeAudioProcessor processor;
    setPlain (processor, "ModDepth", 5.0f); // half way
    setPlain (processor, "ModMode", 1.0f);
    setPlain (processor, "ModPower", 1.0f);

    for (const auto sampleRate : { 44100.0, 96000.0 })
    {
        SCOPED_TRACE (sampleRate);
        // The parameters are set before the first prepareToPlay, and the depth target is
        // recomputed for each prepared rate. Half of 7 ms is 154.35 samples at 44.1 kHz and 336
        // samples at 96 kHz.
        processor.prepareToPlay (sampleRate, 128);
        EXPECT_NEAR (processor.chorusDepth.getTargetValue(), (float) sampleRate * 0.007f * 0.5f, 1.0e-3f);
        // The tremolo depth target is 1 at both rates, unlike the chorus depth, which is counted
        // in samples.
        EXPECT_FLOAT_EQ (processor.tremoloDepth.getTargetValue(), 1.0f);
        // ModMode 1 and ModPower 1 give full-mix and full-gain targets.
        EXPECT_EQ (processor.modModeMix.getTargetValue(), 1.0f);
        EXPECT_EQ (processor.modPowerGain.getTargetValue(), 1.0f);
    }
}

TEST (Dispatch, AfterALowerRateTheChorusSweepStaysInsideTheNewLine)
{
    // Full depth at 96 kHz is 672 samples; at 44.1 kHz the line holds
    // 1190 + 256 frames behind the 881-sample base delay. The sweep must be
    // the new rate's 308.7 samples from the first block on, not a glide from 672.
    FretlumeAudioProcessor processor;
    setPlain (processor, "ModDepth", 10.0f);

    for (const auto sampleRate : { 96000.0, 44100.0 })
    {
        SCOPED_TRACE (sampleRate);
        processor.prepareToPlay (sampleRate, 256);
        // getCurrentValue, not the target, is checked, so the depth must already hold the new
        // rate's value when prepareToPlay returns.
        EXPECT_NEAR (processor.chorusDepth.getCurrentValue(), (float) sampleRate * 0.007f, 1.0e-3f);
        // At each rate, the base delay plus the full depth must fit inside the line's frames.
        EXPECT_LT ((float) processor.chorusBaseDelay + processor.chorusDepth.getCurrentValue(), (float) processor.chorusLineFrames);
    }
}

TEST (Dispatch, AMicPositionDragBuildsResponsesOnTheMessageThreadOnly)
{
    FretlumeAudioProcessor processor;
    prepareAndSettle (processor, 44100.0, 256);
    // Hand-overs are counted from this point, so those made while settling are excluded.
    const auto handOversBefore = processor.micSection.getNumImpulseHandOvers();

    // An audio thread processes continuously, counting its allocations; a
    // response built there would allocate.
    std::atomic<bool> running { true };
    std::atomic<std::size_t> audioAllocations { 0 };
    std::atomic<int> blocks { 0 };
    std::thread audioThread ([&]
    {
        auto audio = makeNoise (2, 256);
        juce::MidiBuffer midi;
        // The scope lives on the audio thread, and its count is read there once the loop ends.
        const AllocationCounter::Scope scope;
        while (running)
        {
            processor.processBlock (audio, midi);
            ++blocks;
            // The one-millisecond pause between blocks lets the message thread work while the
            // audio thread keeps running.
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
        audioAllocations = scope.getCount();
    });

    constexpr int numSteps = 30;
    for (int step = 0; step < numSteps; ++step)
    {
        // Thirty positions run from -1 to 1 in even steps, each followed by 5 ms of message-loop
        // time for the rebuild.
        setPlain (processor, "MicPos", -1.0f + 2.0f * (float) step / (numSteps - 1));
        pumpMessages (5);
    }
    // A final 20 ms lets the last build be handed over before the thread stops.
    pumpMessages (20);

    running = false;
    audioThread.join();

    const auto handOvers = processor.micSection.getNumImpulseHandOvers() - handOversBefore;
    EXPECT_GT (blocks.load(), 0);
    EXPECT_EQ (audioAllocations.load(), 0u);
    // At least one new response must reach the audio thread, and no more than one per step.
    EXPECT_GE (handOvers, 1);
    EXPECT_LE (handOvers, numSteps);
}

TEST (Dispatch, GuitarAndMicrophoneControlsReachTheMicSection)
{
    FretlumeAudioProcessor processor;
    setPlain (processor, "InputMode", 0.0f);
    setPlain (processor, "GtType", 4.0f);
    setPlain (processor, "MicType", 2.0f);
    setPlain (processor, "MicPos", 0.5f);   // plain −1 … 1: three quarters of the way
    setPlain (processor, "MicDist", 11.0f); // plain 2 … 20 inches: half way

    const auto& mic = processor.micSection;
    // Input mode, guitar and microphone pass through as indices; position and distance arrive
    // normalised to 0…1.
    EXPECT_EQ (mic.getInputMode(), 0);
    EXPECT_EQ (mic.getGuitar(), 4);
    EXPECT_EQ (mic.getMicrophone(), 2);
    EXPECT_NEAR (mic.getMicPosition(), 0.75f, 1.0e-6f);
    EXPECT_NEAR (mic.getMicDistance(), 0.5f, 1.0e-6f);

    setPlain (processor, "InputMode", 1.0f);
    EXPECT_EQ (mic.getInputMode(), 1);
    // Changing the input mode leaves the guitar selection as it was.
    EXPECT_EQ (mic.getGuitar(), 4);
}
