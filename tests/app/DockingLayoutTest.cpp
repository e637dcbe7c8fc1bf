// The main frame's bars as a user lays them out: their first-start places, a bar dragged over the
// docking markers to a side and another floated, both back after a restart, a floating toolbar's
// caption (its close button, its double click, its drag to a marker after a restart), and a
// dockable pane hiding itself to a tab and sliding out over an image view.
#include "OrvexAppFixture.h"

#include "RealPointer.h"
#include "TestSupport.h"
#include "framework/docking/AutoHidePanes.h"
#include "framework/docking/AutoHideStrip.h"
#include "framework/docking/DockMarkerWindow.h"
#include "framework/docking/DockablePane.h"
#include "framework/docking/DockingManager.h"
#include "framework/docking/PaneCaption.h"
#include "framework/toolbars/CaptionedToolBar.h"
#include "framework/toolbars/ToolBar.h"
#include "res/resource.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

using namespace testing_support;
using DockingLayout = OrvexAppTest;

QPoint GripperOf(const QToolBar* bar)
{
  return bar->mapToGlobal(bar->orientation() == Qt::Horizontal ? QPoint(4, bar->height() / 2)
                                                               : QPoint(bar->width() / 2, 4));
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

// Presses the real pointer at from, glides it over view, where the docking markers come up, and
// on to the marker near the frame's side that points to side, where the preview shows; lets go
// there. False where either did not come up; the screen as it was before letting go is saved as shot.
bool DragToMarker(const fw::DockingManager& docking, const QWidget* view, const QPoint& from, fw::DockSide side,
                  const QString& shot)
{
  const QPoint overView = view->mapToGlobal(view->rect().center());
  MovePointer(from);
  PressPointer();
  GlidePointer(from, overView);
  bool shown = waitFor([&] { return docking.Markers().IsShown(); });
  const QPoint marker = shown ? SideMarker(docking, side) : QPoint();
  if (!marker.isNull()) {
    GlidePointer(overView, marker, 6);
    shown = waitFor([&] { return docking.Markers().Preview()->isVisible(); });
  }
  const QString path = saveArtifact(Screenshot(), shot);
  ReleasePointer();
  if (!shown || marker.isNull())
    ADD_FAILURE() << "no markers or preview: " << qPrintable(path);
  return shown && !marker.isNull();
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
  ASSERT_TRUE(
    DragToMarker(docking, MainFrame()->MdiArea(), GripperOf(standard), fw::DockSide::Left, "markers-over-the-view"));
  ASSERT_TRUE(
    waitFor([&] { return window->toolBarArea(standard) == Qt::LeftToolBarArea && !docking.Markers().IsShown(); }));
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
  EXPECT_TRUE(waitFor(
    [&] { return window->toolBarArea(standard) == Qt::LeftToolBarArea && menu->isFloating() && menu->isVisible(); }));
  EXPECT_LE((menu->pos() - floatingAt).manhattanLength(), 4) << "it floats where it was left";
}

// A toolbar floated off the frame shows its title in a caption above its buttons, standing upright
// too, by which it is dragged back; docked again it has its borders and no caption.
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
  // Dragged over a side, Qt stands a floating bar upright for a while; its items stay in line.
  for (Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
    standard->setOrientation(orientation);
    ASSERT_TRUE(waitFor([&] { return standard->orientation() == orientation; }));
    QCoreApplication::processEvents();
    QRect previous;
    for (QAction* action : standard->actions()) {
      const QWidget* button = standard->widgetForAction(action);
      if (!button || !button->isVisible())
        continue;
      EXPECT_GT(button->y(), standard->CaptionRect().bottom()) << "buttons lie below the caption";
      EXPECT_FALSE(button->geometry().intersects(previous)) << "buttons lie apart";
      previous = button->geometry();
    }
  }
  saveArtifact(Screenshot(), "toolbar-floating");

  const QPoint byCaption = standard->mapToGlobal(caption.topLeft() + QPoint(caption.width() / 2, caption.height() / 2));
  const QPoint top = window->mapToGlobal(QPoint(window->width() / 2, 40));
  DragPointer(byCaption, top);
  ASSERT_TRUE(waitFor([&] { return !standard->isFloating(); }))
    << qPrintable(saveArtifact(Screenshot(), "toolbar-not-docked"));
  EXPECT_EQ(window->toolBarArea(standard), Qt::TopToolBarArea);
  EXPECT_TRUE(standard->CaptionRect().isEmpty());
  EXPECT_EQ(standard->contentsMargins(), docked);
}

