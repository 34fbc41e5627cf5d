#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace VA
{
/** A level meter drawn from a film strip: the frame is looked up in
    frameTable (decibel value to frame index, nearest key wins).
    Message thread only; setLevel and paint do not allocate.
*/
class LevelMeterImage : public juce::Component
{
public:
    LevelMeterImage();

    /** Shows a linear gain (in decibels, floor -100); repaints when the shown
        value moves by more than 0.1 dB. */
    virtual void setLevel (float gain);

    /** The frame index to draw. */
    virtual int getIndex() const;

    void paint (juce::Graphics& g) override;

    /** Decibel value to frame index; empty unless filled by the user. */
    juce::HashMap<int, int> frameTable { 101 };

    /** The film strip. */
    juce::Image image;

    /** The shown value (decibels here). */
    float level = 0.0f;

    /** Height of one frame of the strip, in pixels. */
    int frameHeight = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LevelMeterImage)
};
} // namespace VA
