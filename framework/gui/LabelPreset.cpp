/*
 * Shows the preset name behind a "> " prefix, without notifying listeners.
 */
#include "LabelPreset.h"

namespace VA
{
void LabelPreset::setFormatedText (const juce::String& name)
{
    setText ("> " + name, juce::dontSendNotification);
}
} // namespace VA
