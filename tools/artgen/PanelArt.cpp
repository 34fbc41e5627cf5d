// The editor background and the instrument panel picture. The panel is drawn
// in native units (4 pixels each) so that every printed element lines up with
// the control coordinates of the panel component.

#include "Artgen.h"

#include <cmath>

namespace artgen
{
namespace
{
// Every drawing call in drawLayout and drawPanelPreview runs under a transform by this factor, so
// coordinates written in native units land on the right pixels.
constexpr float unit = 4.0f; // pixels per native unit
// At four pixels per unit, this pixel size gives a plate of 634.75 by 256.25 units, which
// drawLayout and drawPanelPreview take as the plate.
constexpr int panelWidth = 2539, panelHeight = 1025;

// A knob's top-left corner and side length in native units. Size 32 gets a caption centred above
// it, and any smaller size gets its caption to its right.
struct KnobMark
{
    const char* caption;
    int x, y, size;
};

// Knobs as the panel places them (shared positions appear once).
const KnobMark knobs[] = {
    { "COMP", 262, 53, 32 }, { "GRIT", 301, 53, 32 }, { "BLEND", 340, 53, 32 },
    { "LOW", 379, 53, 32 }, { "MID", 418, 53, 32 }, { "TREBLE", 456, 53, 32 }, { "PRESENCE", 495, 53, 32 }, { "NOTCH", 533, 53, 32 },
    { "POSITION", 164, 115, 32 }, { "DISTANCE", 203, 115, 32 },
    { "WIDTH", 340, 115, 32 }, { "PAN", 379, 115, 32 },
    { "MID FREQ", 418, 115, 32 }, { "LOW CUT", 456, 115, 32 }, { "HIGH CUT", 495, 115, 32 },
    { "Q", 538, 95, 20 }, { "FREQ", 538, 126, 20 },
    { "LEVEL", 19, 185, 32 },
    { "RATE", 68, 185, 32 }, { "DEPTH", 117, 185, 32 },
    { "TIME", 229, 185, 32 }, { "FEEDBACK", 280, 185, 32 }, { "FILTER", 319, 185, 32 }, { "MIX", 357, 185, 32 },
    { "DECAY", 418, 185, 32 }, { "LOW CUT", 456, 185, 32 }, { "HIGH CUT", 495, 185, 32 }, { "MIX", 533, 185, 32 },
    { "LEVEL", 584, 185, 32 },
};

// Value labels (height 9), shared positions once.
const juce::Rectangle<int> valueLabels[] = {
    { 16, 213, 36, 9 }, { 581, 213, 36, 9 }, { 74, 144, 58, 9 }, { 170, 81, 58, 9 }, { 154, 144, 50, 9 }, { 200, 144, 36, 9 },
    { 337, 144, 36, 9 }, { 376, 144, 36, 9 }, { 337, 81, 36, 9 }, { 259, 81, 36, 9 }, { 298, 81, 36, 9 },
    { 453, 144, 36, 9 }, { 492, 144, 36, 9 }, { 376, 81, 36, 9 }, { 415, 81, 36, 9 }, { 415, 144, 36, 9 },
    { 453, 81, 36, 9 }, { 530, 81, 36, 9 }, { 530, 112, 36, 9 }, { 530, 144, 36, 9 }, { 492, 81, 36, 9 },
    { 66, 213, 36, 9 }, { 114, 213, 36, 9 }, { 226, 213, 36, 9 }, { 277, 213, 36, 9 }, { 316, 213, 36, 9 },
    { 354, 213, 36, 9 }, { 415, 213, 36, 9 }, { 453, 213, 36, 9 }, { 492, 213, 36, 9 }, { 530, 213, 36, 9 },
};

// A nullptr caption leaves the button unlabelled here. The first two buttons are instead named by
// the MAGNETIC and PIEZO texts that drawLayout centres under them.
struct SwitchMark
{
    const char* caption; // printed above the button
    int x, y;            // the 10 x 10 button; its LED sits 2 right and 12 down
};

const SwitchMark pushButtons[] = {
    { nullptr, 275, 123 }, { nullptr, 306, 123 },
    { "SYNC", 103, 198 }, { "CHORUS", 160, 198 }, { "TREMOLO", 182, 198 }, { "SYNC", 263, 198 },
};

// Top-left corners of the 6 x 6 section LEDs. drawLayout cuts a round well for each, and
// drawPanelPreview always shows them lit (LED frame 1).
const juce::Point<int> powerLeds[] = { { 150, 230 }, { 358, 230 }, { 529, 230 } };

struct Title
{
    const char* text;
    juce::Rectangle<int> area; // printed centred in this area
};

// Section titles on the lower frame edge, where the click areas lie.
const Title bottomTitles[] = {
    { "MODULATION", { 158, 229, 42, 10 } },
    { "DELAY", { 367, 229, 22, 10 } },
    { "REVERB", { 538, 229, 27, 10 } },
};

// The colour and font are left set on g after the call, so later plain g.drawText calls inherit
// them. Text too wide for the area gets no ellipsis.
void drawText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, float height,
               juce::Colour colour, bool bold = false, juce::Justification justification = juce::Justification::centred)
{
    g.setColour (colour);
    g.setFont (makeFont (height, bold));
    g.drawText (text, area, justification, false);
}

// The recess is built from three layers: a 55% black halo, a vertical gradient from near black at
// the top to colours::well at the bottom, and a faint light line just under the lower edge.
void drawRecess (juce::Graphics& g, juce::Rectangle<float> area, float corner)
{
    // A well cut into the panel: dark inside, shadowed top edge, lit bottom edge.
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    // The halo grows by 0.6 and so does its corner radius, so the two outlines stay concentric.
    g.fillRoundedRectangle (area.expanded (0.6f), corner + 0.6f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF0C0C0C), area.getX(), area.getY(),
                                             colours::well, area.getX(), area.getBottom(), false));
    g.fillRoundedRectangle (area, corner);
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    // The line starts and ends `corner` in from each side, which keeps it on the flat part of the
    // bottom edge and off the rounded corners.
    g.drawLine (area.getX() + corner, area.getBottom() + 0.45f, area.getRight() - corner, area.getBottom() + 0.45f, 0.3f);
}

