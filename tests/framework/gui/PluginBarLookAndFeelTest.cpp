// Colours, fonts, typeface, alert icons and title-bar buttons of the dark look and feel.

#include "GuiTestSupport.h"

#include <framework/gui/PluginBarLookAndFeel.h>
#include <framework/gui/PluginBarLookAndFeel_DocumentWindowButton.h>
#include <framework/resources/FrameworkResources.h>

#include <gtest/gtest.h>

namespace
{
TEST (PluginBarLookAndFeel, SetsTheFrameworkColours)
{
    VA::PluginBarLookAndFeel lf;
    // Each colour ID is compared with its exact ARGB value, alpha included.
    const struct { int id; juce::uint32 argb; } table[] = {
        { 0x1002800, 0xFF252525 }, { 0x1002810, 0xFF000000 }, { 0x1002820, 0xFFFFFFFF },
        { 0x1000282, 0x00000000 }, { 0x1000280, 0x00000000 }, { 0x1005700, 0xFF252525 },
        { 0x1001B00, 0xFF555555 }, { 0x1001C10, 0xFF555555 }, { 0x1001C00, 0xFFFFFFFF },
        { 0x1000B00, 0xFF151515 }, { 0x1000D00, 0xFF151515 }, { 0x1000C00, 0xFF151515 },
        { 0x1000205, 0x00000000 }, { 0x1000200, 0xFF151515 }, { 0x1000640, 0xFF151515 },
        { 0x1000643, 0xFF151515 }, { 0x1001300, 0xFF151515 }, { 0x1000700, 0xFF252525 },
        { 0x1000100, 0xFF151515 }, { 0x1000400, 0xFF555555 }, { 0x1000540, 0xFFFF2F2F },
        { 0x1001800, 0xFF252525 }, { 0x1001820, 0xFF252525 }, { 0x1001810, 0xFFFFFFFF },
    };
    for (const auto& entry : table)
    {
        // Prints the ID in hex so a failure names the colour.
        SCOPED_TRACE (juce::String::toHexString (entry.id).toStdString());
        EXPECT_EQ (lf.findColour (entry.id).getARGB(), entry.argb);
    }

    // These two IDs come from base colours set to brightness 0.3, so they are compared as derived
    // Colours.
    EXPECT_EQ (lf.findColour (0x1000900), juce::Colour (0xFF252525).withBrightness (0.3f));
    EXPECT_EQ (lf.findColour (0x1000101), juce::Colour (0xFF151515).withBrightness (0.3f));
    EXPECT_EQ (lf.getCurrentColourScheme().getUIColour (juce::LookAndFeel_V4::ColourScheme::widgetBackground),
               juce::Colours::black);
}

TEST (PluginBarLookAndFeel, LabelAndMenuFontHeights)
{
    VA::PluginBarLookAndFeel lf;
    // Label font height is 0.8 of the label height, capped at 16: 30 and 20 give 16, 10 gives 8
    // and 9 gives 7.2. A label 0 high expects 0.1 rather than 0.
    const struct { int labelHeight; float fontHeight; } table[] = {
        { 30, 16.0f }, { 20, 16.0f }, { 10, 8.0f }, { 9, 7.2f }, { 0, 0.1f },
    };
    for (const auto& entry : table)
    {
        SCOPED_TRACE (entry.labelHeight);
        juce::Label label;
        label.setSize (50, entry.labelHeight);
        const auto font = lf.getLabelFont (label);
        EXPECT_FLOAT_EQ (font.getHeight(), entry.fontHeight);
        EXPECT_FALSE (font.isBold());
    }
    EXPECT_FLOAT_EQ (lf.getPopupMenuFont().getHeight(), 16.0f);
    EXPECT_EQ (lf.getDefaultScrollbarWidth(), 10);
}

TEST (PluginBarLookAndFeel, EveryFontUsesTheEmbeddedTypefaceAtTheRequestedHeight)
{
    VA::PluginBarLookAndFeel lf;
    // Any family, size or style must return the shared embedded typeface object itself, which the
    // pointer comparison checks.
    const auto typeface = lf.getTypefaceForFont (juce::Font ("Some Other Family", 20.0f, juce::Font::bold));
    ASSERT_NE (typeface, nullptr);
    EXPECT_EQ (typeface->getName(), "Tahoma");
    EXPECT_EQ (typeface.get(), VA::PluginBarLookAndFeel::getEmbeddedTypeface().get());

    // Tahoma's ascent plus descent (2049 + 423 units) spans the font height;
    // its capitals are 1489 units high. Render an "H" at 16 and measure its ink.
    juce::LookAndFeel::setDefaultLookAndFeel (&lf);
    juce::Typeface::clearTypefaceCache();
    juce::Image image (juce::Image::ARGB, 40, 40, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (juce::Font (16.0f));
        g.drawSingleLineText ("H", 10, 30);
    }
    // The default is reset and the cache cleared again, so later tests see the stock look and
    // feel.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();

    // top and bottom end as the first and last rows holding a pixel above half alpha, which is the
    // ink height of the H drawn on baseline 30.
    int top = -1, bottom = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (image.getPixelAt (x, y).getAlpha() > 128)
            {
                if (top < 0)
                    top = y;
                bottom = y;
            }
    ASSERT_GE (top, 0);
    // 16 x 1489 / 2472 ≈ 9.64 pixels, with one pixel of slack for rasterising.
    EXPECT_NEAR (bottom - top + 1, 16.0 * 1489.0 / 2472.0, 1.0);
    // 16 x 2049 / 2472 ≈ 13.26.
    EXPECT_NEAR (juce::Font (typeface).withHeight (16.0f).getAscent(), 16.0f * 2049.0f / 2472.0f, 0.01f);
}

TEST (PluginBarLookAndFeel, EmbeddedResourcesArePresent)
{
    // Over 100000 bytes, so an empty or truncated font blob fails.
    EXPECT_GT (VA::FontDataSize, 100000);
    ASSERT_NE (VA::FontData, nullptr);
    EXPECT_EQ (juce::ByteOrder::bigEndianInt (VA::FontData), 0x00010000u); // TrueType outline font

    const struct { const char* svg; int size; juce::Rectangle<float> shapeBounds; } icons[] = {
        { VA::QuestionIconSvg, VA::QuestionIconSvgSize, { 36.0f, 36.0f, 440.0f, 440.0f } },
        { VA::WarningIconSvg, VA::WarningIconSvgSize, { 40.0f, 48.0f, 432.0f, 392.0f } },
        { VA::InfoIconSvg, VA::InfoIconSvgSize, { 46.0f, 98.5f, 420.0f, 315.0f } },
    };
    for (const auto& icon : icons)
    {
        // Each SVG is decoded using its explicit byte count and turned into a Drawable; its
        // outline bounds must match within half a unit.
        auto xml = juce::parseXML (juce::String::fromUTF8 (icon.svg, icon.size));
        ASSERT_NE (xml, nullptr);
        auto drawable = juce::Drawable::createFromSVG (*xml);
        ASSERT_NE (drawable, nullptr);
        const auto bounds = drawable->getOutlineAsPath().getBounds();
        EXPECT_NEAR (bounds.getX(), icon.shapeBounds.getX(), 0.5f);
        EXPECT_NEAR (bounds.getY(), icon.shapeBounds.getY(), 0.5f);
        EXPECT_NEAR (bounds.getWidth(), icon.shapeBounds.getWidth(), 0.5f);
        EXPECT_NEAR (bounds.getHeight(), icon.shapeBounds.getHeight(), 0.5f);
    }
}

/** True when the alert's icon, fitted into a 100-pixel square, covers the
    point (4, 92): inside the warning triangle's lower left corner, outside
    the question circle. */
bool drawsTriangle (VA::PluginBarLookAndFeel& lf, juce::MessageBoxIconType type)
{
    // An alert type without an icon counts as no triangle.
    const auto* icon = lf.getIconForAlertType (type);
    if (icon == nullptr)
        return false;
    juce::Image image (juce::Image::ARGB, 100, 100, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    icon->drawWithin (g, { 0.0f, 0.0f, 100.0f, 100.0f }, juce::RectanglePlacement::centred, 1.0f);
    // The colour must match exactly, so only a solidly filled pixel counts, not an antialiased
    // edge.
    return image.getPixelAt (4, 92) == juce::Colour (0xFF555555);
}

TEST (PluginBarLookAndFeel, AlertIconFollowsTheAlertType)
{
    VA::PluginBarLookAndFeel lf;
    EXPECT_EQ (lf.getIconForAlertType (juce::MessageBoxIconType::NoIcon), nullptr);
    const auto* warning = lf.getIconForAlertType (juce::MessageBoxIconType::WarningIcon);
    const auto* question = lf.getIconForAlertType (juce::MessageBoxIconType::QuestionIcon);
    ASSERT_NE (warning, nullptr);
    ASSERT_NE (question, nullptr);
    EXPECT_NE (warning, question);
    // Info reuses the question icon, while warning has its own; the pixel probes below tell the
    // triangle from the circle.
    EXPECT_EQ (lf.getIconForAlertType (juce::MessageBoxIconType::InfoIcon), question);

    EXPECT_TRUE (drawsTriangle (lf, juce::MessageBoxIconType::WarningIcon));
    EXPECT_FALSE (drawsTriangle (lf, juce::MessageBoxIconType::QuestionIcon));
    EXPECT_FALSE (drawsTriangle (lf, juce::MessageBoxIconType::InfoIcon));

    // A 60-high alert gives 80. A crowded one with 40-high text gives 90, and 70-high text gives
    // 100 even when crowded.
    const struct { int alertHeight, textHeight; bool crowded; int size; } sizes[] = {
        { 200, 40, false, 100 }, { 60, 40, false, 80 }, { 200, 40, true, 90 }, { 200, 70, true, 100 },
    };
    for (const auto& entry : sizes)
        EXPECT_EQ (VA::PluginBarLookAndFeel::getAlertIconSize (entry.alertHeight, entry.textHeight, entry.crowded), entry.size);
}

TEST (PluginBarLookAndFeel, TitleBarButtonsAreWhiteShapes)
{
    VA::PluginBarLookAndFeel lf;
    // Shape bounds are normalised: close and maximise span about the unit square, and minimise is
    // a bar 0.15 high starting at 0.425.
    const struct { int type; const char* name; juce::Rectangle<float> bounds; } table[] = {
        { juce::DocumentWindow::closeButton, "close", { 0.0f, 0.0f, 1.0f, 1.0f } },
        { juce::DocumentWindow::minimiseButton, "minimise", { 0.0f, 0.425f, 1.0f, 0.15f } },
        { juce::DocumentWindow::maximiseButton, "maximise", { 0.0f, 0.0f, 1.0f, 1.0f } },
    };
    for (const auto& entry : table)
    {
        SCOPED_TRACE (entry.name);
        // The caller owns the returned button.
        std::unique_ptr<juce::Button> button (lf.createDocumentWindowButton (entry.type));
        // Only this button type exposes the colour and shapes checked below.
        auto* windowButton = dynamic_cast<VA::PluginBarLookAndFeel_DocumentWindowButton*> (button.get());
        ASSERT_NE (windowButton, nullptr);
        EXPECT_EQ (windowButton->getName(), entry.name);
        EXPECT_EQ (windowButton->getColour(), juce::Colour (0xFFFFFFFF));
        const auto bounds = windowButton->getNormalShape().getBounds();
        EXPECT_NEAR (bounds.getY(), entry.bounds.getY(), 0.06f);
        EXPECT_NEAR (bounds.getHeight(), entry.bounds.getHeight(), 0.12f);
        EXPECT_NEAR (bounds.getWidth(), entry.bounds.getWidth(), 0.12f);
    }

    std::unique_ptr<juce::Button> maximise (lf.createDocumentWindowButton (juce::DocumentWindow::maximiseButton));
    auto* m = dynamic_cast<VA::PluginBarLookAndFeel_DocumentWindowButton*> (maximise.get());
    ASSERT_NE (m, nullptr);
    EXPECT_NEAR (m->getToggledShape().getBounds().getWidth(), 175.0f, 1.0f); // 0..145, stroked 30 wide
    // allButtons combines several flags and 0 names none, so neither yields a button.
    EXPECT_EQ (lf.createDocumentWindowButton (juce::DocumentWindow::allButtons), nullptr);
    EXPECT_EQ (lf.createDocumentWindowButton (0), nullptr);
}

TEST (PluginBarLookAndFeel, DisabledTitleBarButtonDrawsAtReducedAlpha)
{
    VA::PluginBarLookAndFeel lf;
    juce::DocumentWindow window ("w", juce::Colours::black, juce::DocumentWindow::allButtons, false);
    // Once added, the button takes its look and feel from this parent window.
    window.setLookAndFeel (&lf);

    std::unique_ptr<juce::Button> button (lf.createDocumentWindowButton (juce::DocumentWindow::minimiseButton));
    // Calls Component's own addChildComponent, skipping the window's override, so the button
    // becomes a direct child.
    window.Component::addChildComponent (button.get());
    button->setBounds (0, 0, 200, 100); // the shape's line is 6 pixels thick

    // Re-renders on every call, so each check sees the current enabled state.
    const auto centre = [&] { return guitest::render (*button).getPixelAt (100, 50); };
    const auto corner = guitest::render (*button).getPixelAt (1, 1);
    EXPECT_EQ (corner, juce::Colours::black); // the look and feel's widget background

    EXPECT_EQ (centre(), juce::Colours::white);
    // When disabled, the same white line is expected at reduced alpha.
    button->setEnabled (false);
    EXPECT_NEAR (centre().getRed(), 153, 2); // white at alpha 0.6 over black
    // Red equals blue, so the dimmed line stays grey.
    EXPECT_EQ (centre().getRed(), centre().getBlue());

    // The raw child and the look and feel are detached from the window before teardown.
    window.Component::removeChildComponent (button.get());
    window.setLookAndFeel (nullptr);
}
} // namespace
