// The main window's and the floating bars' places saved on a large screen and the next start on a small one: the
// ctest entry runs this program twice, to save on a 2560x1600 display and then to start again on a 1024x768 one.
#include "OrvexAppFixture.h"

#include "RealPointer.h"
#include "TestSupport.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QToolBar>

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

// The Standard toolbar and the menu bar.
std::vector<QToolBar*> Bars(CMainFrame* frame)
{
  return {frame->m_wndToolBar.Bar(), frame->m_wndMenuBar.Bar()};
}

QString Describe(const QRect& r)
{
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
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
  // Both bars float far out by their grippers, one over the main window, one beside it.
  const QPoint drops[] = {{2300, 1450}, {2250, 250}};
  for (std::size_t i = 0; i < 2; ++i) {
    QToolBar* bar = Bars(MainFrame())[i];
    const QPoint gripper = bar->mapToGlobal(QPoint(4, bar->height() / 2));
    MovePointer(gripper);
    PressPointer();
    GlidePointer(gripper, drops[i], 16);
    ReleasePointer();
    ASSERT_TRUE(waitFor([&] { return bar->isFloating() && bar->isVisible(); })) << bar->windowTitle().toStdString();
    QTest::qWait(300); // the window manager has taken the floating window
    // Where the program thinks it is, which is what it saves.
    EXPECT_TRUE(waitFor([&] { return bar->frameGeometry().adjusted(-16, -16, 16, 16).contains(drops[i]); }))
      << "let go at " << drops[i].x() << "," << drops[i].y() << ", it floats at "
      << qPrintable(Describe(bar->frameGeometry()));
  }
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
  for (QToolBar* bar : Bars(MainFrame())) {
    SCOPED_TRACE(bar->windowTitle().toStdString());
    ASSERT_TRUE(waitFor([&] { return bar->isFloating() && bar->isVisible(); })) << "it floats as it was left";
    EXPECT_TRUE(waitFor([&] { return screen.contains(bar->frameGeometry()); }))
      << "it floats at " << qPrintable(Describe(bar->frameGeometry()));
  }
  saveArtifact(Screenshot(), "back-on-the-small-screen");
}

} // namespace
