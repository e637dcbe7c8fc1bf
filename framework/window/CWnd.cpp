/*
 * Ties a window object to a Qt widget and turns the widget's resize and paint events into virtual
 * calls. Create makes the widget, links the object into its parent's child list and installs the
 * filter that forwards resizes; paints arrive from WndWidget, the default widget. A QPointer holds
 * the widget, so it reads as null once Qt has deleted it, and calls such as ShowWindow or
 * MoveWindow then do nothing. DestroyWindow takes the tree down and undoes the link.
 */
#include "framework/window/CWnd.h"

#include "framework/window/WndBridge.h"

#include <QEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

namespace fw {

FW_IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

bool WndEventBridge::eventFilter(QObject* watched, QEvent* event)
{
  if (event->type() == QEvent::Resize && watched == parent()) {
    const auto* resize = static_cast<QResizeEvent*>(event);
    m_owner->DispatchResize(resize->size().width(), resize->size().height());
  }
  // False lets the widget handle the resize as well.
  return false;
}

WndWidget::WndWidget(CWnd* owner, QWidget* parent) : QWidget(parent), m_owner(owner)
{
  // The window paints everything itself; Qt must not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
}

void WndWidget::paintEvent(QPaintEvent*)
{
  m_owner->DispatchPaint();
}

CWnd::~CWnd()
{
  if (m_pWidget) {
    // An owner deleted the object without destroying its window first.
    for (CWnd* child : m_children)
      child->m_pParent = nullptr;
    // Children whose widgets sit inside this one lose them here; their QPointers turn null, so
    // their destructors don't delete them twice.
    delete m_pWidget.data();
  }
  Detach();
}

bool CWnd::PreCreateWindow(CREATESTRUCT&)
{
  return true;
}

int CWnd::OnCreate(CREATESTRUCT*)
{
  return 0;
}

QWidget* CWnd::MakeWidget(const CREATESTRUCT& cs)
{
  // Without a parent the widget becomes a top-level window.
  return new WndWidget(this, cs.parent ? cs.parent->GetSafeHwnd() : nullptr);
}

bool CWnd::Create(CREATESTRUCT cs)
{
  if (m_pWidget || !PreCreateWindow(cs))
    return false;
  QWidget* widget = MakeWidget(cs);
  if (!widget)
    return false;
  m_pWidget = widget;
  m_pParent = cs.parent;
  if (m_pParent)
    m_pParent->m_children.push_back(this);
  // Parented to the widget, the filter dies with it and can tell by parent() that an event is for
  // that widget.
  widget->installEventFilter(new WndEventBridge(this, widget));
  if (!cs.name.isEmpty())
    widget->setWindowTitle(cs.name);
  if (cs.rect.isValid())
    widget->setGeometry(cs.rect);
  if (OnCreate(&cs) == -1) {
    // The window leaves its parent's list before the widget goes; m_pWidget then turns null, so
    // Create can be tried again.
    Detach();
    delete m_pWidget.data();
    return false;
  }
  if (cs.style & WS_VISIBLE)
    widget->show();
  return true;
}

bool CWnd::DestroyWindow()
{
  if (!m_pWidget)
    return false;
  OnDestroy();
  // Children are destroyed after their parent's OnDestroy, as their windows go with it.
  const std::vector<CWnd*> children = m_children;
  // Loops over a copy, as each child's Detach erases it from m_children meanwhile.
  for (CWnd* child : children)
    child->DestroyWindow();
  QWidget* widget = m_pWidget;
  // Cleared before the delete, so a DestroyWindow call made during it returns false.
  m_pWidget = nullptr;
  Detach();
  delete widget;
  // Comes last because an override may delete this object; no member is touched afterwards.
  PostNcDestroy();
  return true;
}

void CWnd::Detach()
{
  if (m_pParent)
    std::erase(m_pParent->m_children, this);
  m_pParent = nullptr;
}

bool CWnd::IsWindowVisible() const
{
  return m_pWidget && m_pWidget->isVisible();
}

void CWnd::ShowWindow(int nCmdShow)
{
  if (!m_pWidget)
    return;
  switch (nCmdShow) {
  case SW_HIDE:
    m_pWidget->hide();
    break;
  case SW_SHOWMINIMIZED:
    m_pWidget->showMinimized();
    break;
  case SW_SHOWMAXIMIZED:
    m_pWidget->showMaximized();
    break;
  default:
    m_pWidget->show();
    break;
  }
}

void CWnd::UpdateWindow()
{
  if (m_pWidget)
    m_pWidget->repaint();
}

void CWnd::RedrawWindow(const QRect* rect, const QRegion* region, unsigned flags)
{
  if (!m_pWidget)
    return;
  // A region wins over a rectangle; with neither, the whole widget is meant.
  const QRegion area = region ? *region : rect ? QRegion(*rect) : QRegion(m_pWidget->rect());
  QList<QWidget*> descendants;
  if (flags & RDW_ALLCHILDREN)
    descendants = m_pWidget->findChildren<QWidget*>();
  if (flags & (RDW_INVALIDATE | RDW_ERASE | RDW_FRAME)) {
    m_pWidget->update(area);
    // The area is in this widget's coordinates, so descendants are marked whole.
    for (QWidget* child : descendants)
      if (child->isVisible())
        child->update();
  }
  if (!(flags & RDW_UPDATENOW))
    return;
  m_pWidget->repaint(area);
  // Windows that paint straight to the screen (render surfaces) are not part of their parent's
  // painting: each paints on its own.
  for (QWidget* child : descendants)
    if (child->isVisible() && child->testAttribute(Qt::WA_PaintOnScreen))
      child->repaint();
}

void CWnd::MoveWindow(int x, int y, int width, int height, bool repaint)
{
  if (!m_pWidget)
    return;
  m_pWidget->setGeometry(x, y, width, height);
  if (repaint)
    m_pWidget->update();
}

void CWnd::SetWindowText(const QString& text)
{
  if (m_pWidget)
    m_pWidget->setWindowTitle(text);
}

QString CWnd::GetWindowText() const
{
  return m_pWidget ? m_pWidget->windowTitle() : QString();
}

void CWnd::OnSize(unsigned, int, int) {}

bool CWnd::OnEraseBkgnd(CDC* pDC)
{
  if (pDC && pDC->Painter() && m_pWidget)
    pDC->Painter()->fillRect(m_pWidget->rect(), m_pWidget->palette().window());
  return true;
}

void CWnd::DispatchResize(int cx, int cy)
{
  const unsigned type = m_pWidget && m_pWidget->isMinimized()   ? SIZE_MINIMIZED
                        : m_pWidget && m_pWidget->isMaximized() ? SIZE_MAXIMIZED
                                                                : SIZE_RESTORED;
  OnSize(type, cx, cy);
}

void CWnd::DispatchPaint()
{
  QPainter painter(m_pWidget);
  CDC dc(&painter, m_pWidget, false);
  // Background before content, since WndWidget turns off Qt's own clearing.
  OnEraseBkgnd(&dc);
  OnPaint(&dc);
}

} // namespace fw
