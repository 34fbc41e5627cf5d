/*
 * Binds the framework's font and icon names to the embedded resource data and sizes, so other code
 * needs only the FrameworkResources.h declarations.
 */
#include "FrameworkResources.h"

#include "VAResources.h"

namespace VA
{
const char* const& FontData = VAResources::tahoma_ttf;
const int FontDataSize = VAResources::tahoma_ttfSize;

const char* const& QuestionIconSvg = VAResources::question_svg;
const int QuestionIconSvgSize = VAResources::question_svgSize;

const char* const& WarningIconSvg = VAResources::warning_svg;
const int WarningIconSvgSize = VAResources::warning_svgSize;

const char* const& InfoIconSvg = VAResources::info_svg;
const int InfoIconSvgSize = VAResources::info_svgSize;
} // namespace VA
