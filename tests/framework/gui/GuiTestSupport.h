#pragma once

// Shared fixtures of the GUI tests: a small processor with a parameter store,
// synthetic film strips whose frames are told apart by colour, and pixel helpers.

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace guitest
{
/** A processor with three parameters: "Gain" (-60..12 dB, default 0),
    "Freq" (20..20000 Hz, skewed, default 1000) and "Mode" (bool). */
class TestProcessor : public juce::AudioProcessor
{
public:
    TestProcessor()
        : state (*this, &undoManager, "Test", createLayout())
    {
    }

    static juce::AudioProcessorValueTreeState::ParameterLayout createLayout()
    {
        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "Gain", 1 }, "Gain",
                                                                 juce::NormalisableRange<float> (-60.0f, 12.0f, 0.1f), 0.0f));
        juce::NormalisableRange<float> freq (20.0f, 20000.0f);
        freq.setSkewForCentre (1000.0f);
        layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "Freq", 1 }, "Freq", freq, 1000.0f));
        layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "Mode", 1 }, "Mode", false));
        return layout;
    }

    const juce::String getName() const override { return "Test"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState state;
};

/** A strip of `frames` frames of frameWidth x frameHeight; frame i is filled
    with the opaque colour whose red channel is i and green channel 200. */
inline juce::Image makeIndexedStrip (int frames, int frameWidth, int frameHeight)
{
    juce::Image strip (juce::Image::ARGB, frameWidth, frameHeight * frames, true, juce::SoftwareImageType());
    juce::Graphics g (strip);
    for (int i = 0; i < frames; ++i)
    {
        g.setColour (juce::Colour ((juce::uint8) i, (juce::uint8) 200, (juce::uint8) 0));
        g.fillRect (0, i * frameHeight, frameWidth, frameHeight);
    }
    return strip;
}

/** Frame index read back from a pixel drawn from makeIndexedStrip, or -1 when
    the pixel is not from the strip. */
inline int frameAt (const juce::Image& image, int x, int y)
{
    const auto c = image.getPixelAt (x, y);
    if (c.getAlpha() != 255 || c.getGreen() != 200)
        return -1;
    return c.getRed();
}

/** Renders a component (and its children) into a new ARGB image. */
inline juce::Image render (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true,
                       juce::SoftwareImageType());
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}

/** Where tests write pictures for people to look at. */
inline juce::File outputFolder()
{
    const auto env = juce::SystemStats::getEnvironmentVariable ("FRETLUME_TEST_OUTPUT", {});
    const auto folder = env.isNotEmpty() ? juce::File (env) : juce::File::getSpecialLocation (juce::File::tempDirectory);
    folder.createDirectory();
    return folder;
}
} // namespace guitest
