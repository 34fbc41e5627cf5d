// Pictures of the six guitars (250 x 400, front view, neck up) and the three
// microphones (297 x 83, capsule to the left).

#include "Artgen.h"

#include <cmath>

namespace artgen
{
// Index i here matches shapes[i] and the seed in drawGuitar, and drawAll uses these names for the
// pictures.
const char* const guitarResourceNames[numGuitars] = {
    "MARTIN_0028EC", "GIBSON_L00", "LANDOLA_J80E", "GUILD_D140CE", "AYERS_DSR", "TAYLOR_814CEDLX"
};

// drawMicrophone maps index 0 to the pencil condenser, 1 to the end-address dynamic and 2 to the
// ball dynamic.
const char* const microphoneResourceNames[numMicrophones] = { "ADX51", "M201", "SM57" };

namespace
{
// Chooses the body gradient in fillFinish. dark also skips the grain and lightens the soundhole's
// outer rings.
enum class Finish
{
    natural,
    sunburst,
    dark
};

// The half widths are pixels from the centre line. The *At fields are fractions of the length
// measured from the body's top.
struct BodyShape
{
    float length;      // body length in pixels
    float upperHalf;   // half width of the upper bout
    float upperAt;     // position of the upper bout, 0..1 of the length
    float waistHalf;
    float waistAt;
    float lowerHalf;
    float lowerAt;
    // Moves the first curve's control points in makeBody, changing how flat the outline runs
    // before it turns down into the upper bout.
    float shoulder;    // 0.3 round and sloping .. 1 square
    // Cuts a round notch into the upper right of the body and adds binding along its edge.
    bool cutaway;
    Finish finish;
    juce::Colour pickguard;
};

// Small 14-fret body; small round-shouldered body; jumbo; cutaway dreadnought;
// square-shouldered dreadnought; cutaway grand auditorium.
const BodyShape shapes[numGuitars] = {
    { 292.0f, 80.0f, 0.22f, 62.0f, 0.45f, 104.0f, 0.72f, 0.55f, false, Finish::natural, juce::Colour (0xFF4A2614) },
    { 282.0f, 70.0f, 0.23f, 58.0f, 0.46f, 98.0f, 0.72f, 0.3f, false, Finish::sunburst, juce::Colour (0xFF121212) },
    { 332.0f, 98.0f, 0.23f, 68.0f, 0.47f, 121.0f, 0.73f, 0.5f, false, Finish::natural, juce::Colour (0xFF5A2C12) },
    { 318.0f, 99.0f, 0.24f, 88.0f, 0.47f, 118.0f, 0.74f, 0.92f, true, Finish::dark, juce::Colour (0xFF2A2A2A) },
    { 318.0f, 101.0f, 0.24f, 88.0f, 0.47f, 118.0f, 0.74f, 0.98f, false, Finish::natural, juce::Colour (0xFF121212) },
    { 305.0f, 86.0f, 0.22f, 60.0f, 0.45f, 110.0f, 0.72f, 0.5f, true, Finish::sunburst, juce::Colour (0xFF3E2012) },
};

// The body is anchored at the bottom of the image; drawGuitar sets its top to imageH - 6 - length.
constexpr float imageW = 250.0f, imageH = 400.0f;
constexpr float centreX = imageW * 0.5f;
// The neck's half width where it meets the body, also used to place the cutaway circle beside the
// neck.
constexpr float neckHalfAtBody = 23.0f;

// Builds the right half from four cubic segments (top centre, upper bout, waist, lower bout,
// bottom centre). The left half retraces them in reverse, mirrored about centreX. Shape x values
// are relative to the centre line and shifted by centreX.
juce::Path makeBody (const BodyShape& s, float top)
{
    const auto y = [&] (float t) { return top + t * s.length; };
    const float bottom = top + s.length;
    const float yU = y (s.upperAt), yW = y (s.waistAt), yL = y (s.lowerAt);

    // The right half from the top centre to the bottom centre; the left half mirrors it.
    struct Seg { juce::Point<float> c1, c2, end; };
    const juce::Point<float> start (0.0f, top);
    // The first control point's x is upperHalf * shoulder * 0.9. For shoulder 0.98 with half width
    // 101 it is about 89, a nearly flat square shoulder; for 0.3 with half width 70 it is about
    // 19, a round one. Its second control point lies 0.95 - 0.5 * shoulder of the way back up from
    // the upper bout toward the top.
    const Seg right[] = {
        { { s.upperHalf * s.shoulder * 0.9f, top }, { s.upperHalf, yU - (yU - top) * (0.95f - 0.5f * s.shoulder) }, { s.upperHalf, yU } },
        { { s.upperHalf, yU + (yW - yU) * 0.45f }, { s.waistHalf, yW - (yW - yU) * 0.45f }, { s.waistHalf, yW } },
        { { s.waistHalf, yW + (yL - yW) * 0.4f }, { s.lowerHalf, yL - (yL - yW) * 0.55f }, { s.lowerHalf, yL } },
        { { s.lowerHalf, yL + (bottom - yL) * 0.6f }, { s.lowerHalf * 0.55f, bottom }, { 0.0f, bottom } },
    };

    juce::Path path;
    path.startNewSubPath (start.translated (centreX, 0.0f));
    for (const auto& seg : right)
        path.cubicTo (seg.c1.translated (centreX, 0.0f), seg.c2.translated (centreX, 0.0f), seg.end.translated (centreX, 0.0f));

    const auto mirror = [] (juce::Point<float> p) { return juce::Point<float> (centreX - p.x, p.y); };
    // Entry i is where segment i starts. Running a segment backwards takes its control points in
    // swapped order (c2, then c1) and ends at that start point. Segment 3 ends at (0, bottom),
    // which mirrors onto itself, so the left half joins without a gap.
    juce::Point<float> previousEnd[4] = { start, right[0].end, right[1].end, right[2].end };
    for (int i = 3; i >= 0; --i)
        path.cubicTo (mirror (right[i].c2), mirror (right[i].c1), mirror (previousEnd[i]));
    path.closeSubPath();
    return path;
}

juce::Rectangle<float> cutawayCircle (const BodyShape& s, float top)
{
    // For example, shape 3 gives (99 - 23) * 0.8 = 60.8. The centre x is 125 + 23 + 60.8 + 1 =
    // 209.8, so the circle's left edge is at 149, one pixel right of the neck edge at 148.
    const auto radius = (s.upperHalf - neckHalfAtBody) * 0.8f;
    return juce::Rectangle<float> (radius * 2.0f, radius * 2.0f)
        .withCentre ({ centreX + neckHalfAtBody + radius + 1.0f, top + radius * 0.35f });
}

// Fills the body with the gradient for its finish, then adds grain (except on dark finishes) and a
// gloss highlight. The random generator is shared with drawPickguard, so the number of values
// drawn here shifts the speckles drawn there.
void fillFinish (juce::Graphics& g, const juce::Path& body, const BodyShape& s, float top, juce::Random& random)
{
    const auto bounds = body.getBounds();
    // Both the sunburst and the natural wood radiate from a point 62% of the way down the body.
    const juce::Point<float> burstCentre (centreX, top + s.length * 0.62f);

    switch (s.finish)
    {
        case Finish::natural:
        {
            juce::ColourGradient wood (juce::Colour (0xFFF2D7A0), burstCentre.x, burstCentre.y,
                                       juce::Colour (0xFFCF9F5E), bounds.getRight(), bounds.getBottom(), true);
            g.setGradientFill (wood);
            break;
        }
        case Finish::sunburst:
        {
            // A radial gradient that reaches full dark 0.62 body lengths from its centre, with
            // stops at 45% and 72% of that distance.
            juce::ColourGradient burst (juce::Colour (0xFFF4C46A), burstCentre.x, burstCentre.y,
                                        juce::Colour (0xFF120804), burstCentre.x + s.length * 0.62f, burstCentre.y, true);
            burst.addColour (0.45, juce::Colour (0xFFC4701E));
            burst.addColour (0.72, juce::Colour (0xFF5A240C));
            g.setGradientFill (burst);
            break;
        }
        case Finish::dark:
        {
            juce::ColourGradient black (juce::Colour (0xFF3A3634), bounds.getX() + bounds.getWidth() * 0.3f, top + s.length * 0.35f,
                                        juce::Colour (0xFF0E0D0C), bounds.getRight(), bounds.getBottom(), true);
            g.setGradientFill (black);
            break;
        }
    }
    g.fillPath (body);

    // Spruce grain, vertical and slightly irregular.
    if (s.finish != Finish::dark)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (body);
        // Line spacing is a random 1.2 to 3.8 pixels, so the number of random draws depends on the
        // body's width. Each line leans by up to 1 pixel, with alpha 0.05 to 0.14 and width 0.4 to
        // 1.0.
        for (float x = bounds.getX(); x < bounds.getRight(); x += 1.2f + random.nextFloat() * 2.6f)
        {
            g.setColour (juce::Colour (0xFF6A3F14).withAlpha (0.05f + random.nextFloat() * 0.09f));
            g.drawLine (x, bounds.getY(), x + random.nextFloat() * 2.0f - 1.0f, bounds.getBottom(), 0.4f + random.nextFloat() * 0.6f);
        }
    }

