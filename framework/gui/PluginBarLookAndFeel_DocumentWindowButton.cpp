/*
 * Paints a title-bar button as a filled shape inside a square centred in its bounds, using the
 * toggled or the normal path according to the toggle state. The background comes from the parent
 * window's look and feel when that is the framework look and feel, and is grey otherwise.
 */
#include "PluginBarLookAndFeel_DocumentWindowButton.h"

#include "PluginBarLookAndFeel.h"

namespace VA
{
PluginBarLookAndFeel_DocumentWindowButton::PluginBarLookAndFeel_DocumentWindowButton (const juce::String& name, juce::Colour c,
                                                                                      const juce::Path& normal, const juce::Path& toggled)
    : juce::Button (name),
      colour (c),
      normalShape (normal),
      toggledShape (toggled)
{
}

void PluginBarLookAndFeel_DocumentWindowButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    auto background = juce::Colours::grey;

    if (auto* window = findParentComponentOfClass<juce::ResizableWindow>())
        if (auto* lf = dynamic_cast<PluginBarLookAndFeel*> (&window->getLookAndFeel()))
            background = lf->getCurrentColourScheme().getUIColour (juce::LookAndFeel_V4::ColourScheme::widgetBackground);

    g.fillAll (background);

    // Disabled or pressed buttons use the colour at 60% alpha.
    g.setColour ((! isEnabled() || shouldDrawButtonAsDown) ? colour.withAlpha (0.6f) : colour);

    if (shouldDrawButtonAsHighlighted)
    {
        // When hovered the colours swap: the whole button fills with the shape colour, and the
        // shape is drawn in the background colour.
        g.fillAll();
        g.setColour (background);
    }

    const auto& shape = getToggleState() ? toggledShape : normalShape;

    // Takes a square as wide as the button is high, centres it, then insets it by 30% of the
    // height on each side, so the shape spans the middle 40%.
    const auto area = juce::Justification (juce::Justification::centred)
                          .appliedToRectangle (juce::Rectangle<int> (getHeight(), getHeight()), getLocalBounds())
                          .toFloat()
                          .reduced ((float) getHeight() * 0.3f);

    // Scales the path to fit the area while keeping its proportions.
    g.fillPath (shape, shape.getTransformToScaleToFit (area, true));
}
} // namespace VA
