#include "framework/toolbars/CommandPresenter.h"

#include "framework/app/CWinAppEx.h"
#include "framework/toolbars/ToolTipWindow.h"
#include "framework/customize/CustomizeOptions.h"
#include "framework/core/Resources.h"
#include "framework/frames/CMDIFrameWnd.h"

#include <QEvent>
#include <QHelpEvent>
#include <QWidget>

namespace fw {
namespace {

// The tooltip kind of toolbar buttons in the tooltip manager's table.
constexpr int kToolbarTooltip = 1;

class CommandPresenterFilter : public QObject {
public:
  CommandPresenterFilter(unsigned id, CMDIFrameWnd& frame, QObject* parent) : QObject(parent), m_id(id), m_frame(frame) {}

  bool eventFilter(QObject* watched, QEvent* event) override
  {
    switch (event->type()) {
    case QEvent::Enter:
      m_frame.SetMessageText(LoadCommandPrompt(m_id).prompt);
      break;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
      ToolTipWindow::HideTip();
      if (event->type() == QEvent::Leave)
        m_frame.SetIdleMessage();
      break;
    case QEvent::ToolTip: {
      const CommandPrompt text = LoadCommandPrompt(m_id);
      if (text.tooltip.isEmpty() || !CustomizeOptions::ShowScreenTips())
        return true;
      auto* app = dynamic_cast<CWinAppEx*>(AfxGetApp());
      const CMFCToolTipInfo params =
        app && app->GetTooltipManager() ? app->GetTooltipManager()->Params(kToolbarTooltip) : CMFCToolTipInfo{};
      ToolTipWindow::ShowTip(static_cast<QHelpEvent*>(event)->globalPos(), TipLabel(text.tooltip), text.prompt, params,
                             static_cast<QWidget*>(watched));
      return true;
    }
    default:
      break;
    }
    return false;
  }

private:
  // The label names the command's key as the frame's table has it now, so it follows changes.
  QString TipLabel(const QString& tooltip) const
  {
    if (!CustomizeOptions::ShowShortcutKeysInTips() || m_frame.AcceleratorTable() == 0)
      return tooltip;
    auto* app = dynamic_cast<CWinAppEx*>(AfxGetApp());
    KeyboardManager* keyboard = app ? app->GetKeyboardManager() : nullptr;
    const QList<KeyBinding> table = keyboard ? keyboard->Table(m_frame.AcceleratorTable())
                                             : ResourceKeyBindings(m_frame.AcceleratorTable());
    for (const KeyBinding& binding : table)
      if (binding.command == m_id)
        return QStringLiteral("%1 (%2)").arg(tooltip, binding.key.toString(QKeySequence::NativeText));
    return tooltip;
  }

  unsigned m_id;
  CMDIFrameWnd& m_frame;
};

} // namespace

void PresentCommand(QWidget* button, unsigned id, CMDIFrameWnd& frame)
{
  if (!button)
    return;
  const CommandPrompt text = LoadCommandPrompt(id);
  button->setToolTip(text.tooltip);        // what a screen reader reads as its description
  button->setAccessibleDescription(text.prompt);
  button->installEventFilter(new CommandPresenterFilter(id, frame, button));
}

} // namespace fw
