/*
 * Turns application-wide key and mouse events into moves among the bar's titles and popups. Two
 * states run side by side: m_open and m_openIndex tell which popup is showing, m_inBar and m_hot
 * whether the keyboard is in the bar and at which title. eventFilter passes an open popup's events
 * to FilterPopupEvent and other keys to FilterWindowKey, which lead to OpenPopup, EnterBar or
 * LeaveBar. A closing popup comes back through OnPopupHidden, which clears the open state and
 * settles where the keyboard goes. Titles given to SetTitles must live until the next SetTitles
 * call has let them go.
 */
#include "framework/menus/MenuBarNavigator.h"

#include "framework/menus/MenuTitleButton.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QShortcut>
#include <QToolBar>

namespace fw {
namespace {

void collectMenus(QMenu* menu, QSet<QObject*>& menus)
{
  menus.insert(menu);
  for (QAction* action : menu->actions())
    if (action->menu())
      collectMenus(action->menu(), menus);
}

} // namespace

MenuBarNavigator::MenuBarNavigator(QToolBar* bar, QMainWindow* window) : QObject(bar), m_bar(bar), m_window(window)
{
  // Alt and F10 reach whichever widget has the focus; the bar must see them before it does.
  qApp->installEventFilter(this);
}

MenuBarNavigator::~MenuBarNavigator()
{
  // The shortcuts are children of the main window, not of this object, so they are deleted here.
  // QPointer covers the case that the window has deleted them first.
  for (const QPointer<QShortcut>& shortcut : m_shortcuts)
    delete shortcut.data();
}

void MenuBarNavigator::SetTitles(const QList<MenuTitleButton*>& titles)
{
  const bool wasInBar = m_inBar;
  const int hot = m_hot;
  // While this is set OnPopupHidden does nothing, so closing the popup here does not take the
  // keyboard out of the bar before its place is restored below.
  m_switching = true;
  if (m_open)
    CloseAllPopups();
  m_switching = false;
  m_open = nullptr;
  m_openIndex = -1;
  for (MenuTitleButton* title : std::as_const(m_titles))
    disconnect(title->Popup(), nullptr, this, nullptr);
  m_titles = titles;
  m_menus.clear();
  for (MenuTitleButton* title : titles) {
    QMenu* popup = title->Popup();
    collectMenus(popup, m_menus);
    connect(popup, &QMenu::aboutToHide, this, [this, popup] { OnPopupHidden(popup); });
    title->SetOnPressed([this, title] { TogglePopup(int(m_titles.indexOf(title))); });
  }
  MakeMnemonicShortcuts();
  m_hot = -1;
  // m_inBar is still set, so EnterBar keeps the focus it remembered earlier. The place is clamped
  // to the new list: index 5 in a bar that now has 3 titles becomes 2.
  if (wasInBar && !titles.isEmpty())
    EnterBar(std::clamp(hot, 0, int(titles.size()) - 1));
  else if (wasInBar)
    LeaveBar(true);
}

void MenuBarNavigator::MakeMnemonicShortcuts()
{
  for (const QPointer<QShortcut>& shortcut : m_shortcuts)
    delete shortcut.data();
  m_shortcuts.clear();
  // Each shortcut captures its title's index, so the set must be remade whenever the titles
  // change. A title "&File" gives Alt+F; one without a mark gives an empty sequence and gets no
  // shortcut.
  for (int i = 0; i < m_titles.size(); ++i) {
    const QKeySequence keys = QKeySequence::mnemonic(m_titles[i]->text());
    if (keys.isEmpty())
      continue;
    auto* shortcut = new QShortcut(keys, m_window);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, i] { OpenPopup(i, true); });
    m_shortcuts.append(shortcut);
  }
}

void MenuBarNavigator::TogglePopup(int index)
{
  if (index < 0)
    return;
  if (m_open && index == m_openIndex)
    CloseAllPopups();
  else
    OpenPopup(index, false);
}

void MenuBarNavigator::OpenPopup(int index, bool fromKeyboard)
{
  if (index < 0 || index >= m_titles.size() || !m_titles[index]->isEnabled())
    return;
  m_altArmed = false;
  QMenu* popup = m_titles[index]->Popup();
  if (m_open == popup)
    return;
  if (m_open) {
    // The old title is reset here because OnPopupHidden, silenced by m_switching, will not do it.
    m_titles.value(m_openIndex)->SetOpen(false);
    m_switching = true;
    CloseAllPopups();
    m_switching = false;
  }
  if (fromKeyboard && !m_inBar)
    EnterBar(index); // Esc in the popup then comes back to its title
  // Set before the menu is shown, as the filter recognises the popup's events by m_open.
  m_open = popup;
  m_openIndex = index;
  if (m_inBar)
    SetHot(index);
  m_titles[index]->SetOpen(true);
  // Takes back the mark that a click on the title leaves when it closes this popup.
  popup->setAttribute(Qt::WA_NoMouseReplay, false);
  popup->popup(PopupPosition(index, popup));
  if (fromKeyboard) {
    // As Down would: the first item is highlighted without opening its submenu.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(popup, &down);
  }
}

