/*
 * Reads the viewers' command line into ViewerOptions in one pass; a size that is not given keeps
 * its default, but the file is required.
 */
#include "ViewerOptions.h"

#include <cstdio>
#include <string_view>

namespace {

bool parseSize(const char* text, ViewerOptions& options)
{
  return std::sscanf(text, "%dx%d", &options.width, &options.height) == 2 && options.width > 0 && options.height > 0;
}

} // namespace

bool parseViewerOptions(int argc, char** argv, ViewerOptions& options)
{
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--size" && i + 1 < argc) {
      if (!parseSize(argv[++i], options))
        return false;
    } else if (!options.file) {
      // Keeps argv's own pointer, so argv must outlive the options.
      options.file = argv[i];
    } else {
      return false;
    }
  }
  return options.file != nullptr;
}
