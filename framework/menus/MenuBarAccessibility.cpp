/*
 * Answers Qt's accessibility queries for the menu bar through three kinds of interface.
 * InstallMenuBarAccessibility hands Qt the factory describeMenuBarParts, which picks an interface
 * by the object's type and leaves other objects to Qt. Going down the tree, the bar yields its
 * titles, a title its popup and an item its submenu; each step asks Qt for the next object's
 * interface. The interfaces hold pointers and no copies, so what they report is the state of the
 * widgets and actions at the time of the call.
 */
#include "framework/menus/MenuBarAccessibility.h"

#include "framework/menus/MenuBarNavigator.h"
#include "framework/menus/MenuBarWidget.h"
#include "framework/menus/MenuFactory.h"
#include "framework/menus/MenuTitleButton.h"
#include "framework/menus/PersonalizedMenu.h"

#include <QAccessibleWidget>
#include <QMenu>
#include <QPointer>

namespace fw {
namespace {

// A title as a menu item whose single child is its popup. Title() casts without a check, which
// holds because the constructor accepts nothing but a MenuTitleButton.
class MenuTitleAccessible : public QAccessibleWidget {
public:
  explicit MenuTitleAccessible(MenuTitleButton* title) : QAccessibleWidget(title, QAccessible::MenuItem) {}

  QString text(QAccessible::Text t) const override
  {
    switch (t) {
    case QAccessible::Name:
      return Title()->PlainTitle();
    case QAccessible::Accelerator:
      return QKeySequence::mnemonic(Title()->text()).toString(QKeySequence::NativeText);
    default:
      return QAccessibleWidget::text(t);
    }
  }

  QAccessible::State state() const override
  {
    QAccessible::State s = QAccessibleWidget::state();
    s.hasPopup = true;
    s.expanded = Title()->IsOpen();
    s.hotTracked = Title()->IsHot();
    return s;
  }

  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override
  {
    if (index != 0)
      return nullptr;
    // A reader goes from the title into its menu: a closed one shows what opening it would.
    auto* personalized = qobject_cast<PersonalizedMenu*>(Title()->Popup());
    // A popup of another type makes the cast null and is returned as it stands.
    if (personalized && !personalized->isVisible())
      personalized->RequestUpdate();
    return QAccessible::queryAccessibleInterface(Title()->Popup());
  }
  int indexOfChild(const QAccessibleInterface* child) const override
  {
    return child && child->object() == Title()->Popup() ? 0 : -1;
  }

  QStringList actionNames() const override { return {pressAction(), showMenuAction()}; }
  void doAction(const QString& name) override
  {
    // MenuBarWidget declares no Q_OBJECT, so dynamic_cast does what qobject_cast could not. Both
    // actions open the popup without first moving the keyboard into the bar. OpenPopup leaves an
    // already open popup open and ignores an index of -1.
    auto* bar = dynamic_cast<MenuBarWidget*>(Title()->parentWidget());
    if (bar && (name == pressAction() || name == showMenuAction()))
      bar->Navigator()->OpenPopup(int(bar->Titles().indexOf(Title())), false);
  }
  QStringList keyBindingsForAction(const QString& name) const override
  {
    return name == pressAction() ? QStringList{text(QAccessible::Accelerator)} : QStringList{};
  }

private:
  MenuTitleButton* Title() const { return static_cast<MenuTitleButton*>(widget()); }
};

class MenuBarAccessible : public QAccessibleWidget {
public:
  explicit MenuBarAccessible(MenuBarWidget* bar) : QAccessibleWidget(bar, QAccessible::MenuBar) {}

  int childCount() const override { return int(Bar()->Titles().size()); }
  QAccessibleInterface* child(int index) const override
  {
    MenuTitleButton* title = Bar()->Titles().value(index);
    return title ? QAccessible::queryAccessibleInterface(title) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override
  {
    // An object that is not a title casts to null, which the list does not hold, so indexOf gives
    // -1.
    return child ? int(Bar()->Titles().indexOf(dynamic_cast<MenuTitleButton*>(child->object()))) : -1;
  }

private:
  MenuBarWidget* Bar() const { return static_cast<MenuBarWidget*>(widget()); }
};

// An item of a personalized menu. Qt's own description would read a hidden item as disabled
// (Qt disables hidden actions) and the expand item by its blank text.
class PersonalizedItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
  PersonalizedItemAccessible(QAction* action, PersonalizedMenu* menu) : m_action(action), m_menu(menu) {}