// A user toolbar left floating comes back after a restart with all its buttons in sight: its
// window fits them, the customize button included, and shows no overflow button; dragged by its caption it brings up
// the docking markers and docks at one.
TEST_F(DockingLayout, AToolbarLeftFloatingComesBackAsItWasAndDocksByItsCaptionAtAMarker)
{
  Restart([](QSettings& settings) { settings.remove("Workspace"); });
  ASSERT_TRUE(ActivateMainWindow());
  QMainWindow* window = MainFrame()->MainWindow();
  fw::ToolBar* mine = MainFrame()->OnToolbarCreateNew("Mine");
  ASSERT_TRUE(mine);
  mine->InsertButton(-1, fw::ToolbarButton{ID_FILE_NEW});
  mine->InsertButton(-1, fw::ToolbarButton{ID_FILE_OPEN});
  ASSERT_TRUE(waitFor([&] { return mine->Bar()->isVisible(); }));
  const QPoint away(window->frameGeometry().right() + 200, window->frameGeometry().top() + 300);
  DragPointer(GripperOf(mine->Bar()), away);
  ASSERT_TRUE(waitFor([&] { return mine->Bar()->isFloating() && mine->Bar()->isVisible(); }));

  Restart();
  window = MainFrame()->MainWindow();
  mine = MainFrame()->GetUserToolbarByIndex(0);
  ASSERT_TRUE(mine);
  auto* bar = static_cast<fw::CaptionedToolBar*>(mine->Bar());
  ASSERT_TRUE(waitFor([&] { return bar->isFloating() && bar->isVisible(); }));
  ASSERT_TRUE(ActivateMainWindow());
  saveArtifact(Screenshot(), "user-toolbar-restored-floating");
  EXPECT_EQ(bar->size(), bar->sizeHint()) << "its window fits its buttons";
  const QWidget* customize = mine->CustomizeButtonWidget();
  ASSERT_TRUE(customize);
  EXPECT_TRUE(customize->isVisible() && bar->rect().contains(customize->geometry()));
  const auto* overflow = bar->findChild<QWidget*>("qt_toolbar_ext_button");
  EXPECT_FALSE(overflow && overflow->isVisible()) << "nothing is pushed behind the overflow button";

  fw::DockingManager& docking = *MainFrame()->GetDockingManager();
  const QPoint byCaption = bar->mapToGlobal(bar->CaptionRect().center());
  EXPECT_TRUE(DragToMarker(docking, MainFrame()->MdiArea(), byCaption, fw::DockSide::Right, "markers-by-caption"));
  EXPECT_TRUE(waitFor([&] { return !bar->isFloating() && window->toolBarArea(bar) == Qt::RightToolBarArea; }));
}

