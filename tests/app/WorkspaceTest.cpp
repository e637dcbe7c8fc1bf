// The main frame's layout: its first-start places, the layout back after a restart (the menu bar
// always shown), and a damaged saved layout ignored.
#include "OrvexAppFixture.h"

#include "TestSupport.h"
#include "framework/profile/Profile.h"
#include "res/resource.h"

#include <QMainWindow>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>

namespace {

using Workspace = OrvexAppTest;

TEST_F(Workspace, FirstStartHasTheToolbarAtTheTopAndTheStatusBarShown)
{
  Restart([](QSettings& settings) { settings.remove("Workspace"); });
  QMainWindow* window = MainFrame()->MainWindow();
  EXPECT_EQ(window->toolBarArea(MainFrame()->m_wndToolBar.Bar()), Qt::TopToolBarArea);
  EXPECT_TRUE(MainFrame()->m_wndStatusBar.Bar()->isVisibleTo(window));
}

TEST_F(Workspace, TheLayoutComesBackAfterARestart)
{
  QMainWindow* window = MainFrame()->MainWindow();
  window->addToolBar(Qt::LeftToolBarArea, MainFrame()->m_wndToolBar.Bar());
  MainFrame()->SendCommand(ID_VIEW_STATUS_BAR);
  window->resize(900, 640);
  testing_support::waitFor([&] { return window->size() == QSize(900, 640); });
  Restart();

  window = MainFrame()->MainWindow();
  testing_support::waitFor([&] { return window->isVisible(); });
  EXPECT_EQ(window->toolBarArea(MainFrame()->m_wndToolBar.Bar()), Qt::LeftToolBarArea);
  EXPECT_FALSE(MainFrame()->m_wndStatusBar.Bar()->isVisibleTo(window));
  EXPECT_EQ(window->size(), QSize(900, 640));
}

// A toolbar hidden in one run is hidden in the next; the menu bar is always shown, even where the
// profile of an older run says it was hidden.
TEST_F(Workspace, AHiddenToolbarStaysHiddenAndTheMenuBarIsShownWhateverTheProfileSays)
{
  MainFrame()->m_wndToolBar.Bar()->hide();
  MainFrame()->m_wndMenuBar.Bar()->hide();
  Restart();
  QMainWindow* window = MainFrame()->MainWindow();
  EXPECT_TRUE(MainFrame()->m_wndToolBar.Bar()->isHidden());
  EXPECT_TRUE(MainFrame()->m_wndMenuBar.Bar()->isVisibleTo(window));
}

TEST_F(Workspace, ADamagedSavedLayoutIsIgnored)
{
  MainFrame()->MainWindow()->addToolBar(Qt::LeftToolBarArea, MainFrame()->m_wndToolBar.Bar());
  Restart([](QSettings& settings) {
    settings.setValue("Workspace/MainFrameBars", QByteArray("\x00\x00\x00\xffgarbage", 11));
    settings.setValue("Workspace/MainFrameGeometry", QByteArray("not a geometry"));
  });
  EXPECT_EQ(MainFrame()->MainWindow()->toolBarArea(MainFrame()->m_wndToolBar.Bar()), Qt::TopToolBarArea);
  EXPECT_TRUE(MainFrame()->MainWindow()->isVisible());
}

} // namespace
