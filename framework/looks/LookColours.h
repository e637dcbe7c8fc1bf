#pragma once
// The colours and gradients of one look. Gradients run across a bar: top to bottom for a
// horizontal bar, left to right for the menu gutter and the dock area.
#include <QColor>
#include <QGradient>

namespace fw {

// A gradient with one stop is a plain fill.
QGradientStops Stops(std::initializer_list<QColor> colours);

struct ButtonColours {
  QGradientStops fill;
  QColor border;
};

struct LookColours {
  QColor face; // dialogs and the window background
  QColor text;
  QColor selection; // selected list items and text
  QColor selectionText;

  QGradientStops dock;    // the frame's area behind the bars, left to right
  QGradientStops toolBar; // a docked toolbar
  QColor toolBarBorder;   // invalid: no outline
  QGradientStops menuBar;
  QColor menuBarText;
  QColor gripper;
  QColor gripperLight; // the lit side of grips and separators

  ButtonColours hot; // under the pointer
  ButtonColours pressed;
  ButtonColours checked;
  QColor hotText; // text on a hot or pressed item

  QColor menu; // popup menu background
  QGradientStops menuGutter;
  QColor menuBorder;
  QColor menuText;
  QColor menuSeparator;
  ButtonColours menuHighlight;
  QColor menuHighlightText;

  QGradientStops statusBar;
  QColor statusText;
  QColor statusSeparator;

  QGradientStops captionActive; // child frame title bars, left to right
  QGradientStops captionInactive;
  QColor captionText;
  QColor captionInactiveText;
  QColor captionGlyph; // invalid: the caption's text colour
  Qt::Orientation captionDirection = Qt::Horizontal;
  QColor frameBorder; // child frame outline

  QColor mdiBackground;
  QGradientStops tooltip;
  QColor tooltipBorder;
  QColor tooltipText;

  int radius = 0;           // corner radius of buttons and highlights
  bool roundedBars = false; // toolbars with rounded ends
};

} // namespace fw