  // An interface can outlive its action or menu. The QPointers then turn null and this returns
  // false; methods such as rect() and state() use them unchecked and rely on isValid() having been
  // asked first.
  bool isValid() const override { return m_action && m_menu; }
  QObject* object() const override { return m_action; }
  QWindow* window() const override { return m_menu ? m_menu->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_menu); }
  int childCount() const override { return m_action->menu() ? 1 : 0; }
  QAccessibleInterface* child(int index) const override
  {
    return index == 0 && m_action->menu() ? QAccessible::queryAccessibleInterface(m_action->menu()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override
  {
    return child && m_action->menu() && child->object() == m_action->menu() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text t) const override
  {
    switch (t) {
    case QAccessible::Name:
      return IsExpandItem() ? PersonalizedMenu::ExpandItemName() : MenuTitleButton::WithoutMnemonics(m_action->text());
    case QAccessible::Description:
      return m_action->statusTip();
    case QAccessible::Accelerator:
      return m_action->shortcut().toString(QKeySequence::NativeText);
    default:
      return QString();
    }
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override
  {
    // An item that is not on screen gets a null rectangle. For the others the menu's coordinates
    // become screen ones: an item at (2, 30) in a menu whose corner is at (500, 100) is reported
    // at (502, 130).
    if (!m_menu->isVisible() || !m_action->isVisible())
      return QRect();
    const QRect item = m_menu->actionGeometry(m_action);
    return QRect(m_menu->mapToGlobal(item.topLeft()), item.size());
  }
  QAccessible::Role role() const override
  {
    return m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
  }
  QAccessible::State state() const override
  {
    QAccessible::State s;
    s.invisible = !m_menu->isVisible() || !m_action->isVisible();
    // IsCommandEnabled is asked in place of QAction::isEnabled, which would also be false for an
    // item that is merely hidden.
    s.disabled = m_action->isSeparator() || !IsCommandEnabled(m_action);
    s.focused = m_menu->activeAction() == m_action;
    s.checkable = m_action->isCheckable();
    s.checked = m_action->isChecked();
    s.hasPopup = m_action->menu() != nullptr;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override
  {
    // The cast to the base must come before the conversion to void*: with two bases the action
    // part has an address of its own, and Qt casts the result straight back to
    // QAccessibleActionInterface.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QStringList actionNames() const override
  {
    if (m_action->isSeparator())
      return {};
    return {m_action->menu() ? showMenuAction() : pressAction()};
  }
  void doAction(const QString& name) override
  {
    // The expand item is tested first, so pressing it unfolds the menu and does not trigger its
    // action. A submenu is shown by making its item the active one, which needs both the menu and
    // the item on screen.
    if (IsExpandItem() && name == pressAction())
      m_menu->Expand();
    else if (name == pressAction() && m_action->isEnabled())
      m_action->trigger();
    else if (name == showMenuAction() && m_menu->isVisible() && m_action->isVisible())
      m_menu->setActiveAction(m_action);
  }
  QStringList keyBindingsForAction(const QString& name) const override
  {
    const QKeySequence key = m_action->shortcut();
    return name == pressAction() && !key.isEmpty() ? QStringList{key.toString()} : QStringList{};
  }

private:
  bool IsExpandItem() const { return m_action == m_menu->ExpandAction(); }

  QPointer<QAction> m_action;
  QPointer<PersonalizedMenu> m_menu;
};

// Returning null lets Qt go on to other factories or its own description. For an action, the first
// personalized menu among its widgets becomes the parent; an action that is in none of them stays
// with Qt.
QAccessibleInterface* describeMenuBarParts(const QString&, QObject* object)
{
  if (auto* title = dynamic_cast<MenuTitleButton*>(object))
    return new MenuTitleAccessible(title);
  if (auto* action = qobject_cast<QAction*>(object)) {
    const QList<QWidget*> owners = action->associatedWidgets();
    for (QWidget* owner : owners)
      if (auto* menu = qobject_cast<PersonalizedMenu*>(owner))
        return new PersonalizedItemAccessible(action, menu);
  }
  if (auto* bar = dynamic_cast<MenuBarWidget*>(object))
    return new MenuBarAccessible(bar);
  return nullptr;
}

} // namespace

void InstallMenuBarAccessibility()
{
  // The static initialiser runs on the first call alone; later calls do nothing.
  static const bool installed = [] {
    QAccessible::installFactory(describeMenuBarParts);
    return true;
  }();
  (void)installed;
}

} // namespace fw
