// The scene's keys: j, t, c and a switch the interaction style, but only once a click has given
// the image area the keyboard focus; e and q end nothing.
#include "OrvexAppFixture.h"

#include "RealPointer.h"
#include "TestSupport.h"
#include "framework/frames/CMDIChildWnd.h"
#include "framework/vtk/RenderHostWindow.h"
#include "res/resource.h"

#include <QMdiSubWindow>
#include <QScreen>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <vtkInteractorStyleSwitch.h>
#include <vtkRenderWindowInteractor.h>

namespace {

using InteractionTest = OrvexAppTest;

// Drives the scene and its child window with synthesized Qt events and, for the close box, real
// pointer motion. The results are read back from the interactor style, the grabbed image and the
// number of open children. Type sends a key to whichever widget holds the focus, so a click on the
// host has to come before any key meant for the scene. CurrentStyle answers "none" when the
// interactor has no switch style or the switch has no current style, so a missing style shows up
// as a failed comparison.
std::string CurrentStyle(COrvexView* view)
{
  auto* styles = vtkInteractorStyleSwitch::SafeDownCast(view->m_pHostWnd->GetInteractor()->GetInteractorStyle());
  return styles && styles->GetCurrentStyle() ? styles->GetCurrentStyle()->GetClassName() : "none";
}

// The assertion leaves only this function when nothing has the focus; the calling test carries on
// with the failure recorded.
void Type(char key)
{
  QWidget* target = QApplication::focusWidget();
  ASSERT_TRUE(target);
  QTest::keyClick(target, key);
}

TEST_F(InteractionTest, StyleKeysSwitchModeAndTargetAfterAClick)
{
  ASSERT_TRUE(Open(QuadrantBitmap("keys.bmp")));
  COrvexView* view = ActiveView();
  GrabScene(view);
  QWidget* window = MainFrame()->GetSafeHwnd();
  ASSERT_TRUE(ActivateMainWindow());
  QWidget* host = view->m_pHostWnd->Widget();

  EXPECT_EQ(CurrentStyle(view), "vtkInteractorStyleJoystickCamera");
  EXPECT_NE(QApplication::focusWidget(), host) << "keys must not reach the scene before a click";

  QTest::mouseClick(host, Qt::LeftButton, Qt::NoModifier, host->rect().center());
  ASSERT_EQ(QApplication::focusWidget(), host);

  // Two settings are switched separately, joystick or trackball and camera or actor, and each step
  // changes one and keeps the other. The order therefore matters: 'j' gives JoystickActor only
  // because 'a' chose the actor just before it. The capitals must act like the small letters.
  const struct {
    char key;
    const char* style;
  } steps[] = {
    {'t', "vtkInteractorStyleTrackballCamera"}, {'a', "vtkInteractorStyleTrackballActor"},
    {'j', "vtkInteractorStyleJoystickActor"},   {'c', "vtkInteractorStyleJoystickCamera"},
    {'T', "vtkInteractorStyleTrackballCamera"}, {'J', "vtkInteractorStyleJoystickCamera"},
  };
  for (const auto& s : steps) {
    Type(s.key);
    EXPECT_EQ(CurrentStyle(view), s.style) << "after " << s.key;
  }

  bool quit = false;
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { quit = true; });
  Type('e');
  Type('q');
  // Runs whatever the two keys may have queued, so that a posted quit or close would show in the
  // checks below.
  QCoreApplication::processEvents();
  EXPECT_FALSE(quit);
  EXPECT_EQ(ChildCount(), 1);
  EXPECT_TRUE(window->isVisible());
}

TEST_F(InteractionTest, DraggingTurnsTheScene)
{
  ASSERT_TRUE(Open(QuadrantBitmap("turn.bmp")));
  COrvexView* view = ActiveView();
  const QImage before = GrabScene(view);
  QWidget* host = view->m_pHostWnd->Widget();
  const QPoint centre = host->rect().center();
  // Trackball mode turns the camera as the pointer moves.
  QTest::mouseClick(host, Qt::LeftButton, Qt::NoModifier, centre);
  QTest::keyClick(host, 't');
  QTest::mousePress(host, Qt::LeftButton, Qt::NoModifier, centre);
  for (int i = 1; i <= 10; ++i) {
    // Each move carries the held left button, which makes it a drag. The tenth one ends at centre
    // + (80, 30), the point where the button is released.
    QMouseEvent move(QEvent::MouseMove, centre + QPoint(8 * i, 3 * i), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host, &move);
  }
  QTest::mouseRelease(host, Qt::LeftButton, Qt::NoModifier, centre + QPoint(80, 30));
  EXPECT_NE(ImageBounds(GrabScene(view)), ImageBounds(before));
}

// The middle of a child window's close box, on the screen.
QPoint CloseBox(QMdiSubWindow* child)
{
  QStyleOptionTitleBar title;
  title.initFrom(child);
  title.subControls = QStyle::SC_All;
  title.titleBarFlags = child->windowFlags();
  title.titleBarState = child->windowState();
  // The height is asked for with the option itself, so its flags and state are filled in first.
  // The rectangle is in the child's own coordinates, hence the mapping to the screen at the end.
  title.rect = QRect(0, 0, child->width(), child->style()->pixelMetric(QStyle::PM_TitleBarHeight, &title, child));
  const QRect box = child->style()->subControlRect(QStyle::CC_TitleBar, &title, QStyle::SC_TitleBarCloseButton, child);
  return child->mapToGlobal(box.center());
}

TEST_F(InteractionTest, AClickOnTheCloseBoxClosesTheChildWhenThePointerCameBackInOneMotion)
{
  ASSERT_TRUE(Open(QuadrantBitmap("close.bmp")));
  QMdiSubWindow* child = MainFrame()->MDIGetActive()->SubWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(child));
  const QRect window = MainFrame()->GetSafeHwnd()->frameGeometry();
  const QPoint outside = window.bottomRight() + QPoint(20, 20);
  // The pointer can only leave the window if there is screen beyond its corner to go to.
  ASSERT_TRUE(child->screen()->geometry().contains(outside));

  // A quick hand leaves the window and comes back onto the box in one motion: the child sees the
  // pointer enter there, not move there.
  testing_support::MovePointer(CloseBox(child));
  QTest::qWait(100);
  testing_support::MovePointer(outside);
  QTest::qWait(100);
  testing_support::MovePointer(CloseBox(child));
  QTest::qWait(100);
  testing_support::ClickPointer();
  EXPECT_TRUE(testing_support::waitFor([&] { return ChildCount() == 0; })) << "the click on the close box was ignored";
}

} // namespace
