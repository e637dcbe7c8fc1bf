/*
 * Keeps a list of deleted command numbers per menu resource in the profile's settings and takes
 * those items out of newly built popups. Each popup carries its menu's number as a dynamic
 * property, by which a later deletion finds the list to extend, so popups must pass through
 * ApplyMenuItemEdits first. Without an application or profile, popups are still marked but no
 * deletion is read or saved.
 */
#include "framework/bars/MenuItemEdits.h"

#include "framework/app/CWinApp.h"
#include "framework/app/Profile.h"
#include "framework/bars/MenuFactory.h"

#include <QAction>
#include <QMenu>
#include <QSettings>

namespace fw {
namespace {

const char* const kMenuResourceProperty = "fwMenuResource";

QSettings* settings()
{
  CWinApp* app = AfxGetApp();
  Profile* profile = app ? app->GetProfile() : nullptr;
  return profile ? &profile->Settings() : nullptr;
}

const QString kGroup = QStringLiteral("Menus");

QString keyOf(unsigned menuId)
{
  // Menu 128, for example, is kept under "Menus/128/Deleted".
  return QStringLiteral("%1/%2/Deleted").arg(kGroup).arg(menuId);
}

QList<unsigned> deletedCommands(unsigned menuId)
{
  QList<unsigned> commands;
  if (const QSettings* profile = settings())
    for (const QString& text : profile->value(keyOf(menuId)).toStringList()) {
      bool ok = false;
      // A saved 0 is dropped too, or applyTo would delete every item without a command.
      if (const unsigned command = text.toUInt(&ok); ok && command != 0)
        commands.append(command);
    }
  return commands;
}

void applyTo(QMenu* popup, unsigned menuId, const QList<unsigned>& deleted)
{
  popup->setProperty(kMenuResourceProperty, menuId);
  // actions() returns a copy of the list, so deleting an action does not upset the loop. Submenus
  // are searched but stay, even when they end up empty.
  for (QAction* action : popup->actions()) {
    if (action->menu())
      applyTo(action->menu(), menuId, deleted);
    else if (deleted.contains(CommandOf(action)))
      delete action;
  }
}

} // namespace

void ApplyMenuItemEdits(unsigned menuId, const QList<QMenu*>& popups)
{
  const QList<unsigned> deleted = deletedCommands(menuId);
  for (QMenu* popup : popups)
    applyTo(popup, menuId, deleted);
}

unsigned MenuResourceOf(const QAction* item)
{
  for (const QWidget* widget : item->associatedWidgets())
    if (const QVariant id = widget->property(kMenuResourceProperty); id.isValid())
      return id.toUInt();
  return 0;
}

void DeleteMenuItem(QAction* item)
{
  const unsigned menuId = MenuResourceOf(item);
  const unsigned command = CommandOf(item);
  QSettings* profile = settings();
  if (menuId == 0 || command == 0 || !profile)
    return;
  QStringList saved = profile->value(keyOf(menuId)).toStringList();
  // A number saved twice does no harm, as applyTo asks just whether the list contains it.
  saved << QString::number(command);
  profile->setValue(keyOf(menuId), saved);
  // The item may be the one whose menu is being handled: it goes once that is over.
  for (QWidget* widget : item->associatedWidgets())
    widget->removeAction(item);
  item->deleteLater();
}

void ResetMenuItems(unsigned menuId)
{
  // Changes the saved list alone; the items return when the menu is next built.
  if (QSettings* profile = settings())
    profile->remove(keyOf(menuId));
}

void ResetAllMenuItems(const QList<unsigned>& except)
{
  QSettings* profile = settings();
  if (!profile)
    return;
  profile->beginGroup(kGroup);
  const QStringList menus = profile->childGroups();
  // The group must be closed before the removals, which use full paths: inside it they would look
  // under "Menus/Menus".
  profile->endGroup();
  for (const QString& menu : menus)
    if (!except.contains(menu.toUInt()))
      profile->remove(kGroup + QLatin1Char('/') + menu);
}

} // namespace fw
