/*
 * Keeps the user's menu edits in the profile as two string lists per menu resource and replays
 * them on freshly built popups. ApplyMenuItemEdits has to run first: it deletes and adds items,
 * and stamps each popup with the menu's number and each top-level popup with its index as well.
 * AddMenuItem and DeleteMenuItem find their menu through those stamps and do nothing without them;
 * otherwise they change the live popup and the saved list together. The resets only drop saved
 * entries, so popups already built keep their items until they are built again.
 */
#include "framework/menus/MenuItemEdits.h"

#include "framework/core/Resources.h"
#include "framework/menus/MenuFactory.h"
#include "framework/profile/Profile.h"
#include "framework/profile/ProfileOwner.h"

#include <QAction>
#include <QMenu>
#include <QSettings>

#include <optional>

namespace fw {
namespace {

const char* const kMenuResourceProperty = "fwMenuResource";

// Null while the owner has no profile; then nothing saved is applied, and additions and deletions
// are not carried out at all.
QSettings* settingsOf(ProfileOwner& profiles)
{
  Profile* profile = profiles.GetProfile();
  return profile ? &profile->Settings() : nullptr;
}

// Holds the item's saved text exactly, which DeleteMenuItem needs to find the entry in the list.
const char* const kAddedEntryProperty = "fwAddedMenuItem";
const char* const kPopupIndexProperty = "fwTopLevelPopup";
const QString kGroup = QStringLiteral("Menus");

// For menu 128 the lists are "Menus/128/Deleted" and "Menus/128/Added", so removing the group
// "Menus/128" drops both.
QString groupOf(unsigned menuId)
{
  return QStringLiteral("%1/%2").arg(kGroup).arg(menuId);
}

QString keyOf(unsigned menuId)
{
  return groupOf(menuId) + QStringLiteral("/Deleted");
}

QString addedKeyOf(unsigned menuId)
{
  return groupOf(menuId) + QStringLiteral("/Added");
}

// An added item as saved: "popup anchor after command", four numbers.
struct AddedItem {
  int popup = -1;
  MenuItemPlace place;
  unsigned command = 0;

