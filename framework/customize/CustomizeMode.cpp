/*
 * Turns mouse, key and context-menu events into edits of toolbars and menus by means of one event
 * filter on the application. The filter is installed while customize mode or quick customization
 * is on. A press on a button or menu bar command is remembered, becomes a ButtonDrag once the
 * pointer has moved far enough, and ends in a drop on release; while a drag exists it takes all
 * mouse events. Right-clicks in customize mode open small menus whose entries edit the button or
 * menu item. Returning true from the filter keeps an event from the widget, which is how commands
 * are stopped from running.
 */
#include "framework/customize/CustomizeMode.h"

#include "framework/customize/ButtonAppearanceDialog.h"
#include "framework/customize/ButtonDrag.h"
#include "framework/frames/CMDIFrameWnd.h"
#include "framework/menus/MenuBarCommands.h"
#include "framework/menus/MenuFactory.h"
#include "framework/menus/MenuItemEdits.h"
#include "framework/menus/MenuPersonalization.h"
#include "framework/toolbars/CommandImages.h"
#include "framework/toolbars/ToolBar.h"
#include "framework/toolbars/UserImages.h"
#include "framework/window/FrameWidgets.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <span>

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

// Works on a copy of the list and hands it back whole; entry must be a valid index.
void setStyle(ToolBar& bar, int entry, ToolbarButton::Style style)
{
  QList<ToolbarButton> entries = bar.Entries();
  entries[entry].style = style;
  bar.SetEntries(entries);
}

// What the entries of customize mode's own menus do; they are no commands of the route.
enum Edit : std::uint16_t {
  // Counting starts at 1 because the separators in the tables below carry 0.
  ResetButton = 1,
  DeleteButton,
  DefaultStyle,
  TextOnly,
  ImageAndText,
  BeginGroup,
  ButtonAppearance,
  DeleteItem,
  ResetMenu,
};

using M = MenuItemResource;
constexpr auto I = M::Item;
constexpr auto S = M::Separator;

// The right-click menu of a toolbar button.
const M kButtonMenu[] = {
  {0, I, ResetButton, "&Reset to Default"},
  {0, I, DeleteButton, "&Delete"},
  {0, S, 0, nullptr},
  {0, I, DefaultStyle, "Default St&yle"},
  {0, I, TextOnly, "&Text Only"},
  {0, I, ImageAndText, "Image &and Text"},
  {0, S, 0, nullptr},
  {0, I, BeginGroup, "&Begin a Group"},
  {0, S, 0, nullptr},
  {0, I, ButtonAppearance, "Button A&ppearance..."},
};

// The right-click menu of a menu's item.
const M kMenuItemMenu[] = {
  {0, I, DeleteItem, "&Delete"},
  {0, I, ResetMenu, "&Reset"},
};

// A plain menu of entries, each of which hands its edit to choose.
QMenu* buildEditMenu(std::span<const M> entries, QWidget* parent, const std::function<void(Edit)>& choose)
{
  auto* menu = new QMenu(parent);
  for (const M& entry : entries) {
    if (entry.kind == M::Separator) {
      menu->addSeparator();
      continue;
    }
    const auto edit = Edit(entry.id);
    // The callback and the edit are captured by value, since the menu is used long after this
    // function has returned.
    QAction* action = menu->addAction(QString::fromUtf8(entry.text), [choose, edit] { choose(edit); });
    // The number stored here is what editItem searches for.
    action->setData(unsigned(edit));
  }
  return menu;
}

// Null when the menu has no such entry. MakeButtonMenu does not check for that, so the styles and
// the group entry it asks for must stay in kButtonMenu.
QAction* editItem(const QMenu& menu, Edit edit)
{
  for (QAction* action : menu.actions())
    if (!action->isSeparator() && action->data().toUInt() == unsigned(edit))
      return action;
  return nullptr;
}

// The button style each style entry gives.
ToolbarButton::Style styleOf(Edit edit)
{
  switch (edit) {
  case TextOnly:
    return ToolbarButton::Style::TextOnly;
  case ImageAndText:
    return ToolbarButton::Style::ImageAndText;
  // DefaultStyle lands here: the default is to show the image alone.
  default:
    return ToolbarButton::Style::ImageOnly;
  }
}

