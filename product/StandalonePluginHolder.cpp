/*
 * Hosts the processor as a stand-alone program: the holder creates it, opens the audio devices,
 * restores its saved state and hands it to the player, to which the device callbacks are
 * forwarded. The device manager calls the size enforcer, which cuts each callback into pieces no
 * longer than the device's announced buffer size before passing them to its inner callback. A
 * play-head position set once in the constructor answers every getPosition() call.
 */
#include "StandalonePluginHolder.h"

#include "PluginProcessor.h"

//==============================================================================
void StandalonePluginHolder::CallbackMaxSizeEnforcer::audioDeviceAboutToStart (juce::AudioIODevice* device)
{
    // Sized when the device starts, so the audio callback only rewrites the pointers in these
    // arrays.
    maximumSize = device->getCurrentBufferSizeSamples();
    storedInputChannels.resize ((size_t) device->getActiveInputChannels().countNumberOfSetBits());
    storedOutputChannels.resize ((size_t) device->getActiveOutputChannels().countNumberOfSetBits());
    inner.audioDeviceAboutToStart (device);
}

void StandalonePluginHolder::CallbackMaxSizeEnforcer::audioDeviceIOCallbackWithContext (
    const float* const* inputChannelData, int numInputChannels,
    float* const* outputChannelData, int numOutputChannels,
    int numSamples, const juce::AudioIODeviceCallbackContext& context)
{
    // The stored arrays hold the channels of the running device; a device
    // that passes more channels than it announced has the extra ones ignored.
    const auto numIns = juce::jmin ((int) storedInputChannels.size(), numInputChannels);
    const auto numOuts = juce::jmin ((int) storedOutputChannels.size(), numOutputChannels);
    // A reported size of 0 or less means no cutting; e.g. pieces of 512 turn a 1300-sample
    // callback into 512, 512 and 276.
    const auto pieceSize = maximumSize > 0 ? maximumSize : numSamples;

    for (int position = 0; position < numSamples;)
    {
        const auto length = juce::jmin (pieceSize, numSamples - position);

        // Each piece's pointers are offset into the device's buffers; the same context goes with
        // every piece.
        for (int i = 0; i < numIns; ++i)
            storedInputChannels[(size_t) i] = inputChannelData[i] + position;

        for (int i = 0; i < numOuts; ++i)
            storedOutputChannels[(size_t) i] = outputChannelData[i] + position;

        inner.audioDeviceIOCallbackWithContext (storedInputChannels.data(), numIns,
                                                storedOutputChannels.data(), numOuts,
                                                length, context);
        position += length;
    }
}

void StandalonePluginHolder::CallbackMaxSizeEnforcer::audioDeviceStopped()
{
    inner.audioDeviceStopped();
}

//==============================================================================
StandalonePluginHolder::StandalonePluginHolder (juce::PropertySet* settingsToUse)
    : settings (settingsToUse)
{
    // A fixed transport: 120 BPM, time 1024 samples, not playing, recording or looping.
    position.setBpm (120.0);
    position.setTimeInSamples (1024);
    position.setIsPlaying (false);
    position.setIsRecording (false);
    position.setIsLooping (false);

    // The processor comes first: device setup reads its bus channel counts and state restore
    // writes into it; the player gets it last.
    handleCreatePlugin();
    setupAudioDevices();
    restorePluginState();
    player.setProcessor (processor.get());
}

StandalonePluginHolder::~StandalonePluginHolder()
{
    stopTimer();

    // The player lets go of the processor before it is destroyed, and only then is the device
    // setup saved and the callbacks removed.
    deletePlugin();

    if (settings != nullptr)
    {
        const auto xml = deviceManager.createStateXml();
        settings->setValue (audioSetupKey, xml.get());
    }

    deviceManager.removeMidiInputDeviceCallback ({}, &player);
    deviceManager.removeAudioCallback (&maxSizeEnforcer);
}

//==============================================================================
void StandalonePluginHolder::handleCreatePlugin()
{
    // The stand-alone wrapper type is set only around construction so the processor sees itself as
    // stand-alone and later processors are not tagged.
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Standalone;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    processor = std::make_unique<FretlumeAudioProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

    processor->disableNonMainBuses();
    // A rate and block size for the processor before any device has started.
    processor->setRateAndBufferSizeDetails (44100.0, 512);
    // The processor's play head is this holder, whose getPosition() returns the fixed position.
    processor->setPlayHead (this);
}

void StandalonePluginHolder::createPlugin()
{
    handleCreatePlugin();
}

void StandalonePluginHolder::deletePlugin()
{
    player.setProcessor (nullptr);
    processor = nullptr;
}

void StandalonePluginHolder::setupAudioDevices()
{
    deviceManager.addAudioCallback (&maxSizeEnforcer);
    deviceManager.addMidiInputDeviceCallback ({}, &player);

    std::unique_ptr<juce::XmlElement> savedState;
    if (settings != nullptr)
        savedState = settings->getXmlValue (audioSetupKey);

    // Saved XML with any other root tag is ignored, so the device manager starts from its
    // defaults.
    if (savedState != nullptr && ! savedState->getTagName().equalsIgnoreCase ("DEVICESETUP"))
        savedState = nullptr;

    auto numInputs = processor->getMainBusNumInputChannels();
    auto numOutputs = processor->getMainBusNumOutputChannels();
    // A MIDI effect with no audio channels still asks for one output.
    if (numInputs == 0 && numOutputs == 0 && processor->isMidiEffect())
        numOutputs = 1;

    // No device is not an error here: the application runs without audio and
    // the audio settings page lets the user choose one.
    deviceManager.initialise (numInputs, numOutputs, savedState.get(), true, {}, nullptr);
}

void StandalonePluginHolder::restorePluginState()
{
    if (settings == nullptr)
        return;

    juce::MemoryBlock data;
    // A missing, undecodable or empty entry leaves the processor at its defaults.
    if (data.fromBase64Encoding (settings->getValue (filterStateKey)) && data.getSize() > 0)
        processor->setStateInformation (data.getData(), (int) data.getSize());
}

void StandalonePluginHolder::savePluginState()
{
    if (settings == nullptr || processor == nullptr)
        return;

    juce::MemoryBlock data;
    processor->getStateInformation (data);
    // Stored as base64 text under filterStateKey, the form restorePluginState() decodes.
    settings->setValue (filterStateKey, data.toBase64Encoding());
}

//==============================================================================
void StandalonePluginHolder::audioDeviceIOCallbackWithContext (const float* const* inputChannelData, int numInputChannels,
                                                               float* const* outputChannelData, int numOutputChannels,
                                                               int numSamples, const juce::AudioIODeviceCallbackContext& context)
{
    player.audioDeviceIOCallbackWithContext (inputChannelData, numInputChannels,
                                             outputChannelData, numOutputChannels,
                                             numSamples, context);
}

void StandalonePluginHolder::audioDeviceAboutToStart (juce::AudioIODevice* device)
{
    player.audioDeviceAboutToStart (device);
    // The default MIDI output is attached while the device runs and detached before the player
    // stops.
    player.setMidiOutput (deviceManager.getDefaultMidiOutput());
}

void StandalonePluginHolder::audioDeviceStopped()
{
    player.setMidiOutput (nullptr);
    player.audioDeviceStopped();
}

juce::Optional<juce::AudioPlayHead::PositionInfo> StandalonePluginHolder::getPosition() const
{
    return position;
}
