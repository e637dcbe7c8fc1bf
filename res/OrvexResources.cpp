#include "res/OrvexResources.h"

namespace res {

const fw::ResourceSet& OrvexResources()
{
  static const fw::ResourceSet set{strings, menus, accelerators, toolbars, icons, {"1.0.0.1", "1.0.0.1"}};
  return set;
}

} // namespace res
