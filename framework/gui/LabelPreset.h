#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace VA
{
/** The toolbar's preset name label. Message thread only. */
class LabelPreset : public juce::Label
{
public:
    LabelPreset() = default;

    /** Shows "> " followed by the name, without notifying listeners. */
    void setFormatedText (const juce::String& name);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LabelPreset)
};
} // namespace VA
