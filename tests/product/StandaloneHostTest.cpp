#include "PluginProcessor.h"
#include "StandaloneFilterWindow.h"
#include "StandalonePluginHolder.h"

#include <AllocationCounter.h>
#include <gtest/gtest.h>

namespace
{
/** A device that only reports its configuration. */
class FakeDevice : public juce::AudioIODevice
{
public:
    // Sets the first numIns input bits and the first numOuts output bits as active. Every
    // buffer-size query returns bufferSizeIn, so the enforcer sees that size as the announced one.
    FakeDevice (int bufferSizeIn, int numIns, int numOuts)
        : juce::AudioIODevice ("Fake", "Fake"), bufferSize (bufferSizeIn)
    {
        ins.setRange (0, numIns, true);
        outs.setRange (0, numOuts, true);
    }

    // Always names two channels, whatever numIns and numOuts are.
    juce::StringArray getOutputChannelNames() override { return { "1", "2" }; }
    juce::StringArray getInputChannelNames() override { return { "1", "2" }; }
    juce::Array<double> getAvailableSampleRates() override { return { 48000.0 }; }
    juce::Array<int> getAvailableBufferSizes() override { return { bufferSize }; }
    int getDefaultBufferSize() override { return bufferSize; }
    // Opening always succeeds, because an empty string means no error; nothing is opened.
    juce::String open (const juce::BigInteger&, const juce::BigInteger&, double, int) override { return {}; }
    void close() override {}
    bool isOpen() override { return true; }
    void start (juce::AudioIODeviceCallback*) override {}
    void stop() override {}
    bool isPlaying() override { return true; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return bufferSize; }
    double getCurrentSampleRate() override { return 48000.0; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return outs; }
    juce::BigInteger getActiveInputChannels() const override { return ins; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

private:
    int bufferSize;
    juce::BigInteger ins, outs;
};

/** Records every callback it receives. */
struct RecordingCallback : juce::AudioIODeviceCallback
{
    // What one forwarded call carried: the first input pointer, the second output pointer and the
    // three counts.
    struct Call
    {
        const float* in0;
        float* out1;
        int numIns, numOuts, numSamples;
    };

    // Stores a null pointer when the channel is absent. push_back only stays allocation-free if
    // capacity was reserved beforehand.
    void audioDeviceIOCallbackWithContext (const float* const* ins, int numIns, float* const* outs, int numOuts,
                                           int numSamples, const juce::AudioIODeviceCallbackContext&) override
    {
        calls.push_back ({ numIns > 0 ? ins[0] : nullptr, numOuts > 1 ? outs[1] : nullptr, numIns, numOuts, numSamples });
    }
    void audioDeviceAboutToStart (juce::AudioIODevice*) override { ++starts; }
    void audioDeviceStopped() override { ++stops; }

    std::vector<Call> calls;
    int starts = 0, stops = 0;
};

// Two input and two output channels of numSamples each, which stand for the device's own buffers.
struct DeviceBuffers
{
    explicit DeviceBuffers (int numSamples) : in (2, numSamples), out (2, numSamples) {}
    juce::AudioBuffer<float> in, out;
};
} // namespace

TEST (CallbackMaxSizeEnforcer, SplitsLongBlocksIntoConsecutivePieces)
{
    struct Case
    {
        int announced, delivered;
        std::vector<int> pieces;
    };
    // Each piece is at most the announced size, and the last piece takes the rest. For example,
    // 600 delivered with 256 announced gives 256, 256, then 600 − 512 = 88. Zero delivered
    // forwards no call at all.
    const Case cases[] = {
        { 256, 600, { 256, 256, 88 } },
        { 256, 256, { 256 } },
        { 256, 100, { 100 } },
        { 256, 512, { 256, 256 } },
        { 256, 0, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.announced) + " announced, " + juce::String (c.delivered) + " delivered");
        RecordingCallback inner;
        StandalonePluginHolder::CallbackMaxSizeEnforcer enforcer (inner);
        FakeDevice device (c.announced, 2, 2);
        // Must come before the callback, so the enforcer learns the announced size; the start must
        // also reach the inner callback once.
        enforcer.audioDeviceAboutToStart (&device);
        EXPECT_EQ (inner.starts, 1);

        // At least one sample, so the zero-length case still has real channel buffers to point at.
        DeviceBuffers buffers (juce::jmax (1, c.delivered));
        inner.calls.reserve (8); // the recorder itself must not allocate inside the scope
        juce::AudioIODeviceCallbackContext context;

        // Counts allocations only while the enforcer call runs; it is read right after that call.
        AllocationCounter::Scope scope;
        enforcer.audioDeviceIOCallbackWithContext (buffers.in.getArrayOfReadPointers(), 2,
                                                   buffers.out.getArrayOfWritePointers(), 2,
                                                   c.delivered, context);
        EXPECT_EQ (scope.getCount(), 0u);

        ASSERT_EQ (inner.calls.size(), c.pieces.size());
        int offset = 0;
        for (size_t i = 0; i < c.pieces.size(); ++i)
        {
            EXPECT_EQ (inner.calls[i].numSamples, c.pieces[i]);
            EXPECT_EQ (inner.calls[i].numIns, 2);
            EXPECT_EQ (inner.calls[i].numOuts, 2);
            // Each piece must point into the same buffers, advanced by the sum of the earlier
            // pieces; the third piece of the 600 case starts at offset 512.
            EXPECT_EQ (inner.calls[i].in0, buffers.in.getReadPointer (0) + offset);
            EXPECT_EQ (inner.calls[i].out1, buffers.out.getWritePointer (1) + offset);
            offset += c.pieces[i];
        }

        enforcer.audioDeviceStopped();
        EXPECT_EQ (inner.stops, 1);
    }
}

