/*
 * Gives a button its command's tip and description, then installs an event filter that serves the
 * pointer. Entering the button puts the command's prompt in the frame's message, leaving it
 * restores the idle message, and a tooltip request opens the framework's own tip window.
 */
#include "framework/toolbars/CommandPresenter.h"

#include "framework/core/Resources.h"
#include "framework/toolbars/BarHost.h"
#include "framework/toolbars/BarOptions.h"
#include "framework/toolbars/ToolTipWindow.h"

#include <QEvent>
#include <QHelpEvent>
#include <QKeySequence>
#include <QWidget>

namespace fw {
namespace {

// The tooltip kind of toolbar buttons in the tooltip manager's table.
constexpr int kToolbarTooltip = 1;

class CommandPresenterFilter : public QObject {
public:
  CommandPresenterFilter(unsigned id, BarHost& frame, QObject* parent) : QObject(parent), m_id(id), m_frame(frame) {}

  bool eventFilter(QObject* watched, QEvent* event) override
  {
    switch (event->type()) {
    case QEvent::Enter:
      m_frame.SetMessageText(LoadCommandPrompt(m_id).prompt);
      break;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
      ToolTipWindow::HideTip();
      // A press only hides the tip; the prompt stays because the pointer is still on the button.
      if (event->type() == QEvent::Leave)
        m_frame.SetIdleMessage();
      break;
    case QEvent::ToolTip: {
      const CommandPrompt text = LoadCommandPrompt(m_id);
      // Returning true, here and after ShowTip, keeps Qt from showing its own tip with the text
      // PresentCommand set on the button.
      if (text.tooltip.isEmpty() || !BarOptions::ShowScreenTips())
        return true;
      const TooltipManager* tooltips = m_frame.GetTooltipManager();
      const CMFCToolTipInfo params = tooltips ? tooltips->Params(kToolbarTooltip) : CMFCToolTipInfo{};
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
    // With the option on, a tooltip "Save" and the key Ctrl+S give "Save (Ctrl+S)"; with it off,
    // or with no key, the tooltip stands alone.
    const QKeySequence key = BarOptions::ShowShortcutKeysInTips() ? m_frame.CommandKey(m_id) : QKeySequence();
    return key.isEmpty() ? tooltip : QStringLiteral("%1 (%2)").arg(tooltip, key.toString(QKeySequence::NativeText));
  }

  unsigned m_id;
  BarHost& m_frame;
};

} // namespace

void PresentCommand(QWidget* button, unsigned id, BarHost& frame)
{
  if (!button)
    return;
  const CommandPrompt text = LoadCommandPrompt(id);
  button->setToolTip(text.tooltip); // what a screen reader reads as its description
  button->setAccessibleDescription(text.prompt);
  // The button owns the filter, which keeps a reference to frame, so frame must stay valid as long
  // as the button receives events.
  button->installEventFilter(new CommandPresenterFilter(id, frame, button));
}

} // namespace fw
