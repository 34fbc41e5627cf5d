/*
 * The processor base: a parameter store and extensionState share one state tree and one undo
 * manager, and the state is saved and restored as XML of that tree. It also wraps the subclass's
 * processBlockWithPowerProtection in a power switch that ramps between the dry input and the
 * processed output. init must run after construction: it adds the power parameter, settings and
 * listeners, then builds the first tree. prepareToPlay must run before processBlock to size the
 * dry copy. parameterChanged stores the power target atomically for the audio thread to read.
 */
#include "PluginProcessor.h"

namespace VA
{

PluginProcessor::PluginProcessor (const BusesProperties& ioLayouts)
    : juce::AudioProcessor (ioLayouts),
      valueTreeState (*this, &undoManager),
      extensionState (&undoManager)
{
    // Starts fully on, so audio passes processed even before the first reset.
    powerGain.setCurrentAndTargetValue (1.0f);
}

PluginProcessor::~PluginProcessor()
{
    // Stops the timer and detaches both listeners before the members are destroyed, so no callback
    // reaches a half-destroyed object.
    stopTimer();
    valueTreeState.state.removeListener (&extensionState);
    extensionState.removeListener (this);
}

//==============================================================================
juce::Array<PluginProcessor::ChannelConfiguration> PluginProcessor::getChannels() const
{
    juce::Array<ChannelConfiguration> configurations;
    configurations.add ({ 1, 1 });
    configurations.add ({ 1, 2 });
    configurations.add ({ 2, 2 });
    return configurations;
}

// By default the processed output equals the input.
void PluginProcessor::processBlockWithPowerProtection (juce::dsp::AudioBlock<float>&, juce::MidiBuffer&) {}

void PluginProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    // 0.5 and above switches the power on. The target is stored atomically because processBlock
    // reads it on the audio thread.
    if (parameterID == "power")
        powerTarget.store (newValue >= 0.5f ? 1.0f : 0.0f);
}

void PluginProcessor::parameterExChanged (const juce::String&, const juce::var&) {}

//==============================================================================
void PluginProcessor::init (bool addPowerParameter)
{
    if (addPowerParameter)
    {
        // A boolean parameter with ID "power", on by default.
        valueTreeState.createAndAddParameter (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "power", 0 }, "Power", true));
        valueTreeState.addParameterListener ("power", this);
    }

    appProperties = std::make_unique<juce::ApplicationProperties>();
    appProperties->setStorageParameters (initStorageParameters());

    // Registered before initState, so extensionState hears about the redirect when the first tree
    // is assigned.
    valueTreeState.state.addListener (&extensionState);
    extensionState.addListener (this);

    initState();
}

void PluginProcessor::initState()
{
    // The tree's type is the plugin identifier, which setState checks incoming XML against.
    juce::ValueTree tree (getPluginIdentifier());
    // Set before the parameter store's state, so that when the reassignment sends
    // valueTreeRedirected, the tree already matches extensionState.state and every entry is read.
    extensionState.state = tree;
    tree.setProperty ("version", stateVersion, nullptr);
    valueTreeState.state = tree;
}

juce::PropertiesFile::Options PluginProcessor::initStorageParameters()
{
    return makeSettingsOptions ("Fretlume");
}

juce::PropertiesFile::Options PluginProcessor::makeSettingsOptions (const juce::String& applicationName)
{
    // Settings are saved per user as XML, three seconds after a change.
    juce::PropertiesFile::Options options;
    options.applicationName = applicationName;
    options.filenameSuffix = "settings";
    options.folderName = "Velmora Audio";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    return options;
}

void PluginProcessor::timerCallback() {}

bool PluginProcessor::isHost() const
{
    // Any wrapper other than the standalone one counts as a host.
    return wrapperType != wrapperType_Standalone;
}

void PluginProcessor::updateState() {}