//==============================================================================
TEST (StandalonePluginHolder, ReportsAFixedTransportAt120Bpm)
{
    // No settings object is given, so nothing is loaded or saved. The holder acts as the
    // processor's play head.
    StandalonePluginHolder holder (nullptr);
    ASSERT_NE (holder.processor, nullptr);
    EXPECT_EQ (holder.processor->getPlayHead(), &holder);
    EXPECT_EQ (holder.processor->wrapperType, juce::AudioProcessor::wrapperType_Standalone);
    EXPECT_NE (dynamic_cast<FretlumeAudioProcessor*> (holder.processor.get()), nullptr);

    const auto position = holder.getPosition();
    ASSERT_TRUE (position.hasValue());
    EXPECT_EQ (*position->getBpm(), 120.0);
    // A fixed time of 1024 samples with the transport stopped; only tempo and sample time have
    // values.
    EXPECT_EQ (*position->getTimeInSamples(), 1024);
    EXPECT_FALSE (position->getPpqPosition().hasValue());
    EXPECT_FALSE (position->getTimeInSeconds().hasValue());
    EXPECT_FALSE (position->getTimeSignature().hasValue());
    EXPECT_FALSE (position->getIsPlaying());
    EXPECT_FALSE (position->getIsRecording());
}

TEST (StandalonePluginHolder, SavesAndRestoresTheProcessorStateAndDeviceSetup)
{
    juce::PropertySet settings;
    {
        // The inner scope destroys the holder before the keys are checked, so the check sees what
        // savePluginState wrote.
        StandalonePluginHolder holder (&settings);
        // Set as a normalised value, so the restored value is compared normalised too.
        auto* p = holder.processor->getParameters()[0]; // "InLevel"
        p->setValueNotifyingHost (0.25f);
        holder.savePluginState();
    }
    EXPECT_TRUE (settings.containsKey ("filterState"));
    EXPECT_TRUE (settings.containsKey ("audioSetup"));

    // A second holder reads the same PropertySet on construction and gets the saved value back,
    // within 1e-3.
    StandalonePluginHolder restored (&settings);
    EXPECT_NEAR (restored.processor->getParameters()[0]->getValue(), 0.25f, 1e-3f);
}

TEST (StandalonePluginHolder, BadSettingsFallBackToDefaults)
{
    struct Case
    {
        const char* name;
        const char* filterState;
        const char* audioSetup;
    };
    // filterState and audioSetup texts that are malformed or of the wrong kind. The holder must
    // still build the processor, and parameters must keep their table defaults (Wide 82, power
    // on).
    const Case cases[] = {
        { "garbage", "!!not base64!!", "not xml at all <<<" },
        { "empty", "", "" },
        { "foreign xml", "0.", "<SOMETHINGELSE audioOutputDeviceName=\"nothing\"/>" },
        { "random bytes", "12.ABCDEFGHIJKL", "<DEVICESETUP deviceType=\"NoSuchType\" audioOutputDeviceName=\"Gone\"/>" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::PropertySet settings;
        settings.setValue ("filterState", c.filterState);
        settings.setValue ("audioSetup", c.audioSetup);

        StandalonePluginHolder holder (&settings);
        auto* processor = dynamic_cast<FretlumeAudioProcessor*> (holder.processor.get());
        ASSERT_NE (processor, nullptr);
        EXPECT_FLOAT_EQ (processor->getParamValue ("Wide"), 82.0f);
        EXPECT_TRUE (processor->getParamBoolValue ("power"));
    }
}

//==============================================================================
TEST (StandaloneFilterWindow, InitialPositionRules)
{
    using Area = StandaloneFilterWindow::DisplayArea;
    // Each area is given as full bounds, usable area and whether it is the main display. The first
    // display's usable area spans y 30 to 1080, so its centre is (960, 555), and an 800 × 600
    // window centred there starts at (560, 255).
    juce::Array<Area> displays;
    displays.add ({ { 0, 0, 1920, 1080 }, { 0, 30, 1920, 1050 }, true });
    displays.add ({ { 1920, 0, 1280, 1024 }, { 1920, 0, 1280, 1024 }, false });

    struct Case
    {
        const char* name;
        int x, y;
        juce::Rectangle<int> expected;
    };
    // A y of 0 is moved down to the usable top at 30. A window at x 2900 would end at 3700, past
    // 3200, so it moves to 2400. At x 1800 only 120 px lie on the first display against 680 on the
    // second, so the window moves onto the second at 1920. Off every display, the window is
    // clamped to the last display's bottom right, at (2400, 424).
    const Case cases[] = {
        { "no saved position: centred on the primary display", -100, -100, { 960 - 400, 555 - 300, 800, 600 } },
        { "one coordinate at -100 also counts as none", -100, 200, { 960 - 400, 555 - 300, 800, 600 } },
        { "inside the first display", 100, 200, { 100, 200, 800, 600 } },
        { "above the usable area", 100, 0, { 100, 30, 800, 600 } },
        { "off the right edge of the second display", 2900, 100, { 3200 - 800, 100, 800, 600 } },
        { "mostly on the second display", 1800, 100, { 1920, 100, 800, 600 } },
        { "off every display: the last display", 9000, 9000, { 3200 - 800, 1024 - 600, 800, 600 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (StandaloneFilterWindow::computeInitialBounds (c.x, c.y, 800, 600, displays), c.expected);
    }

    // A window larger than the area is pinned to the area's top-left.
    EXPECT_EQ (StandaloneFilterWindow::computeInitialBounds (500, 500, 4000, 3000, displays).getPosition(), juce::Point<int> (0, 30));
}