  QString Saved() const
  {
    return QStringLiteral("%1 %2 %3 %4").arg(popup).arg(place.anchor).arg(place.after ? 1 : 0).arg(command);
  }
  // Reads back what Saved wrote: "1 120 1 300" is command 300 placed right after command 120 in
  // the second top-level popup. How many popups there are is not known here, so ApplyMenuItemEdits
  // checks the index against its list.
  static std::optional<AddedItem> Read(const QString& saved)
  {
    const QStringList parts = saved.split(QLatin1Char(' '));
    if (parts.size() != 4)
      return std::nullopt;
    bool ok[4] = {};
    AddedItem item;
    item.popup = parts[0].toInt(&ok[0]);
    item.place.anchor = parts[1].toUInt(&ok[1]);
    const int after = parts[2].toInt(&ok[2]);
    item.place.after = after == 1;
    item.command = parts[3].toUInt(&ok[3]);
    // A command without a tooltip is refused too, as that is the name itemTextOf falls back on.
    if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || item.popup < 0 || (after != 0 && after != 1) || item.command == 0 ||
        LoadCommandPrompt(item.command).tooltip.isEmpty())
      return std::nullopt;
    return item;
  }
};

// The text a command's item has in the menus the program came with, else its short name.
QString itemTextOf(unsigned command)
{
  // The first menu resource that has the command decides. The key is cut off at the tab:
  // "&Open...", a tab and "Ctrl+O" give "&Open...".
  for (const MenuResource& menu : Resources().menus)
    for (const MenuItemResource& item : menu.items)
      if (item.kind == MenuItemResource::Item && item.id == command && item.text)
        return QString::fromUtf8(item.text).section(QLatin1Char('\t'), 0, 0);
  return LoadCommandPrompt(command).tooltip;
}

// Looks at the popup's own items, not into submenus; when a command occurs twice, the first one
// counts.
QAction* commandItem(const QMenu& popup, unsigned command)
{
  for (QAction* action : popup.actions())
    if (!action->menu() && CommandOf(action) == command)
      return action;
  return nullptr;
}

void insertAddedItem(QMenu& popup, const AddedItem& added)
{
  auto* action = new QAction(itemTextOf(added.command), &popup);
  SetCommandOf(action, added.command);
  action->setProperty(kAddedEntryProperty, added.Saved());
  // A null before makes insertAction append, which covers anchor 0, an anchor no longer in the
  // popup, and an anchor that is the last item with after set. Two additions after the same anchor
  // stand newest first, and replaying them in saved order gives that again.
  QAction* before = nullptr;
  if (QAction* anchor = added.place.anchor ? commandItem(popup, added.place.anchor) : nullptr) {
    before = anchor;
    if (added.place.after) {
      const QList<QAction*> actions = popup.actions();
      before = actions.value(actions.indexOf(anchor) + 1);
    }
  }
  popup.insertAction(before, action);
}

QList<unsigned> deletedCommands(unsigned menuId, const QSettings* profile)
{
  QList<unsigned> commands;
  if (profile)
    for (const QString& text : profile->value(keyOf(menuId)).toStringList()) {
      // Text that is not a number is skipped, and so is 0, which stands for an item without a
      // command.
      bool ok = false;
      if (const unsigned command = text.toUInt(&ok); ok && command != 0)
        commands.append(command);
    }
  return commands;
}

void applyTo(QMenu* popup, unsigned menuId, const QList<unsigned>& deleted)
{
  popup->setProperty(kMenuResourceProperty, menuId);
  // The loop runs over its own copy of the list, so deleting an action does not disturb it.
  // Submenus get the menu's number but no popup index, which keeps AddMenuItem to the top level.
  for (QAction* action : popup->actions()) {
    if (action->menu())
      applyTo(action->menu(), menuId, deleted);
    else if (deleted.contains(CommandOf(action)))
      delete action;
  }
}

} // namespace

void ApplyMenuItemEdits(unsigned menuId, const QList<QMenu*>& popups, ProfileOwner& profiles)
{
  const QSettings* profile = settingsOf(profiles);
  const QList<unsigned> deleted = deletedCommands(menuId, profile);
  for (int i = 0; i < popups.size(); ++i) {
    applyTo(popups[i], menuId, deleted);
    popups[i]->setProperty(kPopupIndexProperty, i);
  }
  // Additions follow the deletions, so a command the user deleted and then added back survives. An
  // entry whose popup index is beyond the list is passed over but stays saved.
  if (profile)
    for (const QString& saved : profile->value(addedKeyOf(menuId)).toStringList())
      if (const std::optional<AddedItem> added = AddedItem::Read(saved); added && added->popup < popups.size())
        insertAddedItem(*popups[added->popup], *added);
}

unsigned MenuResourceOf(const QAction* item)
{
  // An action can sit in several widgets; the first one that carries a menu's number decides.
  for (const QWidget* widget : item->associatedWidgets())
    if (const QVariant id = widget->property(kMenuResourceProperty); id.isValid())
      return id.toUInt();
  return 0;
}

unsigned MenuResourceOf(const QMenu* popup)
{
  return popup->property(kMenuResourceProperty).toUInt();
}

int TopLevelPopupIndex(const QMenu* popup)
{
  const QVariant index = popup->property(kPopupIndexProperty);
  return index.isValid() ? index.toInt() : -1;
}