QPoint MenuBarNavigator::PopupPosition(int index, QMenu* popup) const
{
  const MenuTitleButton* title = m_titles[index];
  if (m_bar->orientation() == Qt::Horizontal)
    return title->mapToGlobal(QPoint(0, title->height()));
  // At the right edge the popup opens inwards: one 180 wide starts at -180 from the title.
  // Elsewhere it starts at the title's right side, at 24 for a title 24 wide. The size hint is
  // used because the popup has not been laid out on screen yet.
  if (!m_bar->isFloating() && m_window->toolBarArea(m_bar) == Qt::RightToolBarArea)
    return title->mapToGlobal(QPoint(-popup->sizeHint().width(), 0));
  return title->mapToGlobal(QPoint(title->width(), 0));
}

// Closes whatever popup is active in the application, one at a time. The limit of 16 ends the loop
// if one refuses to close.
void MenuBarNavigator::CloseAllPopups()
{
  // Submenus first: each close leaves the one below it as the active popup.
  for (int guard = 0; guard < 16 && QApplication::activePopupWidget(); ++guard)
    QApplication::activePopupWidget()->close();
}

void MenuBarNavigator::OnPopupHidden(QMenu* popup)
{
  if (m_switching || popup != m_open)
    return;
  const int index = m_openIndex;
  m_titles.value(index)->SetOpen(false);
  m_open = nullptr;
  m_openIndex = -1;
  // Esc in the popup set the flag, so the keyboard returns to the title; exchange clears it so
  // that it counts for one close. After any other close, such as choosing an item, the keyboard
  // leaves the bar.
  if (std::exchange(m_backToBar, false))
    EnterBar(index);
  else if (m_inBar)
    LeaveBar(true);
}

void MenuBarNavigator::EnterBar(int index)
{
  if (index < 0 || index >= m_titles.size())
    return;
  // The focus is remembered on entry and not on moves between titles, which would make a title the
  // place to return to.
  if (!m_inBar) {
    QWidget* focus = QApplication::focusWidget();
    m_previousFocus = focus && !m_bar->isAncestorOf(focus) ? focus : nullptr;
    m_inBar = true;
    for (MenuTitleButton* title : m_titles)
      title->SetMnemonicShown(true);
  }
  SetHot(index);
  // A floating bar is a window of its own; the keyboard goes there with the focus.
  if (m_bar->isWindow() && !m_bar->isActiveWindow())
    m_bar->activateWindow();
  m_titles[index]->setFocus(Qt::ShortcutFocusReason);
}

void MenuBarNavigator::LeaveBar(bool restoreFocus)
{
  if (!m_inBar)
    return;
  m_inBar = false;
  SetHot(-1);
  for (MenuTitleButton* title : m_titles)
    title->SetMnemonicShown(false);
  QWidget* focus = QApplication::focusWidget();
  // After a click elsewhere the focus may already be in the clicked widget, and taking it back
  // would undo the click. Without restoreFocus it is therefore moved only if it is still in the
  // bar.
  if (!restoreFocus && !(focus && m_bar->isAncestorOf(focus)))
    return;
  if (m_bar->isWindow())
    m_window->activateWindow();
  if (m_previousFocus)
    m_previousFocus->setFocus(Qt::OtherFocusReason);
  else if (focus && m_bar->isAncestorOf(focus))
    focus->clearFocus();
}

void MenuBarNavigator::SetHot(int index)
{
  m_hot = index;
  for (int i = 0; i < m_titles.size(); ++i)
    m_titles[i]->SetHot(i == index);
}

int MenuBarNavigator::Neighbour(int index, int step) const
{
  // C++ gives a negative remainder for a negative number, which the added count lifts: with 4
  // titles, index 0 and step -1 give (-1 + 4) % 4 = 3. Index 3 and step 1 give 0.
  const int count = int(m_titles.size());
  return count ? ((index + step) % count + count) % count : -1;
}

int MenuBarNavigator::TitleAt(const QPoint& globalPos) const
{
  // An open popup can cover titles, so a point inside it belongs to the popup.
  if (m_open && m_open->isVisible() && m_open->geometry().contains(globalPos))
    return -1;
  for (int i = 0; i < m_titles.size(); ++i) {
    const MenuTitleButton* title = m_titles[i];
    if (title->isVisible() && QRect(title->mapToGlobal(QPoint(0, 0)), title->size()).contains(globalPos))
      return i;
  }
  return -1;
}

bool MenuBarNavigator::eventFilter(QObject* watched, QEvent* event)
{
  // This test must come first. RedirectToPopup sends the popup a new mouse move, which passes
  // through this filter again; tested in the other order it would be redirected without end.
  if (m_open && m_menus.contains(watched))
    return FilterPopupEvent(static_cast<QMenu*>(watched), event);
  if (m_open && event->type() == QEvent::MouseMove)
    return RedirectToPopup(static_cast<QMouseEvent*>(event));
  switch (event->type()) {
  case QEvent::KeyPress:
  case QEvent::ShortcutOverride:
  case QEvent::KeyRelease:
    return FilterWindowKey(watched, static_cast<QKeyEvent*>(event));
  case QEvent::MouseButtonPress:
    m_altArmed = false;
    if (m_inBar && !m_open &&
        std::none_of(m_titles.begin(), m_titles.end(), [watched](QObject* t) { return t == watched; }))
      LeaveBar(false);
    return false;
  default:
    return false;
  }
}

