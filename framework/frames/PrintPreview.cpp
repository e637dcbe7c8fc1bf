#include "framework/frames/PrintPreview.h"

#include "framework/core/StandardIds.h"
#include "framework/docview/CView.h"
#include "framework/frames/CMDIChildWnd.h"
#include "framework/frames/CMDIFrameWnd.h"
#include "framework/print/CPrintInfo.h"
#include "framework/print/PreviewClickZoom.h"
#include "framework/print/PrintJob.h"
#include "framework/toolbars/CommandPresenter.h"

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

#include <map>

namespace fw {
namespace {

const char* const kPreviewName = "fwPrintPreview";

enum class PreviewCommand { Print, NextPage, PrevPage, Pages, ZoomIn, ZoomOut, Close };

struct PreviewButton {
  PreviewCommand command;
  const char* name; // the button's object name
  const char* text;
};

// The preview's bar, left to right.
const PreviewButton kPreviewBar[] = {
  {PreviewCommand::Print, "PreviewPrint", "&Print..."},
  {PreviewCommand::NextPage, "PreviewNextPage", "&Next Page"},
  {PreviewCommand::PrevPage, "PreviewPrevPage", "Pre&v Page"},
  {PreviewCommand::Pages, "PreviewTwoPage", "&Two Page"},
  {PreviewCommand::ZoomIn, "PreviewZoomIn", "Zoom &In"},
  {PreviewCommand::ZoomOut, "PreviewZoomOut", "Zoom &Out"},
  {PreviewCommand::Close, "PreviewClose", "&Close"},
};
// The pages button says what it turns the preview into: this while two pages show.
const char* const kOnePageText = "&One Page";

QString textOf(PreviewCommand command)
{
  for (const PreviewButton& button : kPreviewBar)
    if (button.command == command)
      return QString::fromUtf8(button.text);
  return {};
}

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
  void OnPreviewCommand(PreviewCommand command);
  void UpdatePageButtons();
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
  QPrintPreviewWidget* m_pPreview = nullptr; // a child of the pane
  std::map<PreviewCommand, QAction*> m_buttons;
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

  m_pPreview = preview;
  for (const PreviewButton& button : kPreviewBar) {
    QAction* action = bar->addAction(QString::fromUtf8(button.text));
    action->setObjectName(QLatin1String(button.name));
    const PreviewCommand command = button.command;
    QObject::connect(action, &QAction::triggered, action, [this, command] { OnPreviewCommand(command); });
    m_buttons[command] = action;
  }
  QObject::connect(preview, &QPrintPreviewWidget::previewChanged, m_buttons[PreviewCommand::NextPage],
                   [this] { UpdatePageButtons(); });
  UpdatePageButtons();
  PresentCommand(bar->widgetForAction(m_buttons[PreviewCommand::Close]), str::PreviewClose, m_frame);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), pane);
  QObject::connect(escape, &QShortcut::activated, this, [this] { End(); });

  auto* layout = new QVBoxLayout(pane);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(preview, 1);
  return pane;
}

void PreviewFrameState::OnPreviewCommand(PreviewCommand command)
{
  switch (command) {
  case PreviewCommand::Print:
    PrintFromPreview();
    break;
  case PreviewCommand::NextPage:
    m_pPreview->setCurrentPage(m_pPreview->currentPage() + 1);
    break;
  case PreviewCommand::PrevPage:
    m_pPreview->setCurrentPage(m_pPreview->currentPage() - 1);
    break;
  case PreviewCommand::Pages: {
    const bool two = m_pPreview->viewMode() == QPrintPreviewWidget::SinglePageView;
    m_pPreview->setViewMode(two ? QPrintPreviewWidget::FacingPagesView : QPrintPreviewWidget::SinglePageView);
    m_buttons[command]->setText(two ? QString::fromUtf8(kOnePageText) : textOf(command));
    break;
  }
  case PreviewCommand::ZoomIn:
    m_pPreview->zoomIn();
    break;
  case PreviewCommand::ZoomOut:
    m_pPreview->zoomOut();
    break;
  case PreviewCommand::Close:
    End();
    break;
  }
}

void PreviewFrameState::UpdatePageButtons()
{
  // The page buttons go only where there is a page to go to (a single page has none either way).
  m_buttons[PreviewCommand::NextPage]->setEnabled(m_pPreview->currentPage() < m_pPreview->pageCount());
  m_buttons[PreviewCommand::PrevPage]->setEnabled(m_pPreview->currentPage() > 1);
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

// The main frame whose child frame holds view.
CMDIFrameWnd* mainFrameOf(const CView& view)
{
  const auto* child = dynamic_cast<const CMDIChildWnd*>(view.GetParentFrame());
  return child ? child->GetMDIFrame() : nullptr;
}

} // namespace

bool AFXPrintPreview(CView* pView)
{
  CMDIFrameWnd* frame = pView ? mainFrameOf(*pView) : nullptr;
  if (!pView || !frame || !frame->MainWindow() || frame->MainWindow()->findChild<QObject*>(QLatin1String(kPreviewName)))
    return false;
  auto* preview = new PreviewFrameState(*frame, *pView);
  if (preview->Begin())
    return true;
  delete preview;
  return false;
}

} // namespace fw
