/*
 * Ties the menu bar's widget to the frame that hosts it. Create() finds the host, has the widget
 * made, attaches the user's commands and only then announces the bar to the frame. From then on
 * the frame hands over its popups through ShowMenus().
 */
#include "framework/menus/MenuBar.h"

#include "framework/core/TestSeams.h"
#include "framework/menus/MenuBarAccessibility.h"
#include "framework/menus/MenuBarCommands.h"
#include "framework/menus/MenuBarHost.h"
#include "framework/menus/MenuBarWidget.h"

#include <QMainWindow>

namespace fw {

QWidget* MenuBar::MakeWidget(const CREATESTRUCT&)
{
  MenuBarHost* frame = m_pFrame;
  if (!frame)
    return nullptr;
  auto* bar = new MenuBarWidget(frame->MainWindow());
  bar->setWindowTitle(QStringLiteral("Menu Bar"));
  // The bars created after it start on a row of their own below it.
  frame->MainWindow()->addToolBar(Qt::TopToolBarArea, bar);
  frame->MainWindow()->addToolBarBreak(Qt::TopToolBarArea);
  return bar;
}

bool MenuBar::Create(CWnd* parent, unsigned style, unsigned id)
{
  if (seams::Fails(seams::Seam::MenuBarCreate))
    return false;
  InstallMenuBarAccessibility();
  // Set before CWnd::Create because MakeWidget reads it; a parent that hosts no menu bar gives
  // null, and then no widget is made.
  m_pFrame = dynamic_cast<MenuBarHost*>(parent);
  m_nID = id;
  CREATESTRUCT cs;
  cs.parent = parent;
  cs.style = style;
  if (!CWnd::Create(cs))
    return false;
  // QMainWindow's saveState and restoreState know a toolbar by its object name, so the name must
  // stay the same between runs.
  Bar()->setObjectName(QStringLiteral("MenuBar%1").arg(id));
  Bar()->setProperty("fwMenuBar", true); // the looks draw it as a menu bar, not as a toolbar
  // Drops window style bits that are not bar styles: 0x50402034 becomes 0x00402034. It comes after
  // the widget exists, so that the gripper bit reaches it.
  SetPaneStyle(style & CBRS_ALL);
  m_pCommands = new MenuBarCommands(Bar(), *m_pFrame, QStringLiteral("Workspace/MenuBar%1/Commands").arg(id));
  m_pFrame->SetMenuBar(this);
  return true;
}

void MenuBar::OnDestroy()
{
  // Keeps the frame from holding on to a bar that is gone.
  if (m_pFrame)
    m_pFrame->SetMenuBar(nullptr);
}

MenuBarWidget* MenuBar::Widget() const
{
  return static_cast<MenuBarWidget*>(GetSafeHwnd());
}

QToolBar* MenuBar::Bar() const
{
  return Widget();
}

const QList<MenuTitleButton*>& MenuBar::Titles() const
{
  // Lets a reference be returned while there is no widget.
  static const QList<MenuTitleButton*> none;
  return Widget() ? Widget()->Titles() : none;
}

void MenuBar::SetPaneStyle(unsigned style)
{
  m_dwStyle = style;
  if (Bar())
    Bar()->setMovable(style & CBRS_GRIPPER);
}

void MenuBar::ShowMenus(const QList<QMenu*>& popups)
{
  if (!Widget())
    return;
  Widget()->SetPopups(popups);
  // New titles are in place first, since the user's commands go behind them.
  m_pCommands->PlaceAfterTitles();
}

} // namespace fw
