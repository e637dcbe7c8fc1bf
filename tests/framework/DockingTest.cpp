// Docking of a main window's bars and panes, driven by the real pointer: the smart docking
// markers of a drag, docking at a marker's side, floating and docking again, the layout kept
// across saveState/restoreState, and auto-hide of a dockable pane over a native child window.
#include "framework/docking/AutoHidePanes.h"
#include "framework/docking/AutoHideStrip.h"
#include "framework/docking/DockSite.h"
#include "framework/docking/DockablePane.h"
#include "framework/docking/DockingManager.h"
#include "framework/docking/DockingMode.h"
#include "framework/docking/PaneCaption.h"

#include "RealPointer.h"
#include "TestSupport.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using testing_support::saveArtifact;
using testing_support::waitFor;

namespace {

// Pixels grabbed from the screen are compared with these two colours to tell whether the native
// child or the pane lies on top at a point, so they must stay distinct.
const QColor kNativeColour(200, 30, 30);
const QColor kPaneColour(40, 160, 60);

using testing_support::ScreenPixel;
using testing_support::Screenshot;

void MoveTo(const QPoint& global)
{
  testing_support::MovePointer(global);
}
void Press()
{
  testing_support::PressPointer();
}
void Release()
{
  testing_support::ReleasePointer();
}
void GlideTo(const QPoint& from, const QPoint& to, int steps = 8)
{
  testing_support::GlidePointer(from, to, steps);
}

// Without auto-fill a plain child widget leaves its background to its parent, and the colour would
// never reach the screen. The parent owns the result.
QWidget* Filled(const QColor& colour, QWidget* parent)
{
  auto* widget = new QWidget(parent);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
  return widget;
}

QToolBar* MakeBar(QMainWindow& frame, const QString& name)
{
  auto* bar = new QToolBar(name, &frame);
  // saveState and restoreState match bars by object name, so the name has to be set, unique in the
  // frame and the same in a frame built later.
  bar->setObjectName(name);
  for (const char* text : {"One", "Two", "Three"})
    bar->addAction(QString::fromLatin1(text));
  frame.addToolBar(Qt::TopToolBarArea, bar);
  return bar;
}

bool InRange(int value, int low, int high)
{
  return value >= low && value <= high;
}

// Builds a frame with a native child in the middle, two bars at the top and a pane at the left,
// all handed to a docking manager. Tests move the real pointer over it, so the window has to be on
// the screen, and they wait for conditions because the results of a drag arrive through the event
// loop.
class DockingTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    frame = std::make_unique<QMainWindow>();
    auto* central = new QWidget(frame.get());
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    // Stands in for a render view: a native X child window that ordinary widgets cannot cover.
    native = Filled(kNativeColour, central);
    native->setAttribute(Qt::WA_NativeWindow);
    layout->addWidget(native);
    frame->setCentralWidget(central);
    first = MakeBar(*frame, "First");
    second = MakeBar(*frame, "Second");
    pane = new fw::DockablePane("Output", "OutputPane", frame.get());
    auto* content = Filled(kPaneColour, pane);
    content->setMinimumSize(160, 120);
    pane->setWidget(content);
    frame->addDockWidget(Qt::LeftDockWidgetArea, pane);

    docking = std::make_unique<fw::DockingManager>(frame.get());
    // The panes get their permitted sides before the frame does, and both come before DockPane,
    // which refuses a side that is not permitted.
    for (QWidget* p : {static_cast<QWidget*>(first), static_cast<QWidget*>(second), static_cast<QWidget*>(pane)})
      docking->SetPaneAlignment(p, fw::kAlignAny);
    docking->EnableDocking(fw::kAlignAny);
    docking->DockPane(first);
    docking->DockPane(second);
    docking->DockPane(pane);
    fw::SetDockingMode(fw::DockingMode::Smart);
    docking->EnableAutoHide(fw::kAlignAny);

