/*
 * Lays out a panel relative to its owning editor's size. The header strip sits at the panel's
 * bottom, as tall as the editor height times the header ratio. The content fills the rest inside
 * fractional margins. The toggle button forwards its clicks to onToggleButton. paint draws the
 * background picture scaled over the area above the header, or a dark gradient when no picture is
 * set.
 */
#include "Panel.h"

namespace VA
{
Panel::Panel (juce::Component& ownerEditor, float ratio, int toggleButtonWidth, int placement)
    : buttonWidth (toggleButtonWidth),
      contentPlacement (placement),
      headerRatio (ratio),
      editor (ownerEditor)
{
    // A ratio of 0 or less builds no label and no button, and layout then skips them.
    if (headerRatio > 0.0f)
    {
        headerLabel = std::make_unique<juce::Label>();
        addAndMakeVisible (*headerLabel);

        toggleButton = std::make_unique<juce::TextButton>();
        toggleButton->addListener (this);
        // The button is a child of the label, so its bounds are relative to the label.
        headerLabel->addAndMakeVisible (*toggleButton);
    }
}

Panel::~Panel()
{
    // Only a panel built with a header has a button to detach from.
    if (toggleButton != nullptr)
        toggleButton->removeListener (this);
}

void Panel::setContent (std::unique_ptr<ImageResizeView> newContent)
{
    content = std::move (newContent);
    if (content != nullptr)
    {
        addAndMakeVisible (*content);
        // Lays out the new content at once instead of waiting for the next resize.
        resized();
    }
}

int Panel::getHeaderHeight() const
{
    return juce::roundToInt ((float) editor.getHeight() * headerRatio);
}

void Panel::resized()
{
    const auto a = getHeaderHeight();

    if (headerLabel != nullptr)
    {
        headerLabel->setBounds (0, getHeight() - a, editor.getWidth(), a);
        const auto c = juce::roundToInt ((float) a * 0.1f);
        // Centred on the editor's width, with 10% of the header height as top and bottom padding:
        // a 40 px header gives a 32 px tall button at y 4.
        toggleButton->setBounds (juce::roundToInt ((float) editor.getWidth() * 0.5f) - buttonWidth / 2, c,
                                 buttonWidth, a - 2 * c);
    }

    if (content != nullptr)
    {
        const auto W = (float) getWidth();
        const auto H = (float) getHeight();
        // Subtracts the unrounded header height, so the content stops just above the header strip.
        content->setMainBounds (contentMarginX * W,
                                contentMarginY * H,
                                (1.0f - 2.0f * contentMarginX) * W,
                                (1.0f - 2.0f * contentMarginY) * H - (float) editor.getHeight() * headerRatio,
                                contentPlacement);
    }
}

void Panel::paint (juce::Graphics& g)
{
    const auto a = getHeaderHeight();

    if (image.isValid())
    {
        g.drawImageTransformed (image, juce::AffineTransform::scale ((float) getWidth() / (float) image.getWidth(),
                                                                     (float) (getHeight() - a) / (float) image.getHeight()));
        return;
    }

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF2A2A2A), 0.0f, 0.0f,
                                             juce::Colours::black, 0.0f, (float) getHeight(), false));
    g.fillAll();
}

void Panel::buttonClicked (juce::Button* button)
{
    if (button == toggleButton.get() && onToggleButton)
        onToggleButton();
}
} // namespace VA
