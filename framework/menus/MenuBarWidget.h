#pragma once
// The menu bar pane's widget: a toolbar of popup titles that docks at any side of the main
// window (its titles then stand on their side) or floats in a small window of its own under a
// caption with the bar's title, by which it is dragged.
#include "framework/toolbars/CaptionedToolBar.h"

#include <QList>

class QMainWindow;
class QMenu;
class QWidgetAction;

namespace fw {

class MenuBarNavigator;
class MenuTitleButton;

class MenuBarWidget : public CaptionedToolBar {
public:
  MenuBarWidget(QMainWindow* window);

  // One title per popup, in order; the popups stay their owner's.
  void SetPopups(const QList<QMenu*>& popups);
  const QList<MenuTitleButton*>& Titles() const { return m_titles; }
  MenuBarNavigator* Navigator() const { return m_pNavigator; }

private:
  MenuBarNavigator* m_pNavigator;
  QList<MenuTitleButton*> m_titles;
  QList<QWidgetAction*> m_titleActions;
};

} // namespace fw
