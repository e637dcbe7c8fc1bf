/*
 * Gives a command's button its status bar prompt and its tooltip. PresentCommand sets the texts
 * once and installs an event filter, which then follows the mouse: entering shows the prompt in
 * the frame, leaving restores the idle message, and a tooltip request opens a ToolTipWindow. The
 * filter keeps a reference to the frame, so the frame must outlive the button's events.
 */
#include "framework/bars/CommandPresenter.h"

#include "framework/app/CWinAppEx.h"
#include "framework/bars/ToolTipWindow.h"
#include "framework/bars/customize/CustomizeOptions.h"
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
    // A press hides the tip but keeps the prompt, as the mouse is still on the button.
    case QEvent::MouseButtonPress:
      ToolTipWindow::HideTip();
      if (event->type() == QEvent::Leave)
        m_frame.SetIdleMessage();
      break;
    case QEvent::ToolTip: {
      const CommandPrompt text = LoadCommandPrompt(m_id);
      // Returning true also stops Qt from showing its own tip from the text set in PresentCommand.
      if (text.tooltip.isEmpty() || !CustomizeOptions::ShowScreenTips())
        return true;
      auto* app = dynamic_cast<CWinAppEx*>(AfxGetApp());
      const CMFCToolTipInfo params =
        app && app->GetTooltipManager() ? app->GetTooltipManager()->Params(kToolbarTooltip) : CMFCToolTipInfo{};
      ToolTipWindow::ShowTip(static_cast<QHelpEvent*>(event)->globalPos(), text.tooltip, text.prompt, params,
                             static_cast<QWidget*>(watched));
      return true;
    }
    default:
      break;
    }
    return false;
  }

private:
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
  // The button is the filter's parent and deletes it. A second call for the same button would add
  // a second filter.
  button->installEventFilter(new CommandPresenterFilter(id, frame, button));
}

} // namespace fw
