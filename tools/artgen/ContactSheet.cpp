// A review sheet: key frames of every strip side by side, the pictures, the
// panel, and a row of knobs drawn at the size the panel shows them.

#include "Artgen.h"

namespace artgen
{
namespace
{
// A linear search that returns the first artwork with this name, or nullptr. Each section below
// uses nullptr to skip a missing picture.
const Artwork* find (const std::vector<Artwork>& artworks, const juce::String& name)
{
    for (const auto& art : artworks)
        if (art.name == name)
            return &art;
    return nullptr;
}

// Strips stack their frames vertically. The frame height is the image height divided by numFrames
// (integer division). The frame index is not checked, so callers pass only indices below the
// strip's frame count.
juce::Image frameOf (const Artwork& art, int frame)
{
    const auto frameHeight = art.image.getHeight() / art.numFrames;
    return art.image.getClippedImage ({ 0, frame * frameHeight, art.image.getWidth(), frameHeight });
}

class Sheet
{
public:
    explicit Sheet (juce::Graphics& graphics) : g (graphics) {}

    void label (const juce::String& text, float x, float y)
    {
        g.setColour (colours::caption);
        g.setFont (makeFont (14.0f));
        g.drawText (text, juce::Rectangle<float> (x, y, 300.0f, 18.0f), juce::Justification::centredLeft, false);
    }

    /** Draws an image at (x, y) scaled to the given height; returns its width. */
    float put (const juce::Image& image, float x, float y, float height, const juce::String& caption = {})
    {
        // The width keeps the image's aspect ratio. For example, a 250 x 400 guitar drawn 400 high
        // is 250 wide.
        const auto width = height * (float) image.getWidth() / (float) image.getHeight();
        g.drawImage (image, { x, y, width, height }, juce::RectanglePlacement::stretchToFit);
        if (caption.isNotEmpty())
            label (caption, x, y + height + 2.0f);
        return width;
    }

private:
    juce::Graphics& g;
};
} // namespace

juce::Image drawContactSheet (const std::vector<Artwork>& artworks)
{
    constexpr int width = 1700, height = 2700;
    // The sheet has a fixed size; anything placed beyond 1700 x 2700 is cut off.
    juce::Image sheet (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xFF3A3A3A));
    Sheet s (g);

    float y = 20.0f;
    if (auto* knob = find (artworks, "Knob"))
    {
        float x = 20.0f;
        // Five key frames at 160 pixels; the running x advances by each width plus a 10-pixel gap.
        for (int frame : { 0, 16, 32, 48, 64 })
            x += s.put (frameOf (*knob, frame), x, y, 160.0f, "Knob " + juce::String (frame)) + 10.0f;

        // Knobs as the panel shows them: 32 and 64 pixels.
        for (int frame : { 0, 8, 16, 24, 32, 40, 48, 56, 64 })
        {
            // Each frame is drawn at 32 and at 64 pixels on the same x, one above the other, with
            // 70-pixel steps.
            s.put (frameOf (*knob, frame), x, y, 32.0f);
            s.put (frameOf (*knob, frame), x, y + 50.0f, 64.0f);
            x += 70.0f;
        }
        y += 190.0f;
    }

    {
        float x = 20.0f;
        // Every strip listed here has two frames, so frames 0 and 1 are drawn for each.
        for (auto name : { "Led", "Button", "ArrowSX", "ArrowDX" })
            if (auto* art = find (artworks, name))
                for (int frame = 0; frame < 2; ++frame)
                    x += s.put (frameOf (*art, frame), x, y, 120.0f, juce::String (name) + " " + juce::String (frame)) + 14.0f;

        if (auto* comp = find (artworks, "CompMeter"))
            for (int frame : { 0, 20, 40, 55, 62, 71 })
                x += s.put (frameOf (*comp, frame), x, y, 90.0f, "Comp " + juce::String (frame)) + 8.0f;
        y += 150.0f;
    }

    {
        float x = 20.0f;
        for (int i = 0; i < numGuitars; ++i)
            if (auto* art = find (artworks, guitarResourceNames[i]))
                x += s.put (art->image, x, y, 400.0f, art->name) + 20.0f;
        y += 430.0f;
    }

    {
        float x = 20.0f;
        for (int i = 0; i < numMicrophones; ++i)
            if (auto* art = find (artworks, microphoneResourceNames[i]))
                x += s.put (art->image, x, y, 83.0f, art->name) + 20.0f;
        if (auto* icon = find (artworks, "AppIcon"))
            s.put (icon->image, x + 20.0f, y, 160.0f, "AppIcon");
        y += 190.0f;
    }

    if (auto* layout = find (artworks, "Layout"))
    {
        s.put (layout->image, 20.0f, y, 640.0f, "Layout");
        y += 670.0f;
    }

    // The panel preview needs all five pictures; if any one is missing, the preview is skipped.
    auto* layoutArt = find (artworks, "Layout");
    auto* knobArt = find (artworks, "Knob");
    auto* ledArt = find (artworks, "Led");
    auto* buttonArt = find (artworks, "Button");
    auto* compArt = find (artworks, "CompMeter");
    if (layoutArt != nullptr && knobArt != nullptr && ledArt != nullptr && buttonArt != nullptr && compArt != nullptr)
    {
        const auto preview = drawPanelPreview (layoutArt->image, knobArt->image, ledArt->image, buttonArt->image, compArt->image);
        // The preview is drawn at its own height, so it appears at 1:1 scale.
        s.put (preview, 20.0f, y, (float) preview.getHeight(), "Panel with controls at 2 pixels per unit");
        y += (float) preview.getHeight() + 30.0f;
    }

    {
        float x = 20.0f;
        // These two go last, in the bottom row at 300 pixels high.
        for (auto name : { "Background", "About" })
            if (auto* art = find (artworks, name))
                x += s.put (art->image, x, y, 300.0f, name) + 20.0f;
    }
    return sheet;
}
} // namespace artgen
