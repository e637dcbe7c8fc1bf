// Personalized menus in the running program, and the shadow popups cast: unused commands hidden behind the expand item,
// expanding by click, by keyboard and by resting on it, chosen commands kept, the usage saved
// across a restart and its reset.
#include "OrvexAppFixture.h"

#include "TestSupport.h"
#include "framework/customize/CustomizeOptions.h"
#include "framework/menus/MenuFactory.h"
#include "framework/menus/MenuPersonalization.h"
#include "framework/menus/PersonalizedMenu.h"
#include "res/resource.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <iterator>

namespace {

// Gives each test a program without any recorded usage, so that what the menus hide does not
// depend on earlier tests, and finds, opens and reads the menus for them.
class PersonalizedMenus : public OrvexAppTest {
protected:
  void SetUp() override
  {
    // The base start comes first because Restart needs a running main window to close. The stored
    // settings are removed while the program is down, and the second start then finds none.
    OrvexAppTest::SetUp();
    Restart([](QSettings& settings) { settings.remove("Personalization"); });
  }

  void TearDown() override
  {
    // A test may end with its menu open, and the base TearDown counts any visible top-level window
    // as a leftover.
    if (QWidget* popup = QApplication::activePopupWidget())
      popup->close();
    OrvexAppTest::TearDown();
  }

  fw::PersonalizedMenu* Popup(const QString& title) const
  {
    // Searches the current menu's top-level popups by title, ampersand included, so the result
    // depends on whether a document is open. The cast relies on the frame making its popups as
    // PersonalizedMenu.
    for (QMenu* popup : MainFrame()->MenuPopups())
      if (popup->title() == title)
        return static_cast<fw::PersonalizedMenu*>(popup);
    return nullptr;
  }

  // Opens the menu as the menu bar does, below its title.
  fw::PersonalizedMenu* OpenMenu(const QString& title)
  {
    fw::PersonalizedMenu* menu = Popup(title);
    if (!menu)
      return nullptr;
    // popup() returns at once, where exec() would block until the menu closes. Null means either
    // that no such menu exists or that it did not appear in time.
    menu->popup(MainFrame()->GetSafeHwnd()->mapToGlobal(QPoint(20, 30)));
    return testing_support::waitFor([menu] { return menu->isVisible(); }) ? menu : nullptr;
  }

  static void Close(QMenu* menu)
  {
    menu->close();
    testing_support::waitFor([menu] { return !menu->isVisible(); });
  }

  // The visible entries in order: item texts, "-" for separators, ">>" for the expand item.
  static QStringList Shown(const fw::PersonalizedMenu* menu)
  {
    QStringList shown;
    // The expand item is recognised by its identity before the text is looked at, so its caption
    // does not matter. In a menu without one, no action equals the null pointer.
    for (const QAction* a : menu->actions())
      if (a->isVisible())
        shown << (a == menu->ExpandAction() ? QString(">>") : a->isSeparator() ? QString("-") : a->text());
    return shown;
  }

  // Finds hidden entries too, which lets the tests ask whether a command is visible. Null means
  // that the command is not in the menu at all.
  static QAction* Item(const QMenu* menu, unsigned id)
  {
    for (QAction* a : menu->actions())
      if (fw::CommandOf(a) == id)
        return a;
    return nullptr;
  }

  static void Shoot(QWidget* menu, const QString& name) { testing_support::saveArtifact(menu->grab().toImage(), name); }
};

TEST_F(PersonalizedMenus, UnusedCommandsHideBehindTheExpandItemWithTheirSeparators)
{
  fw::PersonalizedMenu* file = OpenMenu("&File");
  ASSERT_TRUE(file);
  // Close and Print Setup are hidden, and with them one of the three separators of the full menu,
  // so that no two separators stand side by side.
  EXPECT_EQ(Shown(file), QStringList({"&New", "&Open...", "-", "Recent File", "-", "E&xit", ">>"}));
  Shoot(file, "personalized-file-menu");

  QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(file->ExpandAction()).center());
  ASSERT_TRUE(file->isVisible()) << "expanding keeps the menu open";
  // The hidden commands return to their own places, not to the end, and the expand item is gone.
  EXPECT_EQ(Shown(file),
            QStringList({"&New", "&Open...", "&Close", "-", "P&rint Setup...", "-", "Recent File", "-", "E&xit"}));
  // Being shown by the expansion is not a use: Close still counts as rarely used although it is
  // visible now.
  EXPECT_TRUE(fw::PersonalizedMenu::IsRarelyUsed(Item(file, ID_FILE_CLOSE)));
  EXPECT_FALSE(fw::PersonalizedMenu::IsRarelyUsed(Item(file, ID_FILE_NEW)));
  // The open popup must grow with its contents, or the added items would be cut off.
  EXPECT_GE(file->height(), file->sizeHint().height());
  Shoot(file, "personalized-file-menu-expanded");
  Close(file);

