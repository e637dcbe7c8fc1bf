// Changing toolbars as users do: the customization dialog and its customize mode, commands
// carried from the dialog onto a bar and off it, and buttons moved with Alt held.
#include "OrvexAppFixture.h"

#include "TestSupport.h"
#include "framework/bars/CustomizeMode.h"
#include "framework/bars/MenuFactory.h"
#include "framework/bars/ToolBar.h"
#include "framework/bars/customize/CommandsPage.h"
#include "framework/bars/customize/CustomizeDialog.h"
#include "framework/bars/customize/ToolbarsPage.h"
#include "res/resource.h"

#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

using CustomizeDialogTest = OrvexAppTest;

fw::CustomizeDialog* OpenDialog()
{
  fw::CustomizeDialog* dialog = nullptr;
  testing_support::waitFor([&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if ((dialog = qobject_cast<fw::CustomizeDialog*>(w)) && w->isVisible())
        return true;
    return false;
  });
  return dialog;
}

// A move with the left button held (QTest's own moves carry no button).
void DragMove(QWidget* widget, QPoint pos, Qt::KeyboardModifiers keys)
{
  QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, keys);
  QApplication::sendEvent(widget, &move);
}

// Carries what is pressed at from (in source) to to (in target), with the mouse as a user does.
void Carry(QWidget* source, QPoint from, QWidget* target, QPoint to, Qt::KeyboardModifiers keys = {})
{
  QTest::mousePress(source, Qt::LeftButton, keys, from);
  DragMove(source, from + QPoint(12, 0), keys);
  DragMove(target, to, keys);
  QTest::mouseRelease(target, Qt::LeftButton, keys, to);
  QCoreApplication::processEvents();
}

QPoint Centre(QWidget* w)
{
  return w->rect().center();
}

TEST_F(CustomizeDialogTest, CustomizeOpensTheModelessDialogThatCarriesCommandsOnAndOffBars)
{
  fw::ToolBar& standard = MainFrame()->m_wndToolBar;
  ASSERT_TRUE(MainFrame()->SendCommand(ID_VIEW_CUSTOMIZE));
  fw::CustomizeDialog* dialog = OpenDialog();
  ASSERT_TRUE(dialog);
  EXPECT_FALSE(dialog->isModal());
  EXPECT_TRUE(fw::CustomizeMode::IsActive());
  QStringList tabs;
  for (int i = 0; i < dialog->Tabs()->count(); ++i)
    tabs << dialog->Tabs()->tabText(i);
  EXPECT_TRUE(tabs.contains("&Commands") && tabs.contains("&Toolbars") && tabs.contains("&Options")) << tabs.join('|').toStdString();

  auto* commands = static_cast<fw::CommandsPage*>(dialog->Page("CommandsPage"));
  dialog->Tabs()->setCurrentWidget(commands);
  const QList<QListWidgetItem*> windowCategory = commands->Categories()->findItems("Window", Qt::MatchExactly);
  ASSERT_FALSE(windowCategory.isEmpty());
  commands->Categories()->setCurrentItem(windowCategory.first());
  const QList<QListWidgetItem*> newWindow = commands->Commands()->findItems("New Window", Qt::MatchExactly);
  ASSERT_FALSE(newWindow.isEmpty());
  QWidget* list = commands->Commands()->viewport();
  testing_support::waitFor([&] { return list->isVisible() && standard.ButtonWidget(0)->isVisible(); });

  // Onto the bar, in front of its first button.
  QWidget* first = standard.ButtonWidget(0);
  Carry(list, commands->Commands()->visualItemRect(newWindow.first()).center(), first, QPoint(2, first->height() / 2));
  EXPECT_EQ(ToolbarCommands(standard).value(0), unsigned(ID_WINDOW_NEW));
  testing_support::saveArtifact(MainFrame()->GetSafeHwnd()->grab().toImage(), "customize-command-added");

  // In customize mode pressing a button selects it and runs nothing.
  QSignalSpy ran(standard.Buttons()[2], &QAction::triggered); // Open: it would ask for a file
  QTest::mouseClick(standard.ButtonWidget(2), Qt::LeftButton);
  EXPECT_EQ(ran.count(), 0);
  EXPECT_EQ(fw::CustomizeMode::Instance().SelectedBar(), &standard);

  // Off the bar: let go over the client area, and the button is gone.
  QWidget* client = MainFrame()->MdiArea()->viewport();
  Carry(standard.ButtonWidget(0), Centre(standard.ButtonWidget(0)), client, Centre(client));
  EXPECT_FALSE(ToolbarCommands(standard).contains(ID_WINDOW_NEW));

  dialog->close();
  EXPECT_TRUE(testing_support::waitFor([] { return !fw::CustomizeMode::IsActive(); })) << "the dialog freed itself";
  QSignalSpy runs(standard.Buttons()[0], &QAction::triggered); // New
  MessageBoxCatcher boxes;                                     // which says it makes no new bitmap
  QTest::mouseClick(standard.ButtonWidget(0), Qt::LeftButton);
  EXPECT_EQ(runs.count(), 1) << "out of customize mode a button runs its command";
}

