#pragma once
// The process-wide options the customization dialog sets: how the bars show what they hold
// (BarOptions) and large toolbar images. Kept in the profile with the workspace.
#include "framework/toolbars/BarOptions.h"

class QSettings;

namespace fw {

class CMDIFrameWnd;

class CustomizeOptions : public BarOptions {
public:
  static bool LargeIcons();
  // Toolbar images grow to twice their size on every bar of frame.
  static void SetLargeIcons(bool on, CMDIFrameWnd& frame);

  static void Save(QSettings& settings);
  // Values that cannot be read keep their defaults.
  static void Load(const QSettings& settings, CMDIFrameWnd& frame);
};

} // namespace fw
