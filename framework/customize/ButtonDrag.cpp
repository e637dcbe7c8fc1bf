/*
 * Carries a copy of one button, taken at the start, until it is dropped or the object is
 * destroyed. MoveTo only gives feedback: it opens menu popups and moves a single mark widget from
 * parent to parent. DropAt makes the change, looking for a target in the order popup, menu bar,
 * toolbar, and takes the button from its source only when it was not copied. The source entry is
 * remembered as an index, so the source's entries must not change during the drag. Constructor and
 * destructor push and pop one override cursor each.
 */
#include "framework/customize/ButtonDrag.h"

#include "framework/frames/CMDIFrameWnd.h"
#include "framework/menus/MenuBarCommands.h"
#include "framework/menus/MenuBarNavigator.h"
#include "framework/menus/MenuBarWidget.h"
#include "framework/menus/MenuFactory.h"
#include "framework/menus/MenuItemEdits.h"
#include "framework/menus/MenuTitleButton.h"
#include "framework/window/FrameWidgets.h"

#include <QApplication>
#include <QFrame>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace fw {

ButtonDrag::ButtonDrag(unsigned command) : m_button(command)
{
  QApplication::setOverrideCursor(Qt::DragCopyCursor);
}

// An entry outside the list yields a default-made button instead of failing, because value()
// checks the range.
ButtonDrag::ButtonDrag(ToolBar& source, int entry)
  : m_button(source.Entries().value(entry)), m_pSource(&source), m_nSourceEntry(entry)
{
  QApplication::setOverrideCursor(Qt::DragMoveCursor);
}

ButtonDrag::ButtonDrag(MenuBarCommands& source, int entry)
  : m_button(source.Commands().value(entry)), m_pMenuSource(&source), m_nSourceEntry(entry)
{
  QApplication::setOverrideCursor(Qt::DragMoveCursor);
}

// Also the way a drag is cancelled: the mark, an opened popup and the cursor go, and the bars stay
// as they were. The mark may already have been deleted with its parent, in which case the pointer
// is null and the delete does nothing.
ButtonDrag::~ButtonDrag()
{
  delete m_pMark.data();
  CloseOpenedPopup();
  QApplication::restoreOverrideCursor();
}

ToolBar* ButtonDrag::BarAt(const QPoint& globalPos) const
{
  ToolBar* bar = ToolBar::FromWidget(QApplication::widgetAt(globalPos));
  return bar && bar->Bar()->isVisible() ? bar : nullptr;
}

MenuBarCommands* ButtonDrag::MenuBarAt(const QPoint& globalPos) const
{
  MenuBarCommands* commands = MenuBarCommands::Of(QApplication::widgetAt(globalPos));
  return commands && commands->Bar()->isVisible() ? commands : nullptr;
}

bool ButtonDrag::OpenTitleAt(const QPoint& globalPos)
{
  auto* title = dynamic_cast<MenuTitleButton*>(QApplication::widgetAt(globalPos));
  auto* bar = title ? dynamic_cast<MenuBarWidget*>(title->parentWidget()) : nullptr;
  if (!bar)
    return false;
  // Remembered so that CloseOpenedPopup knows which bar to close popups on.
  m_pOpenedFrom = bar;
  bar->Navigator()->OpenPopup(int(bar->Titles().indexOf(title)), false);
  return true;
}

QMenu* ButtonDrag::OpenPopupAt(const QPoint& globalPos) const
{
  // A menu bar's popup, or a context menu open for editing; not a submenu.
  auto* popup = qobject_cast<QMenu*>(QApplication::widgetAt(globalPos));
  return popup && popup->isVisible() && MenuResourceOf(popup) != 0 && TopLevelPopupIndex(popup) >= 0 ? popup : nullptr;
}

// May run more than once in a drag, at the drop and again in the destructor; a popup that is
// already closed is skipped.
void ButtonDrag::CloseOpenedPopup()
{
  if (!m_pOpenedFrom)
    return;
  for (MenuTitleButton* title : m_pOpenedFrom->Titles())
    if (title->Popup()->isVisible())
      title->Popup()->close();
}

void ButtonDrag::ShowMarkInPopup(QMenu& popup, const QPoint& globalPos)
{
  int markY = 0;
  MenuItemPlaceAt(popup, popup.mapFromGlobal(globalPos), &markY);
  // The line is 2 pixels high and straddles the gap: for markY 40 in a popup 120 wide it covers
  // rows 39 and 40, from x = 2, 116 wide.
  PlaceMark(popup, QStringLiteral("MenuItemDropMark"), QRect(2, markY - 1, popup.width() - 4, 2));
}

void ButtonDrag::PlaceMark(QWidget& parent, const QString& name, const QRect& place)
{
  // One mark serves the whole drag. It is reused on the same parent and made anew, with its new
  // name, when the pointer reaches another one.
  if (!m_pMark || m_pMark->parentWidget() != &parent) {
    delete m_pMark.data();
    m_pMark = new QFrame(&parent);
    m_pMark->setObjectName(name);
    // Keeps the mark out of widgetAt(); otherwise the lookups here would find the mark instead of
    // the bar or popup beneath it.
    m_pMark->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pMark->setAutoFillBackground(true);
    m_pMark->setBackgroundRole(QPalette::Text);
  }
  m_pMark->setGeometry(place);
  m_pMark->show();
  m_pMark->raise();
}

