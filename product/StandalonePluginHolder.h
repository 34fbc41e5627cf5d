#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

#include <memory>
#include <vector>

//==============================================================================
/**
    Connects the machine's audio and MIDI devices to the one processor of the
    stand-alone application.

    Owns the processor, the device manager and the player; reports a fixed
    transport (120 BPM, stopped) as the processor's play head; restores and
    saves the device set-up ("audioSetup") and the processor state
    ("filterState") in the application's settings.

    Device callbacks pass through a CallbackMaxSizeEnforcer, so the processor
    never sees a block longer than the buffer size the device announced.
*/
class StandalonePluginHolder : public juce::AudioIODeviceCallback,
                               public juce::AudioPlayHead,
                               private juce::Timer
{
public:
    //==============================================================================
    /**
        Cuts device blocks longer than the announced buffer size into
        consecutive pieces no longer than it. Allocates nothing in the audio
        callback: the pointer arrays are sized when the device starts.
    */
    class CallbackMaxSizeEnforcer : public juce::AudioIODeviceCallback
    {
    public:
        explicit CallbackMaxSizeEnforcer (juce::AudioIODeviceCallback& callbackToWrap) : inner (callbackToWrap) {}

        void audioDeviceAboutToStart (juce::AudioIODevice* device) override;
        void audioDeviceIOCallbackWithContext (const float* const* inputChannelData, int numInputChannels,
                                               float* const* outputChannelData, int numOutputChannels,
                                               int numSamples, const juce::AudioIODeviceCallbackContext& context) override;
        void audioDeviceStopped() override;

        /** The announced buffer size of the running device (0 before one starts). */
        int getMaximumSize() const noexcept { return maximumSize; }

    private:
        juce::AudioIODeviceCallback& inner;
        int maximumSize = 0;
        std::vector<const float*> storedInputChannels;
        std::vector<float*> storedOutputChannels;
    };

    //==============================================================================
    /** Creates the processor, opens the audio device (from the saved set-up
        when there is one) and restores the processor's saved state. A null
        settings pointer restores and saves nothing. Message thread.
    */
    explicit StandalonePluginHolder (juce::PropertySet* settingsToUse);
    ~StandalonePluginHolder() override;

    //==============================================================================
    void audioDeviceIOCallbackWithContext (const float* const* inputChannelData, int numInputChannels,
                                           float* const* outputChannelData, int numOutputChannels,
                                           int numSamples, const juce::AudioIODeviceCallbackContext& context) override;
    void audioDeviceAboutToStart (juce::AudioIODevice* device) override;
    void audioDeviceStopped() override;

    /** Creates the processor, marked as running stand-alone. */
    void handleCreatePlugin();
    virtual void createPlugin();
    virtual void deletePlugin();

    /** Writes the processor's state, Base64, under "filterState". Message thread. */
    void savePluginState();

    /** The fixed transport position: 120 BPM, 1024 samples, not playing. Any thread. */
    juce::Optional<PositionInfo> getPosition() const override;

    //==============================================================================
    /** Settings keys. */
    static constexpr const char* audioSetupKey = "audioSetup";
    static constexpr const char* filterStateKey = "filterState";

    PositionInfo position;
    juce::PropertySet* settings = nullptr;
    std::unique_ptr<juce::AudioProcessor> processor;
    juce::AudioDeviceManager deviceManager;
    juce::AudioProcessorPlayer player;
    CallbackMaxSizeEnforcer maxSizeEnforcer { *this };

private:
    void timerCallback() override {}
    void setupAudioDevices();
    void restorePluginState();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandalonePluginHolder)
};
