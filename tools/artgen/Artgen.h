#pragma once

// artgen: the drawing routines behind every picture of the user interface.
// All drawing is deterministic (fixed random seeds, software renderer).

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace artgen
{
namespace colours
{
    const juce::Colour ground { 0xFF252525 };
    const juce::Colour well { 0xFF151515 };
    const juce::Colour accent { 0xFFFF2F2F };
    const juce::Colour power { 0xFF27A7DE };
    const juce::Colour caption { 0xFFC4C4C4 };
    const juce::Colour title { 0xFFE8E8E8 };
    const juce::Colour tick { 0xFF7C7C7C };
    const juce::Colour frameLine { 0xFF3C3C3C };
} // namespace colours

/** One picture to write: file name (without ".png") and the image. */
struct Artwork
{
    juce::String name;
    juce::Image image;
    int numFrames = 1;
};

//==============================================================================
// Shared helpers (ArtCommon.cpp)

/** The regular or bold typeface printed on the artwork, at a height in the
    current drawing units. */
juce::Font makeFont (float height, bool bold = false);

/** Adds fine grain: each pixel's brightness moves by up to +-amount (0..1);
    with `brushed`, neighbouring pixels of a row follow each other. */
void addNoise (juce::Image& image, float amount, bool brushed, juce::int64 seed);

/** Multiplies each pixel's alpha by (1 - mask alpha). */
void eraseWithMask (juce::Image& image, const juce::Image& mask);

/** A point at `radius` from the centre, at `angle` radians clockwise from 12 o'clock. */
juce::Point<float> polar (juce::Point<float> centre, float radius, float angle);

/** A metallic cylinder shading across the rectangle's height. */
juce::ColourGradient cylinderGradient (juce::Rectangle<float> area, juce::Colour base);

//==============================================================================
// Strips (Strips.cpp)
inline constexpr int knobFrames = 65;
inline constexpr int compFrames = 72;

juce::Image drawKnobStrip();
juce::Image drawLedStrip();
juce::Image drawButtonStrip();
juce::Image drawArrowStrip (bool pointsRight);
juce::Image drawCompStrip();

/** The knob's pointer angle of a frame, in radians, 0 = up. */
float knobAngleForFrame (int frame);

// Panel and background (PanelArt.cpp)
juce::Image drawBackground();
juce::Image drawLayout();

/** The panel at 2 pixels per unit with knobs, switches, meters and read-outs
    drawn where the panel component puts them (for review). */
juce::Image drawPanelPreview (const juce::Image& layout, const juce::Image& knobStrip, const juce::Image& ledStrip,
                              const juce::Image& buttonStrip, const juce::Image& compStrip);

// Guitars and microphones (Instruments.cpp)
inline constexpr int numGuitars = 6;
inline constexpr int numMicrophones = 3;
extern const char* const guitarResourceNames[numGuitars];
extern const char* const microphoneResourceNames[numMicrophones];
juce::Image drawGuitar (int index);
juce::Image drawMicrophone (int index);

// About picture and application icon (Branding.cpp)
juce::Image drawAbout();
juce::Image drawAppIcon();

//==============================================================================
/** Every picture of the product, in a fixed order. */
std::vector<Artwork> drawAll();

/** A sheet with the key frames of every strip, the pictures, the panel and a
    row of knobs at panel size (ContactSheet.cpp). */
juce::Image drawContactSheet (const std::vector<Artwork>& artworks);
} // namespace artgen