//==============================================================================
std::unique_ptr<juce::XmlElement> PluginProcessor::getStateXml()
{
    // copyState writes parameter values that are still pending in the
    // parameter store into the tree first: a value changed just before a
    // save would otherwise be missing from the document.
    auto xml = valueTreeState.copyState().createXml();
    // The saved version attribute is always stateVersion.
    if (xml != nullptr)
        xml->setAttribute ("version", stateVersion);
    return xml;
}

void PluginProcessor::setStateVersion (const juce::String& version)
{
    valueTreeState.state.setProperty ("version", version, nullptr);
}

void PluginProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // If there is no XML, destData is left unchanged.
    if (auto xml = getStateXml())
        copyXmlToBinary (*xml, destData);
}

void PluginProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // getXmlFromBinary checks the magic number and the length field, reads no
    // further than the data present, and returns null for text that does not
    // parse.
    if (data == nullptr || sizeInBytes <= 8)
        return;

    if (auto xml = getXmlFromBinary (data, sizeInBytes))
        setState (xml.get());
}

void PluginProcessor::setState (juce::XmlElement* xml)
{
    if (xml == nullptr)
        return;

    // The tag is compared case-insensitively with the current tree type; a state from another
    // plugin is ignored.
    if (! xml->getTagName().equalsIgnoreCase (valueTreeState.state.getType().toString()))
        return;

    setState (juce::ValueTree::fromXml (*xml));
}

void PluginProcessor::setState (const juce::ValueTree& tree)
{
    if (! tree.isValid())
        return;

    // Same order as in initState. Reversed, valueTreeRedirected would compare against the old tree
    // and skip the reread.
    extensionState.state = tree;
    valueTreeState.state = tree;
}

void PluginProcessor::setDefault()
{
    // Sets each host parameter to its default normalised value and tells the host.
    for (auto* param : getParameters())
        param->setValueNotifyingHost (param->getDefaultValue());

    for (auto* p : extensionState.getParameters())
    {
        // Through void first, so that listeners hear of the reset even when
        // the value already was the default.
        extensionState.setParameterValue (p->paramID, juce::var());
        extensionState.setParameterValue (p->paramID, p->defaultValue);
    }

    // The parameter store writes changed values into the tree (and so into the
    // undo history) from a timer; write them now so that nothing of the reset
    // lands in the history after it was cleared.
    valueTreeState.copyState();
    // Cleared last, so the reset itself cannot be undone.
    undoManager.clearUndoHistory();
}

//==============================================================================
float PluginProcessor::getParam01Value (juce::StringRef id) const
{
    auto* p = valueTreeState.getParameter (id);
    // An unknown ID asserts in debug builds and yields 0.
    jassert (p != nullptr);
    return p != nullptr ? p->getValue() : 0.0f;
}

float PluginProcessor::getParamValue (juce::StringRef id) const
{
    auto* p = valueTreeState.getParameter (id);
    jassert (p != nullptr);
    return p != nullptr ? p->convertFrom0to1 (p->getValue()) : 0.0f;
}

int PluginProcessor::getParamIntValue (juce::StringRef id) const
{
    // Rounds the plain value to the nearest integer: 2.6 gives 3.
    return juce::roundToInt (getParamValue (id));
}

bool PluginProcessor::getParamBoolValue (juce::StringRef id) const
{
    return getParamValue (id) >= 0.5f;
}

//==============================================================================
void PluginProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    setRateAndBufferSizeDetails (sampleRate, maximumExpectedSamplesPerBlock);

    // At least two channels, or more if the layout has them. The copy is allocated here rather
    // than on the audio thread.
    const auto numChannels = (size_t) juce::jmax (2, getTotalNumOutputChannels(), getMainBusNumInputChannels());
    const auto numSamples = (size_t) juce::jmax (0, maximumExpectedSamplesPerBlock);
    dryBlock = juce::dsp::AudioBlock<float> (dryBlockMemory, numChannels, numSamples);

    // reset lets powerGain jump to the current power target without a ramp.
    reset();

    for (auto* param : getParameters())
    {
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (param))
        {
            const auto normalised = juce::jlimit (0.0f, 1.0f, ranged->getValue());
            const auto plain = valueTreeState.getParameterRange (ranged->paramID).convertFrom0to1 (normalised);
            // Sends each parameter's plain value through parameterChanged, so a processor starts
            // from the current values.
            parameterChanged (ranged->paramID, plain);
        }
    }
}

