#pragma once

#include <framework/processor/PluginProcessor.h>

#include <vector>

/** A small product on the framework: three parameters, a chain that adds a
    constant (so processed and dry signals differ) and a record of every
    parameterChanged call.
*/
class TestProcessor : public VA::PluginProcessor
{
public:
    TestProcessor()
        : VA::PluginProcessor (BusesProperties()
                                   .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                   .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    {
        valueTreeState.createAndAddParameter (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "Gain", 0 }, "Gain", juce::NormalisableRange<float> (-10.0f, 10.0f, 0.1f), 2.0f));
        valueTreeState.createAndAddParameter (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "Mode", 0 }, "Mode", juce::StringArray { "A", "B", "C" }, 1));
        valueTreeState.createAndAddParameter (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "Switch", 0 }, "Switch", false));
        for (auto id : { "Gain", "Mode", "Switch" })
            valueTreeState.addParameterListener (id, this);

        init (true);
        setDefault();
        calls.clear();
    }

    juce::String getPluginIdentifier() const override { return "Fretlume"; }
    const juce::String getName() const override { return "Test"; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }

    void processBlockWithPowerProtection (juce::dsp::AudioBlock<float>& block, juce::MidiBuffer&) override
    {
        ++chainCalls;
        block.add (chainOffset);
    }

    void parameterChanged (const juce::String& id, float value) override
    {
        calls.push_back ({ id, value });
        VA::PluginProcessor::parameterChanged (id, value);
    }

    float currentPowerGain() const { return powerGain.getCurrentValue(); }

    std::vector<std::pair<juce::String, float>> calls;
    int chainCalls = 0;
    float chainOffset = 1.0f;
};
