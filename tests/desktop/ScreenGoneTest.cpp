// The main window's place saved on a large screen and the next start on a small one: the ctest entry runs this
// program twice, to save on a 2560x1600 display and then to start again on a 1024x768 one.
#include "OrvexAppFixture.h"

#include "RealPointer.h"
#include "TestSupport.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {

using namespace testing_support;
using PlaceOnAScreenThatIsGone = OrvexAppTest;

QRect Screen()
{
  return QGuiApplication::primaryScreen()->availableGeometry();
}

bool Framed(const QWidget* window)
{
  return window->isVisible() && window->frameGeometry().top() < window->geometry().top();
}

TEST_F(PlaceOnAScreenThatIsGone, IsLeftAtTheFarCornerOfALargeScreen)
{
  ASSERT_GE(Screen().width(), 2560) << "run on the large display";
  QWidget* window = MainFrame()->GetSafeHwnd();
  ASSERT_TRUE(waitFor([&] { return Framed(window); }));
  window->resize(800, 600);
  window->move(1700, 950);
  ASSERT_TRUE(waitFor([&] { return window->frameGeometry().topLeft() == QPoint(1700, 950); }));
  QTest::qWait(100); // the window manager has moved it
  window->close();
  ASSERT_TRUE(waitFor([] { return theApp.m_pMainWnd == nullptr; }));
}

TEST_F(PlaceOnAScreenThatIsGone, ComesBackOnTheSmallScreen)
{
  const QRect screen = Screen();
  ASSERT_LE(screen.width(), 1024) << "run on the small display, after the large one";
  QWidget* window = MainFrame()->GetSafeHwnd();
  ASSERT_TRUE(waitFor([&] { return Framed(window); }));
  EXPECT_TRUE(waitFor([&] { return screen.contains(window->frameGeometry()); }))
    << "the main window's frame is at " << window->frameGeometry().x() << "," << window->frameGeometry().y();
  EXPECT_EQ(window->size(), QSize(800, 600)) << "it keeps the size that fits";
  saveArtifact(Screenshot(), "back-on-the-small-screen");
}

} // namespace
