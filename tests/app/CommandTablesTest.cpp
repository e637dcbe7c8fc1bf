// The menus, keys and toolbar that the program builds from its resource tables, walked in order
// against the expected numbers and texts, and the rules that tie the tables together.
#include "OrvexAppFixture.h"

#include "framework/core/Resources.h"
#include "framework/menus/MenuFactory.h"
#include "res/OrvexResources.h"
#include "res/resource.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

namespace {

using CommandTables = OrvexAppTest;

// One line an entry: indentation for depth, the text, and the command number of items.
void Outline(const QMenu* menu, int depth, QStringList& lines)
{
  // Two spaces a level; the expected texts below are indented by the same rule, so changing it
  // here breaks each of them.
  const QString indent(depth * 2, ' ');
  for (const QAction* a : menu->actions()) {
    if (a->isSeparator())
      lines << indent + "-";
    else if (a->menu()) {
      lines << indent + a->text();
      Outline(a->menu(), depth + 1, lines);
    } else {
      // PortableText gives "Ctrl+N" whatever the platform or language, so the expected text can be
      // fixed.
      const QString key = a->shortcut().toString(QKeySequence::PortableText);
      // New at depth 1 becomes two spaces, "&New", a tab, "Ctrl+N", a space and 57600. Without a
      // key the tab is left out too, as in "&Close 57602".
      lines << indent + a->text() + (key.isEmpty() ? "" : "\t" + key) + " " + QString::number(fw::CommandOf(a));
    }
  }
}

// Popup titles stand without indentation and their items start at depth 1. The result is one
// string, so a comparison covers order, separators, keys and numbers at once.
QString MenuBarOutline(CMainFrame* frame)
{
  QStringList lines;
  for (const QMenu* popup : frame->MenuPopups()) {
    lines << popup->title();
    Outline(popup, 1, lines);
  }
  return lines.join('\n');
}

// Shared by both expected menu bars, since the View menu is the same with and without a child
// window. It neither starts nor ends with a line break; the pieces joined around it supply those.
const char* const kViewMenu = R"(&View
  &Toolbars and Docking Windows
    <placeholder> 59392
  &Status Bar 59393
  &Application Look
    Windows &2000 210
    Office &XP 211
    &Windows XP 212
    Office 200&3 213
    Visual Studio.NET 200&5 214
    Office 200&7
      &Blue Style 215
      B&lack Style 216
      &Silver Style 217
      &Aqua Style 218)";

