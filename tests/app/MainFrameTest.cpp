// The main frame as it is built: its start failing wherever a bar cannot be made, and the list of
// bars that the bar area's context menu and the View menu show.
#include "OrvexAppFixture.h"

#include "TestSupport.h"
#include "framework/core/Resources.h"
#include "framework/core/TestSeams.h"
#include "framework/menus/MenuFactory.h"
#include "res/OrvexResources.h"
#include "res/resource.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QToolBar>

namespace {

using fw::seams::Seam;

// Covers the frame's start, its icon and the list of bars. The first test makes one creation step
// fail at a time and expects InitInstance to return false without a message box or a visible
// window. The later ones work on a running frame: they open the list from a bar or the View menu,
// find entries by their text, trigger them and look at the bars themselves. Menus are closed by
// hand, since triggering an action from code does not close the menu that shows it.
TEST(MainFrameCreation, EachBarThatCannotBeMadeFailsTheStartSilently)
{
  // This test does not use the application fixture, so the resources and the name are set here
  // before InitInstance runs.
  fw::InstallResources(&res::OrvexResources());
  theApp.m_pszAppName = QStringLiteral("Orvex");
  for (Seam seam :
       {Seam::FrameCreate, Seam::MenuBarCreate, Seam::ToolBarCreate, Seam::ToolBarLoad, Seam::StatusBarCreate}) {
    SCOPED_TRACE(int(seam));
    fw::seams::SetFailing(seam, true);
    // In place before the start, so that a box shown during it would be recorded.
    MessageBoxCatcher boxes;
    EXPECT_FALSE(theApp.InitInstance());
    // Clears the failure so that the next round has only its own seam failing.
    fw::seams::Reset();
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join('\n').toStdString();
    // Runs even though the start failed, so each round begins without remains of the one before.
    theApp.CleanUpInstance();
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                             [](QWidget* w) { return w->isVisible(); }))
      << "no window is left on the screen";
  }
}

using MainFrameIconTest = OrvexAppTest;

// The window system gets the program's icon as its files hold it: every size, and every pixel,
// with no rounding of the half-transparent edges on the way.
TEST_F(MainFrameIconTest, TheWindowIconIsEachImageOfTheProgramIconPixelForPixel)
{
  const QIcon icon = MainFrame()->GetSafeHwnd()->windowIcon();
  const fw::IconResource* group = fw::FindIcon(IDR_MAINFRAME);
  ASSERT_NE(group, nullptr);
  for (const char* file : group->images) {
    SCOPED_TRACE(file);
    // Both sides are brought to ARGB32 with plain, not premultiplied, alpha. The comparison then
    // covers colours and transparency and not a difference in storage format.
    const QImage expected = QImage(QString::fromUtf8(file)).convertToFormat(QImage::Format_ARGB32);
    // Two null images compare equal, so an icon file that cannot be read must stop the test here.
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(icon.pixmap(expected.size()).toImage().convertToFormat(QImage::Format_ARGB32), expected);
  }
}

using PaneMenuTest = OrvexAppTest;

// The visible entries of menu, separators as "-".
QStringList Entries(const QMenu* menu)
{
  QStringList texts;
  for (const QAction* action : menu->actions())
    if (action->isVisible())
      texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
  return texts;
}

QAction* Entry(const QMenu* menu, const QString& text)
{
  // Hidden entries are passed over, so null means that the user would not see such an entry.
  for (QAction* action : menu->actions())
    if (action->isVisible() && action->text() == text)
      return action;
  return nullptr;
}

QMenu* RightClick(QWidget* widget)
{
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), widget->mapToGlobal(QPoint(4, 4)));
  QApplication::sendEvent(widget, &event);
  // Gives the menu time to appear. If nothing opens, or the popup is not a menu, the cast below
  // yields null and the caller's assertion reports it.
  testing_support::waitFor([] { return QApplication::activePopupWidget() != nullptr; });
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

