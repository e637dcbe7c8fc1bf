/*
 * Keeps a list of command ids and mirrors it as text buttons on a toolbar. An edit changes
 * m_commands, calls Rebuild to make the buttons from it, then Save to store the ids; construction
 * runs Load and then Rebuild. m_actions runs parallel to m_commands, so one index serves for a
 * command and its button. Without a profile the buttons still work, but nothing is read or stored.
 */
#include "framework/menus/MenuBarCommands.h"

#include "framework/core/Resources.h"
#include "framework/profile/Profile.h"
#include "framework/toolbars/BarHost.h"

#include <QSettings>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

namespace fw {
namespace {

// What a command's button reads: the short name of its string ("Open").
QString nameOf(unsigned command)
{
  return LoadCommandPrompt(command).tooltip;
}

QSettings* settingsOf(ProfileOwner& owner)
{
  Profile* profile = owner.GetProfile();
  return profile ? &profile->Settings() : nullptr;
}

} // namespace

MenuBarCommands::MenuBarCommands(QToolBar* bar, BarHost& frame, const QString& profileKey)
  : QObject(bar), m_pBar(bar), m_frame(frame), m_key(profileKey)
{
  // Of() finds the object by this name. The class has no Q_OBJECT, so findChild could not tell it
  // from the bar's other children by type.
  setObjectName(QStringLiteral("fwMenuBarCommands"));
  Load();
  Rebuild();
}

MenuBarCommands* MenuBarCommands::Of(const QWidget* widget)
{
  for (const QWidget* w = widget; w; w = w->parentWidget())
    if (auto* commands =
          w->findChild<MenuBarCommands*>(QStringLiteral("fwMenuBarCommands"), Qt::FindDirectChildrenOnly))
      return commands;
  return nullptr;
}

void MenuBarCommands::Insert(int index, unsigned command)
{
  // A command without a name would give a blank button and be dropped by the next Load. The index
  // is clamped below: with 3 entries, -2 becomes 0 and 9 becomes 3.
  if (nameOf(command).isEmpty())
    return;
  m_commands.insert(qBound(0, index, int(m_commands.size())), command);
  Rebuild();
  Save();
}

void MenuBarCommands::Remove(int index)
{
  if (index < 0 || index >= m_commands.size())
    return;
  m_commands.removeAt(index);
  Rebuild();
  Save();
}

void MenuBarCommands::RemoveAll()
{
  m_commands.clear();
  Rebuild();
  Save();
}

void MenuBarCommands::Move(int from, int to)
{
  if (from < 0 || from >= m_commands.size())
    return;
  const unsigned command = m_commands.takeAt(from);
  // The target is counted before the entry is taken out, so a move to the right loses one. With A
  // B C D, Move(0, 3) inserts A at 2 and gives B C A D; Move(3, 1) gives A D B C.
  m_commands.insert(qBound(0, to > from ? to - 1 : to, int(m_commands.size())), command);
  Rebuild();
  Save();
}

int MenuBarCommands::EntryOf(const QWidget* widget) const
{
  for (int i = 0; i < m_actions.size(); ++i)
    if (m_pBar->widgetForAction(m_actions[i]) == widget)
      return i;
  return -1;
}

QToolButton* MenuBarCommands::Button(int index) const
{
  return index >= 0 && index < m_actions.size() ? qobject_cast<QToolButton*>(m_pBar->widgetForAction(m_actions[index]))
                                                : nullptr;
}

int MenuBarCommands::InsertionIndexAt(const QPoint& globalPos) const
{
  const QPoint point = m_pBar->mapFromGlobal(globalPos);
  const bool horizontal = m_pBar->orientation() == Qt::Horizontal;
  for (int i = 0; i < m_actions.size(); ++i) {
    const QPoint centre = Button(i)->geometry().center();
    if (horizontal ? point.x() < centre.x() : point.y() < centre.y())
      return i;
  }
  return int(m_actions.size());
}

void MenuBarCommands::PlaceAfterTitles()
{
  // Adding an action puts it last, so taking them in order rebuilds the sequence behind the
  // titles. The buttons themselves are kept.
  for (QAction* action : m_actions) {
    m_pBar->removeAction(action);
    m_pBar->addAction(action);
  }
}

void MenuBarCommands::Rebuild()
{
  // Deleting a widget action deletes its button with it; later, as the button may be the one
  // whose mouse event is being handled.
  for (QAction* action : m_actions) {
    m_pBar->removeAction(action);
    action->deleteLater();
  }
  m_actions.clear();
  for (const unsigned command : m_commands) {
    auto* button = new QToolButton(m_pBar);
    button->setObjectName(QStringLiteral("MenuBarCommand%1").arg(command));
    button->setText(nameOf(command));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    // A click then leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, [this, command] { m_frame.SendCommand(command); });
    auto* action = new QWidgetAction(this);
    action->setDefaultWidget(button);
    m_pBar->addAction(action);
    m_actions.append(action);
  }
}

void MenuBarCommands::Save() const
{
  QSettings* profile = settingsOf(m_frame);
  if (!profile)
    return;
  QStringList ids;
  for (const unsigned command : m_commands)
    ids << QString::number(command);
  profile->setValue(m_key, ids);
}

void MenuBarCommands::Load()
{
  const QSettings* profile = settingsOf(m_frame);
  if (!profile)
    return;
  for (const QString& text : profile->value(m_key).toStringList()) {
    bool ok = false;
    const unsigned command = text.toUInt(&ok);
    // Entries skipped here stay in the profile until the next Save writes the shorter list.
    if (ok && !nameOf(command).isEmpty())
      m_commands.append(command);
  }
}

} // namespace fw