TEST_F(CommandTables, TheMenuBarsHoldTheirItemsInOrder)
{
  EXPECT_EQ(MenuBarOutline(MainFrame()), QString(R"(&File
  &New	Ctrl+N 57600
  &Open...	Ctrl+O 57601
  &Close 57602
  -
  P&rint Setup... 57606
  -
  Recent File 57616
  -
  E&xit 57665
)") + kViewMenu + R"(
&Help
  &About Orvex... 57664)");

  // With a child window the frame has a different set of popups: Edit and Window are added, and
  // File gains Save, Save As, Print and Print Preview.
  ASSERT_TRUE(Open(QuadrantBitmap("menus.bmp")));
  EXPECT_EQ(MenuBarOutline(MainFrame()), QString(R"(&File
  &New	Ctrl+N 57600
  &Open...	Ctrl+O 57601
  &Close 57602
  &Save	Ctrl+S 57603
  Save &As... 57604
  -
  &Print...	Ctrl+P 57607
  Print Pre&view 57609
  P&rint Setup... 57606
  -
  Recent File 57616
  -
  E&xit 57665
&Edit
  &Undo	Ctrl+Z 57643
  -
  Cu&t	Ctrl+X 57635
  &Copy	Ctrl+C 57634
  &Paste	Ctrl+V 57637
)") + kViewMenu + R"(
&Window
  &New Window 57648
  &Cascade 57650
  &Tile 57651
  &Arrange Icons 57649
&Help
  &About Orvex... 57664)");
}

TEST_F(CommandTables, KeyNamesInMenusAreTheKeysOfTheirCommands)
{
  const fw::AcceleratorTableResource* keys = fw::FindAccelerators(IDR_MAINFRAME);
  ASSERT_TRUE(keys);
  // The menus of a child window are walked because most of the named keys, such as Ctrl+S and
  // Ctrl+Z, appear only there.
  ASSERT_TRUE(Open(QuadrantBitmap("keys.bmp")));
  int named = 0;
  QList<const QMenu*> pending(MainFrame()->MenuPopups().begin(), MainFrame()->MenuPopups().end());
  // A queue of menus still to visit: submenus are appended and handled later. Appending inside the
  // loop is fine, because the loop runs over the taken menu's own actions and not over pending.
  while (!pending.isEmpty()) {
    for (const QAction* a : pending.takeFirst()->actions()) {
      if (a->menu()) {
        pending << a->menu();
        continue;
      }
      const QKeySequence shown = a->shortcut();
      if (shown.isEmpty())
        continue;
      ++named;
      // Key and command must match in the same entry; a key that is bound to another command does
      // not count.
      const bool bound = std::any_of(keys->entries.begin(), keys->entries.end(), [&](const auto& e) {
        return QKeySequence(QString::fromLatin1(e.key), QKeySequence::PortableText) == shown &&
               e.command == fw::CommandOf(a);
      });
      EXPECT_TRUE(bound) << qPrintable(a->text());
    }
  }
  // New, Open, Save, Print, Undo, Cut, Copy and Paste. The count keeps the test from passing when
  // the menus show no keys at all.
  EXPECT_EQ(named, 8);
}

TEST_F(CommandTables, EveryCommandWithAStringHasItsPromptAndTooltip)
{
  const unsigned commands[] = {32771, 57600, 57601, 57602, 57603, 57604, 57605, 57606, 57607, 57608, 57609,
                               57632, 57633, 57634, 57635, 57636, 57637, 57640, 57641, 57642, 57643, 57644,
                               57648, 57649, 57650, 57651, 57652, 57653, 57664, 57665, 57680, 57681, 59393};
  for (unsigned id : commands) {
    const fw::CommandPrompt p = fw::LoadCommandPrompt(id);
    EXPECT_FALSE(p.prompt.isEmpty()) << id;
    EXPECT_FALSE(p.tooltip.isEmpty()) << id;
  }
  // All the recent file commands, first to last, share one prompt.
  for (unsigned id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_FILE16; ++id)
    EXPECT_EQ(fw::LoadCommandPrompt(id).prompt, "Open this document") << id;
  // These ids must have no string at all, which is a different result from an empty one. The look
  // commands 210, 214 and 218 are among them.
  for (unsigned id : {126u, 131u, 210u, 214u, 218u, 59392u})
    EXPECT_FALSE(fw::LoadResourceString(id)) << id;
}

// Needs no running program, as it reads the table directly. The order counts: 217 stands before
// 216, unlike in the View menu.
TEST(BasicCommands, AreTheMenuCommandsAlwaysShownInTheirOrder)
{
  const std::vector<unsigned> expected{57600, 57601, 57603, 57607, 57665, 57635, 57637, 57643, 57664,
                                       59393, 59392, 213,   214,   215,   217,   216,   218};
  EXPECT_EQ(std::vector<unsigned>(res::basicCommands.begin(), res::basicCommands.end()), expected);
}

TEST_F(CommandTables, ToolbarButtonsResolveToCommandsImagesAndTooltips)
{
  QToolBar* bar = MainFrame()->m_wndToolBar.Bar();
  EXPECT_EQ(bar->windowTitle(), "Standard");
  const struct {
    unsigned id;
    const char* tooltip;
  } buttons[] = {{57600, "New"},  {57601, "Open"},  {57603, "Save"},  {57635, "Cut"},
                 {57634, "Copy"}, {57637, "Paste"}, {57607, "Print"}, {57664, "About"}};
  const QList<QAction*>& actions = MainFrame()->m_wndToolBar.Buttons();
  // ASSERT, because the loop below indexes both lists up to 7.
  ASSERT_EQ(actions.size(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(fw::CommandOf(actions[i]), buttons[i].id) << i;
    EXPECT_EQ(actions[i]->text(), buttons[i].tooltip) << i;
    const QImage image = actions[i]->icon().pixmap(16, 15).toImage();
    EXPECT_FALSE(image.isNull()) << i;
    // Counts fully transparent pixels. For a 16 x 15 image of 240 pixels the count must lie from 1
    // to 219, so more than 20 pixels have to show something.
    int clear = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        clear += image.pixelColor(x, y).alpha() == 0;
    EXPECT_GT(clear, 0) << "the grey background is clear, button " << i;
    EXPECT_LT(clear, image.width() * image.height() - 20) << "the picture is drawn, button " << i;
  }
  // Separators after Save and after Paste.
  const QList<QAction*> all = bar->actions();
  // The bar's own list includes separators, unlike Buttons(): New, Open and Save take 0 to 2, the
  // separator 3, Cut, Copy and Paste 4 to 6, and the next separator 7.
  EXPECT_TRUE(all.value(3)->isSeparator());
  EXPECT_TRUE(all.value(7)->isSeparator());
}

} // namespace
