#pragma once
// Auto-hide for the dockable panes of one main window. At the sides enabled by the mask a docked
// pane shows a pin; pressing it collapses the pane to a tab in the strip at its side. Resting
// on the tab or clicking it slides the pane out over the client area; it slides back once the
// pointer has been away from both pane and tab for a moment. The pin of the slid-out pane
// docks it again for good; closing a collapsed pane takes its tab away, and shown again it
// is docked where it was.
// While collapsed a pane is a hidden floating pane of the main window, so the main window's
// saved layout stays valid; SaveState/RestoreState carry which panes were collapsed.
// Owned by its DockingManager; the strips it makes belong to the main window. Once the main
// window is gone it does nothing.
#include "framework/window/DockSides.h"

#include <QMainWindow>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QTimer>

#include <array>
#include <memory>
#include <vector>

namespace fw {

class AutoHideStrip;
class AutoHideTab;
class DockablePane;
class PaneSlider;

class AutoHidePanes : public QObject {
public:
  explicit AutoHidePanes(QMainWindow* frame);
  ~AutoHidePanes() override;

  void Enable(unsigned mask);
  // Starts looking after pane (idempotent).
  void Track(DockablePane* pane);

  bool Collapse(DockablePane* pane);
  void SlideOut(DockablePane* pane);
  void SlideBack(DockablePane* pane);
  void DockBack(DockablePane* pane);

  bool IsCollapsed(const DockablePane* pane) const;
  bool IsSlidOut(const DockablePane* pane) const;
  AutoHideTab* TabOf(const DockablePane* pane) const;
  // The strip at side, or null before a pane was first collapsed there.
  AutoHideStrip* StripAt(DockSide side) const;

  QByteArray SaveState() const;
  // Collapses again the panes that state names; panes it does not know are left alone.
  void RestoreState(const QByteArray& state);

  // How long the pointer must be away before the pane slides back.
  static constexpr int kLingerMs = 500;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  struct Collapsed {
    QPointer<DockablePane> pane;
    DockSide side;
    QSize dockedSize;
    AutoHideTab* tab;
    std::unique_ptr<PaneSlider> slider;
    // Which pane it was, also once the pane is being destroyed and no longer a DockablePane.
    const QObject* object = nullptr;
    int awayMs = 0;
  };

  Collapsed* Find(const DockablePane* pane);
  const Collapsed* Find(const DockablePane* pane) const;
  void UpdatePin(DockablePane* pane);
  void OnPin(DockablePane* pane);
  void Forget(const QObject* pane);
  void WatchPointer();
  AutoHideStrip* Strip(DockSide side);
  QRect SlideRect(const DockablePane& pane, DockSide side, QSize dockedSize) const;

  QPointer<QMainWindow> m_frame;
  // For telling the frame's events apart, also while it is being destroyed and no longer a QMainWindow.
  const QObject* m_frameObject;
  unsigned m_mask = 0;
  std::vector<QPointer<DockablePane>> m_tracked;
  std::vector<Collapsed> m_collapsed;
  std::array<QPointer<AutoHideStrip>, 4> m_strips;
  QTimer m_pointerWatch;
};

} // namespace fw
