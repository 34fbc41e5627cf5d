/*
 * Helpers shared by the artgen drawing routines: the typefaces the pictures print with, two passes
 * that edit the pixels of an already drawn image (grain and mask erasing), a polar-point helper, a
 * metallic gradient, and drawAll. drawAll calls every picture routine in a fixed order and tags
 * each strip with its frame count. The contact sheet looks pictures up by the names drawAll gives
 * them. The pixel passes open their own BitmapData, so callers close their Graphics on an image
 * before passing it in, as drawAbout and drawGuitar do.
 */
#include "Artgen.h"

#include <cmath>

namespace artgen
{
namespace
{
// Returns a null pointer when the file cannot be read or is empty, which sends makeFont to its
// fallback.
juce::Typeface::Ptr loadTypeface (const char* path)
{
    juce::MemoryBlock data;
    if (! juce::File (path).loadFileAsData (data) || data.getSize() == 0)
        return {};
    return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
}
} // namespace

juce::Font makeFont (float height, bool bold)
{
    // These function-level statics load each typeface file once, on the first call; every later
    // call reuses them.
    static const juce::Typeface::Ptr regular = loadTypeface (ARTGEN_TYPEFACE);
    static const juce::Typeface::Ptr heavy = loadTypeface (ARTGEN_TYPEFACE_BOLD);

    // Bold falls back to the regular typeface when the bold file did not load. If neither loaded,
    // a default font of the requested style is built at that height.
    const auto& typeface = bold && heavy != nullptr ? heavy : regular;
    if (typeface == nullptr)
        return juce::Font (height, bold ? juce::Font::bold : juce::Font::plain);
    return juce::Font (typeface).withHeight (height);
}

void addNoise (juce::Image& image, float amount, bool brushed, juce::int64 seed)
{
    juce::Random random (seed);
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < pixels.height; ++y)
    {
        // The walk restarts on each row, so brushing runs along rows and never carries from one
        // row into the next.
        float walk = 0.0f;
        for (int x = 0; x < pixels.width; ++x)
        {
            // A random number is drawn for every pixel, even a transparent one, so the noise at a
            // pixel does not depend on which other pixels are empty.
            const auto r = random.nextFloat() * 2.0f - 1.0f;
            // Brushed mode is a leaky running sum (keep 0.92 of the previous value, add 0.35 of
            // the new one), so neighbours are correlated. Unbrushed mode is independent per pixel.
            walk = brushed ? walk * 0.92f + r * 0.35f : r;
            const auto delta = juce::jlimit (-1.0f, 1.0f, walk) * amount;

            auto c = pixels.getPixelColour (x, y);
            if (c.getAlpha() == 0)
                continue;
            // The brighter/darker factor is twice the delta. For example, amount 0.015 gives
            // factors up to 0.03.
            c = delta >= 0.0f ? c.brighter (delta * 2.0f) : c.darker (-delta * 2.0f);
            pixels.setPixelColour (x, y, c);
        }
    }
}

void eraseWithMask (juce::Image& image, const juce::Image& mask)
{
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData maskPixels (mask, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
        {
            // Reads the mask at the same coordinates, so the mask is expected to be at least the
            // image's size. A mask alpha of 0 leaves the pixel untouched, and 1 makes it fully
            // transparent.
            const auto m = maskPixels.getPixelColour (x, y).getFloatAlpha();
            if (m <= 0.0f)
                continue;
            const auto c = pixels.getPixelColour (x, y);
            pixels.setPixelColour (x, y, c.withMultipliedAlpha (1.0f - m));
        }
}

juce::Point<float> polar (juce::Point<float> centre, float radius, float angle)
{
    // Screen y grows downward, so angle 0 gives (cx, cy - r), straight up, and pi/2 gives (cx + r,
    // cy).
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

juce::ColourGradient cylinderGradient (juce::Rectangle<float> area, juce::Colour base)
{
    // Both gradient points have x = 0, so the shading varies only with y, from the area's top to
    // its bottom.
    juce::ColourGradient gradient (base.darker (0.9f), 0.0f, area.getY(), base.darker (1.2f), 0.0f, area.getBottom(), false);
    gradient.addColour (0.18, base.brighter (0.5f));
    gradient.addColour (0.32, base.brighter (1.1f));
    gradient.addColour (0.5, base);
    gradient.addColour (0.82, base.darker (0.6f));
    return gradient;
}

// Strips carry their frame count (2, knobFrames or compFrames); single pictures keep the default
// of 1. Guitar and microphone names come from their resource tables, in index order.
std::vector<Artwork> drawAll()
{
    std::vector<Artwork> all;
    all.push_back ({ "About", drawAbout() });
    all.push_back ({ "AppIcon", drawAppIcon() });
    all.push_back ({ "ArrowDX", drawArrowStrip (true), 2 });
    all.push_back ({ "ArrowSX", drawArrowStrip (false), 2 });
    all.push_back ({ "Background", drawBackground() });
    all.push_back ({ "Button", drawButtonStrip(), 2 });
    all.push_back ({ "Knob", drawKnobStrip(), knobFrames });
    all.push_back ({ "Layout", drawLayout() });
    all.push_back ({ "Led", drawLedStrip(), 2 });
    all.push_back ({ "CompMeter", drawCompStrip(), compFrames });

    for (int i = 0; i < numGuitars; ++i)
        all.push_back ({ guitarResourceNames[i], drawGuitar (i) });
    for (int i = 0; i < numMicrophones; ++i)
        all.push_back ({ microphoneResourceNames[i], drawMicrophone (i) });

    return all;
}
} // namespace artgen
