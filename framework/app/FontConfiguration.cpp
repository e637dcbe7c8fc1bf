#include "framework/app/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

namespace fw {
namespace {

bool namesCacheFolder(FcConfig* config)
{
  FcStrList* folders = FcConfigGetCacheDirs(config);
  if (!folders)
    return false;
  const bool named = FcStrListNext(folders) != nullptr;
  FcStrListDone(folders);
  return named;
}

} // namespace

bool LoadFontConfiguration()
{
  FcConfig* config = FcConfigCreate();
  if (!config)
    return false;
  // Quiet about a missing file: fontconfig's own start, which then runs, says so once.
  const bool made = FcConfigParseAndLoad(config, nullptr, FcFalse) && namesCacheFolder(config) &&
                    FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
  // Current, the configuration holds a reference of its own.
  FcConfigDestroy(config);
  return made;
}

} // namespace fw
