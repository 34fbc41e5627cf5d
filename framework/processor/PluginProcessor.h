#pragma once

#include "ExtensionValueTreeState.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <memory>
#include <utility>

namespace VA
{

//==============================================================================
/**
    The framework's processor: parameter store and extension store on one state
    tree, the typed parameter accessors, the state document, and the processing
    frame around the product's chain.

    The frame, once per block on the audio thread: denormals off, extra output
    channels filled from channel 0, the chain (processBlockWithPowerProtection)
    and the power switch's cross-fade against an untouched copy of the input.
    When the switch has settled at off, the chain is skipped altogether.

    After every preparation every parameter is replayed through
    parameterChanged, in host order, so that a new sample rate reaches every
    filter and delay.
*/
class PluginProcessor : public juce::AudioProcessor,
                        public juce::AudioProcessorValueTreeState::Listener,
                        public ExtensionValueTreeState::Listener,
                        public juce::Timer,
                        public juce::ChangeBroadcaster
{
public:
    /** A supported (inputs, outputs) channel configuration. */
    using ChannelConfiguration = std::pair<juce::int16, juce::int16>;

    explicit PluginProcessor (const BusesProperties& ioLayouts);
    ~PluginProcessor() override;

    //==============================================================================
    /** The type of the state tree and the root name of the state document. */
    virtual juce::String getPluginIdentifier() const = 0;

    /** The channel configurations the processor supports: (1, 1), (1, 2), (2, 2). */
    virtual juce::Array<ChannelConfiguration> getChannels() const;

    /** The product's chain; runs in place on the block. Audio thread. Must not
        allocate, lock or wait. The framework's version does nothing.
    */
    virtual void processBlockWithPowerProtection (juce::dsp::AudioBlock<float>& block, juce::MidiBuffer& midi);

    /** Called for every parameter change, on the thread that made it. The
        framework handles "power"; products call this after their own dispatch.
    */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** Extension values have no effect in the framework. */
    void parameterExChanged (const juce::String& paramID, const juce::var& newValue) override;

    //==============================================================================
    /** Creates the state tree and points both stores at it. Called once by init. */
    virtual void initState();

    /** Loads a state document. Null or a foreign root name (compared ignoring
        case) leaves the state untouched. Message thread.
    */
    virtual void setState (juce::XmlElement* xml);

    /** Makes the tree the state of both stores; every parameter takes its
        "value" from the tree, or its default when it has none.
    */
    virtual void setState (const juce::ValueTree& tree);

    /** Every parameter and extension value to its default; empties the undo history. */
    virtual void setDefault();

    /** True in a host that is not the stand-alone application. */
    virtual bool isHost() const;

    /** Hook called just before the state is captured for a preset. */
    virtual void updateState();

    /** Adds the "power" parameter, opens the settings file, wires the stores
        and creates the state tree. Products call it after adding their own
        parameters.
    */
    virtual void init (bool addPowerParameter);

    /** Options of the framework's per-user settings file. */
    virtual juce::PropertiesFile::Options initStorageParameters();

    /** The maker's settings-file options (XML, per user, saved 3 s after a
        change) for the given application name.
    */
    static juce::PropertiesFile::Options makeSettingsOptions (const juce::String& applicationName);

    void timerCallback() override;

    //==============================================================================
    /** A new state document made from the state tree, "version" set to the
        current version. Message thread.
    */
    std::unique_ptr<juce::XmlElement> getStateXml();

    /** Sets the tree's "version" property. */
    void setStateVersion (const juce::String& version);

    //==============================================================================
    /** Typed read access by ID; lock-free, any thread. The ID must name a
        parameter of valueTreeState.
    */
    float getParam01Value (juce::StringRef id) const;
    float getParamValue (juce::StringRef id) const;
    int getParamIntValue (juce::StringRef id) const;
    bool getParamBoolValue (juce::StringRef id) const;

    //==============================================================================
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void reset() override;

    using AudioProcessor::processBlock;
    using AudioProcessor::processBlockBypassed;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    void numChannelsChanged() override;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    /** The version written into every state document. */
    static constexpr const char* stateVersion = "1.0.9";

    juce::UndoManager undoManager;
    std::unique_ptr<juce::ApplicationProperties> appProperties;
    juce::AudioProcessorValueTreeState valueTreeState;
    ExtensionValueTreeState extensionState;

protected:
    /** 1 = processed sound, 0 = input passes unprocessed. Audio thread only;
        the "power" switch reaches it through powerTarget.
    */
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> powerGain;

    /** Target of powerGain as last set by "power"; read once per block. */
    std::atomic<float> powerTarget { 1.0f };

    /** Copy of the input for the power cross-fade; sized in prepareToPlay. */
    juce::HeapBlock<char> dryBlockMemory;
    juce::dsp::AudioBlock<float> dryBlock;

    /** Ramp length of the power switch. */
    double powerRampSeconds = 0.05;

    /** Tail length reported to hosts (the longest delay). */
    double tailLengthSeconds = 3.0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginProcessor)
};

} // namespace VA
