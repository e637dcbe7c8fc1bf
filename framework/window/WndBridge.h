#pragma once
// Carries Qt's events on a window's widget to the owning CWnd's hooks.
#include <QObject>
#include <QWidget>

namespace fw {

class CWnd;

// Installed on every framework window's widget: size changes become OnSize.
class WndEventBridge : public QObject {
public:
  WndEventBridge(CWnd* owner, QObject* parent) : QObject(parent), m_owner(owner) {}
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  CWnd* m_owner;
};

// The default window widget: erases nothing by itself and paints through OnEraseBkgnd and OnPaint.
class WndWidget : public QWidget {
public:
  WndWidget(CWnd* owner, QWidget* parent);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  CWnd* m_owner;
};

} // namespace fw
