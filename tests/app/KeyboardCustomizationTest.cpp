// Shortcut keys the user sets on the Keyboard page: a key assigned there runs its command
// through the frame and shows in the menu, a key in use names its command, and the keys come
// back after a restart with a damaged saved entry skipped.
#include "OrvexAppFixture.h"

#include "TestSupport.h"
#include "framework/customize/KeyboardPage.h"
#include "framework/customize/MenuPage.h"
#include "framework/customize/OptionsPage.h"
#include "framework/menus/KeyboardManager.h"
#include "framework/menus/MenuFactory.h"
#include "framework/toolbars/ToolBar.h"
#include "framework/toolbars/ToolTipWindow.h"
#include "res/resource.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHelpEvent>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Each test starts from a restart with the saved "Keyboard" settings removed, so the bindings are
// those of the resource table. Keys are then changed either through the page, as a user would, or
// directly on the manager that Keys returns. The effect is read back where it matters: in the
// manager's table, the menu items, the button tips, or by typing the key into the main window.
// Restart takes a function that edits the settings, which is how the tests plant damaged data
// before the program reads it again.
class KeyboardCustomization : public OrvexAppTest {
protected:
  void SetUp() override
  {
    OrvexAppTest::SetUp();
    Restart([](QSettings& settings) { settings.remove("Keyboard"); });
  }

  // Asks the application on each call, so a test that restarts in between does not go on using a
  // reference taken before.
  fw::KeyboardManager& Keys() const { return *theApp.GetKeyboardManager(); }

  // The page has no parent and belongs to the caller. It must be the active window before keys are
  // typed into its field, which is why the wait comes before the return; the check is not a fatal
  // one because the function returns a value.
  std::unique_ptr<fw::KeyboardPage> ShowPage()
  {
    auto page =
      std::make_unique<fw::KeyboardPage>(Keys(), IDR_MAINFRAME, fw::MenuCommandCatalog(fw::FrameMenuIds(*MainFrame())));
    page->resize(560, 360);
    page->show();
    page->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(page.get()));
    return page;
  }

  // Types key into the page's new-key field, as the user does.
  static void TypeKey(fw::KeyboardPage& page, Qt::Key key, Qt::KeyboardModifiers modifiers)
  {
    page.NewKeyEdit()->clear();
    page.NewKeyEdit()->setFocus();
    // Created after the clear and the focus change, so that only the end of the editing started by
    // the key below is counted.
    QSignalSpy settled(page.NewKeyEdit(), &QKeySequenceEdit::editingFinished);
    QTest::keyClick(page.NewKeyEdit(), key, modifiers);
    // The field waits a moment for a second key of a sequence before it settles.
    testing_support::waitFor([&] { return settled.count() > 0; }, 3000);
  }

  // Searches the menus level by level: a submenu is queued for later and any other entry is
  // compared by its command. The first match is returned, or null when no menu holds the command.
  QAction* MenuItem(unsigned id) const
  {
    QList<QMenu*> pending = MainFrame()->MenuPopups();
    while (!pending.isEmpty())
      for (QAction* a : pending.takeFirst()->actions()) {
        if (a->menu())
          pending << a->menu();
        else if (fw::CommandOf(a) == id)
          return a;
      }
    return nullptr;
  }
};

