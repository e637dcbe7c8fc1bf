#pragma once
// Start-up services of the platform that the application switches on. On Qt most are always
// ready; they stay as calls so that start-up reads as its steps, and OLE readiness (drag and
// drop, clipboard) keeps its failure path.
#include "framework/core/TestSeams.h"

namespace fw {

struct INITCOMMONCONTROLSEX {
  unsigned dwSize;
  unsigned dwICC;
};
constexpr unsigned ICC_WIN95_CLASSES = 0xFF;

// Qt's widgets need no class registration.
inline bool InitCommonControlsEx(const INITCOMMONCONTROLSEX*)
{
  return true;
}
// Qt's drag-and-drop and clipboard services are ready once the QApplication exists.
inline bool AfxOleInit()
{
  return !seams::Fails(seams::Seam::OleInit);
}
// No window of the program hosts foreign controls here.
inline void AfxEnableControlContainer() {}

} // namespace fw
