// The generated interface pictures as the product embeds them: names, pixel
// sizes, frame counts and the properties the controls rely on.

#include "BinaryData.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

namespace
{
// Looks the resource up by its embedded name and decodes it with whichever image format recognises
// the bytes. A missing resource or a non-positive size gives a null image, which the tests catch
// with isValid() before reading pixels.
juce::Image load (const char* name)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource (name, size);
    if (data == nullptr || size <= 0)
        return {};
    return juce::ImageFileFormat::loadFrom (data, (size_t) size);
}

/** Mean brightness of the opaque-weighted pixels in an area. */
float meanBrightness (const juce::Image& image, juce::Rectangle<int> area)
{
    // Brightness is weighted by alpha and divided by every pixel of the area, so transparent
    // pixels count as black. A fully transparent frame scores 0 and fails the 0.005 threshold
    // below.
    double sum = 0.0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            sum += c.getBrightness() * c.getFloatAlpha();
        }
    return (float) (sum / area.getWidth() / area.getHeight());
}

// Expected properties of one embedded picture. A strip's frames are stacked vertically, so its
// height must be a multiple of frames.
struct PictureCase
{
    const char* name;
    int width, height;
    // Number of stacked frames. For example, Knob_png is 10400 high with 65 frames, which gives
    // 160-pixel frames that match its 160 width.
    int frames;
    // Whether the decoded image must report an alpha channel; only AppIcon_png is expected without
    // one.
    bool alpha;
};

class ArtgenPictureTest : public ::testing::TestWithParam<PictureCase>
{
};

TEST_P (ArtgenPictureTest, IsEmbeddedAtItsSize)
{
    const auto& c = GetParam();
    SCOPED_TRACE (c.name);
    const auto image = load (c.name);
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), c.width);
    EXPECT_EQ (image.getHeight(), c.height);
    EXPECT_EQ (image.hasAlphaChannel(), c.alpha);
    // Checked before frameHeight is used below, so a strip with leftover rows fails here instead
    // of having those rows silently ignored.
    EXPECT_EQ (image.getHeight() % c.frames, 0);

    // Every frame has something drawn in it.
    const auto frameHeight = image.getHeight() / c.frames;
    // Each frame is scanned as a full-width band starting at f * frameHeight.
    for (int f = 0; f < c.frames; ++f)
        EXPECT_GT (meanBrightness (image, { 0, f * frameHeight, image.getWidth(), frameHeight }), 0.005f) << "frame " << f;
}

// The name generator turns each resource name into the test's name, so a failure reports e.g.
// Knob_png. These names hold only letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P (Pictures, ArtgenPictureTest,
    ::testing::Values (
        PictureCase { "About_png", 2212, 850, 1, true },
        PictureCase { "AppIcon_png", 1024, 1024, 1, false },
        PictureCase { "ArrowDX_png", 258, 718, 2, true },
        PictureCase { "ArrowSX_png", 258, 718, 2, true },
        PictureCase { "Background_png", 2539, 1025, 1, true },
        PictureCase { "Button_png", 196, 392, 2, true },
        PictureCase { "Knob_png", 160, 10400, 65, true },
        PictureCase { "Layout_png", 2539, 1025, 1, true },
        PictureCase { "Led_png", 120, 240, 2, true },
        PictureCase { "CompMeter_png", 120, 8640, 72, true },
        PictureCase { "MARTIN_0028EC_png", 250, 400, 1, true },
        PictureCase { "GIBSON_L00_png", 250, 400, 1, true },
        PictureCase { "LANDOLA_J80E_png", 250, 400, 1, true },
        PictureCase { "GUILD_D140CE_png", 250, 400, 1, true },
        PictureCase { "AYERS_DSR_png", 250, 400, 1, true },
        PictureCase { "TAYLOR_814CEDLX_png", 250, 400, 1, true },
        PictureCase { "ADX51_png", 297, 83, 1, true },
        PictureCase { "M201_png", 297, 83, 1, true },
        PictureCase { "SM57_png", 297, 83, 1, true }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

TEST (Artgen, KnobPointerSweepsThreeHundredDegreesFromLowerLeft)
{
    const auto strip = load ("Knob_png");
    ASSERT_TRUE (strip.isValid());

    // The pointer is red: find its far end in a frame and measure its angle.
    const auto pointerAngle = [&] (int frame) {
        double sx = 0.0, sy = 0.0, weight = 0.0;
        // Frames are 160 pixels square and centred on (80, 80); adding 0.5 measures from pixel
        // centres. Only strongly red pixels in the ring 35 to 58 pixels out contribute, so the
        // body and the hub are ignored and the mean offset points along the pointer.
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 160; ++x)
            {
                const auto c = strip.getPixelAt (x, frame * 160 + y);
                const auto dx = x + 0.5 - 80.0, dy = y + 0.5 - 80.0;
                const auto r = std::sqrt (dx * dx + dy * dy);
                if (c.getRed() > 200 && c.getGreen() < 110 && r > 35.0 && r < 58.0)
                {
                    sx += dx;
                    sy += dy;
                    weight += 1.0;
                }
            }
        // Because image y grows downwards, atan2(sx, -sy) measures clockwise from straight up:
        // pointing up gives 0° and pointing right gives 90°. When no red pixel is found, 999 fails
        // every expectation.
        return weight > 0.0 ? juce::radiansToDegrees (std::atan2 (sx, -sy)) : 999.0;
    };

    // Frames 0 to 64 span 300°, which is 4.6875° a frame, so every 16 frames turn 75°. Frame 32
    // points straight up, and frames 0 and 64 sit at -150° and +150°.
    const struct { int frame; double degrees; } table[] = { { 0, -150.0 }, { 16, -75.0 }, { 32, 0.0 }, { 48, 75.0 }, { 64, 150.0 } };
    for (const auto& entry : table)
        EXPECT_NEAR (pointerAngle (entry.frame), entry.degrees, 4.0) << "frame " << entry.frame;
}