bool MenuBarNavigator::RedirectToPopup(QMouseEvent* mouse)
{
  // Qt can go on sending the pointer's moves to the title that was pressed to reopen a popup
  // that a click on that title had closed; while a popup is open they are the popup's.
  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!popup || !m_menus.contains(popup))
    return false;
  const QPoint local = popup->mapFromGlobal(mouse->globalPos());
  QMouseEvent moved(QEvent::MouseMove, local, mouse->windowPos(), mouse->screenPos(), mouse->button(), mouse->buttons(),
                    mouse->modifiers());
  QCoreApplication::sendEvent(popup, &moved);
  return true;
}

bool MenuBarNavigator::FilterPopupEvent(QMenu* menu, QEvent* event)
{
  // In a submenu Left and Esc are left to QMenu, which goes back one level. Right on an item
  // without a submenu goes to the next title's popup from any depth.
  const bool topLevel = menu == m_open;
  switch (event->type()) {
  case QEvent::KeyPress: {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Left && topLevel) {
      OpenPopup(Neighbour(m_openIndex, -1), true);
      return true;
    }
    if (key->key() == Qt::Key_Right) {
      const QAction* active = menu->activeAction();
      if (active && active->menu() && active->isEnabled())
        return false; // opens the submenu
      OpenPopup(Neighbour(m_openIndex, 1), true);
      return true;
    }
    if (key->key() == Qt::Key_Escape && topLevel)
      m_backToBar = true;
    return false;
  }
  case QEvent::MouseMove: {
    const int title = TitleAt(static_cast<QMouseEvent*>(event)->globalPos());
    if (title >= 0 && title != m_openIndex) {
      OpenPopup(title, false);
      return true;
    }
    return false;
  }
  case QEvent::MouseButtonPress:
    // A click on the open popup's own title only closes it; Qt must not pass it on to reopen it.
    if (TitleAt(static_cast<QMouseEvent*>(event)->globalPos()) == m_openIndex) {
      m_open->setAttribute(Qt::WA_NoMouseReplay);
      menu->setAttribute(Qt::WA_NoMouseReplay);
    }
    return false;
  default:
    return false;
  }
}

bool MenuBarNavigator::IsFirstKeyReceiver(QObject* watched) const
{
  if (!watched->isWidgetType())
    return false;
  auto* widget = static_cast<QWidget*>(watched);
  QWidget* focus = QApplication::focusWidget();
  if (focus ? widget != focus : !widget->isWindow())
    return false;
  return widget->window() == m_window || widget->window() == m_bar->window();
}

bool MenuBarNavigator::FilterWindowKey(QObject* watched, QKeyEvent* key)
{
  if (QApplication::activePopupWidget() || !IsFirstKeyReceiver(watched))
    return false;
  const bool altAlone = key->key() == Qt::Key_Alt;
  if (key->type() == QEvent::KeyRelease) {
    if (!altAlone || !std::exchange(m_altArmed, false))
      return false;
    if (m_inBar)
      LeaveBar(true);
    else
      EnterBar(0);
    return true;
  }
  if (altAlone) {
    if (key->type() == QEvent::KeyPress && !key->isAutoRepeat())
      m_altArmed = true;
    return false;
  }
  // Any other key disarms Alt, so releasing Alt after Alt+F does not enter the bar.
  // ShortcutOverride is watched as well because Qt sends it ahead of the key press, and a matching
  // shortcut swallows the press.
  m_altArmed = false;
  if (key->type() != QEvent::KeyPress)
    return false;
  if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier) {
    if (m_inBar)
      LeaveBar(true);
    else
      EnterBar(0);
    return true;
  }
  return m_inBar && HandleBarKey(key);
}

bool MenuBarNavigator::HandleBarKey(const QKeyEvent* key)
{
  switch (key->key()) {
  case Qt::Key_Left:
    EnterBar(Neighbour(m_hot, -1));
    return true;
  case Qt::Key_Right:
    EnterBar(Neighbour(m_hot, 1));
    return true;
  case Qt::Key_Down:
  case Qt::Key_Up:
  case Qt::Key_Return:
  case Qt::Key_Enter:
  case Qt::Key_Space:
    OpenPopup(m_hot, true);
    return true;
  case Qt::Key_Escape:
    LeaveBar(true);
    return true;
  default:
    break;
  }
  // A title's mnemonic letter alone opens it once the keyboard is in the bar.
  const QString text = key->text().toUpper();
  // Control and Meta combinations are not taken for a mnemonic; they end in the return below.
  if (text.size() == 1 && !(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
    for (int i = 0; i < m_titles.size(); ++i)
      if (m_titles[i]->Mnemonic() == text[0]) {
        OpenPopup(i, true);
        return true;
      }
  return true; // other keys do nothing while the keyboard is in the bar
}

} // namespace fw
