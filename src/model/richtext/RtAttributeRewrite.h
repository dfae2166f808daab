#pragma once

#include "model/richtext/RtToHtml.h"

#include <string>
#include <string_view>

namespace glx {

// The text of RtToHtml::ApplyTextAttributes: `rtf` rewritten so that all of
// it takes `attributes`. The part after a zero byte is kept as it is.
std::string RewriteAttributes(std::string_view rtf, const RtTextStyle& attributes);

}  // namespace glx