// A floating toolbar's caption has a close button that hides the toolbar, and a double click on
// it docks the toolbar back where it was docked last. The floating menu bar, always shown, has no
// close button; its context menu shows the hidden toolbar again, and a double click on its
// caption puts it back above the toolbar.
TEST_F(DockingLayout, AFloatingBarsCaptionClosesItOrDocksItBackOnADoubleClick)
{
  Restart([](QSettings& settings) { settings.remove("Workspace"); });
  ASSERT_TRUE(ActivateMainWindow());
  QMainWindow* window = MainFrame()->MainWindow();
  auto* standard = static_cast<fw::CaptionedToolBar*>(MainFrame()->m_wndToolBar.Bar());
  auto* menu = static_cast<fw::CaptionedToolBar*>(MainFrame()->m_wndMenuBar.Bar());
  const QPoint away(window->frameGeometry().right() + 200, window->frameGeometry().top() + 300);
  const auto doubleClick = [](const QPoint& at) {
    MovePointer(at);
    ClickPointer();
    ClickPointer();
  };
  const auto captionOf = [](fw::CaptionedToolBar* bar) {
    return bar->mapToGlobal(bar->CaptionRect().topLeft() + QPoint(20, 6));
  };

  window->addToolBar(Qt::LeftToolBarArea, standard);
  ASSERT_TRUE(waitFor([&] { return standard->isVisible() && standard->height() > standard->width(); }));
  DragPointer(GripperOf(standard), away);
  ASSERT_TRUE(waitFor([&] { return standard->isFloating() && standard->isVisible(); }))
    << qPrintable(saveArtifact(Screenshot(), "toolbar-not-floated"));
  doubleClick(captionOf(standard));
  EXPECT_TRUE(waitFor([&] { return !standard->isFloating() && window->toolBarArea(standard) == Qt::LeftToolBarArea; }))
    << qPrintable(saveArtifact(Screenshot(), "toolbar-not-docked-back"));

  DragPointer(GripperOf(standard), away);
  ASSERT_TRUE(waitFor([&] { return standard->isFloating() && standard->isVisible(); }));
  const QAbstractButton* close = standard->CloseButton();
  ASSERT_TRUE(close && close->isVisible());
  EXPECT_TRUE(standard->CaptionRect().contains(close->geometry()));
  saveArtifact(Screenshot(), "toolbar-floating-close-button");
  MovePointer(close->mapToGlobal(close->rect().center()));
  ClickPointer();
  EXPECT_TRUE(waitFor([&] { return standard->isHidden(); }));

  const QRect docked = menu->geometry();
  DragPointer(GripperOf(menu), away);
  ASSERT_TRUE(waitFor([&] { return menu->isFloating() && menu->isVisible(); }));
  EXPECT_FALSE(menu->CloseButton() && menu->CloseButton()->isVisible()) << "the menu bar is always shown";
  MovePointer(captionOf(menu));
  QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(20, 6), captionOf(menu));
  QApplication::sendEvent(menu, &rightClick);
  ASSERT_TRUE(waitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }));
  auto* bars = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  const QList<QAction*> entries = bars->actions();
  const auto entry = std::find_if(entries.begin(), entries.end(), [](QAction* a) { return a->text() == "Standard"; });
  ASSERT_NE(entry, entries.end());
  EXPECT_FALSE((*entry)->isChecked());
  (*entry)->trigger();
  bars->close();
  EXPECT_FALSE(standard->isHidden());

  doubleClick(captionOf(menu));
  EXPECT_TRUE(waitFor([&] { return !menu->isFloating() && menu->geometry() == docked; }))
    << qPrintable(saveArtifact(Screenshot(), "menu-bar-not-docked-back"));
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
  ASSERT_TRUE(
    waitFor([&] { return pane->isVisible() && docking.AutoHide().IsSlidOut(pane) && pane->mask().isEmpty(); }));
  const QPoint inPane = pane->mapToGlobal(content->geometry().center());
  const QRect view(MainFrame()->MdiArea()->mapToGlobal(QPoint(0, 0)), MainFrame()->MdiArea()->size());
  ASSERT_TRUE(view.contains(inPane)) << "the pane lies over the client area";
  EXPECT_TRUE(waitFor([&] { return ScreenPixel(inPane) == QColor(40, 160, 60); }))
    << "the screen shows " << ScreenPixel(inPane).name().toStdString() << "; "
    << qPrintable(saveArtifact(Screenshot(), "pane-slid-out"));
  saveArtifact(Screenshot(), "pane-over-the-view");

  MovePointer(view.topLeft() + QPoint(60, 60));
  EXPECT_TRUE(waitFor([&] { return !pane->isVisible(); })) << "it slides back once the pointer leaves";
  delete pane;
}

} // namespace
