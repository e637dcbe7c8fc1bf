#include "framework/print/PrintPreview.h"

#include "framework/app/CWinApp.h"
#include "framework/bars/CommandPresenter.h"
#include "framework/core/StandardIds.h"
#include "framework/docview/CView.h"
#include "framework/frames/CMDIFrameWnd.h"
#include "framework/print/CPrintInfo.h"
#include "framework/print/PreviewClickZoom.h"
#include "framework/print/PrintJob.h"

#include <QAction>
#include <QDockWidget>
#include <QEvent>
#include <QGraphicsView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace fw {
namespace {

const char* const kPreviewName = "fwPrintPreview";

// The preview mode of one main frame; a child of the main window, gone when the preview closes.
class PreviewFrameState : public QObject {
public:
  PreviewFrameState(CMDIFrameWnd& frame, CView& view);

  bool Begin();
  // Ends the preview; the view's end hook runs unless the view is being destroyed.
  void End(bool viewAlive = true);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void HideFrameContents();
  void RestoreFrameContents();
  QWidget* MakePane();
  void PlacePane();
  void DrawPages(QPrinter* printer);
  void PrintFromPreview();

  CMDIFrameWnd& m_frame;
  CView& m_view;
  CPrintInfo m_info;
  QList<QPointer<QWidget>> m_hidden;
  QPointer<QMdiSubWindow> m_pActiveChild;
  QList<QPointer<QShortcut>> m_disabledShortcuts;
  QWidget* m_pPane = nullptr;
  bool m_bEnded = false;
};

PreviewFrameState::PreviewFrameState(CMDIFrameWnd& frame, CView& view)
  : QObject(frame.MainWindow()), m_frame(frame), m_view(view)
{
  setObjectName(QLatin1String(kPreviewName));
  m_info.m_bPreview = true;
}

bool PreviewFrameState::Begin()
{
  if (!m_view.OnPreparePrinting(&m_info) || !m_info.m_pPrinter)
    return false;
  QPainter notDrawing; // the pages are drawn later, whenever the preview asks for them
  CDC dc(&notDrawing, m_info.m_pPrinter, true);
  m_view.OnBeginPrinting(&dc, &m_info);
  HideFrameContents();
  m_pPane = MakePane();
  PlacePane();
  m_pPane->show();
  m_pPane->setFocus();
  m_frame.MainWindow()->installEventFilter(this);
  QObject::connect(m_view.GetSafeHwnd(), &QObject::destroyed, this, [this] { End(false); });
  return true;
}

void PreviewFrameState::End(bool viewAlive)
{
  if (m_bEnded)
    return;
  m_bEnded = true;
  setObjectName(QString()); // a new preview may start before this object is gone
  m_frame.MainWindow()->removeEventFilter(this);
  if (viewAlive) {
    QPainter notDrawing;
    CDC dc(&notDrawing, m_info.m_pPrinter, true);
    m_view.OnEndPrinting(&dc, &m_info);
  }
  // Later: the pane's own button or key may be what ends the preview.
  m_pPane->hide();
  m_pPane->deleteLater();
  m_pPane = nullptr;
  RestoreFrameContents();
  deleteLater();
}

void PreviewFrameState::HideFrameContents()
{
  // Every bar the frame has, whatever its kind, and the child windows' area; the status bar stays
  // for the preview's prompts.
  QMainWindow* window = m_frame.MainWindow();
  // Hidden, the child windows' area forgets which child was active.
  m_pActiveChild = m_frame.MdiArea() ? m_frame.MdiArea()->currentSubWindow() : nullptr;
  QList<QWidget*> contents{window->centralWidget()};
  for (QToolBar* bar : window->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly))
    contents.append(bar);
  for (QDockWidget* dock : window->findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly))
    contents.append(dock);
  for (QWidget* widget : contents)
    if (widget && widget->isVisible()) {
      m_hidden.append(widget);
      widget->hide();
    }
  // The frame's keys would reach commands of the hidden windows.
  for (QShortcut* key : window->findChildren<QShortcut*>())
    if (key->isEnabled()) {
      m_disabledShortcuts.append(key);
      key->setEnabled(false);
    }
}

void PreviewFrameState::RestoreFrameContents()
{
  for (const QPointer<QWidget>& widget : m_hidden)
    if (widget)
      widget->show();
  for (const QPointer<QShortcut>& key : m_disabledShortcuts)
    if (key)
      key->setEnabled(true);
  m_hidden.clear();
  m_disabledShortcuts.clear();
  if (m_pActiveChild && m_frame.MdiArea())
    m_frame.MdiArea()->setActiveSubWindow(m_pActiveChild);
}

