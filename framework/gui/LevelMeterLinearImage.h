#pragma once

#include "LevelMeterImage.h"

namespace VA
{
/** A strip meter whose frame is linear in the value: frame = value x scale,
    truncated and limited to the strip. Message thread only. */
class LevelMeterLinearImage : public LevelMeterImage
{
public:
    LevelMeterLinearImage() = default;

    /** Stores the value as given; repaints when it moves by more than 0.001. */
    void setLevel (float value) override;

    /** (int) (value x scale), limited to 0 .. numFrames - 1. */
    int getIndex() const override;

    double scale = 1.0;
    int numFrames = 1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LevelMeterLinearImage)
};
} // namespace VA
