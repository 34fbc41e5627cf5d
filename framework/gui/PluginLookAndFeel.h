#pragma once

#include "PluginBarLookAndFeel.h"
#include "SliderEx.h"
#include "ToggleButtonEx.h"

namespace VA
{
/** The product's look and feel: VA::PluginBarLookAndFeel plus film-strip
    knobs, switches and linear sliders drawn from three image tables, which
    the owner fills (key: the control's image name). A control whose image
    name has no entry is not drawn. Message thread only; drawing allocates
    nothing of its own.
*/
class PluginLookAndFeel : public PluginBarLookAndFeel
{
public:
    PluginLookAndFeel() = default;

    void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    /** Text editors have no outline. */
    void drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;

    /** Height 10. */
    juce::Font getPopupMenuFont() override;

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle style, juce::Slider& slider) override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                           juce::Slider& slider) override;

    juce::Label* createSliderTextBox (juce::Slider& slider) override;

    /** Height 12. */
    juce::Font getSliderPopupFont (juce::Slider& slider) override;

    /** The slider's popupPlacement for a VA::SliderEx. */
    int getSliderPopupPlacement (juce::Slider& slider) override;

    //==============================================================================
    /** Frame of a knob strip of numFrames frames for the slider's value:
        the rounded proportion of the value (skew and inversion applied). */
    static int getRotaryFrameIndex (juce::Slider& slider, int numFrames);

    /** Frame of a linear-slider strip: linear in the value, rounded up. */
    static int getLinearFrameIndex (const SliderEx& slider, int numFrames);

    /** Strip frame count of a linear slider's image. */
    static int getLinearFrameCount (const SliderEx& slider, const juce::Image& image);

    //==============================================================================
    /** Knob strips (square frames), by image name. */
    juce::HashMap<juce::String, juce::Image> sliderImages { 101 };

    /** Two-frame switch strips, by image name. */
    juce::HashMap<juce::String, juce::Image> images { 101 };

    /** Linear-slider strips or thumb pictures, by image name. */
    juce::HashMap<juce::String, juce::Image> linearImages { 101 };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginLookAndFeel)
};
} // namespace VA
