/*
 * Keeps file-wide counts of waits and pauses, and shows one override cursor while a wait is up and
 * no pause lives. Ending the last wait also runs the work queued until then.
 */
#include "framework/window/CWaitCursor.h"

#include <QApplication>

#include <utility>
#include <vector>

namespace fw {
namespace {

int g_waits = 0;
int g_pauses = 0;
bool g_shown = false;
std::vector<std::function<void()>> g_afterWaits;

void showIfWaiting()
{
  const bool wanted = g_waits > 0 && g_pauses == 0 && qApp;
  // Qt stacks override cursors, so nested waits must not set a second one that a single restore
  // would leave behind.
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
  if (g_waits > 0)
    return;
  // Swapped out first, as the work may begin waits and queue more during the loop.
  std::vector<std::function<void()>> work;
  work.swap(g_afterWaits);
  for (const auto& w : work)
    w();
}

void CWaitCursor::AfterWaits(std::function<void()> work)
{
  if (g_waits == 0)
    work();
  else
    g_afterWaits.push_back(std::move(work));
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
