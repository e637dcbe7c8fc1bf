/*
 * Lets the user rearrange toolbar buttons and menu items with the mouse, through one event filter
 * on the application. The filter is installed while customize mode is active or quick
 * customization is on; the latter takes only presses with Alt held. A press is remembered, a move
 * beyond the drag distance turns it into a ButtonDrag, and the release drops it. While customize
 * mode is active, a right click opens a menu of edits for the button or menu item under the mouse.
 * A handler that returns true keeps the event from its widget, so the command does not run.
 */
#include "framework/bars/CustomizeMode.h"

#include "framework/app/CWinApp.h"
#include "framework/bars/ButtonAppearanceDialog.h"
#include "framework/bars/ButtonDrag.h"
#include "framework/bars/MenuBarCommands.h"
#include "framework/bars/MenuFactory.h"
#include "framework/bars/MenuItemEdits.h"
#include "framework/bars/CommandImages.h"
#include "framework/bars/MenuPersonalization.h"
#include "framework/bars/UserImages.h"
#include "framework/bars/ToolBar.h"
#include "framework/frames/CMDIFrameWnd.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

namespace fw {
namespace {

// The entry of bar that widget (one of its buttons) shows, or -1.
int entryOfWidget(const ToolBar& bar, const QWidget* widget)
{
  for (QAction* action : bar.Bar()->actions())
    if (bar.Bar()->widgetForAction(action) == widget)
      return bar.EntryIndexOf(action);
  return -1;
}

// The menus that customize mode edits: those built from menu resources. Every other menu (the
// edits' own context menus, a customize drop-down, the bars' menu) answers the mouse as usual.
QMenu* editableMenu(QWidget* widget)
{
  auto* menu = qobject_cast<QMenu*>(widget);
  return menu && MenuResourceOf(menu) != 0 ? menu : nullptr;
}

// Bar entries are changed by editing a copy of the list and handing it back, so that the bar takes
// up the change through SetEntries.
void setStyle(ToolBar& bar, int entry, ToolbarButton::Style style)
{
  QList<ToolbarButton> entries = bar.Entries();
  entries[entry].style = style;
  bar.SetEntries(entries);
}

} // namespace

CustomizeMode& CustomizeMode::Instance()
{
  static CustomizeMode* mode = new CustomizeMode; // lives as long as the process
  return *mode;
}

CustomizeMode::CustomizeMode() = default;
CustomizeMode::~CustomizeMode() = default;

void CustomizeMode::EnableQuickCustomization(bool on)
{
  // This flag is separate from m_bActive, so quick customization remains on after customize mode
  // is left.
  Instance().m_bQuick = on;
  Instance().UpdateFilter();
}

bool CustomizeMode::IsQuickCustomization()
{
  return Instance().m_bQuick;
}

void CustomizeMode::Enter()
{
  Instance().m_bActive = true;
  MenuPersonalization::Instance().SetCustomizeMode(true);
  Instance().UpdateFilter();
}

void CustomizeMode::Leave()
{
  CustomizeMode& mode = Instance();
  mode.m_bActive = false;
  MenuPersonalization::Instance().SetCustomizeMode(false);
  // Dropping the drag object without DropAt cancels a drag in progress: the cursor and the mark go
  // and the bars stay as they are.
  mode.m_drag.reset();
  mode.Select(nullptr, -1);
  mode.UpdateFilter();
}

bool CustomizeMode::IsActive()
{
  return Instance().m_bActive;
}

void CustomizeMode::UpdateFilter()
{
  // Without a QApplication there is nothing to filter, so the filter stays off and the next call
  // tries again. m_bFiltering keeps installing and removing in pairs.
  const bool wanted = (m_bQuick || m_bActive) && qApp;
  if (wanted == m_bFiltering)
    return;
  m_bFiltering = wanted;
  if (wanted)
    qApp->installEventFilter(this);
  else
    qApp->removeEventFilter(this);
}

// Moves the selection outline to the button of the given entry. A null bar or a negative entry
// just removes the outline.
void CustomizeMode::Select(ToolBar* bar, int entry)
{
  m_pSelectedBar = bar;
  delete m_pSelectionFrame.data();
  if (!bar || entry < 0)
    return;
  for (QAction* action : bar->Bar()->actions())
    if (bar->EntryIndexOf(action) == entry)
      if (QWidget* button = bar->Bar()->widgetForAction(action)) {
        // On the button itself, so that the outline goes with it when the bar makes its buttons again.
        m_pSelectionFrame = new QFrame(button);
        m_pSelectionFrame->setObjectName(QStringLiteral("SelectedButtonFrame"));
        m_pSelectionFrame->setFrameShape(QFrame::Box);
        m_pSelectionFrame->setFrameShadow(QFrame::Plain);
        m_pSelectionFrame->setLineWidth(2);
        // Clicks must reach the button beneath; otherwise the widget under the mouse would be the
        // outline, which is no entry of the bar.
        m_pSelectionFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_pSelectionFrame->setGeometry(button->rect());
        m_pSelectionFrame->show();
      }
}

// Starts a drag that has no source bar, so a drop away from the bars changes nothing. OnMouse
// moves and ends it, which needs the filter to be installed.
void CustomizeMode::BeginCommandDrag(unsigned command)
{
  m_drag = std::make_unique<ButtonDrag>(command);
}

void CustomizeMode::EndDrag(const QPoint& globalPos, bool copy)
{
  // Taken out of the member first, so that mouse events arriving during the drop are no longer
  // treated as part of the drag. The local object restores the cursor when it goes out of scope.
  std::unique_ptr<ButtonDrag> drag = std::move(m_drag);
  Select(nullptr, -1); // the bars are rebuilt; no selection outlives that
  drag->DropAt(globalPos, copy);
}

// Returns true when the event is used up here. A running drag comes first; after that the widget
// is looked up both as a toolbar button and as an entry of a menu bar, where a command of -1 means
// it is not one.
bool CustomizeMode::OnMouse(QWidget* widget, QMouseEvent* event)
{
  // During a drag every mouse event is swallowed, whatever widget it is for. Releasing with Ctrl
  // held copies the button instead of moving it.
  if (m_drag) {
    if (event->type() == QEvent::MouseMove)
      m_drag->MoveTo(event->globalPos());
    else if (event->type() == QEvent::MouseButtonRelease)
      EndDrag(event->globalPos(), event->modifiers() & Qt::ControlModifier);
    return true;
  }
  ToolBar* bar = ToolBar::FromWidget(widget);
  // The bar's own drop-down button is left out, so that it still opens its menu in customize mode.
  const bool onButton = bar && qobject_cast<QToolButton*>(widget) && widget != bar->CustomizeButtonWidget();
  MenuBarCommands* commands = MenuBarCommands::Of(widget);
  const int command = commands ? commands->EntryOf(widget) : -1;
  switch (event->type()) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick: {
    const bool takes = m_bActive || (m_bQuick && (event->modifiers() & Qt::AltModifier));
    // Other presses pass through, except those on an editable menu in customize mode, which only
    // highlight the item.
    if (!takes || event->button() != Qt::LeftButton || (!onButton && command < 0))
      return m_bActive && SelectMenuItem(widget, event->pos());
    m_pressPos = event->globalPos();
    if (command >= 0) {
      m_pPressCommands = commands;
      m_nPressEntry = command;
      return true;
    }
    m_pPressBar = bar;
    m_nPressEntry = entryOfWidget(*bar, widget);
    // Quick customization drags without selecting, so the outline belongs to customize mode alone.
    if (m_bActive)
      Select(bar, m_nPressEntry);
    return true;
  }
  case QEvent::MouseMove:
    // A small movement during a click must not start a drag. With a drag distance of 10, going
    // from (100, 100) to (104, 105) adds up to 9 and is still a click; (106, 104) adds up to 10
    // and starts the drag.
    if ((m_pPressBar || m_pPressCommands) && (event->buttons() & Qt::LeftButton) &&
        (event->globalPos() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
      m_drag = m_pPressBar ? std::make_unique<ButtonDrag>(*m_pPressBar, m_nPressEntry)
                           : std::make_unique<ButtonDrag>(*m_pPressCommands, m_nPressEntry);
      // From here on the ButtonDrag holds the state. A press left behind would begin another drag
      // on the first move after the drop.
      m_pPressBar = nullptr;
      m_pPressCommands = nullptr;
      // Shows the drop mark at once instead of waiting for the next move.
      m_drag->MoveTo(event->globalPos());
      return true;
    }
    return false;
  case QEvent::MouseButtonRelease: {
    // The press was kept from the button, so its release is kept from it too.
    const bool pressed = m_pPressBar || m_pPressCommands;
    m_pPressBar = nullptr;
    m_pPressCommands = nullptr;
    // In customize mode neither a button nor a menu item runs its command.
    return pressed || (m_bActive && (onButton || command >= 0 || editableMenu(widget)));
  }
  default:
    return false;
  }
}

// Returns true for an editable menu even when no item is under the mouse, so that the press does
// not reach the menu.
bool CustomizeMode::SelectMenuItem(QWidget* widget, const QPoint& pos)
{
  QMenu* menu = editableMenu(widget);
  if (!menu)
    return false;
  if (QAction* item = menu->actionAt(pos))
    menu->setActiveAction(item);
  return true;
}

bool CustomizeMode::ShowMenuItemMenu(QMenu& popup, const QPoint& pos)
{
  QAction* item = popup.actionAt(pos);
  const unsigned menuId = item ? MenuResourceOf(item) : 0;
  // Places without an item, and items without a menu resource or command id, have nothing to edit;
  // false lets the event go on.
  if (menuId == 0 || CommandOf(item) == 0)
    return false;
  popup.setActiveAction(item);
  auto* edits = new QMenu(&popup);
  edits->setAttribute(Qt::WA_DeleteOnClose);
  // The item may be deleted while the edit menu is open, so it is checked again before use.
  QPointer<QAction> alive = item;
  edits->addAction(QStringLiteral("&Delete"), [alive] {
    if (alive)
      DeleteMenuItem(alive);
  });
  // The frame builds its menu anew from the resource and what is left of the edits.
  edits->addAction(QStringLiteral("&Reset"), [menuId] {
    // Works from the captured menu id rather than the item, so it does not depend on the item
    // still existing.
    ResetMenuItems(menuId);
    if (auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd()))
      frame->ReloadMenu();
  });
  edits->popup(popup.mapToGlobal(pos));
  return true;
}

