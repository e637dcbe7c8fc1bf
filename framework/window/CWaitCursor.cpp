#include "framework/window/CWaitCursor.h"

#include <QApplication>

namespace fw {
namespace {

int g_waits = 0;
int g_pauses = 0;
bool g_shown = false;

void showIfWaiting()
{
  const bool wanted = g_waits > 0 && g_pauses == 0 && qApp;
  if (wanted == g_shown)
    return;
  g_shown = wanted;
  if (!wanted) {
    QApplication::restoreOverrideCursor();
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

} // namespace

CWaitCursor::CWaitCursor()
{
  Begin();
}

CWaitCursor::~CWaitCursor()
{
  End();
}

void CWaitCursor::Begin()
{
  ++g_waits;
  showIfWaiting();
}

void CWaitCursor::End()
{
  if (g_waits > 0)
    --g_waits;
  showIfWaiting();
}

CWaitCursor::Pause::Pause()
{
  ++g_pauses;
  showIfWaiting();
}

CWaitCursor::Pause::~Pause()
{
  --g_pauses;
  showIfWaiting();
}

} // namespace fw