    // Gloss on the lower bout, lit from the top left.
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (body);
    const juce::Point<float> glossCentre (centreX - s.lowerHalf * 0.45f, top + s.length * 0.58f);
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.16f), glossCentre.x, glossCentre.y,
                                             juce::Colours::white.withAlpha (0.0f), glossCentre.x + s.lowerHalf * 0.55f, glossCentre.y, true));
    // The whole bounding rectangle is filled, but the clip limits the gloss to the body.
    g.fillRect (bounds);
}

// A dark 5-pixel stroke with a light 2.6-pixel stroke on top, leaving a dark edge of 1.2 pixels on
// each side. With clipToBody, only the part inside the body is drawn.
void drawBinding (juce::Graphics& g, const juce::Path& outline, bool clipToBody, const juce::Path& body)
{
    juce::Graphics::ScopedSaveState state (g);
    if (clipToBody)
        g.reduceClipRegion (body);
    g.setColour (juce::Colour (0xFF1A100A));
    g.strokePath (outline, juce::PathStrokeType (5.0f));
    g.setColour (juce::Colour (0xFFF2E8D2));
    g.strokePath (outline, juce::PathStrokeType (2.6f));
}

void drawNeck (juce::Graphics& g, float bodyTop, float fretboardEnd)
{
    // Neck and fretboard: wider toward the body, frets closer together there.
    const auto halfTop = 18.0f, halfBottom = neckHalfAtBody - 2.0f;
    juce::Path neck;
    // A trapezoid from the top of the image down to fretboardEnd, half width 18 at the top and 21
    // at the bottom.
    neck.addQuadrilateral (centreX - halfTop, 0.0f, centreX + halfTop, 0.0f,
                           centreX + halfBottom, fretboardEnd, centreX - halfBottom, fretboardEnd);

    juce::DropShadow (juce::Colours::black.withAlpha (0.5f), 6, { 2, 2 }).drawForPath (g, neck);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF2E1C12), centreX - halfBottom, 0.0f,
                                             juce::Colour (0xFF1C100A), centreX + halfBottom, 0.0f, false));
    g.fillPath (neck);

    // Interpolates the half width linearly with y, so frets match the tapering neck; at
    // fretboardEnd it returns halfBottom.
    const auto halfAt = [&] (float y) { return halfTop + (halfBottom - halfTop) * y / fretboardEnd; };

    // Frets measured up from the body joint (the 14th fret sits at bodyTop).
    float spacing = 17.0f;
    int fret = 14;
    // Walks up from the body joint. Each fret space is 1.0595 times the one below (17, about 18.0,
    // about 19.1 ...), and the loop stops at the image top or after 14 lines.
    for (float y = bodyTop; y > 0.0f && fret > 0; --fret)
    {
        g.setColour (juce::Colour (0xFFC9C6BC));
        g.drawLine (centreX - halfAt (y), y, centreX + halfAt (y), y, 1.4f);
        const auto next = y - spacing;
        const auto mid = (y + next) * 0.5f;
        // Dots go in the space just above the current line: a pair above the line counted as 13,
        // single dots above 10, 8, 6 and 4.
        if (fret == 13)
        {
            g.setColour (juce::Colour (0xFFE9E4D8));
            g.fillEllipse (centreX - 8.0f, mid - 2.0f, 4.0f, 4.0f);
            g.fillEllipse (centreX + 4.0f, mid - 2.0f, 4.0f, 4.0f);
        }
        else if (fret == 10 || fret == 8 || fret == 6 || fret == 4)
        {
            g.setColour (juce::Colour (0xFFE9E4D8));
            g.fillEllipse (centreX - 2.0f, mid - 2.0f, 4.0f, 4.0f);
        }
        y = next;
        spacing *= 1.0595f;
    }

    // Frets over the body, up to the end of the fretboard.
    spacing = 17.0f / 1.0595f;
    for (float y = bodyTop + spacing; y < fretboardEnd - 2.0f; y += spacing, spacing /= 1.0595f)
    {
        g.setColour (juce::Colour (0xFFC9C6BC));
        g.drawLine (centreX - halfAt (y), y, centreX + halfAt (y), y, 1.4f);
    }

    // Light edge lines along both sides of the fretboard, following the same taper.
    g.setColour (juce::Colour (0xFFEDE3CC));
    g.drawLine (centreX - halfTop, 0.0f, centreX - halfBottom, fretboardEnd, 1.2f);
    g.drawLine (centreX + halfTop, 0.0f, centreX + halfBottom, fretboardEnd, 1.2f);
}

