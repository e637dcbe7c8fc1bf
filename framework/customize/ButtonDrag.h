#pragma once
// A toolbar button on its way: from the customization dialog's command list, or from a bar in
// customize mode or with Alt held. It follows the pointer until the button is released: over a
// toolbar or the menu bar a mark shows where it would go, and there it is put; over a title of
// the menu bar its popup opens, and a command let go in it, or in a context menu open for
// editing, becomes an item of the menu. A button taken from a bar and let go away from every
// bar is removed. The mouse events come from the application's event filter (CustomizeMode), so
// the drag needs no help from the display server.
#include "framework/toolbars/ToolBar.h"

#include <QPointer>

class QFrame;
class QMenu;
class QMouseEvent;

namespace fw {

class MenuBarCommands;
class MenuBarWidget;

class ButtonDrag {
public:
  // A new button of command from outside any bar.
  explicit ButtonDrag(unsigned command);
  // The button at entry of source; copy keeps it where it is (Ctrl held).
  ButtonDrag(ToolBar& source, int entry);
  // The command at entry of the menu bar's commands.
  ButtonDrag(MenuBarCommands& source, int entry);
  ~ButtonDrag();
  ButtonDrag(const ButtonDrag&) = delete;
  ButtonDrag& operator=(const ButtonDrag&) = delete;

  void MoveTo(const QPoint& globalPos);
  // Puts the button where it was let go; true when something changed.
  bool DropAt(const QPoint& globalPos, bool copy);

private:
  ToolBar* BarAt(const QPoint& globalPos) const;
  MenuBarCommands* MenuBarAt(const QPoint& globalPos) const;
  // Shows the mark on target before before (at the bar's end when null).
  void ShowMark(QToolBar* target, const QWidget* before);
  // Opens the popup of the menu bar's title under globalPos; false when no title is there.
  bool OpenTitleAt(const QPoint& globalPos);
  // The open top-level popup of a menu under globalPos, or null.
  QMenu* OpenPopupAt(const QPoint& globalPos) const;
  void ShowMarkInPopup(QMenu& popup, const QPoint& globalPos);
  // Shows the mark (named name) at place on parent.
  void PlaceMark(QWidget& parent, const QString& name, const QRect& place);
  void CloseOpenedPopup();
  bool DropOnMenuBar(MenuBarCommands& target, const QPoint& globalPos, bool copy);
  bool DropInPopup(QMenu& popup, const QPoint& globalPos, bool copy);
  void RemoveFromSource();

  ToolbarButton m_button;
  ToolBar* m_pSource = nullptr;
  MenuBarCommands* m_pMenuSource = nullptr;
  int m_nSourceEntry = -1;
  QPointer<QFrame> m_pMark;
  QPointer<MenuBarWidget> m_pOpenedFrom; // the menu bar whose popup the drag opened
};

} // namespace fw
