/*
 * Builds the framework's dark look and feel. It sets colour IDs, loads two SVG icons and serves
 * one typeface, made from embedded font data, for all text. The font data is copied and patched
 * once, on first use: its OS/2 table no longer asks for typographic metrics, and that table's
 * checksum is recomputed to match. Alert boxes draw the icon chosen by alert type on the left and
 * move the text right. Title-bar buttons are built from unit-square paths that the custom button
 * class fills.
 */
#include "PluginBarLookAndFeel.h"

#include "PluginBarLookAndFeel_DocumentWindowButton.h"
#include "framework/resources/FrameworkResources.h"

#include <cstring>

namespace VA
{
namespace
{
juce::uint32 readBig32 (const juce::uint8* p) noexcept
{
    // Reads a big-endian 32-bit value, the byte order of font files.
    return ((juce::uint32) p[0] << 24) | ((juce::uint32) p[1] << 16) | ((juce::uint32) p[2] << 8) | (juce::uint32) p[3];
}

/** The embedded font with its vertical metrics taken from the horizontal
    header. The font asks renderers to size it by its typographic metrics
    (1566 + 423 units), which FreeType honours; other platforms size Tahoma by
    2049 + 423 units. Clearing that request makes every font height give the
    same glyph size as there (capitals at 0.60 of the height). */
juce::MemoryBlock makeCalibratedFontData()
{
    juce::MemoryBlock data (FontData, (size_t) FontDataSize);
    auto* bytes = static_cast<juce::uint8*> (data.getData());
    const auto size = data.getSize();
    // Data too short for the 12-byte font header is returned unpatched.
    if (size < 12)
        return data;

    // numTables is the big-endian 16-bit count in bytes 4 and 5; after the header each table
    // record is 16 bytes: tag, checksum, offset, length.
    const auto numTables = ((unsigned) bytes[4] << 8) | bytes[5];
    // The bound check stops the scan where a record would run past the data.
    for (unsigned i = 0; i < numTables && 12 + 16 * (i + 1) <= size; ++i)
    {
        auto* record = bytes + 12 + 16 * i;
        if (std::memcmp (record, "OS/2", 4) != 0)
            continue;

        const auto offset = readBig32 (record + 8);
        const auto length = readBig32 (record + 12);
        // An OS/2 table that lies outside the data, or is too short to hold the flags byte, ends
        // the scan unpatched.
        if ((size_t) offset + length > size || length < 64)
            break;

        constexpr juce::uint8 useTypoMetrics = 0x80; // fsSelection bit 7, low byte at offset 63
        bytes[offset + 63] = (juce::uint8) (bytes[offset + 63] & ~useTypoMetrics);

        // A table checksum is the sum of the table as big-endian 32-bit words, the last word
        // padded with zeros; the record's checksum field (bytes 4 to 7) is rewritten to match the
        // patched table.
        juce::uint32 checksum = 0;
        for (juce::uint32 pos = 0; pos < length; pos += 4)
        {
            juce::uint8 word[4] = {};
            for (juce::uint32 k = 0; k < 4 && pos + k < length; ++k)
                word[k] = bytes[offset + pos + k];
            checksum += readBig32 (word);
        }
        record[4] = (juce::uint8) (checksum >> 24);
        record[5] = (juce::uint8) (checksum >> 16);
        record[6] = (juce::uint8) (checksum >> 8);
        record[7] = (juce::uint8) checksum;
        // Only the first OS/2 record is patched.
        break;
    }
    return data;
}

std::unique_ptr<juce::Drawable> makeIcon (const char* svgText, int numBytes)
{
    if (auto xml = juce::parseXML (juce::String::fromUTF8 (svgText, numBytes)))
        return juce::Drawable::createFromSVG (*xml);
    return {};
}
} // namespace

PluginBarLookAndFeel::PluginBarLookAndFeel()
    : juce::LookAndFeel_V4 (juce::LookAndFeel_V4::getDarkColourScheme())
{
    // The title-bar buttons read widgetBackground to fill their background.
    getCurrentColourScheme().setUIColour (juce::LookAndFeel_V4::ColourScheme::widgetBackground, juce::Colours::black);

    const juce::Colour ground (0xFF252525), well (0xFF151515), grey (0xFF555555);

    setColour (juce::ListBox::backgroundColourId, ground);
    setColour (juce::ListBox::outlineColourId, juce::Colour (0xFF000000));
    setColour (juce::ListBox::textColourId, juce::Colour (0xFFFFFFFF));
    setColour (juce::Label::outlineColourId, juce::Colour (0x00000000));
    setColour (juce::Label::backgroundColourId, juce::Colour (0x00000000));
    setColour (juce::ResizableWindow::backgroundColourId, ground);
    setColour (juce::TooltipWindow::backgroundColourId, grey);
    setColour (juce::TooltipWindow::outlineColourId, grey);
    setColour (juce::TooltipWindow::textColourId, juce::Colour (0xFFFFFFFF));
    setColour (juce::ComboBox::backgroundColourId, well);
    setColour (juce::ComboBox::buttonColourId, well);
    setColour (juce::ComboBox::outlineColourId, well);
    setColour (juce::TextEditor::outlineColourId, juce::Colour (0x00000000));
    setColour (juce::TextEditor::backgroundColourId, well);
    setColour (juce::FileBrowserComponent::currentPathBoxBackgroundColourId, well);
    setColour (juce::FileBrowserComponent::filenameBoxBackgroundColourId, well);
    setColour (juce::Slider::thumbColourId, well);
    setColour (juce::PopupMenu::backgroundColourId, ground);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, ground.withBrightness (0.3f));
    setColour (juce::TextButton::buttonColourId, well);
    setColour (juce::TextButton::buttonOnColourId, well.withBrightness (0.3f));
    setColour (juce::ScrollBar::thumbColourId, grey);
    setColour (juce::DirectoryContentsDisplayComponent::highlightColourId, juce::Colour (0xFFFF2F2F));
    setColour (juce::AlertWindow::backgroundColourId, ground);
    setColour (juce::AlertWindow::outlineColourId, ground);
    setColour (juce::AlertWindow::textColourId, juce::Colour (0xFFFFFFFF));