void drawWindow (juce::Graphics& g, juce::Rectangle<float> area)
{
    // The window is a recess with a raised glow laid 0.8 inside it. The glow is a radial gradient
    // whose brightest point sits 35% down, fading to near black at the lower right corner.
    drawRecess (g, area, 2.5f);
    const auto inner = area.reduced (0.8f);
    juce::ColourGradient spot (juce::Colour (0xFF262626), inner.getCentreX(), inner.getY() + inner.getHeight() * 0.35f,
                               juce::Colour (0xFF0D0D0D), inner.getRight(), inner.getBottom(), true);
    g.setGradientFill (spot);
    g.fillRoundedRectangle (inner, 2.0f);
}

// The scale is 11 ticks, one every 30 degrees from -150 to +150, which is the same range
// knobAngleForFrame gives the film strip. For the knob at 262,53 with size 32, the centre is
// 277,68.
void drawKnobScale (juce::Graphics& g, const KnobMark& knob)
{
    // The knob picture is drawn one unit up and left of its bounds.
    const auto half = (float) knob.size * 0.5f;
    const juce::Point<float> centre ((float) knob.x + half - 1.0f, (float) knob.y + half - 1.0f);
    // A size of 20 gives a scale of 0.625, so the inner tick radius shrinks from 12.7 to about 7.9
    // units.
    const auto scale = (float) knob.size / 32.0f;

    for (int i = 0; i <= 10; ++i)
    {
        const auto angle = juce::degreesToRadians (-150.0f + 30.0f * (float) i);
        // The major ticks are at both ends and in the middle (i = 5, angle 0). They are longer,
        // thicker and drawn in the caption colour.
        const bool major = i == 0 || i == 5 || i == 10;
        // Kept within 14.4 units so the end ticks clear the read-out below.
        const auto inner = 12.7f * scale;
        const auto outer = (major ? 14.4f : 13.9f) * scale;
        g.setColour (major ? colours::caption : colours::tick);
        // The width factor never drops below 0.8, so ticks on small knobs keep a visible line
        // weight.
        g.drawLine ({ polar (centre, inner, angle), polar (centre, outer, angle) }, (major ? 0.55f : 0.4f) * juce::jmax (scale, 0.8f));
    }

    // A full-size knob gets a 40-unit caption centred on the knob and ending 2.2 units above its
    // top. The Q knob (538,95,20) instead gets a caption starting at x 559 and centred on y 104.
    if (knob.size >= 32)
        drawText (g, knob.caption, { centre.x - 20.0f, (float) knob.y - 8.2f, 40.0f, 6.0f }, 4.6f, colours::caption);
    else
        drawText (g, knob.caption, { (float) (knob.x + knob.size) + 1.0f, centre.y - 3.0f, 12.0f, 6.0f }, 4.0f, colours::caption,
                  false, juce::Justification::centredLeft);
}