  // Closing the menu ends the expansion.
  file = OpenMenu("&File");
  EXPECT_FALSE(Item(file, ID_FILE_CLOSE)->isVisible());
}

// With no usage yet, a document's menus show the everyday commands of a viewer and hide the rest.
TEST_F(PersonalizedMenus, TheDocumentMenusShowTheBasicCommandsBeforeAnyUse)
{
  ASSERT_TRUE(Open(QuadrantBitmap("basic-commands.bmp")));
  // clang-format off
  const struct {
    // Each row opens its menu afresh and closes it again, so no row depends on an expansion or a
    // use from the row before.
    const char* menu;
    unsigned id;
    bool shown;
  } items[] = {
      {"&File", ID_FILE_NEW, true},       {"&File", ID_FILE_OPEN, true},           {"&File", ID_FILE_SAVE, true},
      {"&File", ID_FILE_PRINT, true},     {"&File", ID_APP_EXIT, true},            {"&File", ID_FILE_CLOSE, false},
      {"&File", ID_FILE_SAVE_AS, false},  {"&File", ID_FILE_PRINT_PREVIEW, false}, {"&File", ID_FILE_PRINT_SETUP, false},
      {"&Edit", ID_EDIT_UNDO, true},      {"&Edit", ID_EDIT_CUT, true},            {"&Edit", ID_EDIT_PASTE, true},
      {"&Edit", ID_EDIT_COPY, false},     {"&Window", ID_WINDOW_NEW, false},       {"&Help", ID_APP_ABOUT, true},
  };
  // clang-format on
  for (const auto& item : items) {
    SCOPED_TRACE(testing::Message() << item.menu << " " << item.id);
    fw::PersonalizedMenu* menu = OpenMenu(item.menu);
    ASSERT_TRUE(menu);
    QAction* action = Item(menu, item.id);
    // A hidden command must still be in the menu; a missing one is a different failure from one
    // that is not visible.
    ASSERT_TRUE(action);
    EXPECT_EQ(action->isVisible(), item.shown);
    Close(menu);
  }
}

TEST_F(PersonalizedMenus, ACommandChosenOnceStaysShownAfterARestartUntilTheUsageIsReset)
{
  ASSERT_TRUE(Open(QuadrantBitmap("personal.bmp")));
  fw::PersonalizedMenu* window = OpenMenu("&Window");
  ASSERT_TRUE(window);
  // Every item of its own is hidden; the list of open windows is not the menu's to hide.
  EXPECT_EQ(Shown(window), QStringList({"&1 personal.bmp", "&Windows...", ">>"}));
  window->Expand();
  QAction* cascade = Item(window, ID_WINDOW_CASCADE);
  ASSERT_TRUE(cascade && cascade->isVisible());
  // A real click, not a call of trigger(), so that the whole path is covered: the item is chosen,
  // the menu closes and the use is counted once.
  QTest::mouseClick(window, Qt::LeftButton, {}, window->actionGeometry(cascade).center());
  ASSERT_TRUE(testing_support::waitFor([window] { return !window->isVisible(); }))
    << "a chosen command closes the menu";
  EXPECT_EQ(fw::MenuPersonalization::Instance().UseCount(ID_WINDOW_CASCADE), 1);

  window = OpenMenu("&Window");
  // Cascade now stands in the short menu, and a separator has come back to divide it from the
  // window list. The other commands stay behind the expand item.
  EXPECT_EQ(Shown(window), QStringList({"&Cascade", "-", "&1 personal.bmp", "&Windows...", ">>"}));
  EXPECT_FALSE(fw::PersonalizedMenu::IsRarelyUsed(Item(window, ID_WINDOW_CASCADE)));
  Close(window);

  // Damaged entries beside it are skipped; the use of Cascade is kept.
  Restart([](QSettings& settings) {
    // The good entry is kept in front. Added behind it are an entry without an equals sign, a
    // count that is no number, a missing id, a negative count and one with two equals signs.
    settings.setValue("Personalization/CommandUsage",
                      settings.value("Personalization/CommandUsage").toString() + " junk 57651=x =3 57649=-2 1=2=3");
  });
  ASSERT_TRUE(Open(QuadrantBitmap("personal.bmp")));
  // The restart has destroyed the old menu, so the pointer must be fetched again before it is
  // used.
  window = OpenMenu("&Window");
  EXPECT_TRUE(Item(window, ID_WINDOW_CASCADE)->isVisible()) << "the use was read back from the profile";
  EXPECT_FALSE(Item(window, ID_WINDOW_TILE_HORZ)->isVisible());
  EXPECT_FALSE(Item(window, ID_WINDOW_ARRANGE)->isVisible());
  Close(window);

  // Checked twice: the reopened menu shows that the reset works in the running program, the
  // restart after it that it was also stored.
  fw::MenuPersonalization::Instance().ResetUsageData();
  window = OpenMenu("&Window");
  EXPECT_FALSE(Item(window, ID_WINDOW_CASCADE)->isVisible());
  Close(window);
  Restart();
  ASSERT_TRUE(Open(QuadrantBitmap("personal.bmp")));
  window = OpenMenu("&Window");
  EXPECT_FALSE(Item(window, ID_WINDOW_CASCADE)->isVisible()) << "the reset reached the profile";
}

