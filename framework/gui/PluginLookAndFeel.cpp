/*
 * Draws VA::SliderEx knobs and linear sliders and VA::ToggleButtonEx switches by copying one frame
 * of a film strip onto the control. The strip is looked up by the control's image name in
 * sliderImages, images or linearImages. Any other slider or toggle button falls back to
 * LookAndFeel_V4. The static helpers turn a slider's value into a frame number, and each draw
 * method returns without painting when its table has no valid image for the name. The rest sets
 * text-box colours, fonts and the value pop-up's placement.
 */
#include "PluginLookAndFeel.h"

#include <cmath>

namespace VA
{
namespace
{
// Returns null when the key is absent or its image is invalid, so each caller skips drawing. The
// const_cast is needed only because getReference is non-const, and contains was checked first, so
// the reference found is the existing entry.
const juce::Image* findImage (const juce::HashMap<juce::String, juce::Image>& table, const juce::String& key)
{
    // HashMap has no find returning a pointer; contains + getReference keeps it allocation-free.
    if (! table.contains (key))
        return nullptr;
    const auto& image = const_cast<juce::HashMap<juce::String, juce::Image>&> (table).getReference (key);
    return image.isValid() ? &image : nullptr;
}
} // namespace

int PluginLookAndFeel::getRotaryFrameIndex (juce::Slider& slider, int numFrames)
{
    // A strip with no frames always maps to frame 0.
    if (numFrames < 1)
        return 0;

    // The proportion runs 0 at the start of the knob's travel to 1 at its end;
    // an inverted slider's proportion already runs backwards.
    const auto ratio = juce::jlimit (0.0, 1.0, slider.valueToProportionOfLength (slider.getValue()));
    // Rounds to the nearest frame. For example, with 11 frames and a proportion of 0.26, 10 * 0.26
    // + 0.5 = 3.1, which gives frame 3.
    return juce::jlimit (0, numFrames - 1, (int) ((numFrames - 1) * ratio + 0.5));
}

int PluginLookAndFeel::getLinearFrameCount (const SliderEx& slider, const juce::Image& image)
{
    // An explicit frame count set on the slider takes precedence over the image's shape.
    if (slider.numFrames >= 1)
        return slider.numFrames;
    // Otherwise the frames are assumed square and stacked vertically: a 200 x 1000 image gives 5
    // frames. A zero-width image counts as 1 frame.
    return image.getWidth() > 0 ? juce::jmax (1, juce::roundToInt ((double) image.getHeight() / image.getWidth())) : 1;
}

int PluginLookAndFeel::getLinearFrameIndex (const SliderEx& slider, int numFrames)
{
    const auto minimum = slider.getMinimum();
    const auto maximum = slider.getMaximum();
    // An empty or reversed range would divide by zero or less below, so it shows frame 0.
    if (numFrames < 1 || ! (maximum > minimum))
        return 0;

    // Inverted, the value is mirrored within the range, so the minimum shows
    // the last frame whatever the range's start.
    const auto value = slider.inverted ? minimum + maximum - slider.getValue() : slider.getValue();
    // Rounds up rather than to nearest. For example, with 5 frames, range 0..1 and value 0.3, 4 *
    // 0.3 = 1.2, which gives frame 2.
    const auto index = (int) std::ceil ((numFrames - 1) * (value - minimum) / (maximum - minimum));
    return juce::jlimit (0, numFrames - 1, index);
}

void PluginLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                          float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                                          juce::Slider& slider)
{
    // Only a VA::SliderEx carries an image name; any other slider keeps the stock knob.
    auto* sliderEx = dynamic_cast<SliderEx*> (&slider);
    if (sliderEx == nullptr)
    {
        juce::LookAndFeel_V4::drawRotarySlider (g, x, y, width, height, sliderPosProportional,
                                                rotaryStartAngle, rotaryEndAngle, slider);
        return;
    }

    const auto* image = findImage (sliderImages, sliderEx->imageName);
    if (image == nullptr)
        return;

    const auto frameSize = image->getWidth();
    // The width is taken as the side of one square frame. For example, a 64 x 640 strip has 10
    // frames.
    const auto frames = image->getHeight() / frameSize;
    const auto index = getRotaryFrameIndex (slider, frames);

    // Fits the largest square into the bounds, centred horizontally and nudged one pixel left and
    // up. For example, width 60 and height 50 give r = 25, size 50 and destX = x + 4.
    const auto r = juce::jmin ((float) height / 2.0f, (float) width / 2.0f);
    const auto size = 2 * (int) r;
    const auto destX = (int) ((float) x + (float) width / 2.0f - r - 1.0f);
    const auto destY = y - 1;

    // The source rectangle is one frame, starting index frames down the strip.
    g.drawImage (*image, destX, destY, size, size, 0, index * frameSize, frameSize, frameSize);
}

void PluginLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                                          bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    auto* buttonEx = dynamic_cast<ToggleButtonEx*> (&button);
    if (buttonEx == nullptr)
    {
        juce::LookAndFeel_V4::drawToggleButton (g, button, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
        return;
    }

    const auto* image = findImage (images, buttonEx->imageName);
    if (image == nullptr)
        return;

    // The strip's upper half is the first frame and its lower half the second.
    const auto frameHeight = juce::roundToInt (image->getHeight() * 0.5);
    g.drawImage (*image, 0, 0, button.getWidth(), button.getHeight(),
                 0, buttonEx->showsSecondFrame() ? frameHeight : 0, image->getWidth(), frameHeight);
}

void PluginLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                          float sliderPos, float minSliderPos, float maxSliderPos,
                                          juce::Slider::SliderStyle style, juce::Slider& slider)
{
    // Plain JUCE sliders (in JUCE's own dialogs, say) keep their usual drawing.
    auto* sliderEx = dynamic_cast<SliderEx*> (&slider);
    if (sliderEx == nullptr)
    {
        juce::LookAndFeel_V4::drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
        return;
    }

    const auto* image = findImage (linearImages, sliderEx->imageName);
    if (image == nullptr)
        return;

    // A thumb picture is drawn at half its size, centred on sliderPos. For example, a
    // 40-pixel-wide picture is drawn 20 wide, starting at sliderPos - 10. Rotary and other styles
    // draw nothing here.
    if (sliderEx->thumbImage)
    {
        const auto w = juce::roundToInt (image->getWidth() * 0.5);
        const auto h = juce::roundToInt (image->getHeight() * 0.5);

        if (style == juce::Slider::LinearHorizontal || style == juce::Slider::LinearBar)
            g.drawImage (*image, juce::roundToInt (sliderPos - image->getWidth() * 0.25f), 0, w, h,
                         0, 0, image->getWidth(), image->getHeight());
        else if (style == juce::Slider::LinearVertical || style == juce::Slider::LinearBarVertical)
            g.drawImage (*image, 0, juce::roundToInt (sliderPos - image->getHeight() * 0.25f), w, h,
                         0, 0, image->getWidth(), image->getHeight());
        return;
    }

    const auto frames = getLinearFrameCount (*sliderEx, *image);
    // Each frame's height is the strip height divided by the frame count and rounded. The chosen
    // frame is stretched over the slider's whole bounds.
    const auto frameHeight = juce::roundToInt ((double) image->getHeight() / frames);
    const auto index = getLinearFrameIndex (*sliderEx, frames);
    g.drawImage (*image, 0, 0, slider.getWidth(), slider.getHeight(),
                 0, index * frameHeight, image->getWidth(), frameHeight);
}

// Left empty so that text editors draw no outline.
void PluginLookAndFeel::drawTextEditorOutline (juce::Graphics&, int, int, juce::TextEditor&)
{
}

juce::Font PluginLookAndFeel::getPopupMenuFont()
{
    return juce::Font (10.0f);
}

juce::Label* PluginLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    // These colours are set on the slider before the base class builds the label: transparent
    // background and outline, and white text.
    slider.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0x00FFFFFF));
    slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x00FFFFFF));
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xFFFFFFFF));

    auto* label = juce::LookAndFeel_V4::createSliderTextBox (slider);
    // Replaces the font the base class gave the label with height 11.
    label->setFont (juce::Font (11.0f));
    return label;
}

juce::Font PluginLookAndFeel::getSliderPopupFont (juce::Slider&)
{
    return juce::Font (12.0f);
}

int PluginLookAndFeel::getSliderPopupPlacement (juce::Slider& slider)
{
    // A VA::SliderEx supplies its own BubbleComponent flags; any other slider gets the base
    // placement.
    if (auto* sliderEx = dynamic_cast<SliderEx*> (&slider))
        return sliderEx->popupPlacement;
    return juce::LookAndFeel_V4::getSliderPopupPlacement (slider);
}
} // namespace VA
