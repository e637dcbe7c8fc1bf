/*
 * Polls every 250 ms for an active popup or, failing that, a modal window; the timer also fires
 * inside the nested event loop such a window runs. One clock times the window last seen, and a
 * different window restarts it.
 */
#include "StuckWindowWatch.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace testing_support {

StuckWindowWatch::StuckWindowWatch(int boundMs) : m_boundMs(boundMs)
{
  QObject::connect(&m_timer, &QTimer::timeout, [this] { Check(); });
  m_timer.start(250);
}

void StuckWindowWatch::Check()
{
  QWidget* up = QApplication::activePopupWidget();
  if (!up)
    up = QApplication::activeModalWidget();
  if (!up || !up->isVisible()) {
    m_window = nullptr;
    return;
  }
  if (up != m_window) {
    m_window = up;
    m_since.start();
    return;
  }
  if (m_since.elapsed() < m_boundMs)
    return;
  ADD_FAILURE() << "a " << (up->isWindow() && up->windowType() == Qt::Popup ? "popup" : "modal window") << " '"
                << qPrintable(up->windowTitle()) << "' (" << up->metaObject()->className() << ") stayed up for "
                << m_boundMs / 1000 << " s with nothing to answer it; closed it";
  // Forgotten before closing, so a window that stays open gets a full new bound.
  m_window = nullptr;
  up->close();
}

} // namespace testing_support
