// The status bar's lock-key panes follow the keyboard as the display server has it.
#include "OrvexAppFixture.h"

#include "TestSupport.h"
#include "framework/status/StatusBar.h"

#include <QLabel>
#include <QProcess>

namespace {

using LockKeys = OrvexAppTest;

void RunTool(const QString& program, const QStringList& args)
{
  QProcess p;
  p.start(program, args);
  p.waitForFinished(5000);
}

TEST_F(LockKeys, PanesShowTheirTextOnlyWhileTheirKeyIsOn)
{
  fw::StatusBar& status = MainFrame()->m_wndStatusBar;
  ASSERT_EQ(status.PaneCount(), 4);
  const struct {
    int pane;
    const char* text;
    QStringList on, off;
  } keys[] = {
    {1, "CAP", {"xdotool", "key", "Caps_Lock"}, {"xdotool", "key", "Caps_Lock"}},
    {2, "NUM", {"xdotool", "key", "Num_Lock"}, {"xdotool", "key", "Num_Lock"}},
    {3, "SCRL", {"xset", "led", "named", "Scroll Lock"}, {"xset", "-led", "named", "Scroll Lock"}},
  };
  for (const auto& k : keys) {
    QLabel* pane = status.Pane(k.pane);
    EXPECT_EQ(pane->text(), "") << k.text << " starts off";
    const int width = pane->width();
    RunTool(k.on.first(), k.on.mid(1));
    EXPECT_TRUE(testing_support::waitFor([&] { return pane->text() == k.text; }, 3000)) << k.text;
    RunTool(k.off.first(), k.off.mid(1));
    EXPECT_TRUE(testing_support::waitFor([&] { return pane->text().isEmpty(); }, 3000)) << k.text;
    EXPECT_EQ(pane->width(), width) << "the pane keeps its place";
  }
}

} // namespace
