#pragma once
// The outline of the place a dragged bar or pane would take: an opaque frame, shaped by a mask,
// in the palette's highlight colour. A translucent fill would show black without a compositor.
#include <QWidget>

namespace fw {

class DockPreviewBand : public QWidget {
public:
  DockPreviewBand();
  // Shows the outline around globalRect (the outline lies inside it).
  void ShowAt(const QRect& globalRect);

  static constexpr int kThickness = 5;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};

} // namespace fw
