/*
 * Lays a component out in its image's native pixel grid and fits it into a target area.
 * computeFit() derives scale and offset from a source size and placement flags. setMainBounds()
 * sizes the view to the native size and applies the fit as its transform. updateChildBound()
 * instead keeps the view's bounds and moves each child from the last fit to the new one. paint()
 * draws the image with the stored flags.
 */
#include "ImageResizeView.h"

#include <cmath>

namespace VA
{
ImageResizeView::ImageResizeView (PluginProcessor& processor)
    : ParametersComponent (processor)
{
}

ImageResizeView::ImageResizeView (juce::AudioProcessorValueTreeState& valueTreeState)
    : ParametersComponent (valueTreeState)
{
}

juce::AffineTransform ImageResizeView::computeFit (float sourceW, float sourceH,
                                                   float x, float y, float w, float h, int placementFlags)
{
    // Without stretchToFit, one scale serves both axes: the larger one with fillDestination (which
    // can crop), otherwise the smaller one, so the whole source fits.
    auto sx = w / sourceW;
    auto sy = h / sourceH;

    if ((placementFlags & juce::RectanglePlacement::stretchToFit) == 0)
    {
        auto s = (placementFlags & juce::RectanglePlacement::fillDestination) != 0 ? juce::jmax (sx, sy)
                                                                         : juce::jmin (sx, sy);
        if ((placementFlags & juce::RectanglePlacement::onlyReduceInSize) != 0)
            s = juce::jmin (s, 1.0f);
        if ((placementFlags & juce::RectanglePlacement::onlyIncreaseInSize) != 0)
            s = juce::jmax (s, 1.0f);
        sx = sy = s;
    }

    // xRight is tested before xLeft, so it wins if both are set; neither flag gives centring
    // (weight 0.5).
    const float xWeight = (placementFlags & juce::RectanglePlacement::xRight) != 0  ? 1.0f
                        : (placementFlags & juce::RectanglePlacement::xLeft) != 0   ? 0.0f
                                                                           : 0.5f;
    const float yWeight = (placementFlags & juce::RectanglePlacement::yBottom) != 0 ? 1.0f
                        : (placementFlags & juce::RectanglePlacement::yTop) != 0    ? 0.0f
                                                                           : 0.5f;

    // Fitting 200×100 into 400×400 at (x, y) centred horizontally and bottom-aligned: s = 2, tx =
    // x + 0, ty = y + (400 − 200) = y + 200.
    const auto tx = x + (w - sourceW * sx) * xWeight;
    const auto ty = y + (h - sourceH * sy) * yWeight;
    return { sx, 0.0f, tx, 0.0f, sy, ty };
}

void ImageResizeView::setMainBounds (float x, float y, float w, float h, int placementFlags)
{
    // An invalid image or a zero, negative, NaN or infinite scale leaves the view empty with an
    // identity transform.
    const bool usable = image.isValid() && imageScale > 0.0f && std::isfinite (imageScale);
    const auto nativeW = usable ? (float) image.getWidth() / imageScale : 0.0f;
    const auto nativeH = usable ? (float) image.getHeight() / imageScale : 0.0f;

    // The native size is checked separately because dividing by a tiny scale can overflow to
    // infinity.
    if (! usable || ! (nativeW > 0.0f) || ! (nativeH > 0.0f) || ! std::isfinite (nativeW) || ! std::isfinite (nativeH))
    {
        setTransform ({});
        setBounds (0, 0, 0, 0);
        return;
    }

    // Bounds sit at the origin with the rounded native size, and the transform does all placement;
    // a 1200×800 image at imageScale 2 gives 600×400.
    setBounds (0, 0, juce::roundToInt (nativeW), juce::roundToInt (nativeH));
    setTransform (computeFit (nativeW, nativeH, x, y, w, h, placementFlags));
}

void ImageResizeView::updateChildBound (int placementFlags)
{
    if (! image.isValid() || getWidth() <= 0 || getHeight() <= 0)
        return;

    const auto fit = computeFit ((float) image.getWidth(), (float) image.getHeight(),
                                 0.0f, 0.0f, (float) getWidth(), (float) getHeight(), placementFlags);
    // Inverting the previous fit and applying the new one moves each child from where the old fit
    // placed it. childTransform starts as identity, so the first call treats the current child
    // bounds as image coordinates.
    const auto toNew = childTransform.inverted().followedBy (fit);

    for (auto* child : getChildren())
    {
        const auto area = child->getBounds().toFloat().transformedBy (toNew);
        // Rounding outward keeps each child covering at least its transformed area.
        const auto left = (int) std::floor (area.getX());
        const auto top = (int) std::floor (area.getY());
        const auto right = (int) std::ceil (area.getRight());
        const auto bottom = (int) std::ceil (area.getBottom());
        child->setBounds (left, top, right - left, bottom - top);
    }

    childTransform = fit;
}

void ImageResizeView::paint (juce::Graphics& g)
{
    if (image.isValid() && image.getWidth() >= 1 && image.getHeight() >= 1)
        g.drawImage (image, getLocalBounds().toFloat(), juce::RectanglePlacement (placement));
}

void ImageResizeView::setImage (const juce::Image& newImage)
{
    image = newImage;
    repaint();
}
} // namespace VA
