#pragma once
// The process-wide visual manager: the look in which the framework draws its menu bar, toolbars,
// status bar, popup menus, tooltips, child frames, docking markers and dialogs. Each manager is
// the application's Qt style; selecting one replaces the style and the palette of every widget
// at once, and widgets made later are drawn in it too.
#include <QColor>
#include <QGradient>

#include <optional>

namespace fw {

enum class VisualManagerKind { Base, OfficeXP, Windows, Office2003, VisualStudio2005, Office2007 };

// How a look fills and outlines the extended tooltip.
struct TooltipLook {
  QGradientStops fill; // top to bottom
  QColor border;
  QColor text;
};

class VisualManager {
public:
  virtual ~VisualManager() = default;
  virtual VisualManagerKind Kind() const = 0;
  virtual TooltipLook Tooltip() const = 0;
  // The colour of a caption's title where the look draws captions itself; none where the palette's
  // highlighted text serves.
  virtual std::optional<QColor> CaptionText() const { return std::nullopt; }

  // Makes a manager of kind the current one; it draws with the settings of LookSettings.h as
  // they are now. Pending layouts are done before it returns, so a repaint that follows shows
  // the bars at their new sizes.
  static void SetDefaultManager(VisualManagerKind kind);
  // The manager that draws now; null until one has been selected.
  static const VisualManager* Current();
};

} // namespace fw
