#pragma once

#include "DIEqualiser.h"
#include "GritStage.h"
#include "MicSection.h"
#include "ParameterTables.h"

#include "framework/dsp/BasicCompressor.h"
#include "framework/dsp/DelaySmooth.h"
#include "framework/dsp/DryWetMixerInterleave.h"
#include "framework/dsp/FilterSmoothLattice.h"
#include "framework/dsp/FixedFilterBank.h"
#include "framework/dsp/InterleaveGain.h"
#include "framework/dsp/InterleaveReverb.h"
#include "framework/dsp/LevelMeasurement.h"
#include "framework/dsp/SharedRamp.h"

#include <framework/processor/PluginProcessor.h>

#include <array>
#include <atomic>

//==============================================================================
/**
    The product's processor: the 40 parameters of the guitar processor (the
    framework adds "power" as the 41st), the guitar and microphone tables, the
    signal chain run by the framework's processing frame, and the dispatch that
    turns parameter changes into settings of the chain.

    The chain, once per block on the audio thread: tempo check, input gain and
    meter, convolution with the stereo (MID, SIDE) impulse response, mid/side
    decode with width, blend with the input, pan; then on one interleaved
    stereo run: grit, compressor, DI equaliser, modulation, delay, reverb,
    output gain and meter.

    Threads: construction, preparation and the tempo follow-up
    (handleAsyncUpdate) on the message thread; parameterChanged on whichever
    thread changes a parameter; the chain on the audio thread, which takes
    every setting from atomics or published ramp targets once per block and
    allocates nothing. Preparation allocates every buffer.
*/
class FretlumeAudioProcessor : public VA::PluginProcessor,
                               public juce::AsyncUpdater
{
public:
    FretlumeAudioProcessor();
    ~FretlumeAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override { return "VA Fretlume"; }
    juce::String getPluginIdentifier() const override { return "Fretlume"; }

    juce::AudioProcessorEditor* createEditor() override;

    /** Sizes every buffer for the block size, prepares every stage at the
        rate, then lets the framework reset and replay every parameter.
        Message thread (never while processing); allocates.
    */
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;

    /** Ends every ramp and clears every memory of the chain; the mic section
        keeps its convolution and its pending response. Never while processing.
    */
    void reset() override;

    /** The chain, in place. Audio thread; no allocation, no lock. */
    void processBlockWithPowerProtection (juce::dsp::AudioBlock<float>& block, juce::MidiBuffer& midi) override;

    /** Dispatches a parameter change to the chain, then to the framework.
        Handlers re-read every value they need by ID, so any handler can be
        re-run at any time. Any thread.
    */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** Re-runs the tempo-synchronised handlers. Message thread. */
    void handleAsyncUpdate() override;

    /** Follows up a tempo change seen by the audio thread (at most every
        tempoPollMilliseconds) with one run of handleAsyncUpdate. Message thread.
    */
    void timerCallback() override;

    static constexpr int tempoPollMilliseconds = 20;

    //==============================================================================
    /** Selection of guitar, microphone, pickup and placement into the mic
        section, which rebuilds the response on the message thread.
    */
    void updateGuitarMic();

    /** Delay time of both channels in milliseconds (0 while unprepared). */
    void setDelayTime (float milliseconds);

    void updateDILowCut();
    void updateDIHighCut();
    void updateDILow();
    void updateDIMid();
    void updateDITreble();
    void updateDINotch();
    void updateDIPresence();
    void updateDelayFilter();
    void updateReverbLowCut();
    void updateReverbHighCut();

    //==============================================================================
    /** Five-point table at 4·clamp(u, 0, 1), linearly interpolated. */
    static float lookupTable (const std::array<float, 5>& table, float u) noexcept;

    /** 10^(dB/20), 0 at −100 dB or below. */
    static float decibelsToGain (float decibels) noexcept;

    /** Cycle of a synchronised modulation in seconds, before the clamp. */
    static double getModulationCycleSeconds (int noteIndex, double bpm) noexcept;

    /** Modulation rate in Hz for a note index at a tempo, with the cycle clamped. */
    static float getSyncedModulationRate (int noteIndex, double bpm) noexcept;

    /** Synchronised delay in milliseconds for a note index at a tempo (cut to 3 s). */
    static float getSyncedDelayMilliseconds (int noteIndex, double bpm) noexcept;

    //==============================================================================
    /** Display names and impulse-response/picture resource names, by index of
        "GtType" and "MicType".
    */
    juce::StringArray guitarNames, guitarResourceNames, micNames, micResourceNames;

    //==============================================================================
    static constexpr double rampSeconds = 0.05;
    static constexpr float maxDelaySeconds = 3.0f;
    static constexpr float minDelaySeconds = 0.01f;
    static constexpr float maxModRate = 6.0f;
    static constexpr float minModRate = 0.3f;
    static constexpr float chorusDepthSeconds = 0.007f;
    static constexpr float chorusBaseSeconds = 0.02f;
    static constexpr float chorusLineSeconds = 0.027f;

    static constexpr std::array<float, 5> widthCompensationTableDb { 0.0f, 0.75f, 3.86f, 6.84f, 9.34f };

    /** Last tempo reported by the play head; written by the audio thread. */
    std::atomic<double> hostBpm { 120.0 };

    //==============================================================================
    // The chain's members, in the order the chain uses them. Public for the
    // editor's meters and for tests that look inside the chain.
    VA::InterleaveGain<float, 2> inputGain;
    VA::LevelMeasurement<float, 2> inputMeter { 1.0 }, outputMeter { 1.0 };
    juce::AudioBuffer<float> diBuffer;
    MicSection micSection;
    VA::SharedRamp stereoWidth { 0.0f }, rightGain { 1.0f };
    juce::AudioBuffer<float> micBuffer;
    juce::dsp::DryWetMixer<float> blendMixer;
    juce::dsp::Panner<float> panner;
    juce::HeapBlock<float> mainBuffer, modulationBuffer, delayBuffer, reverbBuffer;
    VA::FixedFilterBank fixedFilters;
    GritStage grit;
    VA::BasicCompressor<float, 2> compressor;
    DIEqualiser diEqualiser;
    juce::dsp::Oscillator<float> chorusOscillator, tremoloOscillator;
    juce::HeapBlock<float> chorusLine;
    int chorusLineFrames = 0, chorusWriteIndex = 0, chorusBaseDelay = 0;
    VA::SharedRamp modPowerGain { 0.0f }, modModeMix { 0.0f }, chorusDepth { 0.0f }, tremoloDepth { 0.0f };
    VA::DelaySmooth<float, 2> delay { maxDelaySeconds };
    VA::FilterSmoothLattice<float, float, 2> delayFilter;
    VA::DryWetMixerInterleave<float, 2> delayMixer { 5 };
    VA::InterleaveReverb reverb;
    VA::FilterSmoothLattice<float, float, 2> reverbLowCut, reverbHighCut;
    VA::DryWetMixerInterleave<float, 2> reverbMixer { 5 };
    VA::InterleaveGain<float, 2> outputGain;

    /** Settings handed to the audio thread and applied at the start of a block. */
    std::atomic<float> blendMix { 1.0f }, panPosition { 0.0f }, modulationRate { 1.0f };

    /** Raised by the audio thread when the play head reports a new tempo. */
    std::atomic<bool> tempoChanged { false };

    /** How many times the tempo follow-up has run (for tests and diagnostics). */
    std::atomic<int> numTempoUpdates { 0 };

private:
    void addParameters();
    void updateCompressor();
    void updateModulation();
    void updateDelayTime();
    void updateDelayMix();
    void updateReverbMix();
    void updateReverbDecay();
    void updateWidth();

    /** Chorus sweep in samples at a rate: the rate × chorusDepthSeconds × "ModDepth" (0 … 1). */
    float getChorusDepthSamples (double sampleRate) const;

    /** The chain after the tempo check, on at most preparedBlockSize frames. */
    void processPiece (juce::dsp::AudioBlock<float>& io) noexcept;
    void processModulation (float* frames, int numFrames) noexcept;

    /** The blend and pan last given to their JUCE processors (audio thread). */
    float appliedBlendMix = 1.0f, appliedPan = 0.0f;

    /** Prepared block size; every work buffer holds this many frames. */
    int preparedBlockSize = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FretlumeAudioProcessor)
};
