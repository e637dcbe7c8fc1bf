/*
 * Copies the menu, tip and icon options to a QSettings store and back, and switches the image size
 * of a frame's toolbars. Load puts values back through the setters, so a stored icon size that
 * differs from the one in force also rebuilds the buttons of the given frame. Beyond its key names
 * the code keeps no state: the icon size lives in ToolBar, the rest behind the inherited getters
 * and setters.
 */
#include "framework/customize/CustomizeOptions.h"

#include "framework/frames/CMDIFrameWnd.h"
#include "framework/toolbars/ToolBar.h"

#include <QSettings>

namespace fw {
namespace {

const QString kAnimation = QStringLiteral("Workspace/Options/MenuAnimation");
const QString kShadows = QStringLiteral("Workspace/Options/MenuShadows");
const QString kLargeIcons = QStringLiteral("Workspace/Options/LargeIcons");
const QString kScreenTips = QStringLiteral("Workspace/Options/ScreenTips");
const QString kKeysInTips = QStringLiteral("Workspace/Options/ShortcutKeysInTips");

} // namespace

bool CustomizeOptions::LargeIcons()
{
  return ToolBar::LargeIcons();
}

void CustomizeOptions::SetLargeIcons(bool on, CMDIFrameWnd& frame)
{
  // The bars are made at the size in force; only a change makes their buttons again.
  if (on == ToolBar::LargeIcons())
    return;
  ToolBar::SetLargeIcons(on);
  for (ToolBar* bar : frame.ControlBars())
    bar->ApplyImageSize();
}

void CustomizeOptions::Save(QSettings& settings)
{
  settings.setValue(kAnimation, int(GetMenuAnimation()));
  settings.setValue(kShadows, MenuShadows());
  settings.setValue(kLargeIcons, LargeIcons());
  settings.setValue(kScreenTips, ShowScreenTips());
  settings.setValue(kKeysInTips, ShowShortcutKeysInTips());
}

void CustomizeOptions::Load(const QSettings& settings, CMDIFrameWnd& frame)
{
  bool ok = false;
  const int animation = settings.value(kAnimation).toInt(&ok);
  // A missing or non-numeric value leaves ok false, and a number outside None to Fade is dropped
  // before the cast, so the animation in force stays.
  if (ok && animation >= int(MenuAnimation::None) && animation <= int(MenuAnimation::Fade))
    SetMenuAnimation(MenuAnimation(animation));
  // The value in force is the fallback here and below, so a missing key changes nothing.
  SetMenuShadows(settings.value(kShadows, MenuShadows()).toBool());
  SetLargeIcons(settings.value(kLargeIcons, LargeIcons()).toBool(), frame);
  SetShowScreenTips(settings.value(kScreenTips, ShowScreenTips()).toBool());
  SetShowShortcutKeysInTips(settings.value(kKeysInTips, ShowShortcutKeysInTips()).toBool());
}

} // namespace fw