    // Away from the corner where other programs' windows appear on a shared display.
    frame->setGeometry(560, 420, 900, 680);
    frame->show();
    // Pointer events reach the frame only once it is mapped, so a test must not start before it is
    // exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    QTest::qWait(100);
  }

  void TearDown() override
  {
    // A test that stops at a failed assertion in mid-drag leaves the button down. Letting go here
    // keeps that from reaching the next test.
    Release();
    // The manager was given a plain pointer to the frame, so it goes first, while the frame and
    // its bars still exist.
    docking.reset();
    frame.reset();
  }

  // Gives a point 4 pixels in from the bar's leading end, halfway across it, where the bar has its
  // grip. A horizontal bar 30 high gives (4, 15), a vertical one 30 wide gives (15, 4). It is in
  // global coordinates, so it must be asked for again once the bar has moved.
  QPoint HandleOf(QToolBar* bar) const
  {
    return bar->mapToGlobal(bar->orientation() == Qt::Horizontal ? QPoint(4, bar->height() / 2)
                                                                 : QPoint(bar->width() / 2, 4));
  }

  // Presses on the bar's handle and drags it to the client area's middle: the markers are up.
  QPoint StartDrag(QToolBar* bar)
  {
    const QPoint start = HandleOf(bar);
    MoveTo(start);
    Press();
    // The offset keeps the pointer off the exact centre, where the centre group of arrows lies.
    // The marker test comes back to this point and expects no preview there.
    const QPoint middle = fw::ClientRect(*frame).center() + QPoint(120, 90);
    GlideTo(start, middle);
    return middle;
  }

  // Finds a marker among the visible ones, so the result is null until the drag has brought the
  // markers up. The centre group is one window with the arrows of all four sides, which is why
  // side is not compared for it.
  fw::DockMarkerWindow* SideMarker(fw::DockSide side, bool centreGroup) const
  {
    for (fw::DockMarkerWindow* marker : docking->Markers().Windows())
      if (marker->isVisible() && marker->IsCentreGroup() == centreGroup && (centreGroup || marker->PointsTo() == side))
        return marker;
    return nullptr;
  }

  // The middle of the arrow for side, in the centre group or near the frame's side.
  QPoint ArrowOf(fw::DockSide side, bool centreGroup) const
  {
    // Without a visible marker the result is a null point, and a glide there would run to the
    // screen's corner. Callers therefore wait until the markers are shown before they ask.
    fw::DockMarkerWindow* marker = SideMarker(side, centreGroup);
    if (!marker)
      return {};
    if (!centreGroup)
      return marker->geometry().center();
    // The centre group is a grid of three by three cells with an arrow in the middle cell of each
    // edge. The entries follow the values of DockSide: left, top, right, bottom. With a cell of
    // 40, the right arrow is at (100, 60) and the bottom one at (60, 100) from the window's
    // corner.
    const int c = fw::DockMarkerWindow::kCell;
    const QPoint cell[] = {
      {c / 2, c + c / 2}, {c + c / 2, c / 2}, {2 * c + c / 2, c + c / 2}, {c + c / 2, 2 * c + c / 2}};
    return marker->pos() + cell[static_cast<int>(side)];
  }

  std::unique_ptr<QMainWindow> frame;
  // This pointer and the three below refer to widgets that the frame owns through their parents.
  // They are valid as long as the frame is, and SetUp assigns them anew.
  QWidget* native = nullptr;
  QToolBar* first = nullptr;
  QToolBar* second = nullptr;
  fw::DockablePane* pane = nullptr;
  // Declared after the frame, so that it is also destroyed before it when the members go in
  // reverse order.
  std::unique_ptr<fw::DockingManager> docking;
};

