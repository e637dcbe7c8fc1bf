#pragma once
// How the menu bar pane answers the user: a click opens a title's popup; while one is open,
// resting on another title opens that one, and Left/Right go to the neighbouring popups. Alt
// pressed and released alone, or F10, puts the keyboard into the bar (Left/Right move, Down,
// Return or Space open, Esc gives the focus back to where it was); Alt and a title's mnemonic
// opens its popup from anywhere in the main window.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

class QKeyEvent;
class QMouseEvent;
class QMainWindow;
class QMenu;
class QShortcut;
class QToolBar;

namespace fw {

class MenuTitleButton;

class MenuBarNavigator : public QObject {
public:
  MenuBarNavigator(QToolBar* bar, QMainWindow* window);
  ~MenuBarNavigator() override;

  // The bar's titles now; the keyboard keeps its place among them.
  void SetTitles(const QList<MenuTitleButton*>& titles);

  void OpenPopup(int index, bool fromKeyboard);
  void EnterBar(int index);
  void LeaveBar(bool restoreFocus);
  void TogglePopup(int index);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool FilterPopupEvent(QMenu* menu, QEvent* event);
  bool RedirectToPopup(QMouseEvent* mouse);
  bool FilterWindowKey(QObject* watched, QKeyEvent* key);
  bool HandleBarKey(const QKeyEvent* key);
  // The widget that gets a key first (not a parent it propagates to), in the bar's windows.
  bool IsFirstKeyReceiver(QObject* watched) const;
  int TitleAt(const QPoint& globalPos) const;
  int Neighbour(int index, int step) const;
  QPoint PopupPosition(int index, QMenu* popup) const;
  void SetHot(int index);
  void OnPopupHidden(QMenu* popup);
  void CloseAllPopups();
  void MakeMnemonicShortcuts();

  QToolBar* m_bar;
  QMainWindow* m_window;
  QList<MenuTitleButton*> m_titles;
  QSet<QObject*> m_menus; // the popups and their submenus
  QList<QPointer<QShortcut>> m_shortcuts;
  QPointer<QMenu> m_open;
  int m_openIndex = -1;
  bool m_switching = false;
  bool m_backToBar = false;
  bool m_inBar = false;
  int m_hot = -1;
  bool m_altArmed = false;
  QPointer<QWidget> m_previousFocus;
};

} // namespace fw
