#include "framework/toolbars/CustomizeButton.h"

#include "framework/core/CCmdUI.h"
#include "framework/core/CommandActions.h"
#include "framework/core/Resources.h"
#include "framework/toolbars/BarHost.h"
#include "framework/toolbars/CommandImages.h"
#include "framework/toolbars/ToolBar.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMenu>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolBar>

namespace fw {
namespace {

// The commands the bar can show: its resource's, then those the user added, each once.
QList<unsigned> offeredCommands(const ToolBar& bar)
{
  QList<unsigned> ids;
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
  // Once the menu has gone, after the button took back its press.
  connect(menu(), &QMenu::aboutToHide, this, &CustomizeButton::ForgetPointer, Qt::QueuedConnection);
}

void CustomizeButton::ForgetPointer()
{
  // The menu held the pointer, so the button never heard it leave and would stay lit.
  if (!underMouse() || rect().contains(mapFromGlobal(QCursor::pos())))
    return;
  setAttribute(Qt::WA_UnderMouse, false);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(this, &leave);
  update();
}

void CustomizeButton::paintEvent(QPaintEvent*)
{
  QStylePainter painter(this);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  // The down arrow is the button's glyph; the mark a style adds for a menu would be a second one.
  option.features &= ~QStyleOptionToolButton::HasMenu;
  painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

void CustomizeButton::FillMenu()
{
  QMenu* top = menu();
  top->clear();
  // clear() leaves the submenus it made; they are made again below.
  qDeleteAll(top->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly));
  if (m_bQuickCustomize) {
    // One level names the bar, so that the list says whose buttons it shows.
    QMenu* buttons = top->addMenu(QStringLiteral("&Add or Remove Buttons"))
                       ->addMenu(m_bar.Bar()->windowTitle().replace(QLatin1Char('&'), QStringLiteral("&&")));
    for (unsigned id : offeredCommands(m_bar)) {
      QAction* entry = buttons->addAction(CommandImages::Icon(id), LoadCommandPrompt(id).tooltip);
      entry->setCheckable(true);
      entry->setChecked(shown(m_bar, id));
      SetCommandOf(entry, id);
      connect(entry, &QAction::toggled, this, [this, id](bool on) {
        if (on && !m_bar.DefaultEntries().contains(ToolbarButton{id}))
          m_bar.InsertButton(-1, ToolbarButton{id});
        else
          m_bar.SetDefaultButtonShown(id, on);
      });
    }
    buttons->addSeparator();
    QAction* reset = buttons->addAction(QStringLiteral("&Reset Toolbar"));
    reset->setEnabled(m_bar.Entries() != m_bar.DefaultEntries() && !m_bar.IsUserDefined());
    connect(reset, &QAction::triggered, this, [this] { m_bar.ResetToolbar(); });
    top->addSeparator();
  }
  QAction* customize = top->addAction(m_strLabel);
  SetCommandOf(customize, m_nCommand);
  CCmdUI ui(m_nCommand);
  m_bar.Host()->UpdateCommandUI(ui);
  customize->setEnabled(ui.m_enabled.value_or(false));
  const unsigned command = m_nCommand;
  connect(customize, &QAction::triggered, this, [this, command] { m_bar.Host()->SendCommand(command); });
}

} // namespace fw
