#pragma once
// A program NAME that is started through a launcher is installed beside it as NAME-viewer. Plain
// C++, so that the launcher, which loads no Qt, shares it.
#include <string_view>

namespace fw {

inline constexpr std::string_view kViewerSuffix = "-viewer";

} // namespace fw
