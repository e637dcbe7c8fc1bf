/*
 * Makes a QToolBar in a frame and fills it from a resource. CreateEx must succeed before
 * LoadToolBar, which needs both the widget and the frame it stored. Each button's action carries
 * its command number, sends it to the frame when triggered, and is kept in m_buttons, through
 * which UpdateButtons later asks the frame for every state.
 */
#include "framework/bars/ToolBar.h"

#include "framework/bars/CommandPresenter.h"
#include "framework/bars/MenuFactory.h"
#include "framework/core/CCmdUI.h"
#include "framework/core/Resources.h"
#include "framework/core/TestSeams.h"
#include "framework/frames/CMDIFrameWnd.h"

#include <QAction>
#include <QBitmap>
#include <QMainWindow>
#include <QToolBar>

namespace fw {
namespace {

// The strips' background colour marks what is not part of an image.
const QRgb kTransparentKey = qRgb(192, 192, 192);

} // namespace

QList<QPixmap> SplitToolbarStrip(const QImage& strip, int cellWidth, int count)
{
  QList<QPixmap> images;
  // Pixels are compared with the key as whole values, and the key has full alpha. RGB32 makes each
  // pixel opaque, so the grey background matches.
  const QImage rgb = strip.convertToFormat(QImage::Format_RGB32);
  for (int i = 0; i < count; ++i) {
    const QImage cell = rgb.copy(i * cellWidth, 0, cellWidth, rgb.height());
    QPixmap pixmap = QPixmap::fromImage(cell);
    pixmap.setMask(QBitmap::fromImage(cell.createMaskFromColor(kTransparentKey, Qt::MaskInColor)));
    images.append(pixmap);
  }
  return images;
}

QWidget* ToolBar::MakeWidget(const CREATESTRUCT& cs)
{
  // A missing parent or one of another frame class yields no widget.
  auto* frame = dynamic_cast<CMDIFrameWnd*>(cs.parent);
  if (!frame)
    return nullptr;
  auto* bar = new QToolBar(frame->MainWindow());
  frame->MainWindow()->addToolBar(Qt::TopToolBarArea, bar);
  return bar;
}

bool ToolBar::CreateEx(CMDIFrameWnd* parent, unsigned, unsigned style, const QMargins& borders, unsigned id)
{
  if (seams::Fails(seams::Seam::ToolBarCreate))
    return false;
  m_pFrame = parent;
  m_nID = id;
  CREATESTRUCT cs;
  cs.parent = parent;
  cs.style = style;
  if (!Create(cs))
    return false;
  Bar()->setObjectName(QStringLiteral("ToolBar%1").arg(id));
  Bar()->setContentsMargins(borders);
  m_pFrame->AddControlBar(this);
  return true;
}

QToolBar* ToolBar::Bar() const
{
  // The cast holds because MakeWidget creates nothing but a QToolBar.
  return static_cast<QToolBar*>(GetSafeHwnd());
}

bool ToolBar::LoadToolBar(unsigned resourceId)
{
  const ToolbarResource* resource = FindToolbar(resourceId);
  if (!resource || !Bar() || seams::Fails(seams::Seam::ToolBarLoad))
    return false;
  const QImage strip(QString::fromUtf8(resource->bitmap));
  // Zeros are separators and have no cell in the strip. Commands {5, 6, 0, 7} with a button width
  // of 16 need three cells, or 48 pixels; a wider strip is accepted and the rest ignored.
  const int buttons = int(std::count_if(resource->commands.begin(), resource->commands.end(), [](auto c) { return c != 0; }));
  if (strip.isNull() || strip.width() < buttons * resource->buttonWidth)
    return false;
  const QList<QPixmap> images = SplitToolbarStrip(strip, resource->buttonWidth, buttons);
  Bar()->setIconSize(QSize(resource->buttonWidth, strip.height()));
  int image = 0;
  for (std::uint16_t id : resource->commands) {
    if (id == 0) {
      Bar()->addSeparator();
      continue;
    }
    // The image counter moves on for buttons alone, so in {5, 6, 0, 7} command 7 gets image 2, not
    // 3.
    QAction* action = Bar()->addAction(QIcon(images[image++]), LoadCommandPrompt(id).tooltip);
    SetCommandOf(action, id);
    QObject::connect(action, &QAction::triggered, action, [this, id] { m_pFrame->SendCommand(id); });
    m_buttons.append(action);
    // The button widget exists only once its action is in the bar, so this follows addAction.
    PresentCommand(Bar()->widgetForAction(action), id, *m_pFrame);
  }
  UpdateButtons();
  return true;
}

QWidget* ToolBar::ButtonWidget(int index) const
{
  // An index outside the list gives a null action instead of reading past the end.
  return Bar()->widgetForAction(m_buttons.value(index));
}

void ToolBar::UpdateButtons()
{
  for (QAction* action : m_buttons) {
    CCmdUI ui(CommandOf(action));
    m_pFrame->UpdateCommandUI(ui);
    // A command that gets no enabled state from the route is disabled.
    action->setEnabled(ui.m_enabled.value_or(false));
    // Tests whether a state was given, not its value: an explicit "not checked" also makes the
    // button checkable. setChecked does not emit triggered, so no command is sent from here.
    if (ui.m_checked || ui.m_radio) {
      action->setCheckable(true);
      action->setChecked(ui.m_checked.value_or(false) || ui.m_radio.value_or(false));
    }
  }
}

} // namespace fw
