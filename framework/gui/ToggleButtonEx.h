#pragma once

#include "ImageRef.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace VA
{
/** A switch drawn from a two-frame strip (first frame off, second on) by
    VA::PluginLookAndFeel. Message thread only. */
class ToggleButtonEx : public juce::ToggleButton,
                       public ImageRef
{
public:
    ToggleButtonEx() = default;
    explicit ToggleButtonEx (const juce::String& buttonName);

    /** The frame follows the mouse-down state instead of the toggle state (a push button). */
    bool showsPressed = false;

    /** Swaps the two frames. */
    bool invertedFrames = false;

    /** True when the second frame of the strip is to be shown. */
    bool showsSecondFrame() const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggleButtonEx)
};
} // namespace VA