void drawSoundhole (juce::Graphics& g, juce::Point<float> centre, float radius, bool darkTop)
{
    // Each ring is a stroked circle around the hole centre; rings are drawn from the outside in,
    // so later ones paint over earlier ones.
    const auto ring = [&] (float r, juce::Colour c, float width) {
        g.setColour (c);
        g.drawEllipse (juce::Rectangle<float> (r * 2.0f, r * 2.0f).withCentre (centre), width);
    };
    // On a dark top the outer rings use a light colour so they stay visible.
    ring (radius + 9.0f, darkTop ? juce::Colour (0xFFB8B0A0) : juce::Colour (0xFF2A1A10), 1.2f);
    ring (radius + 6.0f, juce::Colour (0xFF1A120C), 3.0f);
    ring (radius + 6.0f, juce::Colour (0xFFE8DCC0).withAlpha (0.8f), 0.8f);
    ring (radius + 3.0f, darkTop ? juce::Colour (0xFFB8B0A0) : juce::Colour (0xFF2A1A10), 1.0f);

    // The radial fill goes in last and covers everything inside the radius.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF050302), centre.x, centre.y, juce::Colour (0xFF1E140E),
                                             centre.x + radius, centre.y, true));
    g.fillEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre));
}

void drawPickguard (juce::Graphics& g, juce::Point<float> hole, float radius, juce::Colour colour, juce::Random& random)
{
    juce::Path guard;
    // All guard coordinates are multiples of r = radius + 9.5 from the hole centre, so the guard
    // scales with the hole. Two curves sweep out to the lower right and back up.
    const auto r = radius + 9.5f;
    guard.startNewSubPath (hole.x + r * 0.2f, hole.y + r * 0.98f);
    guard.cubicTo (hole.x + r * 0.5f, hole.y + r * 1.9f, hole.x + r * 1.55f, hole.y + r * 1.75f, hole.x + r * 1.7f, hole.y + r * 0.8f);
    guard.cubicTo (hole.x + r * 1.8f, hole.y + r * 0.1f, hole.x + r * 1.45f, hole.y - r * 0.55f, hole.x + r * 0.95f, hole.y - r * 0.3f);
    // The closing arc follows the ring at distance r from 72 to 168 degrees (clockwise from 12
    // o'clock), so the guard's inner edge hugs the rosette.
    guard.addCentredArc (hole.x, hole.y, r, r, 0.0f, juce::degreesToRadians (72.0f), juce::degreesToRadians (168.0f));
    guard.closeSubPath();

    g.setColour (colour);
    g.fillPath (guard);
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (guard);
        for (int i = 0; i < 40; ++i)
        {
            // Forty speckles at random points in the guard's bounding box; the clip set above
            // hides any that land outside the guard.
            const auto p = guard.getBounds().getRelativePoint (random.nextFloat(), random.nextFloat());
            g.setColour (colour.brighter (0.6f).withAlpha (0.15f + 0.2f * random.nextFloat()));
            g.fillEllipse (juce::Rectangle<float> (3.0f + random.nextFloat() * 7.0f, 2.0f + random.nextFloat() * 4.0f).withCentre (p));
        }
    }
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.strokePath (guard, juce::PathStrokeType (0.8f));
}

