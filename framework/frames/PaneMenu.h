#pragma once
// The list of the main frame's bars that the bar area's context menu shows, and that takes the
// place of a placeholder entry of the frame's menus: one checked entry a bar (toolbars, the menu
// bar, dockable panes) that shows or hides it, then the customize entry. The menu bar's entry is
// checked and disabled: it is always shown.
#include <QString>

class QAction;
class QMainWindow;
class QMenu;

namespace fw {

class CMDIFrameWnd;

class PaneMenu {
public:
  PaneMenu(CMDIFrameWnd& frame, unsigned customizeCommand, const QString& customizeLabel);

  // The context menu of the bar area; the caller owns it.
  QMenu* MakeContextMenu(bool toolbarsOnly) const;
  // Where menu holds the entry with command placeholder, puts the list in its place, afresh
  // each time the menu opens.
  void ReplacePlaceholder(QMenu* menu, unsigned placeholder, bool toolbarsOnly) const;

private:
  void AddEntries(QMenu* menu, QAction* before, bool toolbarsOnly) const;

  CMDIFrameWnd& m_frame;
  unsigned m_nCustomizeCommand;
  QString m_strCustomizeLabel;
};

} // namespace fw
