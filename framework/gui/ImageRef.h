#pragma once

#include <juce_core/juce_core.h>

namespace VA
{
/** Mix-in for controls drawn from a film strip: the key under which the look
    and feel finds the control's strip. Message thread only. */
class ImageRef
{
public:
    virtual ~ImageRef() = default;

    /** Key of the control's film strip in the look and feel's image tables. */
    juce::String imageName;
};
} // namespace VA