TEST_F(DockingTest, BarsDockedAtOneSideLieInDockingOrder)
{
  EXPECT_EQ(frame->toolBarArea(first), Qt::TopToolBarArea);
  EXPECT_EQ(frame->toolBarArea(second), Qt::TopToolBarArea);
  // Each in a line of its own, the first docked outermost.
  EXPECT_LT(first->geometry().bottom(), second->geometry().top());
  EXPECT_EQ(frame->dockWidgetArea(pane), Qt::LeftDockWidgetArea);

  docking->SetPaneAlignment(second, fw::kAlignTop | fw::kAlignBottom);
  EXPECT_EQ(second->allowedAreas(), Qt::TopToolBarArea | Qt::BottomToolBarArea);
  // A refused side must leave the bar where it was, not merely report failure.
  EXPECT_FALSE(docking->DockPane(second, fw::kAlignLeft));
  EXPECT_EQ(frame->toolBarArea(second), Qt::TopToolBarArea);
  // The sides open to a bar are those that both it and the frame permit: top and bottom for the
  // bar, top and left for the frame, which leaves the top.
  docking->EnableDocking(fw::kAlignTop | fw::kAlignLeft);
  EXPECT_EQ(second->allowedAreas(), Qt::TopToolBarArea);
}

TEST_F(DockingTest, MarkersShowWhileABarIsDraggedAndGoWhenItIsDropped)
{
  EXPECT_FALSE(docking->Markers().IsShown());
  const QPoint middle = StartDrag(second);
  ASSERT_TRUE(waitFor([&] { return docking->Markers().IsShown(); }));
  int shown = 0;
  for (fw::DockMarkerWindow* marker : docking->Markers().Windows())
    shown += marker->isVisible() ? 1 : 0;
  EXPECT_EQ(shown, 5) << "four side arrows and the centre group";
  // The centre group lies over the native child window and is what the screen shows there.
  fw::DockMarkerWindow* centre = SideMarker(fw::DockSide::Left, true);
  ASSERT_NE(centre, nullptr);
  // Read from the screen and not from the widget: a marker can be visible to Qt and still be
  // covered by the native window.
  EXPECT_NE(ScreenPixel(centre->geometry().center()), kNativeColour);
  const QPoint onLeft = ArrowOf(fw::DockSide::Left, false);
  GlideTo(middle, onLeft, 6);
  ASSERT_TRUE(waitFor([&] { return docking->Markers().Preview()->isVisible(); }));
  // Taken before the checks, so that a failure saves the picture of the moment the preview was up.
  const QImage duringDrag = Screenshot();
  const QRect preview = docking->Markers().Preview()->geometry();
  // Qt's own drop indicator may still be moving the layout by a pixel or two.
  const QRect site = fw::DockSiteRect(*frame);
  EXPECT_TRUE(InRange(preview.left() - site.left(), -3, 3))
    << preview.left() << " vs " << site.left() << "; " << qPrintable(saveArtifact(duringDrag, "markers-during-drag"));
  EXPECT_TRUE(InRange(preview.height() - site.height(), -3, 3));
  // A preview for the left side is an upright band, about as high as the whole dock site.
  EXPECT_GT(preview.height(), preview.width());

  // The button is still down here: leaving the arrow has to withdraw the preview during the drag,
  // while the markers stay until the drop.
  GlideTo(onLeft, middle, 4);
  EXPECT_FALSE(docking->Markers().Preview()->isVisible()) << "no preview away from the arrows";
  Release();
  EXPECT_TRUE(waitFor([&] { return !docking->Markers().IsShown(); }));
  for (fw::DockMarkerWindow* marker : docking->Markers().Windows())
    EXPECT_FALSE(marker->isVisible());
}

TEST_F(DockingTest, MarkersPaintWithTheApplicationPalette)
{
  // A look restyles through the palette; the markers pick it up at the next drag.
  const QPalette original = QApplication::palette();
  QPalette look = original;
  // Neither of the fixture's fill colours matches this one, so exact matches inside the group can
  // be put down to the palette.
  const QColor highlight(255, 0, 255);
  look.setColor(QPalette::Highlight, highlight);
  QApplication::setPalette(look);
  StartDrag(second);
  ASSERT_TRUE(waitFor([&] { return docking->Markers().IsShown(); }));
  QTest::qWait(100);
  // The marker's geometry is in global coordinates, as grabWindow needs for window 0, the whole
  // desktop. It is copied while the drag is on, since SideMarker finds visible markers only.
  const QRect group = SideMarker(fw::DockSide::Left, true)->geometry();
  const QImage shot =
    QGuiApplication::primaryScreen()->grabWindow(0, group.x(), group.y(), group.width(), group.height()).toImage();
  int inHighlight = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      inHighlight += shot.pixelColor(x, y) == highlight ? 1 : 0;
  Release();
  QApplication::setPalette(original);
  EXPECT_GT(inHighlight, 40) << qPrintable(saveArtifact(shot, "markers-in-a-look"));
}