void ButtonDrag::MoveTo(const QPoint& globalPos)
{
  // An open popup can lie over a bar, so it is tried first.
  if (QMenu* popup = OpenPopupAt(globalPos)) {
    ShowMarkInPopup(*popup, globalPos);
    return;
  }
  OpenTitleAt(globalPos);
  if (MenuBarCommands* commands = MenuBarAt(globalPos)) {
    ShowMark(commands->Bar(), commands->Button(commands->InsertionIndexAt(globalPos)));
    return;
  }
  ToolBar* bar = BarAt(globalPos);
  if (!bar) {
    if (m_pMark)
      m_pMark->hide();
    return;
  }
  QToolBar* target = bar->Bar();
  const int index = bar->InsertionIndexAt(target->mapFromGlobal(globalPos));
  // Stays null when the index is past the last entry, and ShowMark then draws at the bar's end.
  const QWidget* before = nullptr;
  for (QAction* action : target->actions())
    if (bar->EntryIndexOf(action) == index)
      before = target->widgetForAction(action);
  ShowMark(target, before);
}

void ButtonDrag::ShowMark(QToolBar* target, const QWidget* before)
{
  // The mark is a thin bar before the entry the button would go in front of.
  QRect place(QPoint(target->width() - 6, 2), QSize(2, target->height() - 4));
  // With a button at x = 48 on a horizontal bar 30 high, the mark is 2 wide and 26 high at x = 47.
  if (before)
    place = target->orientation() == Qt::Horizontal ? QRect(before->x() - 1, 2, 2, target->height() - 4)
                                                    : QRect(2, before->y() - 1, target->width() - 4, 2);
  PlaceMark(*target, QStringLiteral("ButtonDropMark"), place);
}

bool ButtonDrag::DropAt(const QPoint& globalPos, bool copy)
{
  if (QMenu* popup = OpenPopupAt(globalPos))
    return DropInPopup(*popup, globalPos, copy);
  // Closed before the bars are looked up, so that a popup opened on the way does not hide what is
  // under the pointer.
  CloseOpenedPopup();
  if (MenuBarCommands* commands = MenuBarAt(globalPos))
    return DropOnMenuBar(*commands, globalPos, copy);
  ToolBar* target = BarAt(globalPos);
  const bool taken = (m_pSource || m_pMenuSource) && !copy;
  if (!target)
    // Let go away from the bars: a button taken from a bar is gone, a new one is not made.
    return taken ? (RemoveFromSource(), true) : false;
  int index = target->InsertionIndexAt(target->Bar()->mapFromGlobal(globalPos));
  if (target == m_pSource && !copy) {
    // The gaps on either side of the button both mean its present place: for entry 1 these are 1
    // and 2.
    if (index == m_nSourceEntry || index == m_nSourceEntry + 1)
      return false; // back where it was
    QList<ToolbarButton> entries = target->Entries();
    entries.removeAt(m_nSourceEntry);
    // The index was counted with the button still in the list, so a move towards the end loses
    // one. Entry 1 dropped at 4 goes in at 3 after the removal, while entry 3 dropped at 1 goes in
    // at 1.
    entries.insert(index > m_nSourceEntry ? index - 1 : index, m_button);
    target->SetEntries(entries);
    return true;
  }
  // Reached for another bar or for a copy. A removal that follows concerns a different bar, so the
  // insertion has not shifted the remembered source index.
  target->InsertButton(index, m_button);
  if (taken)
    RemoveFromSource();
  return true;
}

bool ButtonDrag::DropOnMenuBar(MenuBarCommands& target, const QPoint& globalPos, bool copy)
{
  if (m_button.id == 0)
    return false; // a group separator has no place among the menu bar's commands
  const int index = target.InsertionIndexAt(globalPos);
  if (&target == m_pMenuSource && !copy) {
    if (index == m_nSourceEntry || index == m_nSourceEntry + 1)
      return false;
    target.Move(m_nSourceEntry, index);
    return true;
  }
  // Only the command number goes over; the button's own style, text and image do not.
  target.Insert(index, m_button.id);
  if ((m_pSource || m_pMenuSource) && !copy)
    RemoveFromSource();
  return true;
}

bool ButtonDrag::DropInPopup(QMenu& popup, const QPoint& globalPos, bool copy)
{
  delete m_pMark.data();
  if (m_button.id == 0) {
    CloseOpenedPopup();
    return false;
  }
  CMDIFrameWnd* frame = MainFrameOf(&popup);
  if (frame)
    AddMenuItem(popup, MenuItemPlaceAt(popup, popup.mapFromGlobal(globalPos), nullptr), m_button.id, *frame);
  // The item's place had to be found while the popup was still open. After a reload the popup must
  // not be used again, as the frame builds its menu anew.
  CloseOpenedPopup();
  // Built again, the frame's menu shows the new item's key as well.
  if (frame && frame->MenuPopups().contains(&popup))
    frame->ReloadMenu();
  if ((m_pSource || m_pMenuSource) && !copy)
    RemoveFromSource();
  return true;
}

// Does nothing for a new button, which has no source.
void ButtonDrag::RemoveFromSource()
{
  if (m_pSource)
    m_pSource->RemoveButton(m_nSourceEntry);
  else if (m_pMenuSource)
    m_pMenuSource->Remove(m_nSourceEntry);
}

} // namespace fw
