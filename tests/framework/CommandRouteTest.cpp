/*
 * Sends command ids through a route of two logging targets and checks which handler ran and what
 * Execute reported. A second test asks the same route for availability and lets an update handler
 * set the state of an item.
 */
#include "framework/core/CommandRoute.h"

#include <gtest/gtest.h>

namespace {

// Two targets: the first handles 1 and the range 10..12, the second handles 1 and 2 and sets
// the state of 3 without handling it.
struct First : fw::CCmdTarget {
  FW_DECLARE_MESSAGE_MAP()
  void OnOne() { log += "first:1 "; }
  void OnRange(unsigned id) { log += "first:" + std::to_string(id) + " "; }
  std::string log;
};

struct Second : fw::CCmdTarget {
  FW_DECLARE_MESSAGE_MAP()
  void OnOne() { log += "second:1 "; }
  void OnTwo() { log += "second:2 "; }
  void OnUpdateThree(fw::CCmdUI* ui) { ui->SetCheck(1); }
  std::string log;
};

FW_BEGIN_MESSAGE_MAP(First, fw::CCmdTarget)
  fw::OnCommand(1, &ThisClass::OnOne), fw::OnCommandRange(10, 12, &ThisClass::OnRange),
FW_END_MESSAGE_MAP()

FW_BEGIN_MESSAGE_MAP(Second, fw::CCmdTarget)
  fw::OnCommand(1, &ThisClass::OnOne), fw::OnCommand(2, &ThisClass::OnTwo),
    fw::OnUpdateCommand(3, &ThisClass::OnUpdateThree),
FW_END_MESSAGE_MAP()

TEST(CommandRoute, TheFirstTargetThatListsACommandTakesIt)
{
  First first;
  Second second;
  // The null entry must be passed over without ending the search: command 2 is handled by the
  // target behind it.
  const fw::CommandRoute route({&first, nullptr, &second});

  // clang-format off
  const struct {
    unsigned id;
    bool delivered;
    std::string firstLog, secondLog;
  } cases[] = {
    {1, true, "first:1 ", ""},
    {2, true, "", "second:2 "},
    {11, true, "first:11 ", ""},
    {13, false, "", ""},
    {3, false, "", ""}, // an update handler alone does not make a command deliverable
  };
  // clang-format on
  for (const auto& c : cases) {
    // Both targets live through the whole table, so without clearing, the row for 2 would still
    // hold "first:1 " from the row before.
    first.log.clear();
    second.log.clear();
    EXPECT_EQ(route.Execute(c.id), c.delivered) << c.id;
    EXPECT_EQ(first.log, c.firstLog) << c.id;
    EXPECT_EQ(second.log, c.secondLog) << c.id;
  }
}

TEST(CommandRoute, UnhandledCommandsAreUnavailableAndUpdateHandlersSetTheState)
{
  First first;
  Second second;
  const fw::CommandRoute route({&first, &second});
  EXPECT_TRUE(route.IsAvailable(2));
  EXPECT_FALSE(route.IsAvailable(99));
  fw::CCmdUI three(3);
  route.Update(three);
  EXPECT_TRUE(three.m_checked.value_or(false));
  // The handler calls SetCheck alone, yet the item must come out enabled as well; value_or(false)
  // makes a state that was left unset fail.
  EXPECT_TRUE(three.m_enabled.value_or(false));
}

} // namespace
