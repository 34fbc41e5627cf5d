/*
 * Builds, publishes and plays the microphone stage's stereo impulse response. loadImpulseResponses
 * fills the four banks from named resources. setSelection stores the choice in atomics and queues
 * handleAsyncUpdate, which interpolates a MID/SIDE response with makeImpulseResponse and swaps it
 * into the pending slot under exchangeLock. process, at the start of each block, try-locks that
 * slot, hands over a waiting response, then convolves. Rebuilds only happen once prepare has set a
 * sample rate.
 */
#include "MicSection.h"

#include "BinaryData.h"

#include <iostream>

const std::array<const char*, MicSection::numGuitars> MicSection::guitarResourceNames {
    { "MARTIN_0028EC", "GIBSON_L00", "LANDOLA_J80E", "GUILD_D140CE", "AYERS_DSR", "TAYLOR_814CEDLX" }
};

const std::array<const char*, MicSection::numMicrophones> MicSection::microphoneResourceNames { { "ADX51", "M201", "SM57" } };

MicSection::MicSection()
    : midBankPK (std::make_unique<Bank>()),
      midBankPZ (std::make_unique<Bank>()),
      sideBankPK (std::make_unique<Bank>()),
      sideBankPZ (std::make_unique<Bank>())
{
}

MicSection::~MicSection()
{
    // Drops a rebuild that is still queued, so no handleAsyncUpdate runs once destruction has
    // begun.
    cancelPendingUpdate();
}

//==============================================================================
juce::String MicSection::getImpulseResourceName (int guitarIndex, int microphoneIndex, int mode, int x, int y, bool side)
{
    // Indices are not checked here. Example: guitar 1, microphone 2, mode 1, x 2, y 1, side gives
    // "GIBSON_L00_SM57_PZ_X2Y1_SIDE_wav"; any mode other than 0 gives "PZ".
    return juce::String (guitarResourceNames[(size_t) guitarIndex]) + "_" + microphoneResourceNames[(size_t) microphoneIndex]
         + juce::String::formatted (mode == 0 ? "_PK_X%dY%d" : "_PZ_X%dY%d", x, y) + (side ? "_SIDE_wav" : "_MID_wav");
}

int MicSection::loadImpulseResponses()
{
    return loadImpulseResponses ([] (const char* name, int& numBytes) { return BinaryData::getNamedResource (name, numBytes); });
}

int MicSection::loadImpulseResponses (const ResourceLookup& lookup)
{
    // Reset on every call, so the count covers only the latest load.
    numMissingImpulses = 0;
    juce::StringArray missing;

    for (int mode = 0; mode < 2; ++mode)
    {
        for (int side = 0; side < 2; ++side)
        {
            auto& bank = bankFor (mode, side != 0);
            for (int g = 0; g < numGuitars; ++g)
            {
                for (int m = 0; m < numMicrophones; ++m)
                {
                    auto& interpolator = bank[(size_t) g][(size_t) m];
                    interpolator.create (impulseSampleRate, impulseLength, 0, 3, 3);

                    std::array<std::array<bool, 3>, 3> found {};
                    for (int x = 0; x < 3; ++x)
                    {
                        for (int y = 0; y < 3; ++y)
                        {
                            const auto name = getImpulseResourceName (g, m, mode, x, y, side != 0);
                            int numBytes = 0;
                            // With a null lookup every cell gets null data and counts as missing.
                            const char* data = lookup != nullptr ? lookup (name.toRawUTF8(), numBytes) : nullptr;
                            // found records only whether bytes exist, so a response that is
                            // present but undecodable adds to the count but is never named in the
                            // list.
                            found[(size_t) x][(size_t) y] = data != nullptr && numBytes > 0;
                            interpolator.setSource (x, y, data, numBytes);
                        }
                    }

                    if (const int failed = interpolator.init(); failed > 0)
                    {
                        numMissingImpulses += failed;
                        for (int x = 0; x < 3; ++x)
                            for (int y = 0; y < 3; ++y)
                                if (missing.size() < 4 && ! found[(size_t) x][(size_t) y])
                                    missing.add (getImpulseResourceName (g, m, mode, x, y, side != 0));
                    }
                }
            }
        }
    }

    // Reported once, after every grid has been tried.
    if (numMissingImpulses > 0)
        std::cerr << "MicSection: " << numMissingImpulses << " impulse responses are missing or cannot be decoded and play as silence"
                  << (missing.isEmpty() ? juce::String() : " (first: " + missing.joinIntoString (", ") + ")") << std::endl;

    return numMissingImpulses;
}

