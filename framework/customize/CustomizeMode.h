#pragma once
// The process-wide ways of changing toolbars in place. While the customization dialog is open
// the bars are in customize mode: pressing a button (or a command put on the menu bar) selects
// it instead of running its command, dragging moves it (or removes it, let go off the bars),
// and its context menu holds the edits. With quick customization on, the same drags work at any
// time with Alt held.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <memory>

class QFrame;
class QMenu;
class QMouseEvent;

namespace fw {

class ButtonDrag;
class MenuBarCommands;
class ToolBar;

class CustomizeMode : public QObject {
public:
  static CustomizeMode& Instance();

  static void EnableQuickCustomization(bool on);
  static bool IsQuickCustomization();
  static void Enter();
  static void Leave();
  static bool IsActive();

  // The button selected in customize mode (null bar when none).
  ToolBar* SelectedBar() const { return m_pSelectedBar; }
  void Select(ToolBar* bar, int entry);
  // Starts carrying a new button of command, as from the dialog's command list.
  void BeginCommandDrag(unsigned command);

  // The edits of the selected button, as its context menu offers them; the caller owns it.
  QMenu* MakeButtonMenu(ToolBar& bar, int entry, QWidget* parent);

  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  CustomizeMode();
  ~CustomizeMode() override;
  void UpdateFilter();
  bool OnMouse(QWidget* widget, QMouseEvent* event);
  void EndDrag(const QPoint& globalPos, bool copy);
  // A press on an open menu of the frame's picks the item under it instead of choosing it; false
  // off those menus.
  bool SelectMenuItem(QWidget* widget, const QPoint& pos);
  // The edits of the command item at pos of an open menu (Delete, Reset); false off an item.
  bool ShowMenuItemMenu(QMenu& popup, const QPoint& pos);

  bool m_bQuick = false;
  bool m_bActive = false;
  bool m_bFiltering = false;
  std::unique_ptr<ButtonDrag> m_drag;
  ToolBar* m_pPressBar = nullptr;
  QPointer<MenuBarCommands> m_pPressCommands; // or the menu bar's command pressed
  int m_nPressEntry = -1;
  QPoint m_pressPos;
  ToolBar* m_pSelectedBar = nullptr;
  QPointer<QFrame> m_pSelectionFrame;
};

} // namespace fw
