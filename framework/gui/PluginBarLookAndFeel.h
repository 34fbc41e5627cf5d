#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace VA
{
/** The framework's dark look and feel: JUCE's V4 dark scheme with the
    framework's colours, the embedded typeface for all text, fixed label and
    menu font sizes, alert boxes with the embedded icons and white title-bar
    buttons. Message thread only.
*/
class PluginBarLookAndFeel : public juce::LookAndFeel_V4
{
public:
    PluginBarLookAndFeel();
    ~PluginBarLookAndFeel() override;

    int getDefaultScrollbarWidth() override;

    /** The embedded typeface, whatever the font asks for. */
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    void drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert,
                       const juce::Rectangle<int>& textArea, juce::TextLayout& textLayout) override;

    void layoutFileBrowserComponent (juce::FileBrowserComponent& browser,
                                     juce::DirectoryContentsDisplayComponent* fileListComponent,
                                     juce::FilePreviewComponent* previewComp,
                                     juce::ComboBox* currentPathBox,
                                     juce::TextEditor* filenameBox,
                                     juce::Button* goUpButton) override;

    /** Height 16. */
    juce::Font getPopupMenuFont() override;

    /** Height min(0.8 x label height, 16), limited to 0.1 .. 10000, plain. */
    juce::Font getLabelFont (juce::Label& label) override;

    /** White close, minimise and maximise buttons; null for other types. */
    juce::Button* createDocumentWindowButton (int buttonType) override;

    /** The icon an alert of this type shows: the warning icon for warnings,
        the question icon for any other type, null for no icon. */
    const juce::Drawable* getIconForAlertType (juce::MessageBoxIconType type) const noexcept;

    /** The typeface made from the embedded font data, created on first use
        and kept for the life of the program. */
    static juce::Typeface::Ptr getEmbeddedTypeface();

    /** Side of the alert icon's square: min (alert height + 20, 100), and no
        more than the text height + 50 when the alert is crowded (extra
        components or three buttons). */
    static int getAlertIconSize (int alertHeight, int textAreaHeight, bool crowded) noexcept;

    /** Font size for a label of the given height. */
    static float getLabelFontHeight (int labelHeight) noexcept;

protected:
    std::unique_ptr<juce::Drawable> questionIcon;
    std::unique_ptr<juce::Drawable> warningIcon;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginBarLookAndFeel)
};
} // namespace VA
