// The scene's keys: j, t, c and a switch the interaction style, but only once a click has given
// the image area the keyboard focus; e and q end nothing.
#include "OrvexAppFixture.h"

#include "TestSupport.h"
#include "framework/vtk/RenderHostWindow.h"

#include <QTest>
#include <vtkInteractorStyleSwitch.h>
#include <vtkRenderWindowInteractor.h>

namespace {

using InteractionTest = OrvexAppTest;

std::string CurrentStyle(COrvexView* view)
{
  auto* styles = vtkInteractorStyleSwitch::SafeDownCast(view->m_pHostWnd->GetInteractor()->GetInteractorStyle());
  return styles && styles->GetCurrentStyle() ? styles->GetCurrentStyle()->GetClassName() : "none";
}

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
    QMouseEvent move(QEvent::MouseMove, centre + QPoint(8 * i, 3 * i), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host, &move);
  }
  QTest::mouseRelease(host, Qt::LeftButton, Qt::NoModifier, centre + QPoint(80, 30));
  EXPECT_NE(ImageBounds(GrabScene(view)), ImageBounds(before));
}

} // namespace
