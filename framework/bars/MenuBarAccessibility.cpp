/*
 * Gives Qt's accessibility a factory that wraps the menu bar and its title buttons in interfaces.
 * These keep no state of their own: names, open and hot states and children are read from the
 * widgets at each query. The bar's interface leads to its titles and each title's to its popup,
 * while actions go back through the bar's navigator.
 */
#include "framework/bars/MenuBarAccessibility.h"

#include "framework/bars/MenuBarNavigator.h"
#include "framework/bars/MenuBarWidget.h"
#include "framework/bars/MenuTitleButton.h"

#include <QAccessibleWidget>
#include <QMenu>

namespace fw {
namespace {

class MenuTitleAccessible : public QAccessibleWidget {
public:
  explicit MenuTitleAccessible(MenuTitleButton* title) : QAccessibleWidget(title, QAccessible::MenuItem) {}

  QString text(QAccessible::Text t) const override
  {
    switch (t) {
    case QAccessible::Name:
      return Title()->PlainTitle();
    case QAccessible::Accelerator:
      // Reads the button's text and not PlainTitle(), because the key comes from the ampersand:
      // "&File" gives Alt+F.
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
    return index == 0 ? QAccessible::queryAccessibleInterface(Title()->Popup()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override
  {
    return child && child->object() == Title()->Popup() ? 0 : -1;
  }

  QStringList actionNames() const override { return {pressAction(), showMenuAction()}; }
  void doAction(const QString& name) override
  {
    auto* bar = dynamic_cast<MenuBarWidget*>(Title()->parentWidget());
    // Both actions open the popup. The navigator is given the same list that Titles() returns, so
    // the position in one serves for the other. A title whose parent is not the bar does nothing.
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
    // value() yields null for an index outside the list, and the caller then gets no interface.
    MenuTitleButton* title = Bar()->Titles().value(index);
    return title ? QAccessible::queryAccessibleInterface(title) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override
  {
    // An object that is not a title casts to null, which is not in the list, so indexOf answers -1
    // for it.
    return child ? int(Bar()->Titles().indexOf(dynamic_cast<MenuTitleButton*>(child->object()))) : -1;
  }

private:
  MenuBarWidget* Bar() const { return static_cast<MenuBarWidget*>(widget()); }
};

// The class name is ignored in favour of casts: MenuBarWidget has no Q_OBJECT, so Qt passes the
// name of its base class. Returning null leaves the object to Qt's other descriptions.
QAccessibleInterface* describeMenuBarParts(const QString&, QObject* object)
{
  if (auto* title = dynamic_cast<MenuTitleButton*>(object))
    return new MenuTitleAccessible(title);
  if (auto* bar = dynamic_cast<MenuBarWidget*>(object))
    return new MenuBarAccessible(bar);
  return nullptr;
}

} // namespace

void InstallMenuBarAccessibility()
{
  // The static's initializer runs on the first call, so later calls do not register the factory
  // again.
  static const bool installed = [] {
    QAccessible::installFactory(describeMenuBarParts);
    return true;
  }();
  (void)installed;
}

} // namespace fw