struct MarkerDrop {
  fw::DockSide side;
  bool centreGroup;
  Qt::ToolBarArea area;
};

class DropOnMarker : public DockingTest, public ::testing::WithParamInterface<MarkerDrop> {};

// Drags the second bar from the top to one arrow and drops it there. The first bar must keep its
// place, so the drop may not disturb the bars that were not dragged.
TEST_P(DropOnMarker, DocksTheBarAtTheMarkersSide)
{
  const MarkerDrop drop = GetParam();
  const QPoint middle = StartDrag(second);
  ASSERT_TRUE(waitFor([&] { return docking->Markers().IsShown(); }));
  const QPoint arrow = ArrowOf(drop.side, drop.centreGroup);
  // A null point means that no marker was found. Going on would drop the bar somewhere else and
  // fail with a misleading area.
  ASSERT_FALSE(arrow.isNull());
  GlideTo(middle, arrow, 6);
  Release();
  // Both conditions are needed: the area says where the frame keeps the bar, not whether it is
  // docked there at the moment.
  ASSERT_TRUE(waitFor([&] { return !second->isFloating() && frame->toolBarArea(second) == drop.area; }))
    << "area " << frame->toolBarArea(second) << " floating " << second->isFloating();
  EXPECT_TRUE(waitFor([&] { return second->isVisible(); }));
  EXPECT_EQ(second->orientation(), fw::IsVertical(drop.side) ? Qt::Vertical : Qt::Horizontal);
  EXPECT_EQ(frame->toolBarArea(first), Qt::TopToolBarArea);
}

// The last row uses the centre group's right arrow and must end in the same area as the arrow at
// the frame's right side.
INSTANTIATE_TEST_SUITE_P(Sides, DropOnMarker,
                         ::testing::Values(MarkerDrop{fw::DockSide::Left, false, Qt::LeftToolBarArea},
                                           MarkerDrop{fw::DockSide::Right, false, Qt::RightToolBarArea},
                                           MarkerDrop{fw::DockSide::Bottom, false, Qt::BottomToolBarArea},
                                           MarkerDrop{fw::DockSide::Right, true, Qt::RightToolBarArea}));

TEST_F(DockingTest, BarDroppedAwayFloatsKeepsItsPlaceThroughSavedStateAndDocksAgain)
{
  const QPoint middle = StartDrag(second);
  // With the frame at (560, 420) the drop is at (260, 620), left of the frame and clear of all
  // arrows.
  const QPoint away = frame->geometry().topLeft() + QPoint(-300, 200);
  GlideTo(middle, away, 6);
  Release();
  ASSERT_TRUE(waitFor([&] { return second->isFloating() && !docking->Markers().IsShown(); }));
  const QPoint floatingAt = second->pos();
  EXPECT_LT(second->geometry().right(), frame->geometry().left());

  // Saved while the bar floats, and again below once it is docked. Restoring the two in turn takes
  // the bar through both changes, out of the frame and back in.
  const QByteArray saved = frame->saveState();
  // Dock it again with the real pointer, at the left marker.
  const QPoint handle = HandleOf(second);
  MoveTo(handle);
  Press();
  // The bar goes to the middle first because the arrow's place can be asked for only while the
  // markers are shown. A direct glide would have no target yet.
  GlideTo(handle, fw::ClientRect(*frame).center(), 8);
  ASSERT_TRUE(waitFor([&] { return docking->Markers().IsShown(); }));
  GlideTo(fw::ClientRect(*frame).center(), ArrowOf(fw::DockSide::Left, false), 6);
  Release();
  ASSERT_TRUE(waitFor([&] { return !second->isFloating() && frame->toolBarArea(second) == Qt::LeftToolBarArea; }));
  const QByteArray docked = frame->saveState();

  ASSERT_TRUE(frame->restoreState(saved));
  EXPECT_TRUE(waitFor([&] { return second->isFloating() && second->isVisible(); }));
  // A distance of up to 2 pixels, across and down added together, is let pass for the restored
  // floating position.
  EXPECT_LE((second->pos() - floatingAt).manhattanLength(), 2);
  ASSERT_TRUE(frame->restoreState(docked));
  EXPECT_TRUE(waitFor([&] { return !second->isFloating() && frame->toolBarArea(second) == Qt::LeftToolBarArea; }));
}