TEST_F(PersonalizedMenus, DownPastTheLastItemAndReturnExpandsAtTheFirstHiddenItem)
{
  ASSERT_TRUE(Open(QuadrantBitmap("keyboard.bmp")));
  ASSERT_TRUE(ActivateMainWindow());
  fw::PersonalizedMenu* window = OpenMenu("&Window");
  ASSERT_TRUE(window);
  QAction* before = nullptr;
  // Bounded by the number of entries, so a menu that never reaches its expand item ends the loop
  // and fails the check below instead of hanging. before keeps the item that was active ahead of
  // the last Down.
  for (int i = 0; i < window->actions().size() && window->activeAction() != window->ExpandAction(); ++i) {
    before = window->activeAction();
    QTest::keyClick(window, Qt::Key_Down);
  }
  ASSERT_EQ(window->activeAction(), window->ExpandAction());
  EXPECT_EQ(before->text(), "&Windows...");
  QTest::keyClick(window, Qt::Key_Return);
  ASSERT_TRUE(window->isVisible());
  EXPECT_TRUE(Item(window, ID_WINDOW_ARRANGE)->isVisible());
  // The highlight moves to the first of the commands that were hidden, so the keyboard goes on
  // where the new entries begin.
  EXPECT_EQ(window->activeAction(), Item(window, ID_WINDOW_NEW));
}

TEST_F(PersonalizedMenus, RestingOnTheExpandItemExpandsOnlyWithTheDelayOption)
{
  for (const bool delayOption : {true, false}) {
    // Set before the restart, so that the value checked below has to come back through the
    // profile.
    fw::MenuPersonalization::Instance().SetShowAllMenusAfterDelay(delayOption);
    Restart();
    EXPECT_EQ(fw::MenuPersonalization::Instance().ShowAllMenusAfterDelay(), delayOption) << "saved in the profile";
    fw::PersonalizedMenu* file = OpenMenu("&File");
    ASSERT_TRUE(file);
    file->setActiveAction(file->ExpandAction());
    // With the option on, the wait ends as soon as the menu expands. With it off, three times the
    // delay must pass without an expansion, so a timeout is the good outcome and the next line
    // decides.
    testing_support::waitFor([file] { return file->IsExpanded(); }, fw::PersonalizedMenu::kExpandDelayMs * 3);
    EXPECT_EQ(file->IsExpanded(), delayOption) << "delay option " << delayOption;
    Close(file);
  }
}

TEST_F(PersonalizedMenus, WithRecentlyUsedFirstOffMenusShowEverything)
{
  fw::MenuPersonalization::Instance().SetRecentlyUsedMenus(false);
  Restart();
  fw::PersonalizedMenu* file = OpenMenu("&File");
  ASSERT_TRUE(file);
  EXPECT_TRUE(Item(file, ID_FILE_CLOSE)->isVisible());
  // Either there is no expand item or it is not among the menu's entries; both are accepted.
  EXPECT_FALSE(file->ExpandAction() && file->actions().contains(file->ExpandAction()));
  EXPECT_FALSE(fw::PersonalizedMenu::IsRarelyUsed(Item(file, ID_FILE_CLOSE)));
}