MicSection::Bank& MicSection::bankFor (int mode, bool side)
{
    if (mode == 0)
        return side ? *sideBankPK : *midBankPK;
    return side ? *sideBankPZ : *midBankPZ;
}

//==============================================================================
void MicSection::setSelection (int newGuitar, int newMicrophone, int newInputMode, float newMicPosition, float newMicDistance)
{
    // All five values are stored before the rebuild is queued, so the rebuild this call triggers
    // sees the whole selection unless another call overlaps it.
    guitar.store (newGuitar);
    microphone.store (newMicrophone);
    inputMode.store (newInputMode);
    micPosition.store (newMicPosition);
    micDistance.store (newMicDistance);
    updateParameters();
}

void MicSection::prepare (const juce::dsp::ProcessSpec& spec)
{
    // A nonzero rate here is what lets handleAsyncUpdate build responses.
    sampleRate = spec.sampleRate;
    convolution.prepare (spec);
}

void MicSection::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    {
        // If the message thread holds the lock, this block skips the hand-over; the response stays
        // pending and is tried again next block.
        const juce::SpinLock::ScopedTryLockType lock (exchangeLock);
        if (lock.isLocked() && hasPendingImpulse)
        {
            // The buffer is moved, leaving the pending slot empty. The 44100 Hz rate is passed on
            // so the convolution can match its own rate. Trim and Normalise are off, so the
            // response keeps the length and level it was built with.
            convolution.loadImpulseResponse (std::move (pendingImpulse), pendingSampleRate,
                                             juce::dsp::Convolution::Stereo::yes,
                                             juce::dsp::Convolution::Trim::no,
                                             juce::dsp::Convolution::Normalise::no);
            hasPendingImpulse = false;
            numHandOvers.fetch_add (1);
        }
    }

    convolution.process (context);
}

void MicSection::reset()
{
    // Clears the convolution's state, then asks for the current selection to be rebuilt.
    convolution.reset();
    updateParameters();
}

void MicSection::updateParameters()
{
    triggerAsyncUpdate();
}

void MicSection::handleAsyncUpdate()
{
    // A rebuild requested before the first prepare is dropped, not deferred; a later setSelection
    // or reset must request it again, since prepare does not.
    if (sampleRate <= 0.0)
        return;

    publish (makeImpulseResponse());
}

juce::AudioBuffer<float> MicSection::makeImpulseResponse()
{
    // The parameter ranges keep the indices inside the tables; clamping keeps
    // a stray value from reading outside them.
    const int g = juce::jlimit (0, numGuitars - 1, guitar.load());
    const int m = juce::jlimit (0, numMicrophones - 1, microphone.load());
    // Any nonzero mode selects the piezo banks, matching bankFor.
    const int mode = inputMode.load() == 0 ? 0 : 1;
    // Position and distance go to the interpolator unclamped.
    const float x = micPosition.load();
    const float y = micDistance.load();

    auto& midInterpolator = bankFor (mode, false)[(size_t) g][(size_t) m];
    auto& sideInterpolator = bankFor (mode, true)[(size_t) g][(size_t) m];

    juce::AudioBuffer<float> impulse (2, impulseLength);
    impulse.clear();
    // A grid that was never loaded has a different length, so its response stays silent rather
    // than being read.
    if (midInterpolator.getLength() == impulseLength && sideInterpolator.getLength() == impulseLength)
    {
        const auto mid = midInterpolator.get (x, y);
        const auto side = sideInterpolator.get (x, y);
        impulse.copyFrom (0, 0, mid, 0, 0, impulseLength);
        impulse.copyFrom (1, 0, side, 0, 0, impulseLength);
    }
    return impulse;
}

void MicSection::publish (juce::AudioBuffer<float>&& impulse)
{
    {
        const juce::SpinLock::ScopedLockType lock (exchangeLock);
        // Swapping rather than copying means nothing is allocated or freed while the spin lock is
        // held; a response the audio thread never took is simply replaced by the newest.
        std::swap (pendingImpulse, impulse);
        pendingSampleRate = impulseSampleRate;
        hasPendingImpulse = true;
    }
    // A response the audio thread never took is freed here, outside the lock.
}

bool MicSection::hasPendingImpulseResponse() const
{
    // Takes the full lock and may wait, so it is for the message thread or tests, not the audio
    // thread.
    const juce::SpinLock::ScopedLockType lock (exchangeLock);
    return hasPendingImpulse;
}
