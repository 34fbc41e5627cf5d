#pragma once

#include "SliderEx.h"
#include "framework/processor/PluginProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace VA
{
/** Base of components that hold knobs bound to a processor's parameters.

    addSlider() creates a film-strip knob and, when the parameter exists,
    binds it with a juce::SliderParameterAttachment that records undo steps in
    the parameter store's undo manager. The knobs and attachments live as long
    as the component; the attachments are destroyed first.
    Message thread only.
*/
class ParametersComponent : public juce::Component,
                            public juce::Timer
{
public:
    /** Binds to the processor's parameter store; the processor must outlive
        this component. */
    explicit ParametersComponent (PluginProcessor& processor);

    /** Binds to a parameter store alone (no framework processor); the store
        must outlive this component. */
    explicit ParametersComponent (juce::AudioProcessorValueTreeState& valueTreeState);
    ~ParametersComponent() override;

    /** Creates a knob named paramID at (x, y, w, h) with no text box, adds it
        as a visible child and, if attach is set and the store has that
        parameter, binds it. An unknown ID gives an unbound knob with the
        slider's default range 0 to 10. A disabled knob is drawn at
        disabledAlpha. The image name defaults to paramID. Allocates. */
    SliderEx* addSlider (const juce::String& paramID, int x, int y, int w, int h,
                         juce::Slider::SliderStyle style, juce::LookAndFeel* lookAndFeel,
                         bool enabled = true, bool attach = true, const juce::String& imageName = {});

    /** Periodic refresh; empty here. */
    void timerCallback() override {}

    /** The parameter store the knobs bind to. */
    juce::AudioProcessorValueTreeState& getValueTreeState() const noexcept { return parameters; }

    /** The framework processor, or null when built from a parameter store alone. */
    PluginProcessor* getPluginProcessor() const noexcept { return pluginProcessor; }

    /** Alpha of a knob created disabled. */
    float disabledAlpha = 0.7f;

protected:
    PluginProcessor* pluginProcessor = nullptr;
    juce::AudioProcessorValueTreeState& parameters;

public:
    /** Every knob made by addSlider, in creation order. */
    juce::OwnedArray<SliderEx> sliders;

    /** One attachment per bound knob. */
    juce::OwnedArray<juce::SliderParameterAttachment> sliderAttachments;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParametersComponent)
};
} // namespace VA