TEST_F(KeyboardCustomization, AnAssignedKeyRunsItsCommandThroughTheFrameAndShowsInTheMenu)
{
  auto page = ShowPage();
  ASSERT_TRUE(page->SelectCommand(ID_FILE_CLOSE));
  // Close has no key to begin with, so the count of one after the click can only come from the
  // assignment.
  EXPECT_EQ(page->KeyList()->count(), 0);
  TypeKey(*page, Qt::Key_K, Qt::ControlModifier);
  EXPECT_EQ(page->AssignedToLabel()->text(), "Currently assigned to: [unassigned]");
  ASSERT_TRUE(page->AssignButton()->isEnabled());
  QTest::mouseClick(page->AssignButton(), Qt::LeftButton);
  ASSERT_EQ(page->KeyList()->count(), 1);
  EXPECT_EQ(page->KeyList()->item(0)->text(), QKeySequence("Ctrl+K").toString(QKeySequence::NativeText));
  page->close();

  ASSERT_TRUE(Open(QuadrantBitmap("keys.bmp")));
  EXPECT_EQ(MenuItem(ID_FILE_CLOSE)->shortcut(), QKeySequence("Ctrl+K")) << "the menu of the open document too";
  ASSERT_TRUE(ActivateMainWindow());
  // The key goes to the main window and not to the menu item, so the document closes only if the
  // frame itself carries the new shortcut.
  QTest::keyClick(MainFrame()->GetSafeHwnd(), Qt::Key_K, Qt::ControlModifier);
  EXPECT_TRUE(testing_support::waitFor([this] { return ChildCount() == 0; })) << "Ctrl+K closed the document";

  // Removed again, the key does nothing.
  ASSERT_TRUE(Open(QuadrantBitmap("keys.bmp")));
  page = ShowPage();
  ASSERT_TRUE(page->SelectCommand(ID_FILE_CLOSE));
  // A row has to be selected first, as the button is meant to remove the key chosen in the list.
  page->KeyList()->setCurrentRow(0);
  QTest::mouseClick(page->RemoveButton(), Qt::LeftButton);
  EXPECT_EQ(page->KeyList()->count(), 0);
  page->close();
  EXPECT_TRUE(MenuItem(ID_FILE_CLOSE)->shortcut().isEmpty());
  ASSERT_TRUE(ActivateMainWindow());
  QTest::keyClick(MainFrame()->GetSafeHwnd(), Qt::Key_K, Qt::ControlModifier);
  // The condition is never true, so this just keeps events running for 100 ms. A close that should
  // not happen gets its chance before the count is checked.
  testing_support::waitFor([] { return false; }, 100);
  EXPECT_EQ(ChildCount(), 1);
}