void drawBridge (juce::Graphics& g, float y, float halfWidth)
{
    juce::Path bridge;
    // A rounded block 16 pixels high, centred on y.
    bridge.addRoundedRectangle (centreX - halfWidth, y - 8.0f, halfWidth * 2.0f, 16.0f, 5.0f);
    juce::DropShadow (juce::Colours::black.withAlpha (0.55f), 5, { 1, 2 }).drawForPath (g, bridge);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF3A2418), centreX, y - 8.0f, juce::Colour (0xFF170D08), centreX, y + 8.0f, false));
    g.fillPath (bridge);

    g.setColour (juce::Colour (0xFFF4EEE0));
    g.fillRoundedRectangle (centreX - 20.0f, y - 5.5f, 40.0f, 2.2f, 1.0f);
    for (int i = 0; i < 6; ++i)
    {
        // Pins are 7 pixels apart, from -17.5 to +17.5 about the centre, the same x positions
        // where drawStrings ends each string.
        const auto x = centreX - 17.5f + 7.0f * (float) i;
        g.setColour (juce::Colour (0xFFEDE6D6));
        g.fillEllipse (x - 1.8f, y + 1.0f, 3.6f, 3.6f);
    }
}

void drawStrings (juce::Graphics& g, float saddleY)
{
    for (int i = 0; i < 6; ++i)
    {
        // Strings fan out from 5.2-pixel spacing at the top of the image to 7.0 at the bridge;
        // widths fall from 1.5 to 0.75.
        const auto top = centreX - 13.0f + 5.2f * (float) i;
        const auto bottom = centreX - 17.5f + 7.0f * (float) i;
        g.setColour (juce::Colour (0xFFE0D2A8).withAlpha (0.9f));
        g.drawLine (top, 0.0f, bottom, saddleY, 1.5f - 0.15f * (float) i);
    }
}
} // namespace