// The screen's pixels in area (global coordinates).
QImage ScreenArea(const QRect& area)
{
  // Taken from the screen, since a shadow lies outside the menu and a grab of the menu would not
  // contain it.
  return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

TEST_F(PersonalizedMenus, PopupsCastAShadowRightAndBelowOnlyWithTheShadowOption)
{
  // The same point at which OpenMenu opens the menu, so the area begins 10 pixels above and to the
  // left of it and leaves room for the shadow on the other sides.
  const QPoint origin = MainFrame()->GetSafeHwnd()->mapToGlobal(QPoint(20, 30));
  const QRect around(origin - QPoint(10, 10), QSize(700, 700));
  // The frame must be on the screen before it can be behind a shadow.
  ASSERT_TRUE(testing_support::waitFor([&] { return ScreenArea(around).pixel(350, 350) != qRgb(0, 0, 0); }));
  for (const bool shadows : {true, false}) {
    fw::CustomizeOptions::SetMenuShadows(shadows);
    // The reference for all comparisons in this pass, so it must be taken before the menu opens.
    const QImage before = ScreenArea(around);
    fw::PersonalizedMenu* menu = OpenMenu("&File");
    ASSERT_TRUE(menu);
    QCoreApplication::processEvents();
    const QRect at = menu->geometry();
    ASSERT_TRUE(around.contains(at.adjusted(0, 0, 20, 20)));
    // The shadow is two windows of its own, right and below, which the display server may draw a
    // moment later, one after the other.
    const QPoint beside[] = {QPoint(at.right() + 2, at.center().y()), QPoint(at.center().x(), at.bottom() + 2)};
    // Both images start at the area's corner, so screen points are shifted by it first. Grey must
    // drop by more than 20: a background of 240 counts as darkened from 219 down.
    const auto darkened = [&](const QImage& screen, const QPoint& p) {
      const QPoint local = p - around.topLeft();
      return qGray(screen.pixel(local)) < qGray(before.pixel(local)) - 20;
    };
    QImage during = ScreenArea(around);
    // With shadows off there is nothing to wait for, and the single grab above is judged as it is.
    if (shadows)
      testing_support::waitFor([&] {
        during = ScreenArea(around);
        return std::all_of(std::begin(beside), std::end(beside), [&](const QPoint& p) { return darkened(during, p); });
      });
    testing_support::saveArtifact(during.copy(at.adjusted(-10, -10, 20, 20).translated(-around.topLeft())),
                                  shadows ? "menu-shadow-on" : "menu-shadow-off");
    for (const QPoint p : beside) {
      const QPoint local = p - around.topLeft();
      const int was = qGray(before.pixel(local));
      const int now = qGray(during.pixel(local));
      if (shadows) {
        EXPECT_LT(now, was - 20) << p.x() << "," << p.y();
        EXPECT_GT(now, 0) << "the shadow shows what lies behind it, not black";
      } else {
        // Without a shadow the pixel must be exactly as before, with no tolerance.
        EXPECT_EQ(now, was) << p.x() << "," << p.y();
      }
    }
    if (shadows) {
      // Grown in place, the menu's shadow is as dark along its old length as along its new one.
      const QPoint oldPart(at.right() + 1, at.bottom() - 4);
      menu->Expand();
      const auto shadowShown = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
          if (w->objectName() == QLatin1String("fwMenuShadow") && w->isVisible())
            return true;
        return false;
      };
      // The order matters: first the menu must have grown, then a shadow must be visible, and only
      // then is the geometry read that newPart is computed from.
      ASSERT_TRUE(testing_support::waitFor([&] { return menu->geometry().height() > at.height(); }));
      ASSERT_TRUE(testing_support::waitFor(shadowShown));
      QCoreApplication::processEvents();
      const QRect grown = menu->geometry();
      ASSERT_TRUE(around.contains(grown.adjusted(0, 0, 20, 20)));
      const QPoint newPart(grown.right() + 1, grown.bottom() - 4);
      QImage expanded;
      const auto darkening = [&](const QPoint& p) {
        const QPoint local = p - around.topLeft();
        return qGray(before.pixel(local)) - qGray(expanded.pixel(local));
      };
      // Each try replaces expanded, which darkening reads by reference, so the check after it
      // judges the last grab even if the wait ran out.
      testing_support::waitFor([&] {
        expanded = ScreenArea(around);
        return darkening(newPart) > 20;
      });
      EXPECT_NEAR(darkening(oldPart), darkening(newPart), 6) << qPrintable(testing_support::saveArtifact(
        expanded.copy(grown.adjusted(-10, -10, 20, 20).translated(-around.topLeft())), "menu-shadow-grown"));
    }
    Close(menu);
    // The whole area must match the reference again, which also gives the next pass an undisturbed
    // background.
    EXPECT_TRUE(testing_support::waitFor([&] { return ScreenArea(around) == before; }))
      << "the shadow goes with its menu";
  }
  // The option is set through a static call and not through this test's objects, so it is switched
  // back on for the tests that follow.
  fw::CustomizeOptions::SetMenuShadows(true);
}

} // namespace
