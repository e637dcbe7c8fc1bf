// The status bar's lock-key panes follow the keyboard as the display server has it.
#include "OrvexAppFixture.h"

#include "TestSupport.h"
#include "framework/status/StatusBar.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using LockKeys = OrvexAppTest;

// Changes the real keyboard state of the display server with command-line tools and waits for the
// status bar panes to follow. RunTool blocks for up to five seconds and reports nothing, so a tool
// that did not work shows only as a pane that fails to change. The keys start off, and each test
// switches its keys off again, because the state belongs to the server and not to the program.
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
    // Measured while the pane is empty and compared once it is empty again.
    const int width = pane->width();
    RunTool(k.on.first(), k.on.mid(1));
    EXPECT_TRUE(testing_support::waitFor([&] { return pane->text() == k.text; }, 3000)) << k.text;
    RunTool(k.off.first(), k.off.mid(1));
    EXPECT_TRUE(testing_support::waitFor([&] { return pane->text().isEmpty(); }, 3000)) << k.text;
    EXPECT_EQ(pane->width(), width) << "the pane keeps its place";
  }
}

TEST_F(LockKeys, APaneFollowsItsKeyToTheLightANewKeymapGivesIt)
{
  QLabel* capsPane = MainFrame()->m_wndStatusBar.Pane(1);
  const QString display = QString::fromLocal8Bit(qgetenv("DISPLAY"));
  QTemporaryDir dir;
  const QString original = dir.filePath("original.xkb"), moved = dir.filePath("moved.xkb");
  RunTool("xkbcomp", {"-xkb", display, original});
  QFile in(original);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  QByteArray keymap = in.readAll();
  // Caps Lock's light moves from the first indicator to the seventh.
  ASSERT_TRUE(keymap.contains("indicator 1 = \"Caps Lock\";") && keymap.contains("indicator 7 = \"Suspend\";"));
  // Each pattern includes the indicator's number, so the second replacement cannot undo the first:
  // 1 becomes "Suspend", then 7 becomes "Caps Lock".
  keymap.replace("indicator 1 = \"Caps Lock\";", "indicator 1 = \"Suspend\";");
  keymap.replace("indicator 7 = \"Suspend\";", "indicator 7 = \"Caps Lock\";");
  QFile out(moved);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(keymap) == keymap.size());
  // Writes out what is still buffered, so that xkbcomp reads the complete keymap.
  out.close();
  RunTool("xkbcomp", {moved, display});

  RunTool("xdotool", {"key", "Caps_Lock"});
  EXPECT_TRUE(testing_support::waitFor([&] { return capsPane->text() == "CAP"; }, 3000));
  RunTool("xdotool", {"key", "Caps_Lock"});
  EXPECT_TRUE(testing_support::waitFor([&] { return capsPane->text().isEmpty(); }, 3000));
  // The keymap outlives the program, so the saved one is loaded back for whatever uses the display
  // next.
  RunTool("xkbcomp", {original, display});
}

} // namespace