// Carries out one choice from the button menu. The caller must have checked that entry is still
// within the bar's list, because the cases index it directly.
void editButton(ToolBar& bar, int entry, Edit edit, QWidget* parent)
{
  switch (edit) {
  case ResetButton: {
    QList<ToolbarButton> entries = bar.Entries();
    // Made anew from the command number alone, which drops the style and whatever else was set on
    // the button.
    entries[entry] = ToolbarButton(entries[entry].id);
    bar.SetEntries(entries);
    break;
  }
  case DeleteButton:
    bar.RemoveButton(entry);
    break;
  case DefaultStyle:
  case TextOnly:
  case ImageAndText:
    setStyle(bar, entry, styleOf(edit));
    break;
  case BeginGroup:
    // Works as a switch. For entry 3 with a separator at 2, the separator is removed and the
    // button moves to 2; without one, a separator goes in at 3 and the button moves to 4.
    if (entry > 0 && bar.Entries()[entry - 1].id == 0)
      bar.RemoveButton(entry - 1);
    else
      bar.InsertButton(entry, ToolbarButton(0));
    break;
  case ButtonAppearance: {
    ButtonAppearanceDialog dialog(bar.AppearanceOf(entry), CommandImages::Image(bar.Entries()[entry].id).toImage(),
                                  UserImages::Registered(), parent);
    if (dialog.exec() == QDialog::Accepted)
      bar.SetAppearance(entry, dialog.Result());
    break;
  }
  default:
    break;
  }
}

} // namespace

CustomizeMode& CustomizeMode::Instance()
{
  static CustomizeMode* mode = new CustomizeMode; // lives as long as the process
  return *mode;
}

// Defined where ButtonDrag is a complete type, as the owning pointer to a drag needs for deleting
// it.
CustomizeMode::CustomizeMode() = default;
CustomizeMode::~CustomizeMode() = default;

void CustomizeMode::EnableQuickCustomization(bool on)
{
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

// Drops a drag in progress without putting its button anywhere and removes the outline. The filter
// stays installed if quick customization is still on.
void CustomizeMode::Leave()
{
  CustomizeMode& mode = Instance();
  mode.m_bActive = false;
  MenuPersonalization::Instance().SetCustomizeMode(false);
  mode.m_drag.reset();
  mode.Select(nullptr, -1);
  mode.UpdateFilter();
}

bool CustomizeMode::IsActive()
{
  return Instance().m_bActive;
}

// To be called after each change of either switch. The state is remembered so that the filter is
// installed and removed once per change. Without an application object nothing is installed; a
// later call makes up for it.
void CustomizeMode::UpdateFilter()
{
  const bool wanted = (m_bQuick || m_bActive) && qApp;
  if (wanted == m_bFiltering)
    return;
  m_bFiltering = wanted;
  if (wanted)
    qApp->installEventFilter(this);
  else
    qApp->removeEventFilter(this);
}

// Moves the outline to one button. The old outline is deleted first, so a null bar or a negative
// entry simply clears the selection.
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
        // Lets clicks through to the button; otherwise OnMouse would be handed the frame, which is
        // not a tool button.
        m_pSelectionFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_pSelectionFrame->setGeometry(button->rect());
        m_pSelectionFrame->show();
      }
}

// The moves and the release of this drag arrive through the event filter, so customize mode has to
// be on for it to follow the pointer.
void CustomizeMode::BeginCommandDrag(unsigned command)
{
  m_drag = std::make_unique<ButtonDrag>(command);
}

void CustomizeMode::EndDrag(const QPoint& globalPos, bool copy)
{
  // Taken out of the member first, so that mouse events arriving during the drop are no longer
  // treated as part of the drag. The local owner then restores the cursor on return. A drag must
  // exist when this is called.
  std::unique_ptr<ButtonDrag> drag = std::move(m_drag);
  Select(nullptr, -1); // the bars are rebuilt; no selection outlives that
  drag->DropAt(globalPos, copy);
}

