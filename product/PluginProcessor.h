#pragma once

#include "ParameterTables.h"

#include <framework/processor/PluginProcessor.h>

//==============================================================================
/**
    The product's processor: the 40 parameters of the guitar processor (the
    framework adds "power" as the 41st), the guitar and microphone tables, and
    the signal chain run by the framework's processing frame.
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

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void reset() override;

    void processBlockWithPowerProtection (juce::dsp::AudioBlock<float>& block, juce::MidiBuffer& midi) override;

    /** Dispatches a parameter change to the chain, then to the framework. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** Re-runs the tempo-synchronised handlers on the message thread. */
    void handleAsyncUpdate() override;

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

    /** Last tempo reported by the play head; written by the audio thread. */
    std::atomic<double> hostBpm { 120.0 };

private:
    void addParameters();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FretlumeAudioProcessor)
};
