#pragma once

#include "ParametersComponent.h"

namespace VA
{
/** A container laid out in its picture's native pixel grid and scaled
    uniformly into the space it is given.

    The native size is the image size divided by imageScale. setMainBounds()
    gives the view its native size and places it with a transform, so its
    children use native coordinates and scale with it. Message thread only.
*/
class ImageResizeView : public ParametersComponent
{
public:
    explicit ImageResizeView (PluginProcessor& processor);
    explicit ImageResizeView (juce::AudioProcessorValueTreeState& valueTreeState);

    /** The uniform scale and offsets that fit a source of (sourceW, sourceH)
        into (x, y, w, h) with juce::RectanglePlacement flags. Pure. */
    static juce::AffineTransform computeFit (float sourceW, float sourceH,
                                             float x, float y, float w, float h, int placement);

    /** Native size and placement transform for the area (x, y, w, h). With no
        image or an empty native size the view gets empty bounds and no transform. */
    virtual void setMainBounds (float x, float y, float w, float h, int placement);

    /** Alternative layout: the view keeps its bounds and its children move to
        follow the fit of the image into the view. */
    virtual void updateChildBound (int placement);

    /** Draws the image fitted into the view with `placement`. */
    void paint (juce::Graphics& g) override;

    /** Sets the picture and repaints. */
    void setImage (const juce::Image& newImage);

    /** The picture this view shows and whose pixel grid its children use. */
    juce::Image image;

    /** juce::RectanglePlacement flags used by paint (16: keep aspect, centred
        horizontally, bottom-aligned). */
    int placement = juce::RectanglePlacement::yBottom;

    /** The transform last used by updateChildBound. */
    juce::AffineTransform childTransform;

    /** Image pixels per native unit. */
    float imageScale = 1.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImageResizeView)
};
} // namespace VA
