#include "res/OrvexResources.h"

#include <QtGlobal>

// The images live in a Qt resource of this static library, which must be registered by hand
// (and from outside any namespace).
static bool registerOrvexImages()
{
  Q_INIT_RESOURCE(Images);
  return true;
}

namespace res {

const fw::ResourceSet& OrvexResources()
{
  static const bool imagesRegistered = registerOrvexImages();
  (void)imagesRegistered;
  static const fw::ResourceSet set{strings, menus, accelerators, toolbars, icons, dialogs, {"1.0.0.1", "1.0.0.1"}};
  return set;
}

} // namespace res