TEST_F(PaneMenuTest, RightClickingABarListsTheBarsAndEndsWithCustomize)
{
  QToolBar* standard = MainFrame()->m_wndToolBar.Bar();
  QMenu* menu = RightClick(standard);
  ASSERT_TRUE(menu);
  const QStringList entries = Entries(menu);
  EXPECT_TRUE(entries.contains("Standard")) << entries.join('|').toStdString();
  // Makes sure there is at least one bar above the separator and "Customize..." before the last
  // two entries are cut out.
  ASSERT_GE(entries.size(), 3);
  EXPECT_EQ(entries.mid(entries.size() - 2), (QStringList{"-", "Customize..."}));
  EXPECT_EQ(fw::CommandOf(menu->actions().constLast()), unsigned(ID_VIEW_CUSTOMIZE));
  testing_support::saveArtifact(MainFrame()->GetSafeHwnd()->grab().toImage(), "pane-menu-main-window");

  QAction* entry = Entry(menu, "Standard");
  ASSERT_TRUE(entry);
  EXPECT_TRUE(entry->isChecked());
  entry->trigger();
  // A menu left open could be taken for the new one, as RightClick returns whichever popup is
  // active.
  menu->close();
  EXPECT_TRUE(standard->isHidden());

  // The toolbar is hidden now, so the list is opened from the menu bar. The entry must still be
  // there, unchecked, or the toolbar could not be brought back.
  menu = RightClick(MainFrame()->m_wndMenuBar.Bar());
  ASSERT_TRUE(menu);
  entry = Entry(menu, "Standard");
  ASSERT_TRUE(entry);
  EXPECT_FALSE(entry->isChecked());
  entry->trigger();
  menu->close();
  EXPECT_FALSE(standard->isHidden());
}

// The menu bar is always shown: both lists name it, checked, and choosing it hides nothing, so
// the lists that show the toolbars again stay within reach.
TEST_F(PaneMenuTest, TheMenuBarIsListedAsShownAndNeverHidden)
{
  QToolBar* menuBar = MainFrame()->m_wndMenuBar.Bar();
  QMenu* view = MainFrame()->MenuPopups()[1];
  QMenu* bars = view->actions().constFirst()->menu();
  ASSERT_TRUE(bars);
  bars->popup(MainFrame()->GetSafeHwnd()->mapToGlobal(QPoint(100, 100)));
  testing_support::waitFor([bars] { return bars->isVisible(); });
  // Both ways to the list are put through the same checks: the context menu of a bar and the
  // submenu opened above.
  for (QMenu* menu : {RightClick(MainFrame()->m_wndToolBar.Bar()), bars}) {
    ASSERT_TRUE(menu);
    QAction* entry = Entry(menu, "Menu Bar");
    ASSERT_TRUE(entry) << Entries(menu).join('|').toStdString();
    EXPECT_TRUE(entry->isChecked());
    EXPECT_FALSE(entry->isEnabled());
    // Triggered although it is disabled, to show that even then the bar stays.
    entry->trigger();
    menu->close();
    EXPECT_FALSE(menuBar->isHidden());
  }
}

TEST_F(PaneMenuTest, TheViewMenuEntryIsReplacedByTheSameList)
{
  for (bool withDocument : {false, true}) {
    SCOPED_TRACE(withDocument);
    if (withDocument) {
      ASSERT_TRUE(Open(QuadrantBitmap("panes.bmp")));
    }
    // With a document open the View menu stands one place further right, at 2 instead of 1; the
    // title check below confirms that the index is right.
    QMenu* view = MainFrame()->MenuPopups()[withDocument ? 2 : 1];
    ASSERT_EQ(view->title(), "&View");
    QMenu* bars = view->actions().constFirst()->menu();
    ASSERT_TRUE(bars);
    EXPECT_EQ(bars->title(), "&Toolbars and Docking Windows");
    for (int opening = 0; opening < 2; ++opening) { // each opening lists the bars afresh, once
      bars->popup(MainFrame()->GetSafeHwnd()->mapToGlobal(QPoint(100, 100)));
      testing_support::waitFor([bars] { return bars->isVisible(); });
      const QStringList entries = Entries(bars);
      // Were the second opening to add to the list instead of rebuilding it, "Standard" would be
      // counted twice.
      EXPECT_EQ(entries.count("Standard"), 1) << entries.join('|').toStdString();
      EXPECT_EQ(entries.constLast(), "Customize...");
      bars->close();
    }
  }
}

} // namespace