QWidget* PreviewFrameState::MakePane()
{
  auto* pane = new QWidget(m_frame.MainWindow());
  pane->setObjectName(QStringLiteral("PrintPreviewPane"));
  auto* bar = new QToolBar(pane);
  bar->setObjectName(QStringLiteral("PrintPreviewBar"));
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto* preview = new QPrintPreviewWidget(m_info.m_pPrinter, pane);
  preview->setViewMode(QPrintPreviewWidget::SinglePageView);
  preview->setZoomMode(QPrintPreviewWidget::FitInView);
  // White pages on dark grey.
  if (auto* pages = preview->findChild<QGraphicsView*>())
    pages->setBackgroundBrush(QColor(96, 96, 96));
  QObject::connect(preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) { DrawPages(p); });
  new PreviewClickZoom(preview);

  const auto add = [bar](const QString& text, const char* name, auto slot) {
    QAction* action = bar->addAction(text, slot);
    action->setObjectName(QLatin1String(name));
    return action;
  };
  add(tr("&Print..."), "PreviewPrint", [this] { PrintFromPreview(); });
  QAction* next = add(tr("&Next Page"), "PreviewNextPage", [preview] { preview->setCurrentPage(preview->currentPage() + 1); });
  QAction* previous = add(tr("Pre&v Page"), "PreviewPrevPage", [preview] { preview->setCurrentPage(preview->currentPage() - 1); });
  // One button that says what it turns the preview into.
  QAction* pages = bar->addAction(tr("&Two Page"));
  pages->setObjectName(QStringLiteral("PreviewTwoPage"));
  QObject::connect(pages, &QAction::triggered, preview, [preview, pages] {
    const bool two = preview->viewMode() == QPrintPreviewWidget::SinglePageView;
    preview->setViewMode(two ? QPrintPreviewWidget::FacingPagesView : QPrintPreviewWidget::SinglePageView);
    pages->setText(two ? tr("&One Page") : tr("&Two Page"));
  });
  // The page buttons go only where there is a page to go to (a single page has none either way).
  const auto updatePageButtons = [preview, next, previous] {
    next->setEnabled(preview->currentPage() < preview->pageCount());
    previous->setEnabled(preview->currentPage() > 1);
  };
  QObject::connect(preview, &QPrintPreviewWidget::previewChanged, next, updatePageButtons);
  updatePageButtons();
  add(tr("Zoom &In"), "PreviewZoomIn", [preview] { preview->zoomIn(); });
  add(tr("Zoom &Out"), "PreviewZoomOut", [preview] { preview->zoomOut(); });
  QAction* close = add(tr("&Close"), "PreviewClose", [this] { End(); });
  PresentCommand(bar->widgetForAction(close), str::PreviewClose, m_frame);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), pane);
  QObject::connect(escape, &QShortcut::activated, this, [this] { End(); });

  auto* layout = new QVBoxLayout(pane);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(preview, 1);
  return pane;
}

void PreviewFrameState::PlacePane()
{
  // The whole window above the status bar.
  QMainWindow* window = m_frame.MainWindow();
  const QStatusBar* status = window->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
  const int bottom = status && status->isVisible() ? status->geometry().top() : window->height();
  m_pPane->setGeometry(0, 0, window->width(), bottom);
}

void PreviewFrameState::DrawPages(QPrinter* printer)
{
  QPainter painter(printer);
  CDC dc(&painter, printer, true);
  QPrinter* const chosen = m_info.m_pPrinter;
  m_info.m_pPrinter = printer;
  PrintPages(m_view, dc, m_info, *printer);
  m_info.m_pPrinter = chosen;
}

void PreviewFrameState::PrintFromPreview()
{
  // The print dialog follows the preview, as it would from the menu.
  CView& view = m_view;
  End();
  view.OnCmdMsg(cmd::FilePrint, nullptr);
}

bool PreviewFrameState::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == m_frame.MainWindow()) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
      PlacePane();
    else if (event->type() == QEvent::Close)
      End(); // the frame closes as it was, never with its bars hidden
  }
  return false;
}

} // namespace

bool AFXPrintPreview(CView* pView)
{
  auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
  if (!pView || !frame || !frame->MainWindow() || frame->MainWindow()->findChild<QObject*>(QLatin1String(kPreviewName)))
    return false;
  auto* preview = new PreviewFrameState(*frame, *pView);
  if (preview->Begin())
    return true;
  delete preview;
  return false;
}

} // namespace fw
