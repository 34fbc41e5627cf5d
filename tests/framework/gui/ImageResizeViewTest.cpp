// Native-grid layout of image views.

#include "GuiTestSupport.h"

#include <framework/gui/ImageResizeView.h>

#include <gtest/gtest.h>

namespace
{
// One row of the placement table: a picture of imageW x imageH pixels at imageScale pixels per
// native unit, the float area and placement flags handed to setMainBounds, and the bounds and
// scale-plus-offset transform the view is expected to end with.
struct PlacementCase
{
    const char* name;
    int imageW, imageH;
    float imageScale;
    juce::Rectangle<float> area;
    int placement;
    juce::Rectangle<int> expectedBounds;
    float expectedScaleX, expectedScaleY, expectedX, expectedY;
};

class SetMainBoundsTest : public ::testing::TestWithParam<PlacementCase>
{
};

// The view is expected to keep the rounded native size as its bounds at the origin and put the
// whole fit into its transform. In the first row, 634.75 x 256.25 units fit 1000 x 300 at
// 300/256.25 ≈ 1.1707, giving a scaled width of about 743.1, so x = (1000 - 743.1)/2 ≈ 128.4 and y
// = 24. The bounds round to 635 x 256.
TEST_P (SetMainBoundsTest, PlacesTheNativeGridByTransform)
{
    const auto& c = GetParam();
    // Adds the row's name to each failure message, since gtest labels parameterised runs only by
    // index.
    SCOPED_TRACE (c.name);

    guitest::TestProcessor processor;
    VA::ImageResizeView view (processor.state);
    // Rows with imageW 0 leave the image null; that row expects empty bounds and an identity
    // transform.
    if (c.imageW > 0)
        view.image = juce::Image (juce::Image::ARGB, c.imageW, c.imageH, true);
    // An image scale of 0 is expected to behave like no image: empty bounds and an identity
    // transform.
    view.imageScale = c.imageScale;

    view.setMainBounds (c.area.getX(), c.area.getY(), c.area.getWidth(), c.area.getHeight(), c.placement);

    EXPECT_EQ (view.getBounds(), c.expectedBounds);
    const auto t = view.getTransform();
    EXPECT_NEAR (t.mat00, c.expectedScaleX, 1.0e-4f);
    EXPECT_NEAR (t.mat11, c.expectedScaleY, 1.0e-4f);
    EXPECT_NEAR (t.mat02, c.expectedX, 1.0e-3f);
    EXPECT_NEAR (t.mat12, c.expectedY, 1.0e-3f);
    // The off-diagonal terms must be zero, so the fit is only a scale and an offset, with no
    // rotation or shear.
    EXPECT_EQ (t.mat01, 0.0f);
    EXPECT_EQ (t.mat10, 0.0f);
}

// The panel picture: 2539 x 1025 at scale 4 is 634.75 x 256.25 native units.
INSTANTIATE_TEST_SUITE_P (Placements, SetMainBoundsTest,
    ::testing::Values (
        PlacementCase { "centred, height limits", 2539, 1025, 4.0f, { 0, 24, 1000, 300 }, 36,
                        { 0, 0, 635, 256 }, 300.0f / 256.25f, 300.0f / 256.25f, (1000.0f - 634.75f * 300.0f / 256.25f) * 0.5f, 24.0f },
        PlacementCase { "centred, width limits", 2539, 1025, 4.0f, { 0, 0, 634.75f, 1000 }, 36,
                        { 0, 0, 635, 256 }, 1.0f, 1.0f, 0.0f, (1000.0f - 256.25f) * 0.5f },
        PlacementCase { "bottom-aligned, centred horizontally", 250, 400, 1.0f, { 63, 44, 79, 95 }, 16,
                        { 0, 0, 250, 400 }, 95.0f / 400.0f, 95.0f / 400.0f, 63.0f + (79.0f - 250.0f * 95.0f / 400.0f) * 0.5f, 44.0f },
        PlacementCase { "wide picture bottom-aligned", 297, 83, 1.0f, { 170, 48, 60, 22 }, 16,
                        { 0, 0, 297, 83 }, 60.0f / 297.0f, 60.0f / 297.0f, 170.0f, 48.0f + 22.0f - 83.0f * 60.0f / 297.0f },
        PlacementCase { "top-left", 100, 50, 2.0f, { 10, 10, 200, 200 }, 1 | 8,
                        { 0, 0, 50, 25 }, 4.0f, 4.0f, 10.0f, 10.0f },
        PlacementCase { "right", 100, 50, 1.0f, { 0, 0, 300, 50 }, 2 | 32,
                        { 0, 0, 100, 50 }, 1.0f, 1.0f, 200.0f, 0.0f },
        PlacementCase { "stretched", 100, 50, 1.0f, { 0, 0, 300, 200 }, 64,
                        { 0, 0, 100, 50 }, 3.0f, 4.0f, 0.0f, 0.0f },
        PlacementCase { "fill destination", 100, 50, 1.0f, { 0, 0, 300, 300 }, 128 | 36,
                        { 0, 0, 100, 50 }, 6.0f, 6.0f, -150.0f, 0.0f },
        PlacementCase { "only reduce keeps small pictures at 1", 100, 50, 1.0f, { 0, 0, 400, 400 }, 256 | 36,
                        { 0, 0, 100, 50 }, 1.0f, 1.0f, 150.0f, 175.0f },
        PlacementCase { "only increase keeps big pictures at 1", 100, 50, 1.0f, { 0, 0, 50, 50 }, 512 | 36,
                        { 0, 0, 100, 50 }, 1.0f, 1.0f, -25.0f, 0.0f },
        PlacementCase { "no image", 0, 0, 1.0f, { 0, 0, 400, 400 }, 36,
                        { 0, 0, 0, 0 }, 1.0f, 1.0f, 0.0f, 0.0f },
        PlacementCase { "zero image scale gives no size", 100, 50, 0.0f, { 0, 0, 400, 400 }, 36,
                        { 0, 0, 0, 0 }, 1.0f, 1.0f, 0.0f, 0.0f }));

TEST (ImageResizeView, PaintsItsImageAndNothingWithout)
{
    guitest::TestProcessor processor;
    VA::ImageResizeView view (processor.state);
    view.setSize (40, 20);
    const auto empty = guitest::render (view);
    // With no image nothing is painted, so the centre stays fully transparent.
    EXPECT_EQ (empty.getPixelAt (20, 10).getAlpha(), 0);

    view.setImage (guitest::makeIndexedStrip (1, 20, 20)); // square picture, bottom-aligned and centred
    const auto drawn = guitest::render (view);
    // The 20 x 20 picture in the 40 x 20 view fits at scale 1 and centres to x 10..29, so (20, 10)
    // reads frame 0 and (2, 10) stays clear.
    EXPECT_EQ (guitest::frameAt (drawn, 20, 10), 0);
    EXPECT_EQ (drawn.getPixelAt (2, 10).getAlpha(), 0);
}

TEST (ImageResizeView, UpdateChildBoundMovesChildrenWithTheFit)
{
    guitest::TestProcessor processor;
    VA::ImageResizeView view (processor.state);
    view.image = juce::Image (juce::Image::ARGB, 100, 50, true);
    juce::Component child;
    view.addAndMakeVisible (child);

    // First fit: identity history, view twice the picture size.
    view.setBounds (0, 0, 200, 100);
    child.setBounds (10, 10, 20, 10);
    // The 100 x 50 picture in 200 x 100 fits at scale 2, so the child (10, 10, 20, 10) doubles to
    // (20, 20, 40, 20).
    view.updateChildBound (36);
    EXPECT_EQ (child.getBounds(), juce::Rectangle<int> (20, 20, 40, 20));

    // Shrinking to the picture size maps the child back.
    view.setBounds (0, 0, 100, 50);
    view.updateChildBound (36);
    EXPECT_EQ (child.getBounds(), juce::Rectangle<int> (10, 10, 20, 10));

    // A fractional fit takes the enclosing whole-pixel rectangle.
    view.setBounds (0, 0, 150, 75);
    view.updateChildBound (36);
    EXPECT_EQ (child.getBounds(), juce::Rectangle<int> (15, 15, 30, 15));
    // Here the width limits: s = 1.33, the picture is 66.5 high and ty = (200 - 66.5)/2 = 66.75.
    // The child spans 13.3..39.9 by 80.05..93.35, which floors and ceils to (13, 80)-(40, 94).
    view.setBounds (0, 0, 133, 200);
    view.updateChildBound (36);
    const auto s = 133.0f / 100.0f;
    const auto ty = (200.0f - 50.0f * s) * 0.5f;
    EXPECT_EQ (child.getBounds(), juce::Rectangle<int>::leftTopRightBottom ((int) std::floor (10.0f * s), (int) std::floor (10.0f * s + ty),
                                                                              (int) std::ceil (30.0f * s), (int) std::ceil (20.0f * s + ty)));
}
} // namespace
