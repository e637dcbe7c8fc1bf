#pragma once
// The process-wide options the customization dialog sets: how menus open and whether they cast
// a shadow, large toolbar images, and whether toolbar buttons show their tips and keys in them. Kept in the
// profile with the workspace.
class QSettings;

namespace fw {

class CMDIFrameWnd;

class CustomizeOptions {
public:
  enum class MenuAnimation { None, Unfold, Slide, Fade };

  static MenuAnimation GetMenuAnimation();
  static void SetMenuAnimation(MenuAnimation animation);
  static bool MenuShadows();
  static void SetMenuShadows(bool on);
  static bool LargeIcons();
  // Toolbar images grow to twice their size on every bar of frame.
  static void SetLargeIcons(bool on, CMDIFrameWnd& frame);
  static bool ShowScreenTips();
  static void SetShowScreenTips(bool on);
  // Whether a toolbar button's tip names the command's current shortcut key.
  static bool ShowShortcutKeysInTips();
  static void SetShowShortcutKeysInTips(bool on);

  static void Save(QSettings& settings);
  // Values that cannot be read keep their defaults.
  static void Load(const QSettings& settings, CMDIFrameWnd& frame);
};

} // namespace fw
