#pragma once
// The strip along one side of a main window that holds a tab for each pane hidden at that side.
// It is a fixed bar of the main window's layout (so the client area makes room for it), shown
// only while it holds tabs. Tabs on the left and right read from top to bottom.
#include "framework/window/DockSides.h"

#include <QAbstractButton>
#include <QTimer>
#include <QToolBar>

namespace fw {

class AutoHideTab : public QAbstractButton {
  Q_OBJECT
public:
  AutoHideTab(const QString& text, DockSide side, QWidget* parent);
  QSize sizeHint() const override;

signals:
  // The pointer rested on the tab for a moment.
  void rested();

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  DockSide m_side;
  QTimer m_rest;
};

class AutoHideStrip : public QToolBar {
public:
  // Adds itself to frame's layout at side, in a line of its own.
  AutoHideStrip(QMainWindow* frame, DockSide side);

  AutoHideTab* AddTab(const QString& text);
  void RemoveTab(AutoHideTab* tab);
  int TabCount() const;
  // Stays hidden while empty, whatever a restored layout says.
  void setVisible(bool visible) override;

private:
  DockSide m_side;
};

} // namespace fw