// dB marks are mapped linearly onto the meter height, less 2 units at each end. For the meter at y
// 46, height 130: top is 48 and span is 126, so -12 dB lands at 48 + (1 - 42/54) * 126 = 76.
void drawMeterScale (juce::Graphics& g, juce::Rectangle<float> meter, bool numbersOnLeft)
{
    // The steps are 6 dB down to -30 and 12 dB below that. The last mark, -54, sits at the bottom
    // of the span.
    const float dbMarks[] = { 0.0f, -6.0f, -12.0f, -18.0f, -24.0f, -30.0f, -42.0f, -54.0f };
    const auto top = meter.getY() + 2.0f;
    const auto span = meter.getHeight() - 4.0f;

    for (auto db : dbMarks)
    {
        const auto y = top + (1.0f - (db + 54.0f) / 54.0f) * span;
        // Each tick is 2 units long. It ends 1.2 units short of the meter's left edge, or starts
        // 1.2 units past its right edge.
        const auto x0 = numbersOnLeft ? meter.getX() - 3.2f : meter.getRight() + 1.2f;
        g.setColour (colours::tick);
        g.drawLine (x0, y, x0 + 2.0f, y, 0.35f);

        // Converting to int prints whole numbers such as "0" and "-18".
        const auto text = juce::String ((int) db);
        if (numbersOnLeft)
            drawText (g, text, { meter.getX() - 15.0f, y - 2.0f, 11.5f, 4.0f }, 3.6f, colours::caption, false, juce::Justification::centredRight);
        else
            drawText (g, text, { meter.getRight() + 3.5f, y - 2.0f, 12.0f, 4.0f }, 3.6f, colours::caption, false, juce::Justification::centredLeft);
    }
}

/** Draws a section outline (an engraved line) except where `gaps` lie. */
void drawSectionFrame (juce::Graphics& g, const juce::Path& outline, const juce::Array<juce::Rectangle<int>>& gaps)
{
    // The saved state brings the clip back on exit, so the gaps cut here do not hide anything
    // drawn later.
    juce::Graphics::ScopedSaveState state (g);
    for (const auto& gap : gaps)
        g.excludeClipRegion (gap);

    // A light 18% fill darkens the inside. Then a dark stroke, plus a thinner light stroke offset
    // 0.4 down and to the right, gives an engraved line.
    g.setColour (juce::Colours::black.withAlpha (0.18f));
    g.fillPath (outline);
    g.setColour (juce::Colour (0xFF121212));
    g.strokePath (outline, juce::PathStrokeType (0.6f));
    g.setColour (juce::Colours::white.withAlpha (0.09f));
    g.strokePath (outline, juce::PathStrokeType (0.35f), juce::AffineTransform::translation (0.4f, 0.4f));
}

