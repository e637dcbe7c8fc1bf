#pragma once
// The smart docking markers of one drag: an arrow near each side of the frame's dock site, the
// centre group over the client area, and the outline of where the dragged bar would go.
// The windows are top-level, so they lie above native child windows of the client area.
#include "framework/docking/DockMarkerWindow.h"
#include "framework/docking/DockPreviewBand.h"

#include <memory>
#include <optional>
#include <vector>

namespace fw {

class DockingMarkers {
public:
  DockingMarkers();
  ~DockingMarkers();

  // Shows the arrows for sides: the side arrows just inside site, the centre group over client
  // (both in global coordinates).
  void Show(const QRect& site, const QRect& client, const std::vector<DockSide>& sides);
  // Moves the shown markers to a new site and client area (global coordinates).
  void Place(const QRect& site, const QRect& client);
  void Hide();
  bool IsShown() const { return m_shown; }
  // Keeps the markers above a window that appeared during the drag (the floating bar).
  void Raise();

  // Lights the arrow at globalPos and returns its side, or none if the pointer is on no arrow.
  std::optional<DockSide> Hover(const QPoint& globalPos);
  void ShowPreview(const QRect& globalRect);
  void HidePreview();

  // The marker windows, for tests and screenshots.
  std::vector<DockMarkerWindow*> Windows() const;
  DockPreviewBand* Preview() const { return m_preview.get(); }

private:
  static constexpr int kInset = 8;

  std::vector<std::unique_ptr<DockMarkerWindow>> m_sideMarkers;
  std::unique_ptr<DockMarkerWindow> m_centre;
  std::unique_ptr<DockPreviewBand> m_preview;
  bool m_shown = false;
};

} // namespace fw
