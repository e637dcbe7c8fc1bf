#pragma once
// One smart docking marker: a small opaque window, shaped by a mask, that floats above every
// window of the application (native render windows included). It is either a single arrow that
// points to one side of the frame or the centre group: four arrows around a hub. Painted with
// the application palette, so the application's looks restyle it; the arrow under the pointer
// is drawn in the highlight colours. It takes no input: the pointer stays with the drag.
#include "framework/window/DockSides.h"

#include <QWidget>

#include <optional>
#include <vector>

namespace fw {

class DockMarkerWindow : public QWidget {
public:
  // A single arrow pointing to side.
  explicit DockMarkerWindow(DockSide side);
  // The centre group; its arrows for sides are shown (the others are left out of the shape).
  explicit DockMarkerWindow(const std::vector<DockSide>& sides);

  // The arrow at globalPos, if one is there.
  std::optional<DockSide> SideAt(const QPoint& globalPos) const;
  void SetHot(std::optional<DockSide> side);
  std::optional<DockSide> Hot() const { return m_hot; }
  bool IsCentreGroup() const { return m_centre; }
  // The side a single arrow points to (the first side of the centre group).
  DockSide PointsTo() const { return m_sides.front(); }
  // Places the marker's middle at globalCentre.
  void CentreOn(const QPoint& globalCentre);

  static constexpr int kCell = 36;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  DockMarkerWindow(bool centre, std::vector<DockSide> sides);
  QRect CellOf(DockSide side) const;
  QRect HubCell() const;
  void UpdateShape();

  bool m_centre;
  std::vector<DockSide> m_sides;
  std::optional<DockSide> m_hot;
};

} // namespace fw
