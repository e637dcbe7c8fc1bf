#include "framework/customize/CustomizeOptions.h"

#include "framework/toolbars/ToolBar.h"
#include "framework/frames/CMDIFrameWnd.h"

#include <QApplication>
#include <QSettings>

namespace fw {
namespace {

struct Options {
  CustomizeOptions::MenuAnimation animation = CustomizeOptions::MenuAnimation::None;
  bool shadows = true;
  bool screenTips = true;
  bool keysInTips = false;
};

Options& options()
{
  static Options o;
  return o;
}

const QString kAnimation = QStringLiteral("Workspace/Options/MenuAnimation");
const QString kShadows = QStringLiteral("Workspace/Options/MenuShadows");
const QString kLargeIcons = QStringLiteral("Workspace/Options/LargeIcons");
const QString kScreenTips = QStringLiteral("Workspace/Options/ScreenTips");
const QString kKeysInTips = QStringLiteral("Workspace/Options/ShortcutKeysInTips");

} // namespace

CustomizeOptions::MenuAnimation CustomizeOptions::GetMenuAnimation()
{
  return options().animation;
}

void CustomizeOptions::SetMenuAnimation(MenuAnimation animation)
{
  options().animation = animation;
  QApplication::setEffectEnabled(Qt::UI_AnimateMenu, animation == MenuAnimation::Unfold || animation == MenuAnimation::Slide);
  QApplication::setEffectEnabled(Qt::UI_FadeMenu, animation == MenuAnimation::Fade);
}

bool CustomizeOptions::MenuShadows()
{
  return options().shadows;
}

void CustomizeOptions::SetMenuShadows(bool on)
{
  options().shadows = on;
}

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

bool CustomizeOptions::ShowScreenTips()
{
  return options().screenTips;
}

void CustomizeOptions::SetShowScreenTips(bool on)
{
  options().screenTips = on;
}

bool CustomizeOptions::ShowShortcutKeysInTips()
{
  return options().keysInTips;
}

void CustomizeOptions::SetShowShortcutKeysInTips(bool on)
{
  options().keysInTips = on;
}

void CustomizeOptions::Save(QSettings& settings)
{
  settings.setValue(kAnimation, int(options().animation));
  settings.setValue(kShadows, options().shadows);
  settings.setValue(kLargeIcons, LargeIcons());
  settings.setValue(kScreenTips, options().screenTips);
  settings.setValue(kKeysInTips, options().keysInTips);
}

void CustomizeOptions::Load(const QSettings& settings, CMDIFrameWnd& frame)
{
  bool ok = false;
  const int animation = settings.value(kAnimation).toInt(&ok);
  if (ok && animation >= int(MenuAnimation::None) && animation <= int(MenuAnimation::Fade))
    SetMenuAnimation(MenuAnimation(animation));
  SetMenuShadows(settings.value(kShadows, options().shadows).toBool());
  SetLargeIcons(settings.value(kLargeIcons, LargeIcons()).toBool(), frame);
  SetShowScreenTips(settings.value(kScreenTips, options().screenTips).toBool());
  SetShowShortcutKeysInTips(settings.value(kKeysInTips, options().keysInTips).toBool());
}

} // namespace fw
