// Film strips: knob, LED, push button, arrows and the compressor indicator.
// Light falls from the top left on every part that does not turn.

#include "Artgen.h"

#include <cmath>

namespace artgen
{
namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

void drawKnobFrame (juce::Graphics& g, juce::Rectangle<float> frame, float angle)
{
    const auto centre = frame.getCentre();
    const auto size = frame.getWidth();
    const auto skirtRadius = size * 0.3625f; // 58 of 160
    const auto capRadius = size * 0.29f;

    // Soft shadow thrown down and to the right.
    {
        // The radial shadow is centred 3% right and 4.5% down and fades out at 1.3 skirt radii,
        // matching the ellipse's 2.6-radius diameter. The stop at 0.7 keeps it 45% dark most of
        // the way out.
        juce::ColourGradient shadow (juce::Colours::black.withAlpha (0.75f), centre.x + size * 0.03f, centre.y + size * 0.045f,
                                     juce::Colours::transparentBlack, centre.x + size * 0.03f + skirtRadius * 1.3f, centre.y + size * 0.045f, true);
        shadow.addColour (0.7, juce::Colours::black.withAlpha (0.45f));
        g.setGradientFill (shadow);
        g.fillEllipse (juce::Rectangle<float> (skirtRadius * 2.6f, skirtRadius * 2.6f).withCentre (centre.translated (size * 0.03f, size * 0.045f)));
    }

    // Skirt: a knurled ring lit from the top left.
    const auto skirt = juce::Rectangle<float> (skirtRadius * 2.0f, skirtRadius * 2.0f).withCentre (centre);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF5A5A5A), skirt.getX(), skirt.getY(),
                                             juce::Colour (0xFF0C0C0C), skirt.getRight(), skirt.getBottom(), false));
    g.fillEllipse (skirt);

    constexpr int ridges = 40;
    for (int i = 0; i < ridges; ++i)
    {
        const auto a = angle + 2.0f * pi * (float) i / (float) ridges;
        const auto light = 0.5f + 0.5f * std::cos (a - (-pi * 0.25f)); // brightest facing the top left
        g.setColour (juce::Colours::black.withAlpha (0.55f - 0.25f * light));
        g.drawLine ({ polar (centre, capRadius + size * 0.01f, a), polar (centre, skirtRadius - size * 0.006f, a) }, size * 0.012f);
        g.setColour (juce::Colours::white.withAlpha (0.05f + 0.12f * light));
        g.drawLine ({ polar (centre, capRadius + size * 0.01f, a + 0.05f), polar (centre, skirtRadius - size * 0.006f, a + 0.05f) }, size * 0.006f);
    }
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.drawEllipse (skirt, size * 0.008f);

    // Cap: brushed top with a bevelled rim.
    const auto cap = juce::Rectangle<float> (capRadius * 2.0f, capRadius * 2.0f).withCentre (centre);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF484848), cap.getX(), cap.getY(),
                                             juce::Colour (0xFF161616), cap.getRight(), cap.getBottom(), false));
    g.fillEllipse (cap);

    // Eleven rings at twelfths of the cap radius alternate between two faint alphas for a brushed
    // finish.
    for (int ring = 1; ring < 12; ++ring)
    {
        const auto r = capRadius * (float) ring / 12.0f;
        g.setColour (juce::Colours::white.withAlpha (ring % 2 == 0 ? 0.025f : 0.012f));
        g.drawEllipse (juce::Rectangle<float> (r * 2.0f, r * 2.0f).withCentre (centre), size * 0.004f);
    }

    juce::ColourGradient rim (juce::Colours::white.withAlpha (0.35f), cap.getX(), cap.getY(),
                              juce::Colours::black.withAlpha (0.6f), cap.getRight(), cap.getBottom(), false);
    g.setGradientFill (rim);
    g.drawEllipse (cap.reduced (size * 0.004f), size * 0.012f);

    // Specular highlight, fixed to the light.
    juce::ColourGradient highlight (juce::Colours::white.withAlpha (0.16f), centre.x - capRadius * 0.45f, centre.y - capRadius * 0.5f,
                                    juce::Colours::transparentWhite, centre.x - capRadius * 0.45f + capRadius * 0.8f, centre.y - capRadius * 0.5f, true);
    g.setGradientFill (highlight);
    g.fillEllipse (cap);

    // Pointer: a red line with a faint glow, from near the centre to the skirt.
    const juce::Line<float> pointer (polar (centre, capRadius * 0.35f, angle), polar (centre, skirtRadius - size * 0.02f, angle));
    g.setColour (colours::accent.withAlpha (0.25f));
    g.drawLine (pointer, size * 0.075f);
    // A stroked path is used here because it gives the red line rounded end caps, which drawLine
    // does not.
    juce::Path line;
    line.startNewSubPath (pointer.getStart());
    line.lineTo (pointer.getEnd());
    g.setColour (colours::accent);
    g.strokePath (line, juce::PathStrokeType (size * 0.04f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (juce::Colour (0xFFFFB0B0).withAlpha (0.8f));
    g.drawLine (pointer.withShortenedStart (size * 0.01f).withShortenedEnd (size * 0.01f), size * 0.012f);
}

// glow runs from 0 to 1. It sets the halo strength, moves the lens colour from `cold` to `hot`,
// and whitens the centre by 0.55 * glow squared, so at glow 0.5 the whitening is only about 0.14.
// The bezel is 66% of the frame and the lens 50%.
void drawLens (juce::Graphics& g, juce::Rectangle<float> frame, float glow, juce::Colour hot, juce::Colour cold)
{
    const auto centre = frame.getCentre();
    const auto size = frame.getWidth();
    const auto bezel = juce::Rectangle<float> (size * 0.66f, size * 0.66f).withCentre (centre);
    const auto lens = bezel.reduced (size * 0.08f);

    // With zero glow no halo is drawn. Otherwise the halo reaches the frame edge, radius size *
    // 0.5, so drawSquareStrip's clip stops it at the frame.
    if (glow > 0.0f)
    {
        juce::ColourGradient halo (hot.withAlpha (0.55f * glow), centre.x, centre.y,
                                   hot.withAlpha (0.0f), centre.x + size * 0.5f, centre.y, true);
        g.setGradientFill (halo);
        g.fillEllipse (frame);
    }

    // Chrome bezel lit from the top left.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF6A6A6A), bezel.getX(), bezel.getY(),
                                             juce::Colour (0xFF0A0A0A), bezel.getRight(), bezel.getBottom(), false));
    g.fillEllipse (bezel);
    g.setColour (juce::Colours::black);
    g.fillEllipse (lens.expanded (size * 0.015f));

    // Lens: from the cold colour to the hot one as the glow rises.
    const auto body = cold.interpolatedWith (hot, glow);
    juce::ColourGradient fill (body.interpolatedWith (juce::Colours::white, 0.55f * glow * glow), centre.x, centre.y,
                               body.darker (0.8f), centre.x + lens.getWidth() * 0.5f, centre.y, true);
    g.setGradientFill (fill);
    g.fillEllipse (lens);

    // Reflection of the light on the glass.
    const auto shine = lens.reduced (lens.getWidth() * 0.22f).withSizeKeepingCentre (lens.getWidth() * 0.42f, lens.getHeight() * 0.28f)
                           .translated (-lens.getWidth() * 0.12f, -lens.getHeight() * 0.2f);
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.55f), shine.getX(), shine.getY(),
                                             juce::Colours::white.withAlpha (0.0f), shine.getX(), shine.getBottom(), false));
    g.fillEllipse (shine);
}

