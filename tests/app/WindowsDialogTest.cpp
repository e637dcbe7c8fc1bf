// The Window menu's "&Windows..." item and the dialog it opens: the child windows listed, and
// activated, closed, tiled and minimized from there.
#include "OrvexAppFixture.h"

#include "TestSupport.h"
#include "framework/frames/CMDIChildWnd.h"
#include "framework/frames/WindowsDialog.h"
#include "framework/menus/MenuFactory.h"
#include "res/resource.h"

#include <QAction>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>

namespace {

using WindowsDialogTest = OrvexAppTest;

// Titles come out in row order, so comparing the result with a list checks the order of the
// windows as well as their names.
QStringList Listed(fw::WindowsDialog& dialog)
{
  QStringList titles;
  for (int i = 0; i < dialog.List()->count(); ++i)
    titles << dialog.List()->item(i)->text();
  return titles;
}

TEST_F(WindowsDialogTest, TheWindowMenuEndsWithTheWindowsItem)
{
  ASSERT_TRUE(Open(QuadrantBitmap("w1.bmp")));
  QMenu* window = MainFrame()->MenuPopups()[3];
  MainFrame()->PrepareMenu(window);
  const QAction* last = window->actions().constLast();
  EXPECT_EQ(last->text(), "&Windows...");
  EXPECT_EQ(fw::CommandOf(last), unsigned(ID_WINDOW_MANAGER));
  QString title;
  // The answer has to be in place before the command is sent: the test goes on only once the
  // dialog is rejected, and by then the title has been captured.
  AnswerNextModal([&](QWidget* modal) {
    title = modal->windowTitle();
    static_cast<QDialog*>(modal)->reject();
    return true;
  });
  MainFrame()->SendCommand(ID_WINDOW_MANAGER);
  EXPECT_EQ(title, "Windows");
}

TEST_F(WindowsDialogTest, ListsActivatesClosesAndArrangesTheChildWindows)
{
  for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
    ASSERT_TRUE(Open(QuadrantBitmap(name)));
  fw::WindowsDialog dialog(*MainFrame(), false);
  EXPECT_EQ(Listed(dialog), (QStringList{"a.bmp", "b.bmp", "c.bmp"}));
  EXPECT_EQ(dialog.List()->currentItem()->text(), "c.bmp") << "the active window is selected";
  EXPECT_FALSE(dialog.Button("help"));

  // The active c.bmp starts out selected, so without this the minimize button would act on it as
  // well as on a.bmp.
  dialog.List()->clearSelection();
  dialog.List()->item(0)->setSelected(true);
  dialog.Button("minimize")->click();
  EXPECT_TRUE(MainFrame()->ChildFrames()[0]->SubWindow()->isMinimized());

  dialog.List()->clearSelection();
  dialog.List()->item(1)->setSelected(true);
  dialog.List()->item(2)->setSelected(true);
  dialog.Button("tileVertically")->click();
  const QRect b = MainFrame()->ChildFrames()[1]->GetSafeHwnd()->geometry();
  const QRect c = MainFrame()->ChildFrames()[2]->GetSafeHwnd()->geometry();
  EXPECT_EQ(b.top(), c.top()) << "side by side";
  // QRect::right() is left + width - 1, so touching windows differ by one: a left window at 0 and
  // 200 wide has right() 199, and its neighbour starts at 200.
  EXPECT_EQ(c.left(), b.right() + 1);
  EXPECT_FALSE(dialog.Button("activate")->isEnabled()) << "two are selected";

  // b.bmp and c.bmp are still selected from the tiling, so one click closes both and leaves a.bmp.
  dialog.Button("close")->click();
  EXPECT_EQ(ChildCount(), 1);
  EXPECT_EQ(Listed(dialog), QStringList{"a.bmp"});

  // With exactly one row selected the activate button must be enabled again, because click() does
  // nothing on a disabled button and result() would stay Rejected.
  dialog.List()->item(0)->setSelected(true);
  dialog.Button("activate")->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(MainFrame()->MDIGetActive()->GetWindowText(), "a.bmp");
}

} // namespace
