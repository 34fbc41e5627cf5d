#pragma once

#include "ImageResizeView.h"

#include <functional>

namespace VA
{
/** A collapsible panel of the editor: an optional header strip with a toggle
    button and a content view laid out in its picture's native grid.

    The panel is sized relative to its editor. The header (label and button)
    exists only when the header ratio is above 0; its button calls
    onToggleButton, with which the editor moves the panel and lays itself out
    again. Message thread only.
*/
class Panel : public juce::Component,
              public juce::Button::Listener
{
public:
    /** editor must outlive the panel. */
    Panel (juce::Component& editor, float headerRatio, int buttonWidth = 100, int contentPlacement = 36);
    ~Panel() override;

    /** Takes ownership of the content view and adds it as a visible child. */
    void setContent (std::unique_ptr<ImageResizeView> newContent);
    ImageResizeView* getContent() const noexcept { return content.get(); }

    juce::Label* getHeaderLabel() const noexcept { return headerLabel.get(); }
    juce::TextButton* getToggleButton() const noexcept { return toggleButton.get(); }

    void resized() override;
    void paint (juce::Graphics& g) override;
    void buttonClicked (juce::Button* button) override;

    /** Called when the header's toggle button is clicked. */
    std::function<void()> onToggleButton;

    /** Optional background picture. */
    juce::Image image;

    /** Content inset as fractions of the panel width and height. */
    float contentMarginX = 0.0f;
    float contentMarginY = 0.0f;

private:
    int getHeaderHeight() const;

    int buttonWidth;
    std::unique_ptr<juce::Label> headerLabel;
    std::unique_ptr<juce::TextButton> toggleButton;
    int contentPlacement;
    float headerRatio;
    juce::Component& editor;
    std::unique_ptr<ImageResizeView> content;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Panel)
};
} // namespace VA