// The corners are joined in the order given and closed. Every corner is then rounded with a 3-unit
// radius, so the list must run around the outline without crossing itself.
juce::Path roundedOutline (std::initializer_list<juce::Point<float>> corners)
{
    juce::Path path;
    bool first = true;
    for (auto p : corners)
    {
        if (first)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
        first = false;
    }
    path.closeSubPath();
    return path.createPathWithRoundedCorners (3.0f);
}

// The bold 6-unit title starts at `left`, is centred on the frame's top line and is 3 units wider
// than the text. The returned rectangle is rounded outward and grown 1 unit up and down for use as
// a gap: with frameTop 31, the text spans y 28..34 and the gap spans 27..35.
juce::Rectangle<int> topTitle (juce::Graphics& g, const char* text, float left, float frameTop)
{
    const auto font = makeFont (6.0f, true);
    const auto width = font.getStringWidthFloat (text);
    const juce::Rectangle<float> area (left, frameTop - 3.0f, width + 3.0f, 6.0f);
    drawText (g, text, area, 6.0f, colours::title, true);
    return area.toNearestIntEdges().expanded (0, 1);
}

void drawScrew (juce::Graphics& g, juce::Point<float> centre, float angle)
{
    // The head is 4.6 units across, with a shadow offset 0.3 right and 0.4 down. The slot is a
    // 3.4-unit line through the centre at `angle`.
    const auto head = juce::Rectangle<float> (4.6f, 4.6f).withCentre (centre);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.fillEllipse (head.translated (0.3f, 0.4f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF8A8A8A), head.getX(), head.getY(),
                                             juce::Colour (0xFF2A2A2A), head.getRight(), head.getBottom(), false));
    g.fillEllipse (head);
    g.setColour (juce::Colour (0xFF1A1A1A));
    g.drawLine ({ polar (centre, 1.7f, angle), polar (centre, 1.7f, angle + juce::MathConstants<float>::pi) }, 0.6f);
}
} // namespace

// The background is drawn in pixels, without the unit transform. Each Graphics is scoped so it is
// gone before addNoise works on the image, and a fresh one then draws the vignette over the
// result.
juce::Image drawBackground()
{
    juce::Image image (juce::Image::ARGB, panelWidth, panelHeight, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF2C2C2C), 0.0f, 0.0f,
                                                 juce::Colour (0xFF1B1B1B), 0.0f, (float) panelHeight, false));
        g.fillAll();
    }
    addNoise (image, 0.018f, true, 0x5eed0001);
    {
        juce::Graphics g (image);
        // The radial gradient is clear at mid-width, 45% of the height down, and reaches 45% black
        // at a radius equal to the distance to the top-left corner. The corners therefore darken
        // most.
        juce::ColourGradient vignette (juce::Colours::transparentBlack, panelWidth * 0.5f, panelHeight * 0.45f,
                                       juce::Colours::black.withAlpha (0.45f), 0.0f, 0.0f, true);
        g.setGradientFill (vignette);
        g.fillAll();
    }
    return image;
}

