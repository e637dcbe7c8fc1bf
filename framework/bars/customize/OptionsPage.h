#pragma once
// The Options tab: large toolbar images and the toolbar buttons' tips.
#include <QWidget>

namespace fw {

class CMDIFrameWnd;

class OptionsPage : public QWidget {
  Q_OBJECT
public:
  OptionsPage(CMDIFrameWnd& frame, QWidget* parent);
};

} // namespace fw
