#pragma once
// The display's own pointer, moved and pressed as a user would (through XTest, by xdotool), for
// drags that Qt runs with a pointer grab; and what the screen shows.
#include <QColor>
#include <QImage>
#include <QPoint>

namespace testing_support {

void MovePointer(const QPoint& global);
void PressPointer();
void ReleasePointer();
// Button 1 is the left one, 3 the right one.
void ClickPointer(int button = 1);
// Moves in small steps, as a hand does, so that a drag follows every step.
void GlidePointer(const QPoint& from, const QPoint& to, int steps = 8);

QColor ScreenPixel(const QPoint& global);
QImage Screenshot();

} // namespace testing_support