bool CustomizeMode::eventFilter(QObject* watched, QEvent* event)
{
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget)
    return false;
  switch (event->type()) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick:
  case QEvent::MouseMove:
  case QEvent::MouseButtonRelease:
    return OnMouse(widget, static_cast<QMouseEvent*>(event));
  case QEvent::KeyPress:
    // Escape cancels the drag without a drop. Other keys, and Escape with no drag running, go to
    // their widget as usual.
    if (m_drag && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      m_drag.reset();
      return true;
    }
    return false;
  case QEvent::ContextMenu: {
    // Popups are handled before toolbars, and in customize mode the answer for a popup is final.
    if (auto* popup = qobject_cast<QMenu*>(widget); popup && m_bActive)
      return ShowMenuItemMenu(*popup, static_cast<QContextMenuEvent*>(event)->pos());
    ToolBar* bar = ToolBar::FromWidget(widget);
    const int entry = bar ? entryOfWidget(*bar, widget) : -1;
    if (!m_bActive || entry < 0)
      return false;
    Select(bar, entry);
    QMenu* menu = MakeButtonMenu(*bar, entry, widget);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
  }
  default:
    return false;
  }
}

// Builds the context menu for one bar entry. The check marks show the entry as it is now; the
// actions read the bar again when they are chosen.
QMenu* CustomizeMode::MakeButtonMenu(ToolBar& bar, int entry, QWidget* parent)
{
  auto* menu = new QMenu(parent);
  const ToolbarButton button = bar.Entries().value(entry);
  QPointer<QToolBar> alive = bar.Bar();
  // Each edit first checks the bar is still there: the menu can outlive a deleted toolbar.
  const auto edit = [alive, &bar, entry](auto change) {
    return [alive, &bar, entry, change] {
      // The list may have become shorter since the menu was made, so the index is checked before
      // any edit uses it.
      if (alive && entry < bar.Entries().size())
        change(bar, entry);
    };
  };
  menu->addAction(QStringLiteral("&Reset to Default"), edit([](ToolBar& b, int e) {
    QList<ToolbarButton> entries = b.Entries();
    // Only the command id is carried over; the rest of the entry returns to what a new
    // ToolbarButton has.
    entries[e] = ToolbarButton(entries[e].id);
    b.SetEntries(entries);
  }));
  menu->addAction(QStringLiteral("&Delete"), edit([](ToolBar& b, int e) { b.RemoveButton(e); }));
  menu->addSeparator();
  const struct {
    const char* text;
    ToolbarButton::Style style;
  } styles[] = {
    {"Default St&yle", ToolbarButton::Style::ImageOnly},
    {"&Text Only", ToolbarButton::Style::TextOnly},
    {"Image &and Text", ToolbarButton::Style::ImageAndText},
  };
  for (const auto& s : styles) {
    QAction* action = menu->addAction(QString::fromLatin1(s.text), edit([style = s.style](ToolBar& b, int e) {
      setStyle(b, e, style);
    }));
    action->setCheckable(true);
    action->setChecked(button.style == s.style);
  }
  menu->addSeparator();
  // A group begins with a separator, an entry with id 0, just before the button. For entry 3, a
  // separator at 2 is removed and the button becomes entry 2; with none there, one is inserted at
  // 3 and the button becomes entry 4.
  QAction* group = menu->addAction(QStringLiteral("&Begin a Group"), edit([](ToolBar& b, int e) {
    if (e > 0 && b.Entries()[e - 1].id == 0)
      b.RemoveButton(e - 1);
    else
      b.InsertButton(e, ToolbarButton(0));
  }));
  group->setCheckable(true);
  group->setChecked(entry > 0 && bar.Entries()[entry - 1].id == 0);
  // The first entry has nothing before it to be separated from. This also keeps the e - 1 index
  // from going below 0.
  group->setEnabled(entry > 0);
  menu->addSeparator();
  menu->addAction(QStringLiteral("Button A&ppearance..."), edit([parent](ToolBar& b, int e) {
    ButtonAppearanceDialog dialog(b.AppearanceOf(e), CommandImages::Image(b.Entries()[e].id).toImage(),
                                  UserImages::Registered(), parent);
    // Cancelling the dialog leaves the entry untouched.
    if (dialog.exec() == QDialog::Accepted)
      b.SetAppearance(e, dialog.Result());
  }));
  return menu;
}

} // namespace fw