void PluginProcessor::releaseResources() {}

void PluginProcessor::reset()
{
    // The ramp takes powerRampSeconds at the new sample rate.
    powerGain.reset (getSampleRate(), powerRampSeconds);
    powerGain.setCurrentAndTargetValue (powerTarget.load());
}

void PluginProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    juce::dsp::AudioBlock<float> block (buffer);
    const auto numSamples = block.getNumSamples();

    // Fills outputs that have no input from input channel 0; mono in, stereo out copies channel 0
    // into channel 1.
    for (auto c = getTotalNumInputChannels(); c < getTotalNumOutputChannels(); ++c)
        buffer.copyFrom (c, 0, buffer, 0, 0, (int) numSamples);

    powerGain.setTargetValue (powerTarget.load (std::memory_order_relaxed));

    // Off and settled: the buffer still holds the input, which passes unprocessed.
    if (powerGain.getTargetValue() == 0.0f && ! powerGain.isSmoothing())
        return;

    // Fully on and settled: the chain's output passes as it is.
    if (! powerGain.isSmoothing())
    {
        processBlockWithPowerProtection (block, midi);
        return;
    }

    const auto numDryChannels = juce::jmin (dryBlock.getNumChannels(), block.getNumChannels());
    const auto numDrySamples = juce::jmin (dryBlock.getNumSamples(), numSamples);
    // Keeps the input before the chain overwrites the block, so it can be blended back in.
    dryBlock.getSubsetChannelBlock (0, numDryChannels)
        .getSubBlock (0, numDrySamples)
        .copyFrom (block.getSubsetChannelBlock (0, numDryChannels).getSubBlock (0, numDrySamples));

    processBlockWithPowerProtection (block, midi);

    for (size_t i = 0; i < numDrySamples; ++i)
    {
        // One gain step per sample, shared by all channels.
        const auto g = powerGain.getNextValue();
        for (size_t c = 0; c < numDryChannels; ++c)
        {
            const auto dry = dryBlock.getSample ((int) c, (int) i);
            const auto out = block.getSample ((int) c, (int) i);
            // Crossfades from dry to processed. For example, g = 0.25, dry 0.8 and out 0.4 give
            // 0.8 - 0.4 * 0.25 = 0.7.
            block.setSample ((int) c, (int) i, dry + (out - dry) * g);
        }
    }

    // Samples beyond the prepared copy keep the chain's output (a caller
    // error: the host never exceeds the prepared block size).
    if (numDrySamples < numSamples)
        powerGain.skip ((int) (numSamples - numDrySamples));
}

void PluginProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // Bypassed, input channels pass as they are, and any output beyond the main input is copied
    // from channel 0.
    for (auto c = getMainBusNumInputChannels(); c < getTotalNumOutputChannels(); ++c)
        buffer.copyFrom (c, 0, buffer, 0, 0, buffer.getNumSamples());
}

bool PluginProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto in = layouts.getMainInputChannelSet();
    const auto out = layouts.getMainOutputChannelSet();

    // A disabled bus is accepted with either layout on the other side.
    if (in.isDisabled() || out.isDisabled())
        return true;

    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();

    // Stereo to mono is refused; the three accepted pairs match getChannels.
    return (in == stereo && out == stereo)
        || (in == mono && out == mono)
        || (in == mono && out == stereo);
}

void PluginProcessor::numChannelsChanged()
{
    // Change listeners hear about every channel-layout change.
    sendChangeMessage();
}

double PluginProcessor::getTailLengthSeconds() const
{
    return tailLengthSeconds;
}

} // namespace VA