TEST_F(DockingTest, PaneDraggedByItsCaptionDocksAtAMarker)
{
  // Grabs the caption 30 pixels from its left end and halfway down. The pane is dragged by its own
  // caption widget, so the point is mapped from there and not from the pane.
  const QPoint caption = pane->Caption()->mapToGlobal(QPoint(30, pane->Caption()->height() / 2));
  MoveTo(caption);
  Press();
  const QPoint middle = fw::ClientRect(*frame).center();
  GlideTo(caption, middle);
  ASSERT_TRUE(waitFor([&] { return docking->Markers().IsShown(); }));
  GlideTo(middle, ArrowOf(fw::DockSide::Right, false), 6);
  ASSERT_TRUE(waitFor([&] { return docking->Markers().Preview()->isVisible(); }));
  // right() is compared for the right side, because the preview's left edge depends on how wide
  // the pane will be.
  EXPECT_TRUE(InRange(docking->Markers().Preview()->geometry().right() - fw::DockSiteRect(*frame).right(), -3, 3))
    << docking->Markers().Preview()->geometry().right() << " vs " << fw::DockSiteRect(*frame).right();
  Release();
  ASSERT_TRUE(waitFor([&] { return !pane->isFloating() && frame->dockWidgetArea(pane) == Qt::RightDockWidgetArea; }));
  EXPECT_FALSE(docking->Markers().IsShown());
  // The docked pane's geometry is relative to the frame, so the native view's right edge is mapped
  // into the frame before the two are compared. The pane must reach beyond that edge, which shows
  // that the layout has really moved it.
  EXPECT_TRUE(waitFor([&] {
    return pane->isVisible() && pane->geometry().right() > native->mapTo(frame.get(), QPoint(native->width(), 0)).x();
  }));
}

TEST_F(DockingTest, PinShowsOnlyWhereThePaneMayHide)
{
  EXPECT_TRUE(pane->IsPinVisible());
  // The pane is still docked at the left, so with auto-hide permitted at the right alone its pin
  // goes and a direct Collapse is refused. Docking it at the right brings the pin back, and
  // floating takes it away again, as a floating pane has no side to hide at.
  docking->EnableAutoHide(fw::kAlignRight);
  EXPECT_FALSE(pane->IsPinVisible());
  EXPECT_FALSE(docking->AutoHide().Collapse(pane));
  docking->DockPane(pane, fw::kAlignRight);
  EXPECT_TRUE(pane->IsPinVisible());
  pane->setFloating(true);
  EXPECT_FALSE(pane->IsPinVisible());
}

