#include "framework/frames/WorkspaceState.h"

#include "framework/frames/CMDIFrameWnd.h"
#include "framework/frames/WindowPlace.h"
#include "framework/menus/MenuBar.h"
#include "framework/profile/Profile.h"
#include "framework/status/StatusBar.h"
#include "framework/toolbars/ToolBar.h"

#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>

namespace fw {
namespace {

const QString kGeometry = QStringLiteral("Workspace/MainFrameGeometry");
// The window's place as plain numbers too: Qt will not restore its own record on a screen much
// wider or narrower than the one it was saved on.
const QString kPlace = QStringLiteral("Workspace/MainFramePlace");
const QString kBars = QStringLiteral("Workspace/MainFrameBars");
const QString kStatusBar = QStringLiteral("Workspace/StatusBarVisible");
// Bumped when the frame's bars change in a way an older saved layout cannot describe.
constexpr int kLayoutVersion = 1;

} // namespace

void SaveWorkspace(CMDIFrameWnd& frame, Profile& profile)
{
  QMainWindow* window = frame.MainWindow();
  QSettings& settings = profile.Settings();
  settings.setValue(kGeometry, window->saveGeometry());
  settings.setValue(kPlace, window->normalGeometry());
  settings.setValue(kBars, window->saveState(kLayoutVersion));
  for (const ToolBar* bar : frame.ControlBars())
    bar->SaveState(settings);
  if (StatusBar* status = frame.GetMessageBar())
    settings.setValue(kStatusBar, !status->Bar()->isHidden());
  settings.sync();
}

bool RestoreWorkspace(CMDIFrameWnd& frame, Profile& profile, bool mergeResourceChanges)
{
  QMainWindow* window = frame.MainWindow();
  const QSettings& settings = profile.Settings();
  for (ToolBar* bar : frame.ControlBars())
    bar->LoadState(settings, mergeResourceChanges);
  const bool geometry = window->restoreGeometry(settings.value(kGeometry).toByteArray()) ||
                        PutPlaceOnScreen(*window, settings.value(kPlace).toRect());
  const bool bars = window->restoreState(settings.value(kBars).toByteArray(), kLayoutVersion);
  // Qt puts floating bars back where they were, even on a screen that has gone since.
  for (QToolBar* bar : window->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly))
    if (bar->isFloating())
      KeepOnAScreen(*bar, *window->screen());
  // The menu bar is always shown, whatever an older run saved.
  if (MenuBar* menuBar = frame.GetMenuBar(); menuBar && menuBar->Bar() && menuBar->Bar()->isHidden())
    menuBar->Bar()->show();
  if (StatusBar* status = frame.GetMessageBar(); status && settings.contains(kStatusBar))
    status->Bar()->setVisible(settings.value(kStatusBar).toBool());
  return geometry && bars;
}

} // namespace fw
