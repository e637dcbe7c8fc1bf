/*
 * Drives the pointer by running one xdotool process per action, and reads the screen back by
 * grabbing from the primary screen. Pointer actions all go through runPointer, which records a
 * test failure on a non-zero exit and then runs the event loop for 40 ms.
 */
#include "RealPointer.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace testing_support {
namespace {

void runPointer(const QStringList& args)
{
  EXPECT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0) << args.join(' ').toStdString();
  QTest::qWait(40);
}

} // namespace

void MovePointer(const QPoint& global)
{
  runPointer({"mousemove", QString::number(global.x()), QString::number(global.y())});
}

void PressPointer()
{
  runPointer({"mousedown", "1"});
}

void ReleasePointer()
{
  runPointer({"mouseup", "1"});
}

void ClickPointer(int button)
{
  runPointer({"click", QString::number(button)});
}

void GlidePointer(const QPoint& from, const QPoint& to, int steps)
{
  // Starting at 1 skips from itself: 0 to 80 in 8 steps visits 10, 20, up to 80.
  for (int i = 1; i <= steps; ++i)
    MovePointer(from + (to - from) * i / steps);
}

QColor ScreenPixel(const QPoint& global)
{
  return QGuiApplication::primaryScreen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage().pixelColor(0, 0);
}

QImage Screenshot()
{
  return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

} // namespace testing_support
