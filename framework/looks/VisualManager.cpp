#include "framework/looks/VisualManager.h"

#include "framework/looks/LookSettings.h"
#include "framework/looks/Looks.h"

#include <QApplication>
#include <QPointer>
#include <QStyle>

namespace fw {
namespace {

QPointer<QStyle> g_current;

// What the desktop gave the application, before any look replaced it.
struct Desktop {
  QString style;
  QPalette palette;
};

const Desktop& desktop()
{
  static const Desktop d{QApplication::style()->objectName(), QApplication::palette()};
  return d;
}

QStyle* makeLook(VisualManagerKind kind)
{
  switch (kind) {
  case VisualManagerKind::Base:
    return MakeClassicLook();
  case VisualManagerKind::OfficeXP:
    return MakeOfficeXpLook();
  case VisualManagerKind::Windows:
    return MakeWindowsLook(desktop().style, desktop().palette);
  case VisualManagerKind::Office2003:
    return MakeOffice2003Look();
  case VisualManagerKind::VisualStudio2005:
    return MakeVisualStudio2005Look();
  case VisualManagerKind::Office2007:
    return MakeOffice2007Look(GetOffice2007Style());
  }
  return MakeClassicLook();
}

} // namespace

void VisualManager::SetDefaultManager(VisualManagerKind kind)
{
  desktop();
  QStyle* style = makeLook(kind);
  QApplication::setStyle(style); // the application owns it and deletes the one it replaces
  QApplication::setPalette(style->standardPalette());
  g_current = style;
  // Bars change size with the style: settle their layout before anything paints again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

const VisualManager* VisualManager::Current()
{
  return dynamic_cast<const VisualManager*>(g_current.data());
}

} // namespace fw