MenuItemPlace MenuItemPlaceAt(const QMenu& popup, const QPoint& position, int* markY)
{
  // The shown items in order, and the gap between two of them nearest the pointer.
  QList<QAction*> shown;
  for (QAction* action : popup.actions())
    if (action->isVisible() && !popup.actionGeometry(action).isEmpty())
      shown.append(action);
  // Starts past the last item, for a pointer below every center. With centers at 10, 30 and 50, y
  // 35 stops at the third item: the gap is 2, the mark lies at that item's top, and the place is
  // after the second item if that is a command.
  int gap = int(shown.size());
  for (int i = 0; i < shown.size(); ++i)
    if (position.y() < popup.actionGeometry(shown[i]).center().y()) {
      gap = i;
      break;
    }
  if (markY)
    *markY = gap < shown.size() ? popup.actionGeometry(shown[gap]).top()
                                : (shown.isEmpty() ? 0 : popup.actionGeometry(shown.constLast()).bottom() + 1);
  // Takes null as well, since value() gives null for the index before the first item and the one
  // past the last.
  const auto isCommand = [](const QAction* a) { return a && !a->menu() && !a->isSeparator() && CommandOf(a) != 0; };
  // Next to the item before the gap when it is a command (the end of its group), else in front
  // of the one after it (the start of the next).
  if (QAction* before = shown.value(gap - 1); isCommand(before))
    return {CommandOf(before), true};
  if (QAction* after = shown.value(gap); isCommand(after))
    return {CommandOf(after), false};
  // With no command on either side of the gap, as in an empty popup, the item goes to the end.
  return {};
}

bool IsAddedMenuItem(const QAction* item)
{
  return item->property(kAddedEntryProperty).isValid();
}

void AddMenuItem(QMenu& popup, const MenuItemPlace& place, unsigned command, ProfileOwner& profiles)
{
  const unsigned menuId = MenuResourceOf(&popup);
  const int popupIndex = TopLevelPopupIndex(&popup);
  QSettings* profile = settingsOf(profiles);
  if (menuId == 0 || popupIndex < 0 || command == 0 || !profile)
    return;
  AddedItem added;
  added.popup = popupIndex;
  added.place = place;
  added.command = command;
  // The saved text and the inserted item come from the same AddedItem, so a rebuilt menu places
  // the item by the same rule.
  profile->setValue(addedKeyOf(menuId), profile->value(addedKeyOf(menuId)).toStringList() << added.Saved());
  insertAddedItem(popup, added);
}

void DeleteMenuItem(QAction* item, ProfileOwner& profiles)
{
  // Read before the item leaves its widgets, as the lookup goes through them.
  const unsigned menuId = MenuResourceOf(item);
  const unsigned command = CommandOf(item);
  QSettings* profile = settingsOf(profiles);
  if (menuId == 0 || command == 0 || !profile)
    return;
  if (const QString added = item->property(kAddedEntryProperty).toString(); !added.isEmpty()) {
    // An item the user added goes from the additions; nothing of the resource is deleted.
    QStringList saved = profile->value(addedKeyOf(menuId)).toStringList();
    // Takes out a single entry, so of two equal additions the other one stays.
    saved.removeOne(added);
    profile->setValue(addedKeyOf(menuId), saved);
  } else {
    profile->setValue(keyOf(menuId), profile->value(keyOf(menuId)).toStringList() << QString::number(command));
  }
  // The item may be the one whose menu is being handled: it goes once that is over.
  for (QWidget* widget : item->associatedWidgets())
    widget->removeAction(item);
  item->deleteLater();
}

void ResetMenuItems(unsigned menuId, ProfileOwner& profiles)
{
  if (QSettings* profile = settingsOf(profiles))
    profile->remove(groupOf(menuId));
}

void ResetAllMenuItems(const QList<unsigned>& except, ProfileOwner& profiles)
{
  QSettings* profile = settingsOf(profiles);
  if (!profile)
    return;
  // The group is closed again before the removals, because their keys start at "Menus/" themselves
  // and would otherwise be looked up inside it.
  profile->beginGroup(kGroup);
  const QStringList menus = profile->childGroups();
  profile->endGroup();
  for (const QString& menu : menus)
    if (!except.contains(menu.toUInt()))
      profile->remove(kGroup + QLatin1Char('/') + menu);
}

} // namespace fw