TEST_F(KeyboardCustomization, AKeyInUseNamesItsCommandAndMovesToTheNewOne)
{
  auto page = ShowPage();
  testing_support::saveArtifact(page->grab().toImage(), "keyboard-page");
  ASSERT_TRUE(page->SelectCommand(ID_FILE_CLOSE));
  TypeKey(*page, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(page->AssignedToLabel()->text(), "Currently assigned to: Open");
  testing_support::saveArtifact(page->grab().toImage(), "keyboard-page-conflict");
  // Ctrl+O belongs to Open at this point. Assigning it to Close must take it from Open, since one
  // key can run only one command; the checks below look at both sides of the move, in the table
  // and in the menu.
  QTest::mouseClick(page->AssignButton(), Qt::LeftButton);
  EXPECT_EQ(Keys().CommandOfKey(IDR_MAINFRAME, QKeySequence("Ctrl+O")), unsigned(ID_FILE_CLOSE));
  EXPECT_TRUE(Keys().KeysOf(IDR_MAINFRAME, ID_FILE_OPEN).isEmpty());
  EXPECT_TRUE(MenuItem(ID_FILE_OPEN)->shortcut().isEmpty()) << "Open's item no longer names the key";
  EXPECT_EQ(MenuItem(ID_FILE_CLOSE)->shortcut(), QKeySequence("Ctrl+O"));

  // The category list holds the menus' commands and no run-time entries.
  QStringList categories;
  for (int i = 0; i < page->CategoryBox()->count(); ++i)
    categories << page->CategoryBox()->itemText(i);
  EXPECT_EQ(categories, QStringList({"File", "Edit", "View", "Window", "Help", "All Commands"}))
    << "the titles of both menus in the order the menus show them";
  page->CategoryBox()->setCurrentIndex(0);
  QStringList file;
  for (int i = 0; i < page->CommandList()->count(); ++i)
    file << page->CommandList()->item(i)->text();
  EXPECT_EQ(file,
            QStringList({"New", "Open", "Close", "Save", "Save As", "Print", "Print Preview", "Print Setup", "Exit"}));
  EXPECT_TRUE(page->CommandList()->findItems("Recent File", Qt::MatchExactly).isEmpty());
}

TEST_F(KeyboardCustomization, TheControlsStayInPlaceWhateverIsSelectedOrTyped)
{
  auto page = ShowPage();
  // Writes the position and size of each direct child as text, such as "10,20 100x30", joined into
  // one string. One comparison then covers them all, and a failure prints the old and new places.
  const auto places = [&page] {
    QStringList rects;
    for (const QWidget* w : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      rects << QStringLiteral("%1,%2 %3x%4").arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height());
    return rects.join(QStringLiteral("; ")).toStdString();
  };
  ASSERT_TRUE(page->SelectCommand(ID_FILE_NEW));
  QCoreApplication::processEvents();
  const std::string first = places();
  // A short description and a long one, a key, a key in use and one that is free.
  const struct {
    const char* what;
    // Each lambda has a type of its own; std::function lets them share one array.
    std::function<void()> change;
  } changes[] = {
    {"a long description", [&] { page->SelectCommand(ID_APP_ABOUT); }},
    {"a key in use typed", [&] { TypeKey(*page, Qt::Key_O, Qt::ControlModifier); }},
    {"a free key typed", [&] { TypeKey(*page, Qt::Key_K, Qt::ControlModifier); }},
    {"a command with a key", [&] { page->SelectCommand(ID_FILE_OPEN); }},
    {"its key selected", [&] { page->KeyList()->setCurrentRow(0); }},
  };
  // The changes build on each other without a reset, yet each result is compared with the first
  // layout, so small shifts cannot add up unnoticed. Events are processed before the comparison
  // because Qt posts layout updates instead of doing them at once. The picture is saved only on
  // failure, as the message is not evaluated otherwise.
  for (const auto& change : changes) {
    change.change();
    QCoreApplication::processEvents();
    EXPECT_EQ(places(), first)
      << "after " << change.what << ": "
      << testing_support::saveArtifact(page->grab().toImage(), "keyboard-page-moved").toStdString();
  }
}

TEST_F(KeyboardCustomization, KeysComeBackAfterARestartWithDamagedEntriesSkippedAndResetAllRestoresTheTable)
{
  // One key is added and one removed, so both kinds of change have to survive the restart. Copy
  // keeps its other key, Ctrl+C.
  Keys().AssignKey(IDR_MAINFRAME, ID_FILE_CLOSE, QKeySequence("Ctrl+K"));
  Keys().RemoveKey(IDR_MAINFRAME, ID_EDIT_COPY, QKeySequence("Ctrl+Ins"));
  Restart([](QSettings& settings) {
    QStringList saved = settings.value("Keyboard/Table128").toStringList();
    // The entries are damaged in different ways: no number, a number without a key, the number
    // zero, a key name that does not exist, and a number far too large. They follow the good
    // entries, which must still be read.
    saved << "not a binding"
          << "57602"
          << "0 Ctrl+J"
          << "57602 Ctrl+NoSuchKey"
          << "99999999 Ctrl+L";
    settings.setValue("Keyboard/Table128", saved);
  });
  EXPECT_EQ(Keys().KeysOf(IDR_MAINFRAME, ID_FILE_CLOSE), QList<QKeySequence>({QKeySequence("Ctrl+K")}));
  EXPECT_EQ(Keys().KeysOf(IDR_MAINFRAME, ID_EDIT_COPY), QList<QKeySequence>({QKeySequence("Ctrl+C")}));
  EXPECT_EQ(Keys().Table(IDR_MAINFRAME).size(), 14) << "fourteen keys: one removed, one added, the damage skipped";

  // Here the whole value is replaced by bytes instead of single entries being spoiled, so there is
  // no good entry left to keep.
  Restart([](QSettings& settings) { settings.setValue("Keyboard/Table128", QByteArray("\x01\x02garbage")); });
  EXPECT_EQ(Keys().Table(IDR_MAINFRAME), fw::ResourceKeyBindings(IDR_MAINFRAME))
    << "nothing readable: the resource table";

  Keys().AssignKey(IDR_MAINFRAME, ID_FILE_CLOSE, QKeySequence("Ctrl+K"));
  auto page = ShowPage();
  QTest::mouseClick(page->ResetAllButton(), Qt::LeftButton);
  EXPECT_EQ(Keys().Table(IDR_MAINFRAME), fw::ResourceKeyBindings(IDR_MAINFRAME));
  page->close();
  // The first comparison shows only that the reset reached the running manager; the restart shows
  // that it was saved as well, and that Ctrl+K does not return.
  Restart();
  EXPECT_EQ(Keys().Table(IDR_MAINFRAME), fw::ResourceKeyBindings(IDR_MAINFRAME));
  EXPECT_EQ(MenuItem(ID_FILE_NEW)->shortcut(), QKeySequence("Ctrl+N"));
}

// The tip label a toolbar button shows when the pointer rests on it.
QString TipLabelOf(QWidget* button)
{
  // Sending the event directly avoids waiting for the pointer to rest. The same point is given in
  // the button's and in screen coordinates.
  QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), button->mapToGlobal(QPoint(4, 4)));
  QApplication::sendEvent(button, &help);
  fw::ToolTipWindow* tip = fw::ToolTipWindow::Current();
  // Without a visible tip the result is an empty string, which matches none of the expected
  // labels.
  return tip && tip->isVisible() ? tip->Label() : QString();
}