TEST (Artgen, SwitchStripsLightUpInTheirSecondFrame)
{
    for (auto name : { "Led_png", "ArrowDX_png", "ArrowSX_png" })
    {
        SCOPED_TRACE (name);
        const auto strip = load (name);
        const auto h = strip.getHeight() / 2;
        // Sums red minus the mean of green and blue, weighted by alpha, over the frame's rows.
        // Grey or transparent pixels add nothing, and blue or green ones subtract.
        const auto redness = [&] (int frame) {
            double sum = 0.0;
            for (int y = frame * h; y < (frame + 1) * h; ++y)
                for (int x = 0; x < strip.getWidth(); ++x)
                {
                    const auto c = strip.getPixelAt (x, y);
                    sum += (c.getRed() - (c.getGreen() + c.getBlue()) * 0.5) * c.getFloatAlpha();
                }
            return sum;
        };
        // The +1000 keeps the check from passing on a tiny difference when the unlit frame has
        // almost no redness.
        EXPECT_GT (redness (1), redness (0) * 1.5 + 1000.0);
    }

    // The push button's pressed frame is darker than its raised one.
    const auto button = load ("Button_png");
    // Button_png holds two 196-pixel frames stacked, with the pressed one starting at y = 196.
    EXPECT_LT (meanBrightness (button, { 0, 196, 196, 196 }), meanBrightness (button, { 0, 0, 196, 196 }));
}

TEST (Artgen, CompressorIndicatorGlowsMoreTheLowerItsFrame)
{
    const auto strip = load ("CompMeter_png");
    ASSERT_TRUE (strip.isValid());
    // CompMeter_png frames are 120 pixels square, with frame f starting at y = f * 120.
    const auto glow = [&] (int frame) { return meanBrightness (strip, { 0, frame * 120, 120, 120 }); };

    // Brightness may only fall from frame 0 to frame 62, within 1e-4 for rounding. The check after
    // this loop keeps a flat strip from passing.
    for (int f = 1; f <= 62; ++f)
        EXPECT_LE (glow (f), glow (f - 1) + 1.0e-4f) << "frame " << f;
    EXPECT_GT (glow (0), glow (62) * 2.0f);
    for (int f = 63; f < 72; ++f)
        EXPECT_NEAR (glow (f), glow (62), 1.0e-4f) << "frame " << f; // dark, as no reduction
}

TEST (Artgen, GuitarsAndMicrophonesDifferFromEachOther)
{
    // Rows are padded with nullptr to a common length of 6, and the loop below skips those
    // entries. Images are compared only within their own row.
    const char* groups[][6] = {
        { "MARTIN_0028EC_png", "GIBSON_L00_png", "LANDOLA_J80E_png", "GUILD_D140CE_png", "AYERS_DSR_png", "TAYLOR_814CEDLX_png" },
        { "ADX51_png", "M201_png", "SM57_png", nullptr, nullptr, nullptr },
    };

    for (const auto& group : groups)
    {
        juce::Array<juce::Image> images;
        for (auto name : group)
            if (name != nullptr)
                images.add (load (name));

        for (int i = 0; i < images.size(); ++i)
            for (int j = i + 1; j < images.size(); ++j)
            {
                // Fraction of pixels whose coverage differs clearly.
                int differing = 0;
                const auto& a = images.getReference (i);
                const auto& b = images.getReference (j);
                // Every second pixel in each direction is sampled, using a's size for both images,
                // so each group relies on sharing one size. A sample counts when opacity differs
                // by more than half its range, or brightness by more than 0.3.
                for (int y = 0; y < a.getHeight(); y += 2)
                    for (int x = 0; x < a.getWidth(); x += 2)
                        differing += std::abs (a.getPixelAt (x, y).getAlpha() - b.getPixelAt (x, y).getAlpha()) > 128
                                  || std::abs (a.getPixelAt (x, y).getBrightness() - b.getPixelAt (x, y).getBrightness()) > 0.3f;
                // For even sizes the divisor is the number of sampled pixels: 125 x 200 = 25000
                // for a guitar, so more than 1000 samples must differ.
                const auto fraction = (double) differing / ((a.getWidth() / 2) * (a.getHeight() / 2));
                EXPECT_GT (fraction, 0.04) << i << " vs " << j;
            }
    }
}

TEST (Artgen, PanelIsPrintedAroundTheKnobsAndEmptyUnderThem)
{
    const auto panel = load ("Layout_png");
    ASSERT_TRUE (panel.isValid());

    // Native knob at (262, 53), 32 units: centre (277, 68) at 4 pixels a unit.
    // The scale's zero tick sits 12.7 to 14.4 units below-left; the knob's own
    // area is plain panel.
    const auto at = [&] (float x, float y) { return panel.getPixelAt (juce::roundToInt (x * 4.0f), juce::roundToInt (y * 4.0f)); };
    const auto plain = at (277.0f, 68.0f);
    EXPECT_EQ (plain.getAlpha(), 255);
    EXPECT_LT (plain.getBrightness(), 0.25f);

    const auto angle = juce::degreesToRadians (-150.0f);
    // -150° matches the knob strip's first frame. At 13.6 units, sin gives -0.5 and cos -0.866, so
    // the sample lands at (270.2, 79.8) units, which is pixel (1081, 319), and it must be at least
    // 0.2 brighter than the plain panel.
    const auto tick = at (277.0f + 13.6f * std::sin (angle), 68.0f - 13.6f * std::cos (angle));
    EXPECT_GT (tick.getBrightness(), plain.getBrightness() + 0.2f);
}
} // namespace
