#include "framework/print/PreviewClickZoom.h"

#include <QCursor>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPrintPreviewWidget>

namespace fw {
namespace {

// The zoom steps of a click, as multiples of the zoom that shows the whole page.
constexpr double kSteps[] = {2.0, 4.0};

// A lens with a plus in it and a handle to the lower right; the lens's centre is the hot spot.
QCursor magnifier()
{
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(18, 18), QPointF(28, 28));
  painter.setPen(QPen(Qt::black, 2));
  painter.setBrush(Qt::white);
  painter.drawEllipse(QPointF(11, 11), 8, 8);
  painter.drawLine(QPointF(7, 11), QPointF(15, 11));
  painter.drawLine(QPointF(11, 7), QPointF(11, 15));
  painter.end();
  return QCursor(pixmap, 11, 11);
}

} // namespace

PreviewClickZoom::PreviewClickZoom(QPrintPreviewWidget* preview) : QObject(preview), m_pPreview(preview)
{
  m_pPages = preview->findChild<QGraphicsView*>();
  if (!m_pPages)
    return;
  m_pPages->viewport()->setCursor(magnifier());
  m_pPages->viewport()->installEventFilter(this);
}

bool PreviewClickZoom::eventFilter(QObject*, QEvent* event)
{
  if (event->type() != QEvent::MouseButtonPress)
    return false;
  auto* press = static_cast<QMouseEvent*>(event);
  if (press->button() != Qt::LeftButton)
    return false;
  ZoomAt(press->pos());
  return true;
}

void PreviewClickZoom::ZoomAt(const QPoint& viewportPos)
{
  const bool wholePage = m_pPreview->zoomMode() == QPrintPreviewWidget::FitInView;
  const double current = m_pPreview->zoomFactor();
  const QPointF clicked = m_pPages->mapToScene(viewportPos);
  // The zoom steps follow the whole page's zoom, which depends on the window's size.
  m_pPreview->fitInView();
  const double page = m_pPreview->zoomFactor();
  for (const double step : kSteps)
    if (wholePage || current < page * step * 0.99) {
      m_pPreview->setZoomFactor(page * step);
      m_pPages->centerOn(clicked);
      return;
    }
  // Past the last step: the whole page again.
}

} // namespace fw