TEST_F(KeyboardCustomization, ButtonTipsNameTheCommandsCurrentKeyOnlyWhenTheOptionIsOn)
{
  ASSERT_TRUE(ActivateMainWindow());
  QWidget* open = MainFrame()->m_wndToolBar.ButtonWidget(1);
  ASSERT_TRUE(open);
  fw::OptionsPage page(*MainFrame(), nullptr);
  auto* keysInTips = page.findChild<QCheckBox*>("shortcutKeysInTips");
  ASSERT_TRUE(keysInTips);
  EXPECT_EQ(keysInTips->text(), "Show shortcut &keys in ScreenTips");
  // Set explicitly, so the first check does not depend on the state the option happens to start
  // in.
  keysInTips->setChecked(false);
  EXPECT_EQ(TipLabelOf(open), "Open");

  keysInTips->setChecked(true);
  EXPECT_EQ(TipLabelOf(open), "Open (Ctrl+O)");
  // The same button is asked again after each change, so its tip has to follow the manager's
  // present table. With no key left, the brackets go too.
  Keys().RemoveKey(IDR_MAINFRAME, ID_FILE_OPEN, QKeySequence("Ctrl+O"));
  Keys().AssignKey(IDR_MAINFRAME, ID_FILE_OPEN, QKeySequence("Ctrl+Shift+J"));
  EXPECT_EQ(TipLabelOf(open), "Open (Ctrl+Shift+J)");
  Keys().RemoveKey(IDR_MAINFRAME, ID_FILE_OPEN, QKeySequence("Ctrl+Shift+J"));
  EXPECT_EQ(TipLabelOf(open), "Open");

  Restart(nullptr);
  // A new page reads the option after the restart, and the pointer is moved to that page's box so
  // the check sees the stored state and not the old control.
  fw::OptionsPage again(*MainFrame(), nullptr);
  keysInTips = again.findChild<QCheckBox*>("shortcutKeysInTips");
  EXPECT_TRUE(keysInTips->isChecked());
  keysInTips->setChecked(false); // the option is process-wide: later tests start without it
}

} // namespace
