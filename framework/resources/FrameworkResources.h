#pragma once

namespace VA
{
/** The interface typeface: one TrueType font ("Tahoma" regular), embedded.
    Constant data; safe to read on any thread. */
extern const char* const& FontData;
extern const int FontDataSize;

/** The question icon: an SVG document with a 512 x 512 view box. */
extern const char* const& QuestionIconSvg;
extern const int QuestionIconSvgSize;

/** The warning icon: an SVG document with a 512 x 512 view box. */
extern const char* const& WarningIconSvg;
extern const int WarningIconSvgSize;

/** The information icon: an SVG document with a 512 x 512 view box. */
extern const char* const& InfoIconSvg;
extern const int InfoIconSvgSize;
} // namespace VA
