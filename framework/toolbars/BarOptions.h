#pragma once
// The process-wide options of how the bars show what they hold: how menus open and whether they
// cast a shadow, and whether toolbar buttons show their tips and the keys in them. The
// customization dialog sets them (CustomizeOptions) and keeps them in the profile.
namespace fw {

class BarOptions {
public:
  enum class MenuAnimation { None, Unfold, Slide, Fade };
  static MenuAnimation GetMenuAnimation();
  static void SetMenuAnimation(MenuAnimation animation);
  static bool MenuShadows();
  static void SetMenuShadows(bool on);
  static bool ShowScreenTips();
  static void SetShowScreenTips(bool on);
  // Whether a toolbar button's tip names the command's current shortcut key.
  static bool ShowShortcutKeysInTips();
  static void SetShowShortcutKeysInTips(bool on);
};

} // namespace fw