bool CustomizeMode::OnMouse(QWidget* widget, QMouseEvent* event)
{
  // During a drag the widgets below see no mouse events at all. The release of any button ends it,
  // and Ctrl held at that moment makes it a copy.
  if (m_drag) {
    if (event->type() == QEvent::MouseMove)
      m_drag->MoveTo(event->globalPos());
    else if (event->type() == QEvent::MouseButtonRelease)
      EndDrag(event->globalPos(), event->modifiers() & Qt::ControlModifier);
    return true;
  }
  ToolBar* bar = ToolBar::FromWidget(widget);
  // The bar's own customize button is left out, so it keeps working as a normal button.
  const bool onButton = bar && qobject_cast<QToolButton*>(widget) && widget != bar->CustomizeButtonWidget();
  MenuBarCommands* commands = MenuBarCommands::Of(widget);
  const int command = commands ? commands->EntryOf(widget) : -1;
  switch (event->type()) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick: {
    // Customize mode takes a plain press; quick customization alone needs Alt held.
    const bool takes = m_bActive || (m_bQuick && (event->modifiers() & Qt::AltModifier));
    // Presses not taken here may still select a menu item in customize mode. A right press on a
    // toolbar button passes through, which lets its context-menu event be handled in eventFilter.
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
    // A press with Alt outside customize mode prepares a drag but shows no outline.
    if (m_bActive)
      Select(bar, m_nPressEntry);
    return true;
  }
  case QEvent::MouseMove:
    // Both the remembered press and a left button still held are needed, so moving over a bar
    // without a press does nothing.
    if ((m_pPressBar || m_pPressCommands) && (event->buttons() & Qt::LeftButton) &&
        (event->globalPos() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
      m_drag = m_pPressBar ? std::make_unique<ButtonDrag>(*m_pPressBar, m_nPressEntry)
                           : std::make_unique<ButtonDrag>(*m_pPressCommands, m_nPressEntry);
      // From here on the drag owns the gesture, and its release is handled at the top of this
      // method.
      m_pPressBar = nullptr;
      m_pPressCommands = nullptr;
      m_drag->MoveTo(event->globalPos());
      return true;
    }
    return false;
  case QEvent::MouseButtonRelease: {
    // The release is kept back whenever the press was, so a button never sees half a click. An
    // Alt-press let go without moving therefore runs no command.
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

// Takes the press for any point of an editable menu, even where no item lies, so that the menu
// does not act on it. False for all other widgets.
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
  // Refuses empty space, items that do not come from a menu resource and items without a command.
  if (menuId == 0 || CommandOf(item) == 0)
    return false;
  popup.setActiveAction(item);
  // The item can be deleted by a rebuilt menu while the edit menu is open, so the callback checks
  // this pointer before using it.
  QPointer<QAction> alive = item;
  // The frame builds its menu anew from the resource and what is left of the edits.
  CMDIFrameWnd* frame = MainFrameOf(&popup);
  if (!frame)
    return false;
  auto* edits = buildEditMenu(kMenuItemMenu, &popup, [alive, menuId, frame](Edit edit) {
    if (edit == DeleteItem) {
      if (alive)
        DeleteMenuItem(alive, *frame);
      return;
    }
    // The edits are forgotten first, so that the reload builds the menu without them.
    ResetMenuItems(menuId, *frame);
    frame->ReloadMenu();
  });
  edits->setAttribute(Qt::WA_DeleteOnClose);
  // popup() returns at once and the choice arrives later; the menu deletes itself on closing.
  edits->popup(popup.mapToGlobal(pos));
  return true;
}

// As an application-wide filter it sees the events of every object; those that are not widgets
// pass untouched.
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
    // Escape cancels by destroying the drag without a drop. The key is then used up, so it does
    // not also close the dialog.
    if (m_drag && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      m_drag.reset();
      return true;
    }
    return false;
  case QEvent::ContextMenu: {
    // In customize mode a right-click on a menu is settled here, even when the item cannot be
    // edited, and the toolbar code below is not tried.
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

// Builds the menu for one button and shows its present state with check marks. The bar and the
// index are captured for later, so the callback tests again that the index still fits the entries.
QMenu* CustomizeMode::MakeButtonMenu(ToolBar& bar, int entry, QWidget* parent)
{
  QPointer<QToolBar> alive = bar.Bar();
  // Each edit first checks the bar is still there: the menu can outlive a deleted toolbar.
  QMenu* menu = buildEditMenu(kButtonMenu, parent, [alive, &bar, entry, parent](Edit edit) {
    if (alive && entry < bar.Entries().size())
      editButton(bar, entry, edit, parent);
  });
  const ToolbarButton button = bar.Entries().value(entry);
  for (const Edit style : {DefaultStyle, TextOnly, ImageAndText}) {
    QAction* action = editItem(*menu, style);
    action->setCheckable(true);
    // Compared through styleOf, the same mapping that applies a choice, so the check mark and its
    // effect agree.
    action->setChecked(button.style == styleOf(style));
  }
  QAction* group = editItem(*menu, BeginGroup);
  group->setCheckable(true);
  // Checked when a separator stands directly before the button, for example at 2 for entry 3. The
  // first entry has nothing before it to divide from, so the choice is disabled there.
  group->setChecked(entry > 0 && bar.Entries()[entry - 1].id == 0);
  group->setEnabled(entry > 0);
  return menu;
}

} // namespace fw
