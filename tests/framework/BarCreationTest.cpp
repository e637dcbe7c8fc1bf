// A bar is made in a frame that hosts bars; in any other parent, or in none, it is not made and
// nothing of it is left behind.
#include "framework/menus/MenuBar.h"
#include "framework/status/StatusBar.h"
#include "framework/toolbars/ToolBar.h"
#include "framework/window/CWnd.h"

#include <QMargins>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(BarCreation, NoBarIsMadeInAParentThatHostsNone)
{
  fw::CWnd plain;
  ASSERT_TRUE(plain.Create(fw::CREATESTRUCT{}));
  const struct {
    const char* what;
    fw::CWnd* parent;
  } parents[] = {{"a plain window", &plain}, {"no window", nullptr}};
  for (const auto& p : parents) {
    fw::ToolBar toolBar;
    EXPECT_FALSE(toolBar.CreateEx(p.parent, fw::TBSTYLE_FLAT, fw::CBRS_TOP, QMargins(), 1)) << p.what;
    EXPECT_EQ(toolBar.GetSafeHwnd(), nullptr) << p.what;
    fw::MenuBar menuBar;
    EXPECT_FALSE(menuBar.Create(p.parent, fw::CBRS_TOP, 2)) << p.what;
    EXPECT_EQ(menuBar.GetSafeHwnd(), nullptr) << p.what;
    fw::StatusBar statusBar;
    EXPECT_FALSE(statusBar.Create(p.parent, 0, 3)) << p.what;
    EXPECT_EQ(statusBar.GetSafeHwnd(), nullptr) << p.what;
  }
  EXPECT_TRUE(plain.GetSafeHwnd()->findChildren<QWidget*>().isEmpty());
}

} // namespace