// The cap sits 9% inside the frame, over a near-black recess 3% larger. When pressed, the cap
// shrinks 3% on each side, drops 1% and loses its drop shadow, and its gradients run dark to light
// instead, so it reads as sunk.
void drawPushButton (juce::Graphics& g, juce::Rectangle<float> frame, bool pressed)
{
    const auto size = frame.getWidth();
    const auto corner = size * 0.14f;
    auto cap = frame.reduced (size * 0.09f);

    // Recess in the panel.
    g.setColour (juce::Colours::black.withAlpha (0.85f));
    g.fillRoundedRectangle (cap.expanded (size * 0.03f), corner * 1.2f);

    if (pressed)
        cap = cap.reduced (size * 0.03f).translated (0.0f, size * 0.01f);
    else
    {
        // drawForRectangle takes an integer rectangle, so the cap is rounded first. At 196 pixels
        // the shadow radius is 12 and its offset is 4,6.
        juce::DropShadow (juce::Colours::black.withAlpha (0.8f), juce::roundToInt (size * 0.06f), { juce::roundToInt (size * 0.02f), juce::roundToInt (size * 0.03f) })
            .drawForRectangle (g, cap.toNearestInt());
    }

    g.setGradientFill (juce::ColourGradient (pressed ? juce::Colour (0xFF1A1A1A) : juce::Colour (0xFF575757), cap.getX(), cap.getY(),
                                             pressed ? juce::Colour (0xFF303030) : juce::Colour (0xFF1C1C1C), cap.getRight(), cap.getBottom(), false));
    g.fillRoundedRectangle (cap, corner);

    // Face: slightly concave, lit from the top left.
    const auto face = cap.reduced (size * 0.07f);
    g.setGradientFill (juce::ColourGradient (pressed ? juce::Colour (0xFF202020) : juce::Colour (0xFF2A2A2A), face.getX(), face.getY(),
                                             pressed ? juce::Colour (0xFF2C2C2C) : juce::Colour (0xFF3E3E3E), face.getRight(), face.getBottom(), false));
    g.fillRoundedRectangle (face, corner * 0.7f);

    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (pressed ? 0.06f : 0.3f), cap.getX(), cap.getY(),
                                             juce::Colours::black.withAlpha (0.5f), cap.getRight(), cap.getBottom(), false));
    g.drawRoundedRectangle (cap.reduced (size * 0.005f), corner, size * 0.012f);
}
} // namespace

