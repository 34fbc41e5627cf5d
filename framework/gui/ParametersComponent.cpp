/*
 * Creates knobs on request and binds them to parameters, keeping knobs and attachments in owned
 * arrays. The destructor stops the timer, then drops the attachments, then the knobs.
 */
#include "ParametersComponent.h"

namespace VA
{
ParametersComponent::ParametersComponent (PluginProcessor& processor)
    : pluginProcessor (&processor),
      parameters (processor.valueTreeState)
{
}

ParametersComponent::ParametersComponent (juce::AudioProcessorValueTreeState& valueTreeState)
    : parameters (valueTreeState)
{
}

ParametersComponent::~ParametersComponent()
{
    stopTimer();
    // An attachment must never outlive its knob.
    sliderAttachments.clear();
    sliders.clear();
}

SliderEx* ParametersComponent::addSlider (const juce::String& paramID, int x, int y, int w, int h,
                                          juce::Slider::SliderStyle style, juce::LookAndFeel* sliderLookAndFeel,
                                          bool enabled, bool attach, const juce::String& imageName)
{
    auto slider = std::make_unique<SliderEx> (paramID);
    slider->setSliderStyle (style);
    slider->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider->setBounds (x, y, w, h);
    slider->setEnabled (enabled);
    slider->inverted = false;
    // An empty image name falls back to the parameter ID.
    slider->imageName = imageName.isEmpty() ? paramID : imageName;
    slider->numFrames = -1;
    slider->thumbImage = false;
    slider->setLookAndFeel (sliderLookAndFeel);

    if (! enabled)
        slider->setAlpha (disabledAlpha);

    addAndMakeVisible (slider.get());
    // The sliders array takes ownership, so the returned pointer stays valid as long as this
    // component.
    auto* knob = sliders.add (slider.release());

    // An ID the store does not know leaves the knob unbound, with no error or assertion.
    if (attach)
        if (auto* parameter = parameters.getParameter (paramID))
            sliderAttachments.add (new juce::SliderParameterAttachment (*parameter, *knob, parameters.undoManager));

    return knob;
}
} // namespace VA
