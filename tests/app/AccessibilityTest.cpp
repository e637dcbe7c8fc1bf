// What a screen reader is given: the menus and their items, the toolbar's buttons with their
// tooltips, and the status bar's text, each with its name, state and action.
#include "OrvexAppFixture.h"

#include "framework/status/StatusBar.h"
#include "res/resource.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolBar>

namespace {

using Accessibility = OrvexAppTest;

// Gives the names in child order, so a comparison with a list also checks the order. The interface
// must not be null, and neither may its children.
QStringList ChildNames(QAccessibleInterface* iface)
{
  QStringList names;
  for (int i = 0; i < iface->childCount(); ++i)
    names << iface->child(i)->text(QAccessible::Name);
  return names;
}

// Walks from the menu bar to one menu, then to the toolbar and the status bar, reading each
// through its accessible interface and comparing it with the frame's own objects.
TEST_F(Accessibility, MenusButtonsAndTheStatusBarAreReadableAndPressable)
{
  // The open document brings in the bar with Edit and Window; without one the bar would have three
  // titles and the indices below would be wrong.
  ASSERT_TRUE(Open(QuadrantBitmap("a11y.bmp")));

  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(MainFrame()->m_wndMenuBar.Bar());
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->role(), QAccessible::MenuBar);
  // The names come without their ampersands: the table's &File reads as File.
  EXPECT_EQ(ChildNames(bar), (QStringList{"File", "Edit", "View", "Window", "Help"}));
  for (int i = 0; i < bar->childCount(); ++i) {
    QAccessibleInterface* title = bar->child(i);
    EXPECT_EQ(title->role(), QAccessible::MenuItem);
    // Compares the objects behind the interfaces, not the interface pointers.
    EXPECT_EQ(title->parent()->object(), bar->object());
    ASSERT_TRUE(title->actionInterface());
    EXPECT_TRUE(title->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    EXPECT_EQ(title->child(0)->object(), MainFrame()->MenuPopups()[i]) << "the title's popup is its child";
  }
  // Pressing a title through its action opens its popup.
  bar->child(4)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // Index 4 is Help. Nothing waits here, so the press must have opened the popup by the time it
  // returns.
  EXPECT_EQ(QApplication::activePopupWidget(), MainFrame()->MenuPopups()[4]);
  QApplication::activePopupWidget()->close();

  QMenu* edit = MainFrame()->MenuPopups()[1];
  QAccessibleInterface* editMenu = QAccessible::queryAccessibleInterface(edit);
  ASSERT_TRUE(editMenu);
  // The table's text is split at its tab: "&Undo\tCtrl+Z" gives the name Undo and the accelerator
  // Ctrl+Z.
  EXPECT_EQ(editMenu->child(0)->text(QAccessible::Name), "Undo");
  EXPECT_EQ(editMenu->child(0)->text(QAccessible::Accelerator), "Ctrl+Z");
  EXPECT_TRUE(editMenu->child(0)->actionInterface());

  const QList<QAction*>& buttons = MainFrame()->m_wndToolBar.Buttons();
  // Separators are not counted: New, Open, Save, Cut, Copy, Paste and Print are 0 to 6, although
  // Print is entry 8 of the button table.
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
  // The action and the widget's accessible state are checked separately, as the reader sees only
  // the second.
  EXPECT_FALSE(buttons[3]->isEnabled());
  EXPECT_TRUE(cut->state().disabled);

  QAccessibleInterface* message = QAccessible::queryAccessibleInterface(MainFrame()->m_wndStatusBar.Pane(0));
  ASSERT_TRUE(message);
  EXPECT_EQ(message->text(QAccessible::Name), "Ready");
}

// Takes the first child whose name matches exactly, or null if there is none, so callers assert
// the result before they use a child for the first time.
QAccessibleInterface* ChildNamed(QAccessibleInterface* iface, const QString& name)
{
  for (int i = 0; i < iface->childCount(); ++i)
    if (iface->child(i)->text(QAccessible::Name) == name)
      return iface->child(i);
  return nullptr;
}

TEST_F(Accessibility, MenusReadAsTheyOpenAndHiddenItemsReadAsNotShowingRatherThanDisabled)
{
  ASSERT_TRUE(Open(QuadrantBitmap("states.bmp")));
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(MainFrame()->m_wndMenuBar.Bar());
  ASSERT_TRUE(bar);
  // The first step goes from the bar to a title, the second from the title to its popup.
  QAccessibleInterface* file = bar->child(0)->child(0);
  QAccessibleInterface* edit = bar->child(1)->child(0);

  // No menu has been opened yet; read from the bar, each reads as it would open.
  EXPECT_TRUE(ChildNamed(file, "1 states.bmp")) << qPrintable(ChildNames(file).join(", "));
  // clang-format off
  const struct {
    QAccessibleInterface* menu;
    const char* item;
    bool disabled;
  } closed[] = {
    {edit, "Undo", true}, {edit, "Cut", true}, {edit, "Paste", true},
    {file, "Open...", false}, {file, "Print Setup...", false}, {file, "1 states.bmp", false},
  };
  // clang-format on
  for (const auto& c : closed) {
    QAccessibleInterface* item = ChildNamed(c.menu, c.item);
    ASSERT_TRUE(item) << c.item;
    // The state is a one-bit field of a wide integer; the cast gives it the type of the expected
    // value.
    EXPECT_EQ(bool(item->state().disabled), c.disabled) << c.item;
  }

  // Open, the short menu hides what is not used yet: not showing, yet as available as ever.
  QMenu* fileMenu = MainFrame()->MenuPopups()[0];
  // popup() returns at once, unlike exec(), so the test can go on while the menu is up.
  fileMenu->popup(QPoint(100, 100));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(fileMenu));
  const struct {
    const char* item;
    bool invisible;
  } open[] = {{"Open...", false}, {"Print Setup...", true}, {"Print Preview", true}};
  // Open is among the basic commands and so stays visible; Print Setup and Print Preview are not,
  // and start hidden.
  for (const auto& o : open) {
    QAccessibleInterface* item = ChildNamed(file, o.item);
    ASSERT_TRUE(item) << o.item;
    EXPECT_EQ(bool(item->state().invisible), o.invisible) << o.item;
    EXPECT_FALSE(item->state().disabled) << o.item;
  }
  // The expand item says what it does, and pressing it shows the hidden items.
  QAccessibleInterface* expand = ChildNamed(file, "Show All Commands");
  ASSERT_TRUE(expand) << qPrintable(ChildNames(file).join(", "));
  EXPECT_EQ(expand->role(), QAccessible::MenuItem);
  EXPECT_FALSE(expand->state().invisible);
  ASSERT_TRUE(expand->actionInterface());
  expand->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // Looks the item up again and reads a fresh state; the one read earlier was only a snapshot.
  EXPECT_FALSE(ChildNamed(file, "Print Setup...")->state().invisible);
  fileMenu->close();
}

} // namespace