// Drawing order: shadow, finish and binding, then the cutaway is erased, then pickguard,
// soundhole, bridge, neck and strings. Anything drawn later covers what was drawn before, and the
// parts added after the erase are not erased.
juce::Image drawGuitar (int index)
{
    // Out-of-range indices take the nearest shape, but the seed below still uses the raw index.
    const auto& s = shapes[juce::jlimit (0, numGuitars - 1, index)];
    juce::Image image (juce::Image::ARGB, (int) imageW, (int) imageH, true, juce::SoftwareImageType());
    // One seed per guitar, so each picture repeats exactly and differs from the others.
    juce::Random random (0x6a17a2 + index);

    // Puts the body's bottom 6 pixels above the image's bottom edge. For example, shape 0 gives
    // 400 - 6 - 292 = 102.
    const auto top = imageH - 6.0f - s.length;
    const auto body = makeBody (s, top);

    {
        // This Graphics is scoped so it is gone before eraseWithMask edits the pixels.
        juce::Graphics g (image);
        juce::DropShadow (juce::Colours::black.withAlpha (0.7f), 10, { 3, 5 }).drawForPath (g, body);
        fillFinish (g, body, s, top, random);
        drawBinding (g, body, false, body);
        if (s.cutaway)
        {
            juce::Path circle;
            circle.addEllipse (cutawayCircle (s, top));
            drawBinding (g, circle, true, body);
        }
    }

    if (s.cutaway)
    {
        // A white disk mask; eraseWithMask makes everything under it fully transparent, the shadow
        // included. The outer half of the circle's binding survives as the cutaway edge.
        juce::Image mask (juce::Image::ARGB, image.getWidth(), image.getHeight(), true, juce::SoftwareImageType());
        juce::Graphics m (mask);
        m.setColour (juce::Colours::white);
        m.fillEllipse (cutawayCircle (s, top));
        eraseWithMask (image, mask);
    }

    juce::Graphics g (image);
    // For example, a lower half width of 104 gives a hole radius of 0.19 * 104 + 2 = 21.76.
    const auto holeRadius = 0.19f * s.lowerHalf + 2.0f;
    // The hole centre sits just above the waist, at waistAt - 0.02 of the length.
    const juce::Point<float> hole (centreX, top + s.length * (s.waistAt - 0.02f));
    const auto saddleY = top + s.length * 0.8f;

    drawPickguard (g, hole, holeRadius, s.pickguard, random);
    drawSoundhole (g, hole, holeRadius, s.finish == Finish::dark);
    drawBridge (g, saddleY + 3.0f, s.lowerHalf * 0.62f);
    // The 14th fret lands on the body's top edge, and the fretboard ends 10 pixels above the
    // hole's edge.
    drawNeck (g, top, hole.y - holeRadius - 10.0f);
    drawStrings (g, saddleY - 4.5f);
    return image;
}

