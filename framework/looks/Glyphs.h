#pragma once
// The small line drawings that every look puts on buttons and menu items, centred in a box.
#include <QColor>
#include <QRect>

class QPainter;

namespace fw {

enum class Glyph { Close, Minimize, Maximize, Restore, Check, RadioDot, ArrowRight, ArrowDown };

void DrawGlyph(QPainter* p, const QRect& box, Glyph glyph, const QColor& colour);

} // namespace fw
