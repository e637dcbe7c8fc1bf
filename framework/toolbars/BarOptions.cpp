/*
 * Keeps one set of bar options for the whole process in a function-local static, created with its
 * defaults on first use; the menu animation is also passed on to Qt.
 */
#include "framework/toolbars/BarOptions.h"

#include <QApplication>

namespace fw {
namespace {

struct Options {
  BarOptions::MenuAnimation animation = BarOptions::MenuAnimation::None;
  bool shadows = true;
  bool screenTips = true;
  bool keysInTips = false;
};

Options& options()
{
  static Options o;
  return o;
}

} // namespace

BarOptions::MenuAnimation BarOptions::GetMenuAnimation()
{
  return options().animation;
}

void BarOptions::SetMenuAnimation(MenuAnimation animation)
{
  options().animation = animation;
  // Unfold and Slide switch on the same Qt effect and differ only in the stored value. Fade gives
  // false here and true below, and None turns both off.
  QApplication::setEffectEnabled(Qt::UI_AnimateMenu,
                                 animation == MenuAnimation::Unfold || animation == MenuAnimation::Slide);
  QApplication::setEffectEnabled(Qt::UI_FadeMenu, animation == MenuAnimation::Fade);
}

bool BarOptions::MenuShadows()
{
  return options().shadows;
}

void BarOptions::SetMenuShadows(bool on)
{
  options().shadows = on;
}

bool BarOptions::ShowScreenTips()
{
  return options().screenTips;
}

void BarOptions::SetShowScreenTips(bool on)
{
  options().screenTips = on;
}

bool BarOptions::ShowShortcutKeysInTips()
{
  return options().keysInTips;
}

void BarOptions::SetShowShortcutKeysInTips(bool on)
{
  options().keysInTips = on;
}

} // namespace fw