class AutoHideTest : public DockingTest {
protected:
  // Pins the pane at side; done once the client area has taken the pane's room, next to the strip.
  fw::AutoHideStrip* Collapse(fw::DockSide side = fw::DockSide::Left)
  {
    // This click is sent straight to the pin and does not move the real pointer, so the pointer
    // stays where the test left it and cannot slide the pane out by chance.
    QTest::mouseClick(pane->Caption()->Pin(), Qt::LeftButton);
    fw::AutoHideStrip* strip = docking->AutoHide().StripAt(side);
    EXPECT_TRUE(waitFor([&] {
      if (!strip || !strip->isVisible() || pane->isVisible())
        return false;
      // The strip is mapped to global coordinates to match ClientRect. QRect::right() is the last
      // pixel inside: a strip from 560 that is 24 wide ends at 583, and a client area that starts
      // at 584 gives a difference of 1. Up to 3 is accepted, while the larger gap before the
      // layout has settled keeps the wait going.
      const QRect inner = QRect(strip->mapToGlobal(QPoint(0, 0)), strip->size());
      const QRect client = fw::ClientRect(*frame);
      switch (side) {
      case fw::DockSide::Left:
        return client.left() - inner.right() <= 3;
      case fw::DockSide::Top:
        return client.top() - inner.bottom() <= 3;
      case fw::DockSide::Right:
        return inner.left() - client.right() <= 3;
      case fw::DockSide::Bottom:
        return inner.top() - client.bottom() <= 3;
      }
      return false;
    }));
    // The strip can be null, as a failed expectation above does not end the helper. Callers that
    // use it assert it first.
    return strip;
  }

  // Asks for the tab each time, as its place depends on the side and the layout. The point is null
  // when the pane has no tab, which is the case while it is not collapsed.
  QPoint TabCentre() const
  {
    QWidget* tab = docking->AutoHide().TabOf(pane);
    return tab ? tab->mapToGlobal(tab->rect().center()) : QPoint();
  }

  // The pane has arrived when its mask is empty; while there is still a mask it counts as sliding.
  // Geometry and pixels are worth checking only after that.
  bool SlidOutAndStill() const
  {
    return pane->isVisible() && docking->AutoHide().IsSlidOut(pane) && pane->mask().isEmpty();
  }
};

TEST_F(AutoHideTest, PinnedPaneHidesToATabAndSlidesOutOverTheNativeView)
{
  // Read before the collapse, since the pane has to slide out as wide as it was when docked.
  const int dockedWidth = pane->width();
  fw::AutoHideStrip* strip = Collapse();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(frame->toolBarArea(strip), Qt::LeftToolBarArea);
  EXPECT_EQ(strip->TabCount(), 1);
  // Hiding keeps the pane's dock area in the frame, so that pinning it again has a side to go back
  // to.
  EXPECT_EQ(frame->dockWidgetArea(pane), Qt::LeftDockWidgetArea);
  // Read after the collapse, when the client area has grown into the room the pane gave up. The
  // slid-out pane covers part of this larger area and does not shrink it.
  const QRect client = fw::ClientRect(*frame);

  // Resting on the tab slides the pane out along the left of the client area.
  MoveTo(TabCentre());
  ASSERT_TRUE(waitFor([&] { return SlidOutAndStill(); }));
  const QRect slid = pane->frameGeometry();
  EXPECT_EQ(slid.left(), client.left());
  EXPECT_TRUE(InRange(slid.width(), dockedWidth - 2, dockedWidth + 2)) << slid.width() << " vs " << dockedWidth;
  EXPECT_EQ(slid.top(), client.top());
  EXPECT_EQ(slid.height(), client.height());
  const QPoint overNative = QPoint(slid.left() + slid.width() / 2, slid.center().y());
  // Makes sure that the sampled point lies over the native view. Elsewhere the pane's colour would
  // prove nothing about which of the two is on top.
  ASSERT_TRUE(native->geometry().translated(native->parentWidget()->mapToGlobal(QPoint(0, 0))).contains(overNative));
  EXPECT_TRUE(waitFor([&] { return ScreenPixel(overNative) == kPaneColour; }))
    << "screen shows " << ScreenPixel(overNative).name().toStdString() << "; "
    << qPrintable(saveArtifact(Screenshot(), "pane-slid-out"));

  // Resting in the pane keeps it out; leaving both pane and tab slides it back.
  MoveTo(overNative);
  // Waits longer than the linger time, so that a pane which ignored the pointer resting in it
  // would be gone by now.
  QTest::qWait(fw::AutoHidePanes::kLingerMs + 300);
  EXPECT_TRUE(pane->isVisible());
  // A quarter of the client width right of the middle is outside both the tab and the pane. In an
  // area 880 wide that is 220 pixels past the centre.
  MoveTo(client.center() + QPoint(client.width() / 4, 0));
  ASSERT_TRUE(waitFor([&] { return !pane->isVisible(); }));
  EXPECT_FALSE(docking->AutoHide().IsSlidOut(pane));
  EXPECT_EQ(ScreenPixel(overNative), kNativeColour);
}

