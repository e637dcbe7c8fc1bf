#pragma once
// A framework window: a command target that owns one Qt widget. Creation is two-phase: the
// object exists first; Create makes the widget and runs OnCreate, and the widget is gone again
// when OnCreate returns -1. Destruction is two-phase too: DestroyWindow runs OnDestroy while the
// widget still exists, parent before children, then deletes the widget and calls PostNcDestroy,
// where windows that own themselves (frames, views) delete their object.
#include "framework/core/CCmdTarget.h"
#include "framework/window/CDC.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

class QWidget;

namespace fw {

class CWnd;

// Window style bits that the framework reads.
enum WindowStyle : unsigned {
  WS_CHILD = 0x40000000,
  WS_VISIBLE = 0x10000000,
  WS_OVERLAPPEDWINDOW = 0x00CF0000,
  FWS_ADDTOTITLE = 0x00008000,
};

// What RedrawWindow does.
enum RedrawFlags : unsigned {
  RDW_INVALIDATE = 0x0001,
  RDW_ERASE = 0x0004,
  RDW_ALLCHILDREN = 0x0080,
  RDW_UPDATENOW = 0x0100,
  RDW_FRAME = 0x0400,
};

enum SizeType : unsigned { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };
enum ShowCommand { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3, SW_SHOW = 5 };

struct CREATESTRUCT {
  CWnd* parent = nullptr;
  unsigned style = 0;
  QString name;
  QRect rect; // empty: the widget's own default
  void* createParams = nullptr;
};

class CWnd : public CCmdTarget {
  FW_DECLARE_DYNAMIC(CWnd)
public:
  CWnd() = default;
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  bool Create(CREATESTRUCT cs);
  bool DestroyWindow();

  QWidget* GetSafeHwnd() const { return m_pWidget; }
  CWnd* GetParent() const { return m_pParent; }
  bool IsWindowVisible() const;
  void ShowWindow(int nCmdShow);
  void UpdateWindow();
  // Marks rect, or region, or the whole window as needing paint, with flags as RedrawFlags;
  // RDW_UPDATENOW paints it (and with RDW_ALLCHILDREN every descendant) before returning.
  void RedrawWindow(const QRect* rect, const QRegion* region, unsigned flags);
  void MoveWindow(int x, int y, int width, int height, bool repaint = true);
  void SetWindowText(const QString& text);
  QString GetWindowText() const;

  virtual bool PreCreateWindow(CREATESTRUCT& cs);
  // 0 to go on, -1 to fail the creation.
  virtual int OnCreate(CREATESTRUCT* cs);
  virtual void OnDestroy() {}
  virtual void OnSize(unsigned nType, int cx, int cy);
  virtual bool OnEraseBkgnd(CDC* pDC);
  virtual void OnPaint(CDC* pDC) { (void)pDC; }
  virtual void PostNcDestroy() {}

  // Called by the widget bridge; not for other callers.
  void DispatchResize(int cx, int cy);
  void DispatchPaint();

protected:
  // Makes the widget for cs; the default is a plain child window that paints through OnPaint.
  virtual QWidget* MakeWidget(const CREATESTRUCT& cs);

private:
  void Detach();

  QPointer<QWidget> m_pWidget;
  CWnd* m_pParent = nullptr;
  std::vector<CWnd*> m_children;
};

} // namespace fw