    questionIcon = makeIcon (QuestionIconSvg, QuestionIconSvgSize);
    warningIcon = makeIcon (WarningIconSvg, WarningIconSvgSize);
    // Only debug builds assert; in release a failed parse leaves an icon null, and alerts then
    // draw no icon.
    jassert (questionIcon != nullptr && warningIcon != nullptr);
}

PluginBarLookAndFeel::~PluginBarLookAndFeel() = default;

int PluginBarLookAndFeel::getDefaultScrollbarWidth()
{
    return 10;
}

juce::Typeface::Ptr PluginBarLookAndFeel::getEmbeddedTypeface()
{
    // A function-local static is built once, on the first call, and shared by every instance of
    // the look and feel.
    static const juce::Typeface::Ptr typeface = [] {
        const auto data = makeCalibratedFontData();
        return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
    }();
    return typeface;
}

juce::Typeface::Ptr PluginBarLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    // Falls back to the V4 lookup only if the embedded typeface could not be created.
    if (auto typeface = getEmbeddedTypeface())
        return typeface;
    return juce::LookAndFeel_V4::getTypefaceForFont (font);
}

const juce::Drawable* PluginBarLookAndFeel::getIconForAlertType (juce::MessageBoxIconType type) const noexcept
{
    if (type == juce::MessageBoxIconType::NoIcon)
        return nullptr;
    if (type == juce::MessageBoxIconType::WarningIcon)
        return warningIcon.get();
    // Info, question and any other type share the question icon.
    return questionIcon.get();
}

int PluginBarLookAndFeel::getAlertIconSize (int alertHeight, int textAreaHeight, bool crowded) noexcept
{
    // Example: an alert 150 high gives min(170, 100) = 100; if crowded with a 30 px text area,
    // min(80, 100) = 80.
    const auto size = juce::jmin (alertHeight + 20, 100);
    return crowded ? juce::jmin (textAreaHeight + 50, size) : size;
}

void PluginBarLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert,
                                         const juce::Rectangle<int>& textArea, juce::TextLayout& textLayout)
{
    g.fillAll (alert.findColour (juce::AlertWindow::backgroundColourId));

    const auto iconSize = getAlertIconSize (alert.getHeight(), textArea.getHeight(),
                                            alert.containsAnyExtraComponents() || alert.getNumButtons() >= 3);

    auto textBounds = textArea;

    if (alert.getAlertType() != juce::MessageBoxIconType::NoIcon)
    {
        if (auto* icon = getIconForAlertType (alert.getAlertType()))
            icon->drawWithin (g, juce::Rectangle<float> (20.0f, 0.0f, (float) iconSize, (float) iconSize),
                              juce::RectanglePlacement::centred, 1.0f);

        // The text moves right by a fixed 120 px whenever the alert type has an icon, even if that
        // icon failed to load; the icon starts at x 20 and is at most 100 wide.
        textBounds = textArea.withTrimmedLeft (120);
    }

    g.setColour (alert.findColour (juce::AlertWindow::textColourId));
    textLayout.draw (g, textBounds.toFloat());

    g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
    // The 1-pixel border is drawn last, over the fill and the text.
    g.drawRect (alert.getLocalBounds(), 1);
}

void PluginBarLookAndFeel::layoutFileBrowserComponent (juce::FileBrowserComponent& browser,
                                                       juce::DirectoryContentsDisplayComponent* fileListComponent,
                                                       juce::FilePreviewComponent* previewComp,
                                                       juce::ComboBox* currentPathBox,
                                                       juce::TextEditor* filenameBox,
                                                       juce::Button* goUpButton)
{
    juce::LookAndFeel_V4::layoutFileBrowserComponent (browser, fileListComponent, previewComp,
                                                      currentPathBox, filenameBox, goUpButton);
}

juce::Font PluginBarLookAndFeel::getPopupMenuFont()
{
    return juce::Font (16.0f);
}

float PluginBarLookAndFeel::getLabelFontHeight (int labelHeight) noexcept
{
    // Example: a 15 px label gives 12; any label 20 px or taller gets 16.
    return juce::jlimit (0.1f, 10000.0f, juce::jmin (0.8f * (float) labelHeight, 16.0f));
}

juce::Font PluginBarLookAndFeel::getLabelFont (juce::Label& label)
{
    return juce::Font (getLabelFontHeight (label.getHeight()), juce::Font::plain);
}

juce::Button* PluginBarLookAndFeel::createDocumentWindowButton (int buttonType)
{
    // Shapes are drawn in a unit square with strokes 0.15 wide; the button scales them to fit when
    // painting.
    constexpr float thickness = 0.15f;
    const juce::Colour white (0xFFFFFFFF);
    juce::Path shape;

    if (buttonType == juce::DocumentWindow::closeButton)
    {
        shape.addLineSegment ({ 0.0f, 0.0f, 1.0f, 1.0f }, thickness);
        shape.addLineSegment ({ 1.0f, 0.0f, 0.0f, 1.0f }, thickness);
        // Close and minimise use the same shape whether toggled or not.
        return new PluginBarLookAndFeel_DocumentWindowButton ("close", white, shape, shape);
    }

    if (buttonType == juce::DocumentWindow::minimiseButton)
    {
        shape.addLineSegment ({ 0.0f, 0.5f, 1.0f, 0.5f }, thickness);
        return new PluginBarLookAndFeel_DocumentWindowButton ("minimise", white, shape, shape);
    }

    if (buttonType == juce::DocumentWindow::maximiseButton)
    {
        shape.addLineSegment ({ 0.5f, 0.0f, 0.5f, 1.0f }, thickness);
        shape.addLineSegment ({ 0.0f, 0.5f, 1.0f, 0.5f }, thickness);

        juce::Path fullScreen;
        // The full-screen shape, used when toggled, is drawn on a 100-unit grid: an open corner
        // bracket and an overlapping square, then turned into an outline 30 units wide.
        fullScreen.startNewSubPath (45.0f, 100.0f);
        fullScreen.lineTo (0.0f, 100.0f);
        fullScreen.lineTo (0.0f, 0.0f);
        fullScreen.lineTo (100.0f, 0.0f);
        fullScreen.lineTo (100.0f, 45.0f);
        fullScreen.addRectangle (45.0f, 45.0f, 100.0f, 100.0f);
        // Strokes the path into a filled outline, since the button fills shapes rather than
        // stroking them.
        juce::PathStrokeType (30.0f).createStrokedPath (fullScreen, fullScreen);

        return new PluginBarLookAndFeel_DocumentWindowButton ("maximise", white, shape, fullScreen);
    }

    // Other button types get null.
    return nullptr;
}
} // namespace VA
