// What a personalized menu hides of a menu resource: unused items, the separators they leave
// leading, doubled or trailing, and submenus with nothing left to show.
#include "framework/core/CCmdUI.h"
#include "framework/menus/MenuFactory.h"
#include "framework/menus/MenuPersonalization.h"
#include "framework/menus/PersonalizedMenu.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

// Enables whatever command it is asked about, so an item missing from the menu is hidden for want
// of use and not because its command is unavailable.
class AvailableSink : public fw::CommandSink {
public:
  void OnMenuCommand(unsigned) override {}
  void UpdateCommandUI(fw::CCmdUI& ui) override { ui.Enable(true); }
  void PrepareMenu(QMenu*) override {}
  void OnMenuHighlight(unsigned) override {}
  void OnMenuClosed() override {}
};

// The visible entries in menu order as text. The expand action is tested for first, so it reads as
// ">>" whatever its own text is.
QStringList Shown(const fw::PersonalizedMenu* menu)
{
  QStringList shown;
  for (const QAction* a : menu->actions())
    if (a->isVisible())
      shown << (a == menu->ExpandAction() ? QString(">>") : a->isSeparator() ? QString("-") : a->text());
  return shown;
}

TEST(MenuHiding, UnusedItemsTheirSeparatorsAndEmptiedSubmenusHide)
{
  using M = fw::MenuItemResource;
  // clang-format off
  const M items[] = {
    {0, M::Popup, 0, "Top"},
      {1, M::Item, 9001, "Rare first"},
      {1, M::Separator, 0, nullptr},
      {1, M::Item, 9002, "Basic"},
      {1, M::Separator, 0, nullptr},
      {1, M::Item, 9003, "Rare middle"},
      {1, M::Separator, 0, nullptr},
      {1, M::Popup, 0, "All rare"},
        {2, M::Item, 9004, "Rare inside"},
      {1, M::Popup, 0, "Mixed"},
        {2, M::Item, 9002, "Basic inside"},
      {1, M::Separator, 0, nullptr},
      {1, M::Item, 9005, "Rare last"},
  };
  // clang-format on
  const fw::MenuResource menu{1, items};
  // Two items carry 9002: "Basic" and the one inside "Mixed", which is why that submenu stays
  // while "All rare" goes.
  const std::uint16_t basic[] = {9002};
  fw::MenuPersonalization::Instance().SetBasicCommands(basic, nullptr);
  AvailableSink sink;
  QWidget parent;
  const QList<QMenu*> popups = fw::BuildMenuPopups(menu, sink, &parent);
  // value(0) gives null for an empty list, so a failed build stops at the assertion.
  auto* top = static_cast<fw::PersonalizedMenu*>(popups.value(0));
  ASSERT_TRUE(top);

  top->Personalize();
  // The first separator would lead and the last would trail, so both go; the two around "Rare
  // middle" become one.
  EXPECT_EQ(Shown(top), QStringList({"Basic", "-", "Mixed", ">>"}));

  // One use of the inner item brings back its submenu, but only once Personalize runs again.
  fw::MenuPersonalization::Instance().RecordUse(9004);
  top->Personalize();
  EXPECT_EQ(Shown(top), QStringList({"Basic", "-", "All rare", "Mixed", ">>"}));

  top->Expand();
  EXPECT_EQ(Shown(top),
            QStringList({"Rare first", "-", "Basic", "-", "Rare middle", "-", "All rare", "Mixed", "-", "Rare last"}));
  // The instance is shared by the whole program, so the recorded use must not reach other tests.
  fw::MenuPersonalization::Instance().ResetUsageData();
}

} // namespace
