#include "framework/menus/MenuFactory.h"

#include "framework/core/CCmdUI.h"
#include "framework/menus/PersonalizedMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <vector>

namespace fw {
namespace {

const char* const kResourceKeyProperty = "fwResourceKey";

QMenu* makePopup(const QString& title, CommandSink& sink, QWidget* parent)
{
  auto* popup = new PersonalizedMenu(title, parent);
  QObject::connect(popup, &QMenu::aboutToShow, popup, [popup, &sink] {
    sink.PrepareMenu(popup);
    UpdateMenuItems(popup, sink);
    popup->Personalize();
  });
  QObject::connect(popup, &PersonalizedMenu::updateRequested, popup, [popup, &sink] {
    sink.PrepareMenu(popup);
    UpdateMenuItems(popup, sink);
  });
  QObject::connect(popup, &QMenu::hovered, popup,
                   [&sink](QAction* action) { sink.OnMenuHighlight(CommandOf(action)); });
  QObject::connect(popup, &QMenu::aboutToHide, popup, [&sink] { sink.OnMenuClosed(); });
  return popup;
}

} // namespace

QList<QMenu*> BuildMenuPopups(const MenuResource& menu, CommandSink& sink, QWidget* parent)
{
  QList<QMenu*> roots;
  std::vector<QMenu*> open; // the popup at each depth
  for (const MenuItemResource& item : menu.items) {
    open.resize(size_t(item.depth));
    QMenu* owner = open.empty() ? nullptr : open.back();
    const QString text = QString::fromUtf8(item.text ? item.text : "");
    switch (item.kind) {
    case MenuItemResource::Popup: {
      QMenu* popup = makePopup(text, sink, owner ? static_cast<QWidget*>(owner) : parent);
      if (owner)
        owner->addMenu(popup);
      else
        roots.append(popup);
      open.push_back(popup);
      break;
    }
    case MenuItemResource::Separator:
      if (owner)
        owner->addSeparator();
      break;
    case MenuItemResource::Item: {
      // Top-level items without a popup (menus that are a plain list) get a popup of their own.
      if (!owner) {
        owner = makePopup(QString(), sink, parent);
        roots.append(owner);
      }
      // The key name after the tab becomes the action's shortcut, so that menus show it and
      // screen readers announce it as the item's key; only the frame's accelerators act on it.
      QAction* action = owner->addAction(text.section(QLatin1Char('\t'), 0, 0));
      if (const QString key = text.section(QLatin1Char('\t'), 1); !key.isEmpty()) {
        action->setShortcut(QKeySequence(key, QKeySequence::PortableText));
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setProperty(kResourceKeyProperty, action->shortcut());
      }
      SetCommandOf(action, item.id);
      PersonalizedMenu::SetPersonalized(action, item.id);
      SetCommandEnabled(action, !item.grayed);
      const unsigned id = item.id;
      QObject::connect(action, &QAction::triggered, owner, [&sink, id] { sink.OnMenuCommand(id); });
      break;
    }
    }
  }
  return roots;
}

void ShowMenuKeys(const QList<QMenu*>& menus, const std::function<QList<QKeySequence>(unsigned)>& keysOf)
{
  QList<QMenu*> pending = menus;
  while (!pending.isEmpty()) {
    for (QAction* action : pending.takeFirst()->actions()) {
      if (action->menu()) {
        pending.append(action->menu());
        continue;
      }
      const unsigned id = CommandOf(action);
      if (id == 0)
        continue;
      QList<QKeySequence> keys = keysOf(id);
      // The key the menu's text named comes first while the command still has it, so the item
      // shows the same key as before; otherwise the table's first key for the command.
      const QKeySequence named = action->property(kResourceKeyProperty).value<QKeySequence>();
      if (keys.removeAll(named) > 0)
        keys.prepend(named);
      action->setShortcuts(keys);
      action->setShortcutContext(Qt::WidgetShortcut);
    }
  }
}

namespace {

// The group of the menu's radio items; it lets none of them be marked, as the frame may ask.
QActionGroup* radioGroup(QMenu* menu)
{
  auto* group = menu->findChild<QActionGroup*>(QString(), Qt::FindDirectChildrenOnly);
  if (!group) {
    group = new QActionGroup(menu);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  }
  return group;
}

} // namespace

void UpdateMenuItems(QMenu* menu, CommandSink& sink)
{
  for (QAction* action : menu->actions()) {
    const unsigned id = CommandOf(action);
    if (id == 0 || action->menu())
      continue;
    CCmdUI ui(id);
    sink.UpdateCommandUI(ui);
    if (ui.m_enabled)
      SetCommandEnabled(action, *ui.m_enabled);
    if (ui.m_checked || ui.m_radio) {
      action->setCheckable(true);
      action->setChecked(ui.m_radio.value_or(false) || ui.m_checked.value_or(false));
    }
    if (ui.m_radio && !action->actionGroup())
      radioGroup(menu)->addAction(action); // a group's items show a radio mark, not a check mark
    if (ui.m_text)
      action->setText(*ui.m_text);
  }
}

} // namespace fw
