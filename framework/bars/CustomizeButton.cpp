/*
 * Provides the drop-down button of a toolbar, from which its buttons are shown, hidden or reset
 * and the customize command is started. The menu is filled anew each time it opens, so its check
 * marks and enabled states match the bar at that moment. Choices act on the ToolBar directly,
 * except the customize command, which goes through the frame like other commands.
 */
#include "framework/bars/CustomizeButton.h"

#include "framework/bars/CommandImages.h"
#include "framework/bars/MenuFactory.h"
#include "framework/bars/ToolBar.h"
#include "framework/core/CCmdUI.h"
#include "framework/core/Resources.h"
#include "framework/frames/CMDIFrameWnd.h"

#include <QMenu>
#include <QToolBar>

namespace fw {
namespace {

// The commands the bar can show: its resource's, then those the user added, each once.
QList<unsigned> offeredCommands(const ToolBar& bar)
{
  QList<unsigned> ids;
  // Entries with id 0 are separators and are not offered. A default command the user has hidden
  // still appears, because the default entries are listed too.
  for (const QList<ToolbarButton>* list : {&bar.DefaultEntries(), &bar.Entries()})
    for (const ToolbarButton& b : *list)
      if (b.id != 0 && !ids.contains(b.id))
        ids.append(b.id);
  return ids;
}

bool shown(const ToolBar& bar, unsigned id)
{
  const QList<ToolbarButton>& entries = bar.Entries();
  return std::any_of(entries.begin(), entries.end(), [id](const ToolbarButton& b) { return b.id == id; });
}

} // namespace

CustomizeButton::CustomizeButton(ToolBar& bar, unsigned command, const QString& label, bool quickCustomize)
    : QToolButton(bar.Bar()), m_bar(bar), m_nCommand(command), m_strLabel(label), m_bQuickCustomize(quickCustomize)
{
  setObjectName(QStringLiteral("CustomizeButton"));
  setArrowType(Qt::DownArrow);
  setAutoRaise(true);
  setPopupMode(QToolButton::InstantPopup);
  setToolTip(QStringLiteral("Toolbar Options"));
  setMenu(new QMenu(this));
  connect(menu(), &QMenu::aboutToShow, this, [this] { FillMenu(); });
}

void CustomizeButton::FillMenu()
{
  QMenu* top = menu();
  top->clear();
  if (m_bQuickCustomize) {
    QMenu* buttons = top->addMenu(QStringLiteral("&Add or Remove Buttons"));
    for (unsigned id : offeredCommands(m_bar)) {
      QAction* entry = buttons->addAction(CommandImages::Icon(id), LoadCommandPrompt(id).tooltip);
      entry->setCheckable(true);
      entry->setChecked(shown(m_bar, id));
      SetCommandOf(entry, id);
      // Connected after setChecked, so setting the initial check mark does not itself change the
      // bar. A command outside the default entries is inserted when checked; the other cases go
      // through SetDefaultButtonShown.
      connect(entry, &QAction::toggled, this, [this, id](bool on) {
        if (on && !m_bar.DefaultEntries().contains(ToolbarButton{id}))
          m_bar.InsertButton(-1, ToolbarButton{id});
        else
          m_bar.SetDefaultButtonShown(id, on);
      });
    }
    buttons->addSeparator();
    QAction* reset = buttons->addAction(QStringLiteral("&Reset Toolbar"));
    // Reset is offered only when the bar differs from its defaults, and not for a bar the user
    // made.
    reset->setEnabled(m_bar.Entries() != m_bar.DefaultEntries() && !m_bar.IsUserDefined());
    connect(reset, &QAction::triggered, this, [this] { m_bar.ResetToolbar(); });
    top->addSeparator();
  }
  QAction* customize = top->addAction(m_strLabel);
  SetCommandOf(customize, m_nCommand);
  // The frame fills in the command's state. If nothing sets m_enabled, it stays empty and the
  // entry is disabled.
  CCmdUI ui(m_nCommand);
  m_bar.Frame()->UpdateCommandUI(ui);
  customize->setEnabled(ui.m_enabled.value_or(false));
  const unsigned command = m_nCommand;
  connect(customize, &QAction::triggered, this, [this, command] { m_bar.Frame()->SendCommand(command); });
}

} // namespace fw