TEST_F(AutoHideTest, PinOfTheSlidOutPaneDocksItForGood)
{
  Collapse();
  MoveTo(TabCentre());
  testing_support::ClickPointer();
  ASSERT_TRUE(waitFor([&] { return SlidOutAndStill(); }));
  // The pin is pressed with the real pointer this time. The pointer is then inside the pane, which
  // keeps it out until the click arrives.
  MoveTo(pane->Caption()->Pin()->mapToGlobal(QPoint(8, 8)));
  testing_support::ClickPointer();
  ASSERT_TRUE(waitFor([&] { return !pane->isFloating() && pane->isVisible(); }));
  EXPECT_EQ(frame->dockWidgetArea(pane), Qt::LeftDockWidgetArea);
  // Everything that belonged to hiding has to go together: the collapsed state, the strip, which
  // held no other tab, and the checked look of the pin.
  EXPECT_FALSE(docking->AutoHide().IsCollapsed(pane));
  EXPECT_FALSE(docking->AutoHide().StripAt(fw::DockSide::Left)->isVisible());
  EXPECT_FALSE(pane->Caption()->Pin()->isChecked());
  // Docked for good: the pointer going away leaves it where it is.
  MoveTo(fw::ClientRect(*frame).center());
  QTest::qWait(fw::AutoHidePanes::kLingerMs + 300);
  EXPECT_TRUE(pane->isVisible());
}

TEST_F(AutoHideTest, CollapsedPaneShownFromAPaneListSlidesOutInsteadOfFloating)
{
  Collapse();
  // The pointer is parked away from tab and pane, so that the action alone slides the pane out and
  // nothing holds it there afterwards.
  MoveTo(fw::ClientRect(*frame).center() + QPoint(200, 0));
  pane->toggleViewAction()->trigger();
  ASSERT_TRUE(waitFor([&] { return SlidOutAndStill(); }));
  EXPECT_EQ(pane->frameGeometry().left(), fw::DockSiteRect(*frame).left());
  // Sliding out is a temporary showing: the pane still counts as collapsed, unlike after a click
  // on its pin.
  EXPECT_TRUE(docking->AutoHide().IsCollapsed(pane));
  // The pointer was never near it, so it goes back by itself.
  EXPECT_TRUE(waitFor([&] { return !pane->isVisible(); }));
}

TEST_F(AutoHideTest, ClosingTheSlidOutPaneTakesItsTabAwayAndItComesBackDocked)
{
  Collapse();
  MoveTo(TabCentre());
  testing_support::ClickPointer();
  ASSERT_TRUE(waitFor([&] { return SlidOutAndStill(); }));
  QWidget* close = pane->Caption()->Close();
  MoveTo(close->mapToGlobal(close->rect().center()));
  testing_support::ClickPointer();
  ASSERT_TRUE(waitFor([&] { return !pane->isVisible(); }));
  // Closing ends the collapsed state and does not just slide the pane back, so the view action
  // below shows it docked instead of sliding it out.
  EXPECT_FALSE(docking->AutoHide().IsCollapsed(pane));
  EXPECT_FALSE(docking->AutoHide().StripAt(fw::DockSide::Left)->isVisible());
  pane->toggleViewAction()->trigger();
  EXPECT_TRUE(waitFor([&] { return pane->isVisible(); }));
  EXPECT_FALSE(pane->isFloating());
  EXPECT_EQ(frame->dockWidgetArea(pane), Qt::LeftDockWidgetArea);
}