//==============================================================================
namespace
{
// Fills the shape with metallic shading, then draws two sets of crossing 45-degree lines every
// pitch pixels, clipped to the shape. d starts at minus the height so lines entering from the left
// edge also cover the lower left corner.
void drawGrille (juce::Graphics& g, const juce::Path& shape, juce::Colour base, float pitch)
{
    const auto bounds = shape.getBounds();
    g.setGradientFill (cylinderGradient (bounds, base));
    g.fillPath (shape);

    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (shape);
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    for (float d = -bounds.getHeight(); d < bounds.getWidth(); d += pitch)
    {
        g.drawLine (bounds.getX() + d, bounds.getY(), bounds.getX() + d + bounds.getHeight(), bounds.getBottom(), 0.7f);
        g.drawLine (bounds.getX() + d + bounds.getHeight(), bounds.getY(), bounds.getX() + d, bounds.getBottom(), 0.7f);
    }
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.strokePath (shape, juce::PathStrokeType (1.0f));
}

void drawBody (juce::Graphics& g, const juce::Path& shape, juce::Colour base)
{
    g.setGradientFill (cylinderGradient (shape.getBounds(), base));
    g.fillPath (shape);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.strokePath (shape, juce::PathStrokeType (1.0f));
}

void drawRing (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour base)
{
    g.setGradientFill (cylinderGradient (area, base));
    g.fillRoundedRectangle (area, 1.5f);
}

// A 10-pixel-wide metal band, then a dark slot starting at x + 9 that overlaps its last pixel.
void drawConnectorEnd (juce::Graphics& g, float x, float centreY, float halfHeight)
{
    drawRing (g, { x, centreY - halfHeight, 10.0f, halfHeight * 2.0f }, juce::Colour (0xFF8C8C8C));
    g.setColour (juce::Colour (0xFF101010));
    g.fillRoundedRectangle (x + 9.0f, centreY - halfHeight * 0.7f, 3.0f, halfHeight * 1.4f, 1.0f);
}

juce::Image drawPencilCondenser()
{
    juce::Image image (juce::Image::ARGB, 297, 83, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    // cy = 41.5 is the vertical middle of the 83-pixel image.
    const float cy = 41.5f, half = 12.0f;

    juce::Path body;
    body.addRoundedRectangle (58.0f, cy - half, 220.0f, half * 2.0f, 3.0f);
    juce::DropShadow (juce::Colours::black.withAlpha (0.7f), 8, { 2, 4 }).drawForPath (g, body);
    drawBody (g, body, juce::Colour (0xFF3A3A3C));

    juce::Path grille;
    grille.addRoundedRectangle (14.0f, cy - half + 1.0f, 48.0f, half * 2.0f - 2.0f, 6.0f);
    juce::DropShadow (juce::Colours::black.withAlpha (0.7f), 8, { 2, 4 }).drawForPath (g, grille);
    drawGrille (g, grille, juce::Colour (0xFF9A9A9A), 3.2f);

    // This ring at x = 60 covers the joint where the grille (14..62) meets the body (58..278).
    drawRing (g, { 60.0f, cy - half - 1.0f, 6.0f, half * 2.0f + 2.0f }, juce::Colour (0xFFA0A0A0));
    drawRing (g, { 118.0f, cy - 2.0f, 26.0f, 4.0f }, colours::accent.darker (0.2f));
    drawConnectorEnd (g, 276.0f, cy, half - 1.0f);
    return image;
}

juce::Image drawEndAddressDynamic()
{
    juce::Image image (juce::Image::ARGB, 297, 83, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    const float cy = 41.5f;

    juce::Path body;
    // The body is 54 pixels tall from x = 70 to 170, curves down to 32 tall by x = 220 and stays
    // that height to 272.
    body.startNewSubPath (70.0f, cy - 27.0f);
    body.lineTo (170.0f, cy - 27.0f);
    body.quadraticTo (200.0f, cy - 27.0f, 220.0f, cy - 16.0f);
    body.lineTo (272.0f, cy - 16.0f);
    body.lineTo (272.0f, cy + 16.0f);
    body.lineTo (220.0f, cy + 16.0f);
    body.quadraticTo (200.0f, cy + 27.0f, 170.0f, cy + 27.0f);
    body.lineTo (70.0f, cy + 27.0f);
    body.closeSubPath();
    juce::DropShadow (juce::Colours::black.withAlpha (0.7f), 10, { 2, 4 }).drawForPath (g, body);
    drawBody (g, body, juce::Colour (0xFF2C2D30));

    // Large flat front grille facing left.
    juce::Path grille;
    grille.addRoundedRectangle (10.0f, cy - 32.0f, 64.0f, 64.0f, 9.0f);
    juce::DropShadow (juce::Colours::black.withAlpha (0.7f), 10, { 2, 4 }).drawForPath (g, grille);
    drawGrille (g, grille, juce::Colour (0xFF7A7C80), 4.0f);
    // These two rings cover the joint between grille and body.
    drawRing (g, { 72.0f, cy - 30.0f, 8.0f, 60.0f }, juce::Colour (0xFF9A9A9A));
    drawRing (g, { 150.0f, cy - 27.0f, 4.0f, 54.0f }, juce::Colour (0xFF6A6A6A));
    g.setColour (colours::accent.withAlpha (0.85f));
    g.fillRoundedRectangle (110.0f, cy - 3.0f, 30.0f, 6.0f, 2.0f);
    drawConnectorEnd (g, 270.0f, cy, 15.0f);
    return image;
}

juce::Image drawBallDynamic()
{
    juce::Image image (juce::Image::ARGB, 297, 83, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    const float cy = 41.5f;

    // Handle tapering toward the connector.
    juce::Path handle;
    // The handle tapers from 38 pixels tall at x = 80 to 24 at the connector end.
    handle.startNewSubPath (80.0f, cy - 19.0f);
    handle.lineTo (272.0f, cy - 12.0f);
    handle.lineTo (272.0f, cy + 12.0f);
    handle.lineTo (80.0f, cy + 19.0f);
    handle.closeSubPath();
    juce::DropShadow (juce::Colours::black.withAlpha (0.7f), 10, { 2, 4 }).drawForPath (g, handle);
    drawBody (g, handle, juce::Colour (0xFF303134));

    drawRing (g, { 76.0f, cy - 21.0f, 14.0f, 42.0f }, juce::Colour (0xFF8E8E8E));

    // Ball grille.
    juce::Path ball;
    ball.addEllipse (10.0f, cy - 36.0f, 72.0f, 72.0f);
    juce::DropShadow (juce::Colours::black.withAlpha (0.7f), 10, { 2, 4 }).drawForPath (g, ball);
    drawGrille (g, ball, juce::Colour (0xFFA4A4A8), 4.2f);
    // A radial light-to-dark shade over the ball, centred at its upper left, gives the grille a
    // rounded look.
    juce::ColourGradient shade (juce::Colours::white.withAlpha (0.25f), 32.0f, cy - 18.0f,
                                juce::Colours::black.withAlpha (0.5f), 80.0f, cy + 30.0f, true);
    g.setGradientFill (shade);
    g.fillPath (ball);

    g.setColour (colours::accent.withAlpha (0.85f));
    g.fillRoundedRectangle (140.0f, cy - 2.5f, 26.0f, 5.0f, 2.0f);
    drawConnectorEnd (g, 270.0f, cy, 11.0f);
    return image;
}
} // namespace

juce::Image drawMicrophone (int index)
{
    // Any index other than 0 or 1, negatives included, draws the ball dynamic.
    switch (index)
    {
        case 0:  return drawPencilCondenser();
        case 1:  return drawEndAddressDynamic();
        default: return drawBallDynamic();
    }
}
} // namespace artgen
