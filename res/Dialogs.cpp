// Dialog templates.
#include "res/OrvexResources.h"
#include "res/resource.h"

namespace res {
namespace {

const fw::DialogResource kDialogs[] = {
  {IDD_ABOUTBOX, "About Orvex", 0x80C800C8, 0, 0, 170, 62, "MS Shell Dlg", 8, 0, false, 1, {}},
};

} // namespace

const std::span<const fw::DialogResource> dialogs{kDialogs};

} // namespace res
