// The About picture (2212 x 850, shown at half size) and the application icon.

#include "Artgen.h"

#include <cmath>

namespace artgen
{
namespace
{
void drawRosette (juce::Graphics& g, juce::Point<float> centre, float radius, float strokeScale)
{
    // Soundhole rosette: rings in the accent colour around a black hole, with
    // six strings crossing it.
    const auto circle = [&] (float r) { return juce::Rectangle<float> (r * 2.0f, r * 2.0f).withCentre (centre); };

    // A radial gradient (last argument true) fades from translucent accent at the centre to
    // transparent at 1.6 radii.
    g.setGradientFill (juce::ColourGradient (colours::accent.withAlpha (0.35f), centre.x, centre.y,
                                             colours::accent.withAlpha (0.0f), centre.x + radius * 1.6f, centre.y, true));
    g.fillEllipse (circle (radius * 1.6f));

    g.setColour (juce::Colour (0xFF0A0A0A));
    g.fillEllipse (circle (radius));
    // The four rings sit at 1.08, 1.17, 1.26 and 1.35 radii. Even rings are solid accent at width
    // 6; odd rings are 45% alpha at width 2.5, both times strokeScale.
    for (int i = 0; i < 4; ++i)
    {
        g.setColour (i % 2 == 0 ? colours::accent : colours::accent.withAlpha (0.45f));
        g.drawEllipse (circle (radius * (1.08f + 0.09f * (float) i)), strokeScale * (i % 2 == 0 ? 6.0f : 2.5f));
    }

    for (int i = 0; i < 6; ++i)
    {
        // The six strings are 0.2 radii apart, from -0.5 to +0.5 radii across the centre. Their
        // width falls from 3.6 to 1.85 times strokeScale.
        const auto x = centre.x - radius * 0.5f + radius * 0.2f * (float) i;
        g.setColour (juce::Colour (0xFFD8D2C2).withAlpha (0.85f));
        g.drawLine (x, centre.y - radius * 1.7f, x, centre.y + radius * 1.7f, strokeScale * (3.6f - 0.35f * (float) i));
    }
}
} // namespace

juce::Image drawAbout()
{
    constexpr int width = 2212, height = 850;
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    {
        // This first Graphics is scoped so it is gone before addNoise edits the pixels directly; a
        // new Graphics is opened afterwards for the rest.
        juce::Graphics g (image);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF2C2C2C), 0.0f, 0.0f,
                                                 juce::Colour (0xFF161616), 0.0f, (float) height, false));
        g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 24.0f);
    }
    // Brushed grain with a fixed seed, so every run produces the same picture.
    addNoise (image, 0.015f, true, 0x5eed0003);

    juce::Graphics g (image);
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.drawRoundedRectangle (juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height).reduced (3.0f), 24.0f, 4.0f);

    {
        juce::Graphics::ScopedSaveState state (g);
        // The rosette may only paint from x = 1300 rightwards, keeping it clear of the title on
        // the left.
        g.reduceClipRegion (juce::Rectangle<int> (1300, 0, width - 1300, height));
        drawRosette (g, { 1780.0f, 425.0f }, 250.0f, 2.0f);
    }

    g.setColour (colours::title);
    g.setFont (makeFont (220.0f, true));
    // The text is not clipped to its box (last argument false), so the large title is not cut
    // short.
    g.drawText ("Fretlume", juce::Rectangle<float> (160.0f, 170.0f, 1200.0f, 260.0f), juce::Justification::centredLeft, false);

    g.setColour (colours::accent);
    g.fillRect (170.0f, 450.0f, 520.0f, 8.0f);

    g.setColour (colours::caption);
    g.setFont (makeFont (64.0f));
    g.drawText ("Acoustic guitar processor", juce::Rectangle<float> (166.0f, 490.0f, 1100.0f, 80.0f), juce::Justification::centredLeft, false);

    // The version number is printed by the About box at (670, 764, 300, 36).
    g.setColour (colours::tick);
    g.setFont (makeFont (36.0f));
    // The label's box ends at x = 650 and is right-aligned, leaving a 20-pixel gap before the box
    // at x = 670 where the version number is printed.
    g.drawText ("VERSION", juce::Rectangle<float> (460.0f, 764.0f, 190.0f, 36.0f), juce::Justification::centredRight, false);
    g.drawText ("Velmora Audio", juce::Rectangle<float> (1500.0f, 764.0f, 640.0f, 36.0f), juce::Justification::centredRight, false);
    return image;
}

juce::Image drawAppIcon()
{
    constexpr int size = 1024;
    // An RGB image has no alpha, so fillAll paints the whole square before the rounded tile goes
    // on top.
    juce::Image image (juce::Image::RGB, size, size, true, juce::SoftwareImageType());
    juce::Graphics g (image);

    g.fillAll (colours::well);
    const juce::Rectangle<float> tile (64.0f, 64.0f, 896.0f, 896.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF363636), tile.getX(), tile.getY(),
                                             juce::Colour (0xFF1C1C1C), tile.getRight(), tile.getBottom(), false));
    g.fillRoundedRectangle (tile, 180.0f);
    {
        juce::Graphics::ScopedSaveState state (g);
        // The clip is the tile's bounding rectangle, rounded to whole pixels; the rounded corners
        // are not part of it.
        g.reduceClipRegion (tile.toNearestInt());
        drawRosette (g, tile.getCentre(), 250.0f, 2.4f);
    }
    g.setColour (juce::Colours::white.withAlpha (0.1f));
    g.drawRoundedRectangle (tile, 180.0f, 6.0f);
    return image;
}
} // namespace artgen
