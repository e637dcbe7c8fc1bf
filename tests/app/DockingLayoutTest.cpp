// The main frame's bars as a user lays them out: their first-start places, a bar dragged over the
// docking markers to a side and another floated, both back after a restart, a floating toolbar's
// caption, and a dockable pane hiding itself to a tab and sliding out over an image view.
#include "OrvexAppFixture.h"

#include "RealPointer.h"
#include "TestSupport.h"
#include "framework/bars/AutoHidePanes.h"
#include "framework/bars/AutoHideStrip.h"
#include "framework/bars/CaptionedToolBar.h"
#include "framework/bars/DockablePane.h"
#include "framework/bars/DockingManager.h"
#include "framework/bars/DockMarkerWindow.h"
#include "framework/bars/PaneCaption.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

namespace {

using namespace testing_support;
using DockingLayout = OrvexAppTest;

QPoint GripperOf(const QToolBar* bar)
{
  return bar->mapToGlobal(bar->orientation() == Qt::Horizontal ? QPoint(4, bar->height() / 2) : QPoint(bar->width() / 2, 4));
}

// The middle of the docking marker near the frame's side that points to side.
// Presses the real pointer at from, glides it to to and lets go there.
void DragPointer(const QPoint& from, const QPoint& to)
{
  MovePointer(from);
  PressPointer();
  GlidePointer(from, to);
  ReleasePointer();
}

QPoint SideMarker(const fw::DockingManager& docking, fw::DockSide side)
{
  for (fw::DockMarkerWindow* marker : docking.Markers().Windows())
    if (marker->isVisible() && !marker->IsCentreGroup() && marker->PointsTo() == side)
      return marker->geometry().center();
  return {};
}

TEST_F(DockingLayout, FirstStartHasTheMenuBarAboveTheToolbarAtTheTopAndTheStatusBarBelow)
{
  Restart([](QSettings& settings) { settings.remove("Workspace"); });
  QMainWindow* window = MainFrame()->MainWindow();
  QToolBar* menu = MainFrame()->m_wndMenuBar.Bar();
  QToolBar* standard = MainFrame()->m_wndToolBar.Bar();
  ASSERT_TRUE(waitFor([&] { return menu->isVisible() && standard->isVisible(); }));
  EXPECT_EQ(window->toolBarArea(menu), Qt::TopToolBarArea);
  EXPECT_EQ(window->toolBarArea(standard), Qt::TopToolBarArea);
  EXPECT_LE(menu->geometry().bottom(), standard->geometry().top()) << "the menu bar lies above";
  EXPECT_TRUE(window->statusBar()->isVisible());
  EXPECT_GE(window->statusBar()->geometry().top(), MainFrame()->MdiArea()->geometry().bottom());
  saveArtifact(window->grab().toImage(), "first-start-layout");
}

TEST_F(DockingLayout, ABarDroppedOnAMarkerDocksThereAFloatedOneFloatsAndBothComeBackAfterARestart)
{
  ASSERT_TRUE(Open(QuadrantBitmap("docking.bmp")));
  ASSERT_TRUE(ActivateMainWindow());
  QMainWindow* window = MainFrame()->MainWindow();
  fw::DockingManager& docking = *MainFrame()->GetDockingManager();
  QToolBar* standard = MainFrame()->m_wndToolBar.Bar();

  // The Standard toolbar, by its gripper, over the image view: the markers come up.
  const QPoint gripper = GripperOf(standard);
  const QPoint overView = MainFrame()->MdiArea()->mapToGlobal(MainFrame()->MdiArea()->rect().center());
  MovePointer(gripper);
  PressPointer();
  GlidePointer(gripper, overView);
  ASSERT_TRUE(waitFor([&] { return docking.Markers().IsShown(); })) << qPrintable(saveArtifact(Screenshot(), "no-markers"));
  const QPoint left = SideMarker(docking, fw::DockSide::Left);
  ASSERT_FALSE(left.isNull());
  GlidePointer(overView, left, 6);
  ASSERT_TRUE(waitFor([&] { return docking.Markers().Preview()->isVisible(); }));
  saveArtifact(Screenshot(), "markers-over-the-view");
  ReleasePointer();
  ASSERT_TRUE(waitFor([&] { return window->toolBarArea(standard) == Qt::LeftToolBarArea && !docking.Markers().IsShown(); }));
  EXPECT_EQ(standard->orientation(), Qt::Vertical);

  // The menu bar, dropped to the right of the main window, floats in a window of its own.
  QToolBar* menu = MainFrame()->m_wndMenuBar.Bar();
  const QPoint menuGripper = GripperOf(menu);
  const QPoint away(window->frameGeometry().right() + 200, window->frameGeometry().top() + 300);
  DragPointer(menuGripper, away);
  ASSERT_TRUE(waitFor([&] { return menu->isFloating() && !docking.Markers().IsShown(); }));
  const QPoint floatingAt = menu->pos();
  saveArtifact(Screenshot(), "menu-bar-floating");

  Restart();
  window = MainFrame()->MainWindow();
  standard = MainFrame()->m_wndToolBar.Bar();
  menu = MainFrame()->m_wndMenuBar.Bar();
  EXPECT_TRUE(waitFor([&] { return window->toolBarArea(standard) == Qt::LeftToolBarArea && menu->isFloating() && menu->isVisible(); }));
  EXPECT_LE((menu->pos() - floatingAt).manhattanLength(), 4) << "it floats where it was left";
}

// A toolbar floated off the frame shows its title in a caption above its buttons, by which it is
// dragged back; docked again it has its borders and no caption.
TEST_F(DockingLayout, AFloatingToolbarHasACaptionWithItsTitleAndDocksAgainByIt)
{
  ASSERT_TRUE(ActivateMainWindow());
  QMainWindow* window = MainFrame()->MainWindow();
  auto* standard = static_cast<fw::CaptionedToolBar*>(MainFrame()->m_wndToolBar.Bar());
  const QMargins docked = standard->contentsMargins();
  const QPoint gripper = GripperOf(standard);
  const QPoint away(window->frameGeometry().right() + 200, window->frameGeometry().top() + 300);
  DragPointer(gripper, away);
  ASSERT_TRUE(waitFor([&] { return standard->isFloating() && standard->isVisible(); }));
  const QRect caption = standard->CaptionRect();
  ASSERT_FALSE(caption.isEmpty());
  for (QAction* action : standard->actions()) {
    const QWidget* button = standard->widgetForAction(action);
    if (button && button->isVisible()) {
      EXPECT_GT(button->y(), caption.bottom()) << "buttons lie below the caption";
    }
  }
  saveArtifact(Screenshot(), "toolbar-floating");

  const QPoint byCaption = standard->mapToGlobal(caption.topLeft() + QPoint(caption.width() / 2, caption.height() / 2));
  const QPoint top = window->mapToGlobal(QPoint(window->width() / 2, 40));
  DragPointer(byCaption, top);
  ASSERT_TRUE(waitFor([&] { return !standard->isFloating(); })) << qPrintable(saveArtifact(Screenshot(), "toolbar-not-docked"));
  EXPECT_EQ(window->toolBarArea(standard), Qt::TopToolBarArea);
  EXPECT_TRUE(standard->CaptionRect().isEmpty());
  EXPECT_EQ(standard->contentsMargins(), docked);
}

TEST_F(DockingLayout, ADockablePaneHidesToATabAndSlidesOutOverTheImageView)
{
  ASSERT_TRUE(Open(QuadrantBitmap("autohide.bmp", 640, 480)));
  ASSERT_TRUE(ActivateMainWindow());
  QMainWindow* window = MainFrame()->MainWindow();
  fw::DockingManager& docking = *MainFrame()->GetDockingManager();
  auto* pane = new fw::DockablePane("Test Pane", "TestPane", window);
  auto* content = new QWidget(pane);
  content->setAutoFillBackground(true);
  content->setPalette(QPalette(QColor(40, 160, 60)));
  content->setMinimumSize(180, 120);
  pane->setWidget(content);
  window->addDockWidget(Qt::RightDockWidgetArea, pane);
  ASSERT_TRUE(docking.DockPane(pane, 0x4000));
  ASSERT_TRUE(waitFor([&] { return pane->isVisible() && pane->Caption()->Pin()->isVisible(); }));

  QTest::mouseClick(pane->Caption()->Pin(), Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return !pane->isVisible() && docking.AutoHide().TabOf(pane); }));
  QWidget* tab = docking.AutoHide().TabOf(pane);
  ASSERT_TRUE(waitFor([&] { return tab->isVisible(); }));
  MovePointer(tab->mapToGlobal(tab->rect().center()));
  ASSERT_TRUE(waitFor([&] { return pane->isVisible() && docking.AutoHide().IsSlidOut(pane) && pane->mask().isEmpty(); }));
  const QPoint inPane = pane->mapToGlobal(content->geometry().center());
  const QRect view(MainFrame()->MdiArea()->mapToGlobal(QPoint(0, 0)), MainFrame()->MdiArea()->size());
  ASSERT_TRUE(view.contains(inPane)) << "the pane lies over the client area";
  EXPECT_TRUE(waitFor([&] { return ScreenPixel(inPane) == QColor(40, 160, 60); }))
    << "the screen shows " << ScreenPixel(inPane).name().toStdString() << "; " << qPrintable(saveArtifact(Screenshot(), "pane-slid-out"));
  saveArtifact(Screenshot(), "pane-over-the-view");

  MovePointer(view.topLeft() + QPoint(60, 60));
  EXPECT_TRUE(waitFor([&] { return !pane->isVisible(); })) << "it slides back once the pointer leaves";
  delete pane;
}

} // namespace
