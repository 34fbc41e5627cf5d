#pragma once

#include "framework/dsp/ImpulsesInterpolator.h"

#include <juce_dsp/juce_dsp.h>
#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

/** The microphone stage: convolves the pickup signal with the stereo (MID,
    SIDE) impulse response of the chosen guitar, microphone, pickup and
    microphone placement.

    It owns four banks of grid interpolators (MID and SIDE for the magnetic
    and the piezo pickup), each indexed [guitar][microphone]. A new response is
    interpolated on the message thread (handleAsyncUpdate) and published under
    a spin lock; the audio thread only try-locks at the start of a block and,
    if a response is waiting, hands it to the convolution without waiting or
    allocating. Only the newest response is ever handed over.
*/
class MicSection : public juce::dsp::ProcessorBase,
                   public juce::AsyncUpdater
{
public:
    static constexpr int numGuitars = 6;
    static constexpr int numMicrophones = 3;
    static constexpr int impulseLength = 4096;
    static constexpr double impulseSampleRate = 44100.0;

    /** Resource names of the guitars and microphones, by index. */
    static const std::array<const char*, numGuitars> guitarResourceNames;
    static const std::array<const char*, numMicrophones> microphoneResourceNames;

    /** Finds an embedded file by name: returns its bytes and sets the size,
        or returns null with size 0. */
    using ResourceLookup = std::function<const char* (const char* name, int& numBytes)>;

    MicSection();
    ~MicSection() override;

    //==============================================================================
    /** Decodes the 72 interpolator grids (648 responses) from the embedded
        resources. Message thread, at construction; allocates about 10.6 MB.
        A response that is missing or cannot be decoded is replaced by silence;
        all such responses are reported once on stderr.
        @returns the number of responses that were missing or undecodable
    */
    int loadImpulseResponses();

    /** As above, with the resources taken from the given lookup. */
    int loadImpulseResponses (const ResourceLookup& lookup);

    /** Number of responses the last load could not decode (0 for the shipped set). */
    int getNumMissingImpulseResponses() const noexcept { return numMissingImpulses; }

    /** Name of an impulse-response resource, e.g. "MARTIN_0028EC_ADX51_PK_X0Y0_MID_wav". */
    static juce::String getImpulseResourceName (int guitar, int microphone, int inputMode, int x, int y, bool side);

    //==============================================================================
    /** Records a new selection and schedules a rebuild of the response. Any
        thread; lock-free. Several calls before the message thread runs cost
        one rebuild. inputMode 0 selects the magnetic ("PK") banks, any other
        value the piezo ("PZ") banks; position and distance are 0 … 1.
    */
    void setSelection (int guitar, int microphone, int inputMode, float micPosition, float micDistance);

    int getGuitar() const noexcept { return guitar.load(); }
    int getMicrophone() const noexcept { return microphone.load(); }
    int getInputMode() const noexcept { return inputMode.load(); }
    float getMicPosition() const noexcept { return micPosition.load(); }
    float getMicDistance() const noexcept { return micDistance.load(); }

    //==============================================================================
    /** Stores the rate and prepares the convolution. Message thread (or the
        caller's preparation thread); allocates. */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Hands over a waiting response if the lock is free, then convolves
        channel 0 with MID and channel 1 with SIDE. Audio thread; never waits
        and never allocates. */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Resets the convolution and schedules a rebuild of the response. */
    void reset() override;

    /** Schedules a rebuild of the response on the message thread. Any thread. */
    virtual void updateParameters();

    /** Builds the response of the current selection and publishes it for
        the audio thread. Does nothing before the first prepare. Message
        thread; allocates. */
    void handleAsyncUpdate() override;

    //==============================================================================
    /** The stereo response of the current selection (channel 0 MID, channel 1
        SIDE, impulseLength samples at 44100 Hz). Message thread; allocates. */
    juce::AudioBuffer<float> makeImpulseResponse();

    /** True while a published response waits for the audio thread. Takes the lock. */
    bool hasPendingImpulseResponse() const;

    /** Length of the response the convolution currently runs (1 before the
        first response is built, at the prepared rate after). Audio thread,
        or any thread while nothing processes. */
    int getCurrentImpulseResponseSize() const noexcept    { return convolution.getCurrentIRSize(); }

    /** How many responses the audio thread has handed to the convolution. */
    int getNumImpulseHandOvers() const noexcept { return numHandOvers.load(); }

    /** The lock guarding the pending response (exposed for tests that hold it). */
    juce::SpinLock& getExchangeLock() noexcept { return exchangeLock; }

    /** The rate given to the last prepare, 0 before it. */
    double getSampleRate() const noexcept { return sampleRate; }

private:
    using Bank = std::array<std::array<VA::ImpulsesInterpolator, numMicrophones>, numGuitars>;

    Bank& bankFor (int mode, bool side);
    void publish (juce::AudioBuffer<float>&& impulse);

    // Selection, written by whichever thread applies a parameter change.
    std::atomic<int> guitar { 0 };
    std::atomic<int> microphone { 0 };
    std::atomic<int> inputMode { 0 };
    std::atomic<float> micPosition { 0.0f };
    std::atomic<float> micDistance { 0.0f };

    std::unique_ptr<Bank> midBankPK, midBankPZ, sideBankPK, sideBankPZ;

    juce::AudioBuffer<float> pendingImpulse;
    double pendingSampleRate = impulseSampleRate;
    bool hasPendingImpulse = false;
    mutable juce::SpinLock exchangeLock;

    std::atomic<int> numHandOvers { 0 };
    int numMissingImpulses = 0;
    double sampleRate = 0.0;

    juce::dsp::Convolution convolution;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MicSection)
};