// Frames map linearly from -150 degrees at frame 0 to +150 at frame knobFrames - 1, so knobFrames
// must be above 1. A frame exactly halfway gives 0.
float knobAngleForFrame (int frame)
{
    return juce::degreesToRadians (-150.0f + 300.0f * (float) frame / (float) (knobFrames - 1));
}

namespace
{
/** A vertical strip of square frames, each drawn clipped to its own square. */
template <typename DrawFrame>
juce::Image drawSquareStrip (int size, int numFrames, DrawFrame&& drawFrame)
{
    // Frames are stacked top to bottom. Frame i starts at y = i * size, which is how
    // drawPanelPreview's frameOf finds it.
    juce::Image strip (juce::Image::ARGB, size, size * numFrames, true, juce::SoftwareImageType());
    juce::Graphics g (strip);

    for (int i = 0; i < numFrames; ++i)
    {
        // Each frame's clip is restored afterwards, so the next frame gets a fresh clip to its own
        // square. Shadows and halos that spill over cannot mark neighbouring frames.
        juce::Graphics::ScopedSaveState state (g);
        const juce::Rectangle<float> frame (0.0f, (float) (i * size), (float) size, (float) size);
        g.reduceClipRegion (frame.toNearestInt());
        drawFrame (g, frame, i);
    }
    return strip;
}
} // namespace

juce::Image drawKnobStrip()
{
    return drawSquareStrip (160, knobFrames, [] (juce::Graphics& g, juce::Rectangle<float> frame, int i)
                            { drawKnobFrame (g, frame, knobAngleForFrame (i)); });
}

juce::Image drawLedStrip()
{
    // Frame 0 is the dark lens in its cold colour and frame 1 is fully lit. drawPanelPreview
    // depends on this order.
    return drawSquareStrip (120, 2, [] (juce::Graphics& g, juce::Rectangle<float> frame, int i)
                            { drawLens (g, frame, i == 0 ? 0.0f : 1.0f, colours::accent, juce::Colour (0xFF3A0B0B)); });
}

juce::Image drawButtonStrip()
{
    // Frame 0 is the raised button and frame 1 the pressed one.
    return drawSquareStrip (196, 2, [] (juce::Graphics& g, juce::Rectangle<float> frame, int i)
                            { drawPushButton (g, frame, i == 1); });
}

juce::Image drawArrowStrip (bool pointsRight)
{
    // Frames of 258 x 359 are shown squeezed into square buttons, so the arrow
    // is drawn in a unit square stretched over the frame.
    constexpr int width = 258, frameHeight = 359;
    juce::Image strip (juce::Image::ARGB, width, frameHeight * 2, true, juce::SoftwareImageType());
    juce::Graphics g (strip);

    juce::Path arrow;
    // The triangle sits in the unit square with its tip at 0.76,0.5, pointing right.
    arrow.addTriangle (0.3f, 0.2f, 0.76f, 0.5f, 0.3f, 0.8f);
    if (! pointsRight)
        arrow.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f).translated (1.0f, 0.0f));
    // Rounding is applied in unit space before stretching. The 0.05 radius becomes about 13 pixels
    // across and 18 pixels down.
    arrow = arrow.createPathWithRoundedCorners (0.05f);

    for (int i = 0; i < 2; ++i)
    {
        // This maps the unit square onto frame i's 258 x 359 slot, frame 1 lying below frame 0.
        const auto toFrame = juce::AffineTransform::scale ((float) width, (float) frameHeight).translated (0.0f, (float) (i * frameHeight));
        auto shape = arrow;
        shape.applyTransform (toFrame);

        juce::DropShadow (juce::Colours::black.withAlpha (0.9f), 14, { 4, 8 }).drawForPath (g, shape);

        const auto bounds = shape.getBounds();
        // Frame 0 is neutral grey and frame 1 takes the accent colour, both shaded lighter at the
        // top.
        const auto top = i == 0 ? juce::Colour (0xFFDADADA) : colours::accent.brighter (0.4f);
        const auto bottom = i == 0 ? juce::Colour (0xFF8A8A8A) : colours::accent.darker (0.3f);
        g.setGradientFill (juce::ColourGradient (top, bounds.getX(), bounds.getY(), bottom, bounds.getX(), bounds.getBottom(), false));
        g.fillPath (shape);
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.strokePath (shape, juce::PathStrokeType (4.0f));
    }
    return strip;
}

juce::Image drawCompStrip()
{
    // Frame 62 shows no gain reduction (dark); lower frames glow brighter.
    constexpr int darkFrame = 62;
    return drawSquareStrip (120, compFrames, [] (juce::Graphics& g, juce::Rectangle<float> frame, int i)
    {
        // Frame 0 gives reduction 1, frame 31 gives 0.5, and frames from 62 on give 0. Raising to
        // 0.6 lifts the middle values, so frame 31 glows at about 0.66 rather than 0.5.
        const auto reduction = juce::jlimit (0.0f, 1.0f, (float) (darkFrame - i) / (float) darkFrame);
        drawLens (g, frame, std::pow (reduction, 0.6f), juce::Colour (0xFFFF4A2A), juce::Colour (0xFF2E0A08));
    });
}
} // namespace artgen
