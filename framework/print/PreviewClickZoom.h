#pragma once
// Clicking a page of the print preview zooms in on the point clicked, to twice and then four
// times the whole-page size, and the next click shows the whole page again; over the pages the
// pointer is a magnifier.
#include <QObject>

class QGraphicsView;
class QPrintPreviewWidget;

namespace fw {

class PreviewClickZoom : public QObject {
public:
  // Lives on preview (a child of it).
  explicit PreviewClickZoom(QPrintPreviewWidget* preview);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void ZoomAt(const QPoint& viewportPos);

  QPrintPreviewWidget* m_pPreview;
  QGraphicsView* m_pPages = nullptr;
};

} // namespace fw
