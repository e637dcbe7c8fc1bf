/*
 * Manages the set of marker windows and the preview outline for one drag at a time. Show builds
 * new windows for the sides given, Place moves them when the layout changes, Hover finds and
 * highlights the arrow under the pointer, and Hide takes them off the screen.
 */
#include "framework/docking/DockingMarkers.h"

namespace fw {
namespace {

// The marker's middle lies half a cell further in than the inset: with a left edge at 100 and an
// inset of 8, the centre is at 100 + 8 + 18 = 126. Along the edge it is centred.
QPoint SideMarkerCentre(const QRect& site, DockSide side, int inset)
{
  const int half = DockMarkerWindow::kCell / 2;
  switch (side) {
  case DockSide::Left:
    return QPoint(site.left() + inset + half, site.center().y());
  case DockSide::Top:
    return QPoint(site.center().x(), site.top() + inset + half);
  case DockSide::Right:
    return QPoint(site.right() - inset - half, site.center().y());
  case DockSide::Bottom:
    return QPoint(site.center().x(), site.bottom() - inset - half);
  }
  return site.center();
}

} // namespace

DockingMarkers::DockingMarkers() : m_preview(std::make_unique<DockPreviewBand>()) {}

DockingMarkers::~DockingMarkers() = default;

void DockingMarkers::Show(const QRect& site, const QRect& client, const std::vector<DockSide>& sides)
{
  Hide();
  m_sideMarkers.clear();
  for (DockSide side : sides)
    m_sideMarkers.push_back(std::make_unique<DockMarkerWindow>(side));
  m_centre = std::make_unique<DockMarkerWindow>(sides);
  // Placed before they are shown, so that the windows do not appear somewhere else first.
  Place(site, client);
  for (DockMarkerWindow* marker : Windows())
    marker->show();
  m_shown = true;
  Raise();
}

void DockingMarkers::Place(const QRect& site, const QRect& client)
{
  for (auto& marker : m_sideMarkers)
    marker->CentreOn(SideMarkerCentre(site, marker->PointsTo(), kInset));
  if (m_centre)
    m_centre->CentreOn(client.center());
}

void DockingMarkers::Hide()
{
  // This also works before the first Show: the preview exists from construction on and the centre
  // group is tested for null.
  HidePreview();
  for (auto& marker : m_sideMarkers)
    marker->hide();
  if (m_centre)
    m_centre->hide();
  m_shown = false;
}

void DockingMarkers::Raise()
{
  for (DockMarkerWindow* marker : Windows())
    marker->raise();
  if (m_preview->isVisible())
    m_preview->raise();
}

std::optional<DockSide> DockingMarkers::Hover(const QPoint& globalPos)
{
  std::optional<DockSide> found;
  // The loop goes on after a hit, so that the markers the pointer has left lose their highlight.
  // Where markers overlap, the last one wins; that is the centre group, which Windows() puts at
  // the end.
  for (DockMarkerWindow* marker : Windows()) {
    const std::optional<DockSide> side = marker->SideAt(globalPos);
    marker->SetHot(side);
    if (side)
      found = side;
  }
  return found;
}

void DockingMarkers::ShowPreview(const QRect& globalRect)
{
  m_preview->ShowAt(globalRect);
  // The markers stay readable above the outline.
  for (DockMarkerWindow* marker : Windows())
    marker->raise();
}

void DockingMarkers::HidePreview()
{
  m_preview->hide();
}

std::vector<DockMarkerWindow*> DockingMarkers::Windows() const
{
  // The pointers are borrowed from the members and are valid until the next Show replaces the
  // windows.
  std::vector<DockMarkerWindow*> windows;
  for (const auto& marker : m_sideMarkers)
    windows.push_back(marker.get());
  if (m_centre)
    windows.push_back(m_centre.get());
  return windows;
}

} // namespace fw
