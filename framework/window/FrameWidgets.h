#pragma once
// The Qt widgets of the main frame and of child frames. They hand closing to the frame (which
// decides what closes) and drops of files to the main frame.
#include <QMainWindow>
#include <QMdiSubWindow>

namespace fw {

class CMDIFrameWnd;
class CMDIChildWnd;

class MainFrameWidget : public QMainWindow {
public:
  explicit MainFrameWidget(CMDIFrameWnd* owner);
  CMDIFrameWnd* Owner() const { return m_owner; }

  // The bar area's context menu is the frame's.
  QMenu* createPopupMenu() override;

protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  CMDIFrameWnd* m_owner;
};

// The main frame whose window holds widget (a menu or a dialog counts as its parent's), or null.
inline CMDIFrameWnd* MainFrameOf(const QWidget* widget)
{
  for (const QWidget* w = widget; w; w = w->parentWidget())
    if (const auto* main = dynamic_cast<const MainFrameWidget*>(w))
      return main->Owner();
  return nullptr;
}

class ChildFrameWidget : public QMdiSubWindow {
public:
  explicit ChildFrameWidget(CMDIChildWnd* owner);
  CMDIChildWnd* Owner() const { return m_owner; }

protected:
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  CMDIChildWnd* m_owner;
};

// How far a cascaded child window lies below and to the right of the one before: a title bar.
int CascadeStep(const QMdiSubWindow& child);

} // namespace fw