juce::Image drawLayout()
{
    juce::Image image (juce::Image::ARGB, panelWidth, panelHeight, true, juce::SoftwareImageType());
    // The plate is in native units (634.75 x 256.25). Both Graphics objects below scale by `unit`,
    // so it covers the whole image.
    const juce::Rectangle<float> plate (0.0f, 0.0f, (float) panelWidth / unit, (float) panelHeight / unit);

    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (unit));
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF2B2B2B), 0.0f, 0.0f,
                                                 juce::Colour (0xFF202020), 0.0f, plate.getBottom(), false));
        g.fillRoundedRectangle (plate, 4.0f);
    }
    addNoise (image, 0.012f, true, 0x5eed0002);

    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (unit));

    // Bevelled plate edge.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.14f), 0.0f, 0.0f,
                                             juce::Colours::black.withAlpha (0.6f), 0.0f, plate.getBottom(), false));
    // The rim is inset by 0.4, so the 0.8-wide stroke stays inside the plate. Its gradient runs
    // from light at the top to dark at the bottom, to read as a bevel.
    g.drawRoundedRectangle (plate.reduced (0.4f), 4.0f, 0.8f);

    // Maker's line across the top.
    drawText (g, "FRETLUME", { 16.0f, 8.0f, 80.0f, 13.0f }, 12.0f, colours::title, true, juce::Justification::centredLeft);
    g.setColour (colours::accent);
    g.fillEllipse (10.0f, 12.5f, 4.0f, 4.0f);
    drawText (g, "ACOUSTIC GUITAR MIC IMAGING", { 400.0f, 10.0f, 221.0f, 8.0f }, 5.0f, colours::caption, false,
              juce::Justification::centredRight);

    // The screws sit 5.5 units in from the plate corners. Each slot angle grows with x (0.655 rad
    // at the left, 6.89 at the right), so the left and right screws do not match.
    for (auto p : { juce::Point<float> (5.5f, 5.5f), { 629.0f, 5.5f }, { 5.5f, 250.5f }, { 629.0f, 250.5f } })
        drawScrew (g, p, 0.6f + p.x * 0.01f);

    // Section frames and titles.
    const float top = 31.0f, midBottom = 160.0f, rowTop = 170.0f, bottom = 234.0f;
    // The title area is widened by 5 on each side and then moved 4 left, so the gap runs from 9
    // units left of the title to 1 unit right of it. MODULATION (158..200) gives a gap of
    // 149..201, at y 229..239, which crosses the bottom line at 234.
    const auto gap = [] (const Title& t) { return t.area.withSizeKeepingCentre (t.area.getWidth() + 10, t.area.getHeight()).translated (-4, 0); };

    drawSectionFrame (g, roundedOutline ({ { 8, top }, { 56, top }, { 56, bottom }, { 8, bottom } }),
                      { topTitle (g, "INPUT", 16.0f, top) });
    drawSectionFrame (g, roundedOutline ({ { 59, top }, { 245, top }, { 245, midBottom }, { 59, midBottom } }),
                      { topTitle (g, "MICROPHONE", 65.0f, top) });
    // This untitled frame and the next one interlock. This one steps down to y 98 and across to
    // 411.5; the next steps up to 95 from 414.5. A 3-unit channel stays between them both
    // vertically and horizontally.
    drawSectionFrame (g, roundedOutline ({ { 251, top }, { 372.5f, top }, { 372.5f, 98 }, { 411.5f, 98 }, { 411.5f, midBottom }, { 251, midBottom } }),
                      {});
    drawSectionFrame (g, roundedOutline ({ { 375.5f, top }, { 570, top }, { 570, midBottom }, { 414.5f, midBottom }, { 414.5f, 95 }, { 375.5f, 95 } }),
                      { topTitle (g, "DI EQUALISER", 382.0f, top) });
    drawSectionFrame (g, roundedOutline ({ { 578, top }, { 627, top }, { 627, bottom }, { 578, bottom } }),
                      { topTitle (g, "OUTPUT", 584.0f, top) });

    // These are the left and right x of each lower frame, matched by index to bottomTitles. Both
    // arrays hold three entries, which is what the loop bound relies on.
    const float rowEdges[][2] = { { 59, 205 }, { 212, 402 }, { 408, 570 } };
    for (int i = 0; i < 3; ++i)
    {
        const auto& t = bottomTitles[i];
        g.setColour (colours::title);
        g.setFont (makeFont (5.6f, true));
        // The title is kept to one line and may be squeezed to 80% width to fit its area.
        g.drawFittedText (t.text, t.area, juce::Justification::centred, 1, 0.8f);
        drawSectionFrame (g, roundedOutline ({ { rowEdges[i][0], rowTop }, { rowEdges[i][1], rowTop }, { rowEdges[i][1], bottom }, { rowEdges[i][0], bottom } }),
                          { gap (t) });
    }

    // Pickup and modulation-mode headings.
    drawText (g, "PICKUP", { 275.0f, 112.0f, 41.0f, 6.0f }, 4.8f, colours::title, true);
    // The two areas are centred on the captionless push buttons at x 275 and 306 (centres 280 and
    // 311).
    drawText (g, "MAGNETIC", { 265.0f, 142.5f, 30.0f, 5.0f }, 4.2f, colours::caption);
    drawText (g, "PIEZO", { 296.0f, 142.5f, 30.0f, 5.0f }, 4.2f, colours::caption);
    // MODE is centred at x 176, between the CHORUS and TREMOLO buttons (centres 165 and 187), and
    // above their captions.
    drawText (g, "MODE", { 160.0f, 183.0f, 32.0f, 5.0f }, 4.4f, colours::title, true);

    // Windows behind the guitar and microphone pictures, meters and indicator.
    drawWindow (g, { 61.5f, 42.5f, 82.0f, 98.0f });
    drawWindow (g, { 168.5f, 46.5f, 63.0f, 25.0f });
    // These meter rectangles match the ones drawMeterScale and drawPanelPreview use. The wells
    // extend 1.2 units beyond them.
    for (auto meter : { juce::Rectangle<float> (25, 46, 19, 130), { 590, 46, 19, 130 } })
        drawRecess (g, meter.expanded (1.2f), 3.6f);
    drawMeterScale (g, { 25, 46, 19, 130 }, true);
    drawMeterScale (g, { 590, 46, 19, 130 }, false);
    // An 8 x 8 well with a corner radius of 4 is a circle. The preview puts the compressor lens at
    // 290,52, 6 x 6, centred in it.
    drawRecess (g, { 289.0f, 51.0f, 8.0f, 8.0f }, 4.0f);

    // Wells behind the value read-outs.
    for (const auto& r : valueLabels)
        drawRecess (g, r.toFloat().reduced (0.3f, 0.2f), 1.5f);

    // Knob scales and captions.
    for (const auto& knob : knobs)
        drawKnobScale (g, knob);

    // Push buttons with their LEDs, and the section power LEDs.
    for (const auto& b : pushButtons)
    {
        // The button well extends 0.8 beyond the 10 x 10 button. The LED well is 6 x 6 plus 0.5,
        // and its 3.5 corner radius makes it round. The caption area, x - 10 to x + 20, is centred
        // on the button and ends 2 units above it.
        drawRecess (g, juce::Rectangle<int> (b.x, b.y, 10, 10).toFloat().expanded (0.8f), 1.8f);
        drawRecess (g, juce::Rectangle<int> (b.x + 2, b.y + 12, 6, 6).toFloat().expanded (0.5f), 3.5f);
        if (b.caption != nullptr)
            drawText (g, b.caption, { (float) b.x - 10.0f, (float) b.y - 7.0f, 30.0f, 5.0f }, 4.0f, colours::caption);
    }
    for (auto led : powerLeds)
        drawRecess (g, juce::Rectangle<int> (led.x, led.y, 6, 6).toFloat().expanded (0.5f), 3.5f);

    // Model selector arrows sit beside the model read-outs.
    for (auto arrow : { juce::Point<int> (130, 143), { 65, 143 }, { 222, 81 }, { 164, 81 } })
        drawRecess (g, juce::Rectangle<int> (arrow.x, arrow.y, 10, 10).toFloat().reduced (0.5f), 2.0f);

    return image;
}
// The preview is half the layout's pixel density, with the layout stretched to fit. After the
// scale transform, every control is placed with the same native-unit rectangles used above.
juce::Image drawPanelPreview (const juce::Image& layout, const juce::Image& knobStrip, const juce::Image& ledStrip,
                              const juce::Image& buttonStrip, const juce::Image& compStrip)
{
    // The panel at 2 pixels per unit with its controls drawn as the look and
    // feel draws them: knobs one unit up and left, switches stretched.
    constexpr float scale = 2.0f;
    juce::Image preview (juce::Image::ARGB, juce::roundToInt (panelWidth / unit * scale), juce::roundToInt (panelHeight / unit * scale), true,
                         juce::SoftwareImageType());
    juce::Graphics g (preview);
    g.drawImage (layout, preview.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    g.addTransform (juce::AffineTransform::scale (scale));

    // Frame `index` is the horizontal band starting at index * frameHeight.
    const auto frameOf = [] (const juce::Image& strip, int frameHeight, int index) {
        return strip.getClippedImage ({ 0, index * frameHeight, strip.getWidth(), frameHeight });
    };

    int i = 0;
    for (const auto& knob : knobs)
    {
        // Knob frames are square, so the frame count is height / width. Stepping by 23 modulo that
        // count gives neighbouring knobs different angles: the third knob takes frame 46 mod
        // count.
        const auto frame = frameOf (knobStrip, knobStrip.getWidth(), (i++ * 23) % (knobStrip.getHeight() / knobStrip.getWidth()));
        // The knob is drawn one unit up and left of its bounds. drawKnobScale centres its ticks
        // with the same offset.
        g.drawImage (frame, juce::Rectangle<float> ((float) knob.x - 1.0f, (float) knob.y - 1.0f, (float) knob.size, (float) knob.size));
    }
    int j = 0;
    for (const auto& b : pushButtons)
    {
        // j alternates, so buttons go unpressed and pressed in turn. Each LED is unlit or lit to
        // match, since frame 1 is the pressed button and the lit LED.
        g.drawImage (frameOf (buttonStrip, buttonStrip.getHeight() / 2, j % 2), juce::Rectangle<int> (b.x, b.y, 10, 10).toFloat());
        g.drawImage (frameOf (ledStrip, ledStrip.getHeight() / 2, j++ % 2), juce::Rectangle<int> (b.x + 2, b.y + 12, 6, 6).toFloat());
    }
    for (auto led : powerLeds)
        g.drawImage (frameOf (ledStrip, ledStrip.getHeight() / 2, 1), juce::Rectangle<int> (led.x, led.y, 6, 6).toFloat());
    // In drawCompStrip, frame 20 gives reduction 42/62, about 0.68, which makes a glow of about
    // 0.79: clearly lit.
    g.drawImage (frameOf (compStrip, compStrip.getWidth(), 20), juce::Rectangle<float> (290, 52, 6, 6));

    // Meter bars and value read-outs as the panel shows them.
    for (auto meter : { juce::Rectangle<float> (25, 46, 19, 130), { 590, 46, 19, 130 } })
    {
        g.setColour (juce::Colours::black);
        g.fillRoundedRectangle (meter, 3.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colours::red, 0.0f, meter.getY(), juce::Colours::green, 0.0f, meter.getBottom(), false));
        // The bar is 6.5 wide inside a 2-unit margin and starts 50 units down, so it covers y
        // 98..174. The gradient runs from red at the meter's top to green at its bottom.
        g.fillRoundedRectangle (meter.reduced (2.0f).withTrimmedTop (50.0f).withWidth (6.5f), 1.5f);
    }
    g.setColour (juce::Colours::white);
    g.setFont (makeFont (7.2f));
    for (const auto& r : valueLabels)
        g.drawText ("-12.0 dB", r, juce::Justification::centred, false);
    return preview;
}
} // namespace artgen
