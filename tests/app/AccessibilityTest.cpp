// What a screen reader is given: the menus and their items, the toolbar's buttons with their
// tooltips, and the status bar's text, each with its name, state and action.
#include "OrvexAppFixture.h"

#include "framework/bars/StatusBar.h"
#include "res/resource.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QMenu>
#include <QApplication>
#include <QToolBar>

namespace {

using Accessibility = OrvexAppTest;

QStringList ChildNames(QAccessibleInterface* iface)
{
  QStringList names;
  for (int i = 0; i < iface->childCount(); ++i)
    names << iface->child(i)->text(QAccessible::Name);
  return names;
}

TEST_F(Accessibility, MenusButtonsAndTheStatusBarAreReadableAndPressable)
{
  ASSERT_TRUE(Open(QuadrantBitmap("a11y.bmp")));

  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(MainFrame()->m_wndMenuBar.Bar());
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->role(), QAccessible::MenuBar);
  EXPECT_EQ(ChildNames(bar), (QStringList{"File", "Edit", "View", "Window", "Help"}));
  for (int i = 0; i < bar->childCount(); ++i) {
    QAccessibleInterface* title = bar->child(i);
    EXPECT_EQ(title->role(), QAccessible::MenuItem);
    EXPECT_EQ(title->parent()->object(), bar->object());
    ASSERT_TRUE(title->actionInterface());
    EXPECT_TRUE(title->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    EXPECT_EQ(title->child(0)->object(), MainFrame()->MenuPopups()[i]) << "the title's popup is its child";
  }
  // Pressing a title through its action opens its popup.
  bar->child(4)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(QApplication::activePopupWidget(), MainFrame()->MenuPopups()[4]);
  QApplication::activePopupWidget()->close();

  QMenu* edit = MainFrame()->MenuPopups()[1];
  QAccessibleInterface* editMenu = QAccessible::queryAccessibleInterface(edit);
  ASSERT_TRUE(editMenu);
  EXPECT_EQ(editMenu->child(0)->text(QAccessible::Name), "Undo");
  EXPECT_EQ(editMenu->child(0)->text(QAccessible::Accelerator), "Ctrl+Z");
  EXPECT_TRUE(editMenu->child(0)->actionInterface());

  const QList<QAction*>& buttons = MainFrame()->m_wndToolBar.Buttons();
  QAccessibleInterface* print = QAccessible::queryAccessibleInterface(MainFrame()->m_wndToolBar.ButtonWidget(6));
  ASSERT_TRUE(print);
  EXPECT_EQ(print->role(), QAccessible::Button);
  EXPECT_EQ(print->text(QAccessible::Name), "Print");
  EXPECT_EQ(print->text(QAccessible::Description), "Print the active document");
  QAccessibleInterface* open = QAccessible::queryAccessibleInterface(MainFrame()->m_wndToolBar.ButtonWidget(1));
  ASSERT_TRUE(open->actionInterface());
  EXPECT_TRUE(open->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
  // The state follows the command's availability.
  QAccessibleInterface* cut = QAccessible::queryAccessibleInterface(MainFrame()->m_wndToolBar.ButtonWidget(3));
  EXPECT_FALSE(buttons[3]->isEnabled());
  EXPECT_TRUE(cut->state().disabled);

  QAccessibleInterface* message = QAccessible::queryAccessibleInterface(MainFrame()->m_wndStatusBar.Pane(0));
  ASSERT_TRUE(message);
  EXPECT_EQ(message->text(QAccessible::Name), "Ready");
}

} // namespace
