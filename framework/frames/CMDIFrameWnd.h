#pragma once
// The multiple-document main frame: a QMainWindow whose client area is a QMdiArea of child
// frames. It shows the active child's menu (its own otherwise), runs its accelerator table,
// routes commands (active view, its document, active child frame, application, main frame)
// and opens files dropped on it.
#include "framework/bars/MenuFactory.h"
#include "framework/core/CommandRoute.h"
#include "framework/frames/CFrameWnd.h"

#include <QList>
#include <QStringList>

class QMainWindow;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QShortcut;

namespace fw {

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd, public CommandSink {
  FW_DECLARE_DYNAMIC(CMDIFrameWnd)
  FW_DECLARE_MESSAGE_MAP()
public:
  CMDIFrameWnd() = default;

  bool LoadFrame(unsigned nIDResource, unsigned style, CWnd* parent, CCreateContext* context) override;

  QMainWindow* MainWindow() const;
  QMdiArea* MdiArea() const { return m_pMdiArea; }
  CMDIChildWnd* MDIGetActive() const;
  QList<CMDIChildWnd*> ChildFrames() const;
  CDocument* GetActiveDocument() const override;

  CommandRoute GetCommandRoute() const;
  // Sends command id along the route; false when nothing takes it (it is then unavailable).
  bool SendCommand(unsigned id);
  // The menu resource the bar shows now: the active child's, or the frame's own.
  unsigned CurrentMenuId() const { return m_nCurrentMenu; }
  QMenuBar* MenuBarWidget() const { return m_pMenuBar; }
  const QList<QMenu*>& MenuPopups() const { return m_menuPopups; }

  // Opens each dropped file as a document.
  virtual void OnDropFiles(const QStringList& paths);
  void DragAcceptFiles(bool accept);

  void OnClose() override;
  void OnUpdateFrameTitle() override;

  // CommandSink
  void OnMenuCommand(unsigned id) override;
  void UpdateCommandUI(CCmdUI& ui) override;
  void PrepareMenu(QMenu* menu) override;

  // The framework's Window menu commands.
  void OnWindowNew();
  void OnWindowCascade();
  void OnWindowTile();
  void OnWindowArrange();

protected:
  QWidget* MakeWidget(const CREATESTRUCT& cs) override;
  int OnCreate(CREATESTRUCT* cs) override;
  // A child frame became active (or none is): switches the menu and the title.
  virtual void OnMDIActivate(CMDIChildWnd* child);
  // Shows menu resource menuId in the menu bar.
  virtual void ShowMenu(unsigned menuId);
  void InstallAccelerators(unsigned tableId);

private:
  void RefreshRecentFileItems(QMenu* menu);

  QMdiArea* m_pMdiArea = nullptr;
  QMenuBar* m_pMenuBar = nullptr;
  QList<QMenu*> m_menuPopups;
  QList<QShortcut*> m_accelerators;
  unsigned m_nCurrentMenu = 0;
};

} // namespace fw
