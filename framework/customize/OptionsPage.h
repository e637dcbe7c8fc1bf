#pragma once
// The Options tab: personalized menus (recently used first, full menus after a delay, usage
// data reset), large toolbar images and the toolbar buttons' tips with
// or without their keys.
#include <QWidget>

namespace fw {

class CMDIFrameWnd;

class OptionsPage : public QWidget {
  Q_OBJECT
public:
  OptionsPage(CMDIFrameWnd& frame, QWidget* parent);
};

} // namespace fw