class AutoHideAtSide : public AutoHideTest, public ::testing::WithParamInterface<fw::DockSide> {};

TEST_P(AutoHideAtSide, TabLiesAtThePanesSideAndThePaneSlidesOutAlongIt)
{
  const fw::DockSide side = GetParam();
  ASSERT_TRUE(docking->DockPane(pane, fw::AlignmentOf(side)));
  // The pin must be visible before Collapse clicks it, and it shows only once the pane is docked
  // at a side where it may hide.
  ASSERT_TRUE(waitFor([&] { return pane->isVisible() && pane->IsPinVisible(); }));
  fw::AutoHideStrip* strip = Collapse(side);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(frame->toolBarArea(strip), fw::ToolBarAreaOf(side));
  const QRect site = fw::DockSiteRect(*frame);
  // The far side of the client area: away from the pane once it is out.
  const fw::DockSide far = fw::DockSide((static_cast<int>(side) + 2) % 4);
  MoveTo(fw::BandAlong(site, far, 10).center());
  // Called directly, since moving to the tab would bring the pointer near the pane and it would
  // not go back by itself at the end.
  docking->AutoHide().SlideOut(pane);
  ASSERT_TRUE(waitFor([&] { return SlidOutAndStill(); }));
  const QRect slid = pane->frameGeometry();
  EXPECT_TRUE(site.contains(slid)) << "slid out within the client area";
  // The pane must fill the band along its side exactly. Its thickness is the width at the left or
  // right and the height at the top or bottom, and the rest comes from the site.
  EXPECT_EQ(fw::BandAlong(site, side, fw::IsVertical(side) ? slid.width() : slid.height()), slid);
  EXPECT_TRUE(waitFor([&] { return !pane->isVisible(); })) << "the pointer is away, so it goes back";
}

// The left side is left out here because the tests above collapse the pane there.
INSTANTIATE_TEST_SUITE_P(Sides, AutoHideAtSide,
                         ::testing::Values(fw::DockSide::Top, fw::DockSide::Right, fw::DockSide::Bottom));

TEST_F(AutoHideTest, CollapsedPaneSurvivesSavedLayout)
{
  Collapse();
  // Two states are kept: the frame's own layout and the manager's record of what is hidden. They
  // are restored in that order, so that the manager has the last word on a pane which the frame's
  // layout has just placed.
  const QByteArray layout = frame->saveState();
  const QByteArray docked = docking->SaveState();
  ASSERT_TRUE(frame->restoreState(layout));
  docking->RestoreState(docked);
  QTest::qWait(50);
  EXPECT_FALSE(pane->isVisible());
  EXPECT_TRUE(docking->AutoHide().IsCollapsed(pane));
  EXPECT_TRUE(docking->AutoHide().StripAt(fw::DockSide::Left)->isVisible());
  MoveTo(TabCentre());
  testing_support::ClickPointer();
  EXPECT_TRUE(waitFor([&] { return SlidOutAndStill(); }));

  // A fresh frame of the same bars takes the auto-hidden pane from the saved state.
  TearDown();
  // SetUp replaces the frame, the manager and the widget pointers, so nothing but the two byte
  // arrays comes from the old frame. The fixture's own TearDown later clears this second set.
  SetUp();
  ASSERT_TRUE(frame->restoreState(layout));
  docking->RestoreState(docked);
  EXPECT_TRUE(waitFor([&] { return docking->AutoHide().IsCollapsed(pane) && !pane->isVisible(); }));
  EXPECT_EQ(docking->AutoHide().StripAt(fw::DockSide::Left)->TabCount(), 1);
  // Bytes that are not a saved state must be ignored and must not reset what is collapsed now.
  docking->RestoreState("not a layout");
  EXPECT_TRUE(docking->AutoHide().IsCollapsed(pane));
}

} // namespace