TEST_F(CustomizeDialogTest, AltDragMovesAButtonWithinABarAndRemovesItOffTheBars)
{
  fw::ToolBar& standard = MainFrame()->m_wndToolBar;
  standard.ResetToolbar();
  testing_support::waitFor([&] { return standard.ButtonWidget(7)->isVisible(); });
  const QList<unsigned> before = ToolbarCommands(standard);
  QWidget* newButton = standard.ButtonWidget(0);
  QWidget* about = standard.ButtonWidget(7);
  Carry(newButton, Centre(newButton), about, QPoint(about->width() - 2, about->height() / 2), Qt::AltModifier);
  QList<unsigned> moved = before;
  moved.move(0, moved.size() - 1);
  EXPECT_EQ(ToolbarCommands(standard), moved) << "New went to the end";

  QWidget* client = MainFrame()->MdiArea()->viewport();
  Carry(standard.ButtonWidget(0), Centre(standard.ButtonWidget(0)), client, Centre(client), Qt::AltModifier);
  EXPECT_FALSE(ToolbarCommands(standard).contains(ID_FILE_OPEN));

  // Without Alt a press is a plain click.
  const int last = int(standard.Buttons().size()) - 1; // New, moved there
  QSignalSpy ran(standard.Buttons()[last], &QAction::triggered);
  MessageBoxCatcher boxes;
  QTest::mouseClick(standard.ButtonWidget(last), Qt::LeftButton);
  EXPECT_EQ(ran.count(), 1);
  standard.ResetToolbar();
}

TEST_F(CustomizeDialogTest, TheToolbarsTabMakesRenamesAndDeletesTheUsersToolbars)
{
  ASSERT_TRUE(MainFrame()->SendCommand(ID_VIEW_CUSTOMIZE));
  fw::CustomizeDialog* dialog = OpenDialog();
  ASSERT_TRUE(dialog);
  auto* page = static_cast<fw::ToolbarsPage*>(dialog->Page("ToolbarsPage"));
  EXPECT_FALSE(page->Button("delete")->isEnabled()) << "the Standard toolbar cannot be deleted";
  page->NewToolbar("Mine");
  fw::ToolBar* mine = MainFrame()->GetUserToolbarByIndex(0);
  ASSERT_TRUE(mine);
  EXPECT_TRUE(mine->CustomizeButtonWidget());
  EXPECT_EQ(page->List()->currentItem()->text(), "Mine");
  page->RenameToolbar("Yours");
  EXPECT_EQ(mine->Bar()->windowTitle(), "Yours");
  page->List()->currentItem()->setCheckState(Qt::Unchecked);
  EXPECT_TRUE(mine->Bar()->isHidden());
  page->Button("delete")->click();
  EXPECT_FALSE(MainFrame()->GetUserToolbarByIndex(0));
  EXPECT_TRUE(page->List()->findItems("Yours", Qt::MatchExactly).isEmpty());
  dialog->close();
}

} // namespace
