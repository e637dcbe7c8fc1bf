// Changing toolbars as users do: the customization dialog and its customize mode, commands
// carried from the dialog onto a bar or the menu bar and off it, and buttons moved with Alt held.
#include "OrvexAppFixture.h"

#include "RealPointer.h"
#include "TestSupport.h"
#include "framework/core/Resources.h"
#include "framework/core/TestSeams.h"
#include "framework/customize/ButtonAppearanceDialog.h"
#include "framework/customize/CommandsPage.h"
#include "framework/customize/CustomizeDialog.h"
#include "framework/customize/CustomizeMode.h"
#include "framework/customize/MenuPage.h"
#include "framework/customize/ToolbarsPage.h"
#include "framework/menus/MenuBarCommands.h"
#include "framework/menus/MenuFactory.h"
#include "framework/menus/MenuItemEdits.h"
#include "framework/menus/MenuPersonalization.h"
#include "framework/menus/MenuTitleButton.h"
#include "framework/profile/Profile.h"
#include "framework/toolbars/ToolBar.h"
#include "res/resource.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

using CustomizeDialogTest = OrvexAppTest;

// Finds the dialog by type among the application's top-level widgets, since the command that opens
// it hands back no pointer. The scan is repeated until a visible one turns up, because the dialog
// may show only after the command has returned. Callers assert the result before using it.
fw::CustomizeDialog* OpenDialog()
{
  fw::CustomizeDialog* dialog = nullptr;
  testing_support::waitFor([&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if ((dialog = qobject_cast<fw::CustomizeDialog*>(w)) && w->isVisible())
        return true;
    return false;
  });
  return dialog;
}

// A move with the left button held (QTest's own moves carry no button).
void DragMove(QWidget* widget, QPoint pos, Qt::KeyboardModifiers keys)
{
  // The first button argument names the button that changed, none for a move, and the second names
  // those held down. The global position is worked out from widget, so code that looks under the
  // pointer sees the same place as the widget does.
  QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, keys);
  QApplication::sendEvent(widget, &move);
}

// Carries what is pressed at from (in source) to to (in target), with the mouse as a user does.
void Carry(QWidget* source, QPoint from, QWidget* target, QPoint to, Qt::KeyboardModifiers keys = {})
{
  // Both points are in the coordinates of their own widget. The keys go with the press, the moves
  // and the release alike, so a drag with Alt has Alt down from start to end.
  QTest::mousePress(source, Qt::LeftButton, keys, from);
  // This first move goes 12 pixels to the right, past Qt's default drag start distance of 10, so
  // it counts as a drag and not as an unsteady click. Only then does the pointer appear over the
  // target.
  DragMove(source, from + QPoint(12, 0), keys);
  DragMove(target, to, keys);
  QTest::mouseRelease(target, Qt::LeftButton, keys, to);
  // Lets queued events run before the caller looks at the result of the drop.
  QCoreApplication::processEvents();
}

QPoint Centre(QWidget* w)
{
  return w->rect().center();
}

// Answers the next message box with button and gives its text.
void AnswerMessage(QMessageBox::StandardButton button, QString* text)
{
  // Call this before the action that opens the box: a modal box holds up its opener until it is
  // answered, so a later call would come too late. The text is written through the pointer when
  // the box shows, so the string must still exist then.
  AnswerNextModal([button, text](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    // A modal widget of another kind is not answered here, and false reports that to the helper.
    if (!box)
      return false;
    *text = box->text();
    box->button(button)->click();
    return true;
  });
}

TEST_F(CustomizeDialogTest, CustomizeOpensTheModelessDialogThatCarriesCommandsOnAndOffBars)
{
  // The bar is a member of the frame, so this reference stays good for the whole test, which does
  // not restart the application.
  fw::ToolBar& standard = MainFrame()->m_wndToolBar;
  ASSERT_TRUE(MainFrame()->SendCommand(ID_VIEW_CUSTOMIZE));
  fw::CustomizeDialog* dialog = OpenDialog();
  ASSERT_TRUE(dialog);
  EXPECT_FALSE(dialog->isModal());
  EXPECT_TRUE(fw::CustomizeMode::IsActive());
  // The tab titles are compared with their ampersands, which mark the access keys and are part of
  // the text.
  QStringList tabs;
  for (int i = 0; i < dialog->Tabs()->count(); ++i)
    tabs << dialog->Tabs()->tabText(i);
  EXPECT_TRUE(tabs.contains("&Commands") && tabs.contains("&Toolbars") && tabs.contains("&Options"))
    << tabs.join('|').toStdString();

  // The page is looked up by name and cast without a check, so the name and the class must belong
  // together.
  auto* commands = static_cast<fw::CommandsPage*>(dialog->Page("CommandsPage"));
  dialog->Tabs()->setCurrentWidget(commands);
  const QList<QListWidgetItem*> windowCategory = commands->Categories()->findItems("Window", Qt::MatchExactly);
  ASSERT_FALSE(windowCategory.isEmpty());
  // Choosing the category fills the command list, so the command can be looked for only after this
  // line.
  commands->Categories()->setCurrentItem(windowCategory.first());
  const QList<QListWidgetItem*> newWindow = commands->Commands()->findItems("New Window", Qt::MatchExactly);
  ASSERT_FALSE(newWindow.isEmpty());
  commands->Commands()->setCurrentItem(newWindow.first());
  EXPECT_EQ(commands->Description()->text(), fw::LoadCommandPrompt(ID_WINDOW_NEW).prompt);
  QWidget* list = commands->Commands()->viewport();
  // Item rectangles and button positions mean something only once both widgets are shown and laid
  // out, so the drag waits for that. The viewport is the source because the list's item rectangles
  // are in its coordinates.
  testing_support::waitFor([&] { return list->isVisible() && standard.ButtonWidget(0)->isVisible(); });

  // Onto the bar, in front of its first button.
  QWidget* first = standard.ButtonWidget(0);
  // Two pixels from the left edge is in the front half of the first button, so the command goes
  // before it and takes index 0.
  Carry(list, commands->Commands()->visualItemRect(newWindow.first()).center(), first, QPoint(2, first->height() / 2));
  EXPECT_EQ(ToolbarCommands(standard).value(0), unsigned(ID_WINDOW_NEW));
  testing_support::saveArtifact(MainFrame()->GetSafeHwnd()->grab().toImage(), "customize-command-added");

  // In customize mode pressing a button selects it and runs nothing.
  QSignalSpy ran(standard.Buttons()[2], &QAction::triggered); // Open: it would ask for a file
  QTest::mouseClick(standard.ButtonWidget(2), Qt::LeftButton);
  EXPECT_EQ(ran.count(), 0);
  EXPECT_EQ(fw::CustomizeMode::Instance().SelectedBar(), &standard);

  // Nor does a menu item: the click picks it in the open menu.
  QMenu* file = MainFrame()->MenuPopups().value(0);
  // value(0) gives null for an empty list, so a frame without menus fails here and not in a crash
  // further on.
  ASSERT_TRUE(file);
  QAction* openItem = nullptr;
  for (QAction* a : file->actions())
    if (fw::CommandOf(a) == ID_FILE_OPEN)
      openItem = a;
  ASSERT_TRUE(openItem);
  // popup() returns at once, where exec() would block until the menu closed and leave the test no
  // chance to click.
  file->popup(MainFrame()->GetSafeHwnd()->mapToGlobal(QPoint(20, 30)));
  ASSERT_TRUE(testing_support::waitFor([file] { return file->isVisible(); }));
  QSignalSpy chosen(openItem, &QAction::triggered);
  const QPoint item = file->actionGeometry(openItem).center();
  QTest::mouseClick(file, Qt::LeftButton, {}, item);
  EXPECT_EQ(chosen.count(), 0);
  // Outside customize mode a click on an item would close the menu. That it stays open with the
  // item active shows that the click was taken as a selection.
  EXPECT_TRUE(file->isVisible());
  EXPECT_EQ(file->activeAction(), openItem);
  // An open popup takes the mouse, so it is closed before the next drag begins.
  file->close();

  // Off the bar: let go over the client area, and the button is gone.
  QWidget* client = MainFrame()->MdiArea()->viewport();
  Carry(standard.ButtonWidget(0), Centre(standard.ButtonWidget(0)), client, Centre(client));
  EXPECT_FALSE(ToolbarCommands(standard).contains(ID_WINDOW_NEW));

  dialog->close();
  // Customize mode ends along with the dialog, and that may come after close() has returned, so
  // the test waits before it clicks as an ordinary user.
  EXPECT_TRUE(testing_support::waitFor([] { return !fw::CustomizeMode::IsActive(); })) << "the dialog freed itself";
  // With New Window gone the indexes have moved back, and 0 is New once more.
  QSignalSpy runs(standard.Buttons()[0], &QAction::triggered); // New
  // The catcher has to exist before the click, because the command opens a modal box that would
  // hold up the test.
  MessageBoxCatcher boxes;                                     // which says it makes no new bitmap
  QTest::mouseClick(standard.ButtonWidget(0), Qt::LeftButton);
  EXPECT_EQ(runs.count(), 1) << "out of customize mode a button runs its command";
}

TEST_F(CustomizeDialogTest, AltDragMovesAButtonWithinABarAndRemovesItOffTheBars)
{
  fw::ToolBar& standard = MainFrame()->m_wndToolBar;
  standard.ResetToolbar();
  // The widgets are looked up after the reset, and their positions are used only when the button
  // at index 7 is on screen.
  testing_support::waitFor([&] { return standard.ButtonWidget(7)->isVisible(); });
  const QList<unsigned> before = ToolbarCommands(standard);
  QWidget* newButton = standard.ButtonWidget(0);
  QWidget* about = standard.ButtonWidget(7);
  // No dialog is open here, so Alt alone turns the press into a drag. The drop is two pixels from
  // About's right edge, in its rear half, so New goes behind it.
  Carry(newButton, Centre(newButton), about, QPoint(about->width() - 2, about->height() / 2), Qt::AltModifier);
  QList<unsigned> moved = before;
  // Taking the first entry out and putting it in at the last index gives the expected order: New,
  // Open, ..., About becomes Open, ..., About, New.
  moved.move(0, moved.size() - 1);
  EXPECT_EQ(ToolbarCommands(standard), moved) << "New went to the end";

  QWidget* client = MainFrame()->MdiArea()->viewport();
  // Index 0 is Open by now, since New has gone to the end, so Open is the command that must be
  // missing afterwards.
  Carry(standard.ButtonWidget(0), Centre(standard.ButtonWidget(0)), client, Centre(client), Qt::AltModifier);
  EXPECT_FALSE(ToolbarCommands(standard).contains(ID_FILE_OPEN));

  // Without Alt a press is a plain click.
  const int last = int(standard.Buttons().size()) - 1; // New, moved there
  QSignalSpy ran(standard.Buttons()[last], &QAction::triggered);
  MessageBoxCatcher boxes;
  QTest::mouseClick(standard.ButtonWidget(last), Qt::LeftButton);
  EXPECT_EQ(ran.count(), 1);
  // Puts the buttons back, so the moved New and the removed Open do not carry over into later use
  // of the bar.
  standard.ResetToolbar();
}

TEST_F(CustomizeDialogTest, TheToolbarsTabMakesRenamesAndDeletesTheUsersToolbars)
{
  ASSERT_TRUE(MainFrame()->SendCommand(ID_VIEW_CUSTOMIZE));
  fw::CustomizeDialog* dialog = OpenDialog();
  ASSERT_TRUE(dialog);
  auto* page = static_cast<fw::ToolbarsPage*>(dialog->Page("ToolbarsPage"));
  // The page's buttons are enabled according to the current row, so the row is chosen before their
  // state is read.
  page->List()->setCurrentItem(page->List()->findItems("Standard", Qt::MatchExactly).value(0));
  EXPECT_FALSE(page->Button("delete")->isEnabled()) << "the Standard toolbar cannot be deleted";
  page->NewToolbar("Mine");
  // This is the first user toolbar, so it has index 0.
  fw::ToolBar* mine = MainFrame()->GetUserToolbarByIndex(0);
  ASSERT_TRUE(mine);
  EXPECT_TRUE(mine->CustomizeButtonWidget());
  // The new toolbar must become the current row, because RenameToolbar below takes only a name and
  // works on that row.
  EXPECT_EQ(page->List()->currentItem()->text(), "Mine");
  page->RenameToolbar("Yours");
  EXPECT_EQ(mine->Bar()->windowTitle(), "Yours");
  // The check box of a row is the toolbar's visibility, so clearing it in code hides the bar just
  // as a click would.
  page->List()->currentItem()->setCheckState(Qt::Unchecked);
  EXPECT_TRUE(mine->Bar()->isHidden());

  // Delete asks first, naming the toolbar.
  QString asked;
  // Each answer serves one box, so a new one is set up before each click on Delete.
  AnswerMessage(QMessageBox::Cancel, &asked);
  page->Button("delete")->click();
  EXPECT_TRUE(asked.contains("'Yours'")) << asked.toStdString();
  EXPECT_EQ(MainFrame()->GetUserToolbarByIndex(0), mine) << "Cancel keeps it";
  AnswerMessage(QMessageBox::Ok, &asked);
  page->Button("delete")->click();
  EXPECT_FALSE(MainFrame()->GetUserToolbarByIndex(0));
  EXPECT_TRUE(page->List()->findItems("Yours", Qt::MatchExactly).isEmpty());

  // A toolbar that cannot be made says why, and the list stays as it was.
  for (int i = 0; i < 10; ++i)
    page->NewToolbar(QStringLiteral("Bar %1").arg(i));
  // The loop has made Bar 0 to Bar 9, ten toolbars with the indexes 0 to 9, which is as many as
  // are allowed.
  ASSERT_TRUE(MainFrame()->GetUserToolbarByIndex(9));
  const int listed = page->List()->count();
  struct Refusal {
    const char* why;
    bool full;
    const char* says;
  };
  // Two refusals with different reasons. In the first all ten toolbars are there. In the second
  // Bar 9 is deleted to make room, so the limit no longer applies and only the failure to create
  // the bar can stop it.
  for (const Refusal& refusal : {Refusal{"ten are there", true, "more than 10 toolbars"},
                                 Refusal{"the bar cannot be made", false, "could not be made"}}) {
    SCOPED_TRACE(refusal.why);
    if (!refusal.full) {
      page->List()->setCurrentItem(page->List()->findItems("Bar 9", Qt::MatchExactly).value(0));
      AnswerMessage(QMessageBox::Ok, &asked);
      page->Button("delete")->click();
    }
    // In the first round this switches the failure off, so the message can come only from the
    // limit. In the second it makes the creation of the bar fail.
    fw::seams::SetFailing(fw::seams::Seam::ToolBarCreate, !refusal.full);
    // Counted after the deletion in the second round, so the comparison covers the refused toolbar
    // alone.
    const int before = page->List()->count();
    // Emptied because the question about deleting Bar 9 was written to the same string. Without
    // this, old text could be taken for the refusal.
    asked.clear();
    AnswerMessage(QMessageBox::Ok, &asked);
    page->NewToolbar("Refused");
    // The failure is switched off before the checks, so it cannot reach toolbars that are made
    // later.
    fw::seams::Reset();
    EXPECT_TRUE(asked.contains(refusal.says)) << asked.toStdString();
    EXPECT_EQ(page->List()->count(), before);
  }
  // Only Bar 9 has left the list, and neither refusal has added a row.
  EXPECT_EQ(page->List()->count(), listed - 1);
  // Bar 0 to Bar 8 are left. The loop counts upwards, so it relies on a toolbar keeping its index
  // when one before it is deleted.
  for (int i = 0; i < 9; ++i)
    MainFrame()->DeleteToolBar(MainFrame()->GetUserToolbarByIndex(i));
  dialog->close();
}

TEST_F(CustomizeDialogTest, ResettingTheUsageDataAsksFirst)
{
  fw::MenuPersonalization& usage = fw::MenuPersonalization::Instance();
  // One use is recorded first, so the count is above zero and a reset has something to clear.
  usage.RecordUse(ID_WINDOW_CASCADE);
  ASSERT_TRUE(MainFrame()->SendCommand(ID_VIEW_CUSTOMIZE));
  fw::CustomizeDialog* dialog = OpenDialog();
  ASSERT_TRUE(dialog);
  auto* reset = dialog->Page("OptionsPage")->findChild<QPushButton*>("resetUsage");
  ASSERT_TRUE(reset);
  // No comes before Yes, because after Yes the count is zero and a later No could not show that it
  // keeps the data.
  for (const auto& [answer, kept] : {std::pair{QMessageBox::No, true}, std::pair{QMessageBox::Yes, false}}) {
    QString asked;
    AnswerMessage(answer, &asked);
    reset->click();
    EXPECT_TRUE(asked.contains("Are you sure")) << asked.toStdString();
    EXPECT_EQ(usage.UseCount(ID_WINDOW_CASCADE) > 0, kept);
  }
  dialog->close();
}

TEST_F(CustomizeDialogTest, LargeIconsDoubleTheImagesOfEveryBarAndAUserToolbarMatchesTheStandardOne)
{
  ASSERT_TRUE(MainFrame()->SendCommand(ID_VIEW_CUSTOMIZE));
  fw::CustomizeDialog* dialog = OpenDialog();
  ASSERT_TRUE(dialog);
  QWidget* options = dialog->Page("OptionsPage");
  dialog->Tabs()->setCurrentWidget(options);
  auto* large = options->findChild<QCheckBox*>("largeIcons");
  ASSERT_TRUE(large && testing_support::waitFor([large] { return large->isVisible(); }));
  fw::ToolBar& standard = MainFrame()->m_wndToolBar;
  // The size is read before the option is touched and serves as the measure for all three rounds:
  // a 16 by 16 image, for example, has to become 32 by 32 and then 16 by 16 again.
  const QSize normal = standard.Bar()->iconSize();
  const auto openOf = [](const fw::ToolBar& bar) {
    for (QAction* a : bar.Buttons())
      if (fw::CommandOf(a) == ID_FILE_OPEN)
        return a;
    // The cast gives this return the same type as the one in the loop, which a lambda without a
    // declared return type needs.
    return static_cast<QAction*>(nullptr);
  };
  // This bar lives through each change of the option and shows that existing bars are resized. The
  // one made inside the loop shows that a new bar takes the size then in force.
  fw::ToolBar* madeBefore = MainFrame()->OnToolbarCreateNew("Made before");
  ASSERT_TRUE(madeBefore);
  // An index of -1 appends the button.
  madeBefore->InsertButton(-1, fw::ToolbarButton(ID_FILE_OPEN));
  for (const bool on : {false, true, false}) {
    // The first round expects the option to be off already and clicks only if it is not. The later
    // rounds switch it on and off again. The click is aimed at the left end, where the box is,
    // since the widget may be wider than its label.
    if (large->isChecked() != on)
      QTest::mouseClick(large, Qt::LeftButton, {}, QPoint(large->height() / 2, large->height() / 2));
    ASSERT_EQ(large->isChecked(), on);
    fw::ToolBar* madeAfter = MainFrame()->OnToolbarCreateNew("Made after");
    ASSERT_TRUE(madeAfter);
    madeAfter->InsertButton(-1, fw::ToolbarButton(ID_FILE_OPEN));
    const QSize shown = on ? normal * 2 : normal;
    // Looked up in each round, because a change of icon size may give the action another widget.
    QWidget* standardOpen = standard.Bar()->widgetForAction(openOf(standard));
    for (fw::ToolBar* bar : {&standard, madeBefore, madeAfter}) {
      SCOPED_TRACE(QStringLiteral("%1, large icons %2").arg(bar->Bar()->windowTitle()).arg(on).toStdString());
      EXPECT_EQ(bar->Bar()->iconSize(), shown);
      QAction* open = openOf(*bar);
      ASSERT_TRUE(open);
      // QIcon does not enlarge a pixmap beyond what it holds. If there were only the small image,
      // the pixmap would come back smaller than asked for, so equal sizes prove that a doubled
      // image is there.
      EXPECT_EQ(open->icon().pixmap(shown).size(), shown) << "the image fills the room it has";
      QWidget* button = bar->Bar()->widgetForAction(open);
      // Layout follows the change of icon size with some delay, so the sizes are compared until
      // they agree. Standard is compared with itself too, which then tests only that its button is
      // visible.
      EXPECT_TRUE(
        testing_support::waitFor([&] { return button->isVisible() && button->size() == standardOpen->size(); }))
        << "the button is " << button->width() << "x" << button->height() << ", Standard's " << standardOpen->width()
        << "x" << standardOpen->height();
    }
    // Deleted in each round, so the next one makes its bar under the changed option.
    MainFrame()->DeleteToolBar(madeAfter);
  }
  testing_support::saveArtifact(MainFrame()->GetSafeHwnd()->grab().toImage(), "large-icons-off-again");
  MainFrame()->DeleteToolBar(madeBefore);
  dialog->close();
}

// The Commands tab of dialog showing category's commands; where on its list (returned) the
// command is shown, or a null point when it is not.
QWidget* ShowCommand(fw::CustomizeDialog& dialog, const QString& category, const QString& command, QPoint* at)
{
  auto* commands = static_cast<fw::CommandsPage*>(dialog.Page("CommandsPage"));
  dialog.Tabs()->setCurrentWidget(commands);
  // The commands are searched for straight after this, so setting the category must fill their
  // list before it returns.
  commands->Categories()->setCurrentItem(commands->Categories()->findItems(category, Qt::MatchExactly).value(0));
  const QList<QListWidgetItem*> items = commands->Commands()->findItems(command, Qt::MatchExactly);
  *at = items.isEmpty() ? QPoint() : commands->Commands()->visualItemRect(items.first()).center();
  // The viewport is returned, not the list, because the point in at is in the viewport's
  // coordinates and mouse events are sent to it.
  QWidget* list = commands->Commands()->viewport();
  testing_support::waitFor([&] { return list->isVisible(); });
  return list;
}

TEST_F(CustomizeDialogTest, ACommandDroppedOnTheMenuBarRunsFromThereComesBackAndIsDraggedOff)
{
  fw::MenuBar& menuBar = MainFrame()->m_wndMenuBar;
  // The count is kept to show that the added command is not a title itself, and later that a
  // document's menu has more of them.
  const int titles = int(menuBar.Titles().size());
  ASSERT_TRUE(MainFrame()->SendCommand(ID_VIEW_CUSTOMIZE));
  fw::CustomizeDialog* dialog = OpenDialog();
  ASSERT_TRUE(dialog);
  QPoint statusBar;
  QWidget* list = ShowCommand(*dialog, "View", "Status Bar", &statusBar);
  ASSERT_FALSE(statusBar.isNull());

  // Let go past the last title: the command follows the titles, which stay as they were.
  QWidget* lastTitle = menuBar.Titles().constLast();
  // The drop point is 30 pixels to the right of the last title and half its height down, so it is
  // on the bar but on no title.
  Carry(list, statusBar, menuBar.Bar(), lastTitle->geometry().topRight() + QPoint(30, lastTitle->height() / 2));
  fw::MenuBarCommands& added = *menuBar.Commands();
  ASSERT_EQ(added.Commands(), QList<unsigned>{ID_VIEW_STATUS_BAR});
  EXPECT_EQ(int(menuBar.Titles().size()), titles);
  ASSERT_TRUE(testing_support::waitFor([&] { return added.Button(0) && added.Button(0)->isVisible(); }));
  // The button's text is its own and differs from the name in the dialog's list, which is Status
  // Bar.
  EXPECT_EQ(added.Button(0)->text(), "Toggle Status Bar");
  EXPECT_GT(added.Button(0)->x(), lastTitle->x());
  testing_support::saveArtifact(MainFrame()->GetSafeHwnd()->grab().toImage(), "menubar-command-added");

  // In customize mode it is selected, not run.
  QStatusBar* status = MainFrame()->m_wndStatusBar.Bar();
  // The status bar's visibility tells whether the command ran: it must be the same after the click
  // in customize mode and the opposite after the click outside it.
  const bool shown = status->isVisible();
  QTest::mouseClick(added.Button(0), Qt::LeftButton);
  EXPECT_EQ(status->isVisible(), shown);
  dialog->close();
  ASSERT_TRUE(testing_support::waitFor([] { return !fw::CustomizeMode::IsActive(); }));
  QTest::mouseClick(added.Button(0), Qt::LeftButton);
  EXPECT_TRUE(testing_support::waitFor([&] { return status->isVisible() != shown; })) << "a click runs the command";
  // Toggles the status bar once more, so it is back as the test found it.
  MainFrame()->SendCommand(ID_VIEW_STATUS_BAR);

  // The added command comes back; saved entries that name no command are left out.
  Restart([id = menuBar.GetDlgCtrlID()](QSettings& settings) {
    const QString key = QStringLiteral("Workspace/MenuBar%1/Commands").arg(id);
    // One entry is no number at all. The other is a number that still fits in 32 unsigned bits,
    // whose limit is 4294967295, but it belongs to no command, so reading it as a number is not
    // enough to accept it.
    settings.setValue(key, settings.value(key).toStringList() << "junk"
                                                              << "4000000000");
  });
  // Fetched again after the restart. The earlier references to the menu bar and its commands must
  // not be used from here on.
  fw::MenuBarCommands& back = *MainFrame()->m_wndMenuBar.Commands();
  EXPECT_EQ(back.Commands(), QList<unsigned>{ID_VIEW_STATUS_BAR});
  // A document's menu brings other titles; the command stays after them.
  ASSERT_TRUE(Open(QuadrantBitmap("menubar.bmp")));
  // The button and the last title are looked up at each try, because the change of menu may
  // replace both while the test waits.
  ASSERT_TRUE(testing_support::waitFor([&] {
    return back.Button(0) && back.Button(0)->isVisible() &&
           back.Button(0)->x() > MainFrame()->m_wndMenuBar.Titles().constLast()->x();
  }));
  EXPECT_GT(MainFrame()->m_wndMenuBar.Titles().size(), titles);

  // Carried off the bar in customize mode, it is gone, after a restart too.
  ASSERT_TRUE(MainFrame()->SendCommand(ID_VIEW_CUSTOMIZE));
  dialog = OpenDialog();
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(testing_support::waitFor([&] { return back.Button(0) && back.Button(0)->isVisible(); }));
  QWidget* client = MainFrame()->MdiArea()->viewport();
  Carry(back.Button(0), Centre(back.Button(0)), client, Centre(client));
  EXPECT_TRUE(back.Commands().isEmpty());
  dialog->close();
  // The second restart shows that the removal was saved and not just carried out on screen.
  Restart();
  EXPECT_TRUE(MainFrame()->m_wndMenuBar.Commands()->Commands().isEmpty());
}

// Looks through the menu's own items in order and gives the first match or null. Submenus are not
// entered.
QAction* ItemOf(const QMenu* menu, unsigned id)
{
  for (QAction* a : menu->actions())
    if (fw::CommandOf(a) == id)
      return a;
  return nullptr;
}

// Opens the frame's File menu and chooses edit in the context menu of its item id.
void EditFileMenuItem(fw::CMDIFrameWnd& frame, unsigned id, const QString& edit)
{
  QMenu* file = frame.MenuPopups().value(0);
  file->popup(frame.GetSafeHwnd()->mapToGlobal(QPoint(20, 30)));
  ASSERT_TRUE(testing_support::waitFor([file] { return file->isVisible(); }));
  // The item must be in the menu, because its place is where the context menu is asked for. That
  // is why a caller who has deleted an item picks another one for its Reset.
  const QPoint at = file->actionGeometry(ItemOf(file, id)).center();
  QContextMenuEvent context(QContextMenuEvent::Mouse, at, file->mapToGlobal(at));
  QApplication::sendEvent(file, &context);
  auto* edits = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  // The File menu is a popup as well and would be the active one if no edit menu had opened. A
  // failed assertion here leaves only this function, so callers check the effect of the edit
  // themselves.
  ASSERT_TRUE(edits && edits != file);
  QStringList offered;
  for (QAction* a : edits->actions())
    offered << a->text();
  EXPECT_EQ(offered, (QStringList{"&Delete", "&Reset"}));
  for (QAction* a : edits->actions())
    if (a->text() == edit)
      a->trigger();
  edits->close();
  // The File menu is used again after the edit has run, so an edit has to leave this menu object
  // alive while it is open.
  file->close();
  QCoreApplication::processEvents();
}

TEST_F(CustomizeDialogTest, ACommandLetGoInAMenuOpenedOnTheWayBecomesAnItemThereUntilDeleted)
{
  ASSERT_TRUE(MainFrame()->SendCommand(ID_VIEW_CUSTOMIZE));
  fw::CustomizeDialog* dialog = OpenDialog();
  ASSERT_TRUE(dialog);
  QPoint from;
  QWidget* list = ShowCommand(*dialog, "Edit", "Copy", &from);
  ASSERT_FALSE(from.isNull());

  // Carried over the File title, its menu opens; let go on the lower half of Open, the command
  // goes after it.
  fw::MenuTitleButton* fileTitle = MainFrame()->m_wndMenuBar.Titles().value(0);
  ASSERT_TRUE(fileTitle);
  QMenu* file = fileTitle->Popup();
  // The drag is done step by step here and not with Carry, because it has to pause over the title
  // until the menu opens.
  QTest::mousePress(list, Qt::LeftButton, {}, from);
  DragMove(list, from + QPoint(12, 0), {});
  DragMove(fileTitle, Centre(fileTitle), {});
  ASSERT_TRUE(testing_support::waitFor([&] { return file->isVisible(); })) << "the menu opens under the pointer";
  QAction* open = ItemOf(file, ID_FILE_OPEN);
  ASSERT_TRUE(open);
  // Two pixels below the middle is just inside the lower half of the row, so the command goes
  // after Open. Above the middle it would go before it.
  const QPoint onOpen = file->actionGeometry(open).center() + QPoint(0, 2);
  DragMove(file, onOpen, {});
  auto* mark = file->findChild<QWidget*>("MenuItemDropMark");
  ASSERT_TRUE(mark && mark->isVisible()) << "a mark shows where the item would go";
  testing_support::saveArtifact(file->grab().toImage(), "menu-item-drop-mark");
  QTest::mouseRelease(file, Qt::LeftButton, {}, onOpen);
  QCoreApplication::processEvents();
  EXPECT_TRUE(testing_support::waitFor([&] { return !file->isVisible(); }));
  // Items without a command, for which CommandOf gives 0, are left out, so positions in the result
  // count commands only.
  const auto commandsOf = [](const QMenu* menu) {
    QList<unsigned> ids;
    for (const QAction* a : menu->actions())
      if (fw::CommandOf(a) != 0)
        ids << fw::CommandOf(a);
    return ids;
  };
  // The menu is taken from the frame again, since adding an item may have led to another menu
  // object.
  QList<unsigned> items = commandsOf(MainFrame()->MenuPopups().value(0));
  ASSERT_GE(items.size(), 3);
  EXPECT_EQ(items.mid(0, 3), (QList<unsigned>{ID_FILE_NEW, ID_FILE_OPEN, ID_EDIT_COPY}));
  EXPECT_TRUE(ItemOf(MainFrame()->MenuPopups().value(0), ID_EDIT_COPY)->shortcuts().contains(QKeySequence("Ctrl+C")))
    << "the new item shows its key at once";
  dialog->close();

  // It is there after a restart, under its own text, and runs its command; saved entries that
  // do not read as an addition are passed over.
  Restart([](QSettings& settings) {
    const QString key = QStringLiteral("Menus/%1/Added").arg(IDR_MAINFRAME);
    // One added entry is plain text and two have the form of four numbers, so the right number of
    // fields is not enough to make an addition.
    settings.setValue(key, settings.value(key).toStringList() << "junk"
                                                              << "0 0 7 57600"
                                                              << "99 0 0 57600");
  });
  QMenu* fileAgain = MainFrame()->MenuPopups().value(0);
  items = commandsOf(fileAgain);
  EXPECT_EQ(items.mid(0, 3), (QList<unsigned>{ID_FILE_NEW, ID_FILE_OPEN, ID_EDIT_COPY}));
  // New is there just once, so the bad entries have not added a second one.
  EXPECT_EQ(items.count(ID_FILE_NEW), 1);
  EXPECT_EQ(ItemOf(fileAgain, ID_EDIT_COPY)->text(), "&Copy");
  // A window command put there does not make the File menu the window list's.
  fw::AddMenuItem(*fileAgain, {ID_EDIT_COPY, true}, ID_WINDOW_CASCADE, *MainFrame());
  // Preparing the menu is where a window list would be filled in, so the check for its entry comes
  // after this call.
  MainFrame()->PrepareMenu(fileAgain);
  for (const QAction* a : fileAgain->actions())
    EXPECT_NE(a->text(), "&Windows...");

  // Deleted in customize mode, it is gone, and nothing the menu came with goes with it.
  ASSERT_TRUE(MainFrame()->SendCommand(ID_VIEW_CUSTOMIZE));
  ASSERT_TRUE(OpenDialog());
  EditFileMenuItem(*MainFrame(), ID_EDIT_COPY, "&Delete");
  OpenDialog()->close();
  Restart();
  items = commandsOf(MainFrame()->MenuPopups().value(0));
  EXPECT_FALSE(items.contains(ID_EDIT_COPY));
  EXPECT_EQ(items.mid(0, 2), (QList<unsigned>{ID_FILE_NEW, ID_FILE_OPEN}));
  EXPECT_EQ(items.value(items.size() - 1), unsigned(ID_WINDOW_CASCADE)) << "an item whose neighbour is gone goes last";
  // Removes the saved additions and deletions of this menu, among them Cascade, which would
  // otherwise stay in the File menu.
  fw::ResetMenuItems(IDR_MAINFRAME, *MainFrame());
}

TEST_F(CustomizeDialogTest, AContextMenuChosenOnTheMenuTabStaysOpenForCommandsToBeCarriedIntoIt)
{
  ASSERT_TRUE(MainFrame()->SendCommand(ID_VIEW_CUSTOMIZE));
  fw::CustomizeDialog* dialog = OpenDialog();
  ASSERT_TRUE(dialog);
  auto* menuPage = static_cast<fw::MenuPage*>(dialog->Page("MenuPage"));
  dialog->Tabs()->setCurrentWidget(menuPage);
  auto* contextMenus = menuPage->findChild<QComboBox*>("contextMenus");
  ASSERT_TRUE(contextMenus);
  // QComboBox emits activated only when a user picks an entry, so the test emits it itself.
  emit contextMenus->activated(0);
  QMenu* edit = menuPage->ContextMenuEditor();
  ASSERT_TRUE(edit);
  ASSERT_TRUE(testing_support::waitFor([&] { return edit->isVisible(); }));
  ASSERT_TRUE(ItemOf(edit, ID_EDIT_COPY));

  // From the Commands tab onto its Copy item: the menu stays open, and the command is its item.
  QPoint from;
  QWidget* list = ShowCommand(*dialog, "File", "Print", &from);
  ASSERT_FALSE(from.isNull());
  EXPECT_TRUE(edit->isVisible()) << "the other tab leaves it open";
  const QPoint onCopy = edit->actionGeometry(ItemOf(edit, ID_EDIT_COPY)).center() + QPoint(0, 2);
  Carry(list, from, edit, onCopy);
  EXPECT_TRUE(edit->isVisible());
  QAction* print = ItemOf(edit, ID_FILE_PRINT);
  ASSERT_TRUE(print);
  // The drop was in the lower half of Copy, so Print stands directly behind it.
  EXPECT_EQ(edit->actions().indexOf(print), edit->actions().indexOf(ItemOf(edit, ID_EDIT_COPY)) + 1);
  const QString added = QStringLiteral("Menus/%1/Added").arg(IDR_POPUP_EDIT);
  EXPECT_EQ(theApp.GetProfile()->Settings().value(added).toStringList().size(), 1);

  // Its Reset gives the open menu its resource's items again.
  menuPage->findChild<QPushButton*>("resetContextMenu")->click();
  // The editor is asked for again and the earlier pointer is left alone, because the reset may
  // have replaced the menu.
  ASSERT_TRUE(menuPage->ContextMenuEditor());
  EXPECT_FALSE(ItemOf(menuPage->ContextMenuEditor(), ID_FILE_PRINT));
  // The reset removes the key itself and does not store an empty list.
  EXPECT_FALSE(theApp.GetProfile()->Settings().contains(added));
  dialog->close();
}

TEST_F(CustomizeDialogTest, TheToolbarsTabListsTheMenuBarAlwaysShownAndResetsIt)
{
  fw::MenuBar& menuBar = MainFrame()->m_wndMenuBar;
  // Gives the reset something to undo on the bar. The deletion of Open below does the same for the
  // menus, so both kinds of change are covered by one click.
  menuBar.Commands()->Insert(0, ID_VIEW_STATUS_BAR);
  ASSERT_TRUE(MainFrame()->SendCommand(ID_VIEW_CUSTOMIZE));
  fw::CustomizeDialog* dialog = OpenDialog();
  ASSERT_TRUE(dialog);
  EditFileMenuItem(*MainFrame(), ID_FILE_OPEN, "&Delete");
  ASSERT_FALSE(ItemOf(MainFrame()->MenuPopups().value(0), ID_FILE_OPEN));

  auto* page = static_cast<fw::ToolbarsPage*>(dialog->Page("ToolbarsPage"));
  // The menu bar is the first row, ahead of the toolbars.
  QListWidgetItem* entry = page->List()->item(0);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->text(), "Menu Bar");
  EXPECT_EQ(entry->checkState(), Qt::Checked);
  EXPECT_FALSE(entry->flags() & Qt::ItemIsUserCheckable) << "the menu bar cannot be hidden";
  page->List()->setCurrentItem(entry);
  dialog->Tabs()->setCurrentWidget(page);
  testing_support::saveArtifact(dialog->grab().toImage(), "customize-toolbars-page");
  for (const char* button : {"rename", "delete"})
    EXPECT_FALSE(page->Button(button)->isEnabled()) << button;
  ASSERT_TRUE(page->Button("reset")->isEnabled());
  page->Button("reset")->click();
  EXPECT_TRUE(menuBar.Commands()->Commands().isEmpty());
  EXPECT_TRUE(ItemOf(MainFrame()->MenuPopups().value(0), ID_FILE_OPEN));
  EXPECT_TRUE(menuBar.Bar()->isVisible());
  dialog->close();
  Restart();
  EXPECT_TRUE(MainFrame()->m_wndMenuBar.Commands()->Commands().isEmpty()) << "the reset is saved";
  EXPECT_TRUE(ItemOf(MainFrame()->MenuPopups().value(0), ID_FILE_OPEN));
}

TEST_F(CustomizeDialogTest, TheMenuTabShowsTheChosenMenuForEditingResetsItAloneAndEscapePutsBackTheActiveOne)
{
  ASSERT_TRUE(MainFrame()->SendCommand(ID_VIEW_CUSTOMIZE));
  // The dialog deletes itself when it closes. QPointer then turns null, which is what the test
  // waits for after Escape.
  QPointer<fw::CustomizeDialog> dialog = OpenDialog();
  ASSERT_TRUE(dialog);
  QWidget* menuPage = dialog->Page("MenuPage");
  dialog->Tabs()->setCurrentWidget(menuPage);
  auto* menus = menuPage->findChild<QComboBox*>("frameMenus");
  ASSERT_TRUE(menus);
  ASSERT_EQ(menus->count(), 2);
  EXPECT_EQ(menus->itemText(0), "Default Menu");
  EXPECT_EQ(menus->currentIndex(), 0) << "no document is open";

  // The document type's menu, chosen, is in the menu bar to be edited there.
  menus->setCurrentIndex(1);
  // Setting the index alone does not emit activated, so both are needed to act as a user's choice
  // does.
  emit menus->activated(1);
  EXPECT_EQ(MainFrame()->CurrentMenuId(), unsigned(IDR_ORVEXTYPE));
  EditFileMenuItem(*MainFrame(), ID_FILE_OPEN, "&Delete");
  // Going back to the default menu puts that one in the bar, so the next edit falls on it. Each of
  // the two menus now has one deletion: Open in the document type's menu, New in the default one.
  menus->setCurrentIndex(0);
  emit menus->activated(0);
  EditFileMenuItem(*MainFrame(), ID_FILE_NEW, "&Delete");

  // Reset puts back the chosen menu only.
  menus->setCurrentIndex(1);
  emit menus->activated(1);
  menuPage->findChild<QPushButton*>("resetMenus")->click();
  EXPECT_TRUE(ItemOf(MainFrame()->MenuPopups().value(0), ID_FILE_OPEN));
  // Escape is pressed while the document type's menu is still in the bar, so closing has a menu to
  // put back.
  QTest::keyClick(dialog, Qt::Key_Escape);
  ASSERT_TRUE(testing_support::waitFor([&] { return !dialog; })) << "Escape closes the dialog as Close does";
  EXPECT_FALSE(fw::CustomizeMode::IsActive());
  EXPECT_EQ(MainFrame()->CurrentMenuId(), unsigned(IDR_MAINFRAME)) << "the active menu is back";
  EXPECT_FALSE(ItemOf(MainFrame()->MenuPopups().value(0), ID_FILE_NEW)) << "the default menu keeps its edit";
  // Clears the deletion of New that was kept on purpose.
  fw::ResetMenuItems(IDR_MAINFRAME, *MainFrame());
}

TEST_F(CustomizeDialogTest, AMenuItemDeletedInCustomizeModeStaysDeletedUntilTheMenuIsReset)
{
  ASSERT_TRUE(MainFrame()->SendCommand(ID_VIEW_CUSTOMIZE));
  ASSERT_TRUE(OpenDialog());
  EditFileMenuItem(*MainFrame(), ID_FILE_OPEN, "&Delete");
  EXPECT_FALSE(ItemOf(MainFrame()->MenuPopups().value(0), ID_FILE_OPEN));
  // The Reset is chosen on New because Open is no longer there to be clicked. It works on the
  // whole menu, so Open returns.
  EditFileMenuItem(*MainFrame(), ID_FILE_NEW, "&Reset");
  EXPECT_TRUE(ItemOf(MainFrame()->MenuPopups().value(0), ID_FILE_OPEN)) << "Reset gives the menu its items";
  // Deleted a second time, so the restart has a saved deletion to bring back.
  EditFileMenuItem(*MainFrame(), ID_FILE_OPEN, "&Delete");
  OpenDialog()->close();

  // The deletion comes back; a damaged saved entry beside it is passed over.
  Restart([](QSettings& settings) {
    const QString key = QStringLiteral("Menus/%1/Deleted").arg(IDR_MAINFRAME);
    settings.setValue(key, settings.value(key).toStringList() << "junk");
    // A deletion is also planted for the Edit context menu, to show later that resetting the
    // frame's menus leaves it alone.
    settings.setValue(QStringLiteral("Menus/%1/Deleted").arg(IDR_POPUP_EDIT),
                      QStringList{QString::number(ID_EDIT_COPY)});
  });
  QMenu* file = MainFrame()->MenuPopups().value(0);
  EXPECT_FALSE(ItemOf(file, ID_FILE_OPEN));
  EXPECT_TRUE(ItemOf(file, ID_FILE_NEW));

  // The Menu tab's Reset puts the frame's menus back, for good; a context menu has its own.
  ASSERT_TRUE(MainFrame()->SendCommand(ID_VIEW_CUSTOMIZE));
  fw::CustomizeDialog* dialog = OpenDialog();
  ASSERT_TRUE(dialog);
  QWidget* menuPage = dialog->Page("MenuPage");
  dialog->Tabs()->setCurrentWidget(menuPage);
  testing_support::saveArtifact(dialog->grab().toImage(), "customize-menu-page");
  auto* reset = menuPage->findChild<QPushButton*>("resetMenus");
  ASSERT_TRUE(reset);
  reset->click();
  EXPECT_TRUE(ItemOf(MainFrame()->MenuPopups().value(0), ID_FILE_OPEN));
  QSettings& profile = theApp.GetProfile()->Settings();
  const QString editMenu = QStringLiteral("Menus/%1/Deleted").arg(IDR_POPUP_EDIT);
  EXPECT_TRUE(profile.contains(editMenu));
  auto* contextMenus = menuPage->findChild<QComboBox*>("contextMenus");
  ASSERT_TRUE(contextMenus);
  ASSERT_EQ(contextMenus->count(), 1);
  EXPECT_EQ(contextMenus->itemText(0), "Edit");
  // The context menu's Reset works on the entry shown in the box. With just one entry, no choice
  // has to be made first.
  menuPage->findChild<QPushButton*>("resetContextMenu")->click();
  EXPECT_FALSE(profile.contains(editMenu));
  dialog->close();
  Restart();
  EXPECT_TRUE(ItemOf(MainFrame()->MenuPopups().value(0), ID_FILE_OPEN));
}

// With the display's pointer: right-clicks at global, and gives the menu that opened.
QMenu* RightClickAt(const QPoint& global)
{
  testing_support::GlidePointer(QCursor::pos(), global, 4);
  testing_support::ClickPointer(3);
  QMenu* menu = nullptr;
  // A menu that is already open satisfies this wait as well, so a caller who right-clicks inside a
  // menu must compare the result with that menu.
  testing_support::waitFor([&] {
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu && menu->isVisible();
  });
  return menu;
}

// With the display's pointer: clicks the item of menu with text; false when there is none.
bool ClickItem(QMenu& menu, const QString& text)
{
  for (QAction* a : menu.actions())
    if (a->text() == text) {
      // The item's rectangle is in the menu's coordinates and the pointer moves on the screen, so
      // the point is mapped first.
      testing_support::GlidePointer(QCursor::pos(), menu.mapToGlobal(menu.actionGeometry(a).center()), 4);
      testing_support::ClickPointer();
      // Leaves at once, since the click may have closed or deleted the menu whose items the loop
      // goes through.
      return true;
    }
  return false;
}

TEST_F(CustomizeDialogTest, TheEditMenusOfAButtonAndOfAMenuItemAnswerTheMouse)
{
  fw::ToolBar& standard = MainFrame()->m_wndToolBar;
  standard.ResetToolbar();
  ASSERT_TRUE(MainFrame()->SendCommand(ID_VIEW_CUSTOMIZE));
  fw::CustomizeDialog* dialog = OpenDialog();
  ASSERT_TRUE(dialog);
  // The position is searched for at each use because the steps shift it: a separator put in front
  // moves Copy from, say, 5 to 6, and after Delete the result is -1.
  const auto copyEntry = [&standard] {
    for (int i = 0; i < standard.Entries().size(); ++i)
      if (standard.Entries()[i].id == ID_EDIT_COPY)
        return i;
    return -1;
  };
  bool appearanceShown = false;
  // Each step right-clicks Copy on the Standard toolbar and clicks one of its edits.
  // clang-format off
  const struct {
    const char* item;
    // Polled after the click until it holds. The steps build on one another: Reset to Default has
    // a style to undo only after the two before it, and Delete has to come last because the others
    // need the button.
    std::function<bool()> done;
  } steps[] = {
    {"&Text Only", [&] { return standard.Entries()[copyEntry()].style == fw::ToolbarButton::Style::TextOnly; }},
    {"Image &and Text", [&] { return standard.Entries()[copyEntry()].style == fw::ToolbarButton::Style::ImageAndText; }},
    {"&Reset to Default", [&] { return standard.Entries()[copyEntry()].style == fw::ToolbarButton::Style::ImageOnly; }},
    {"&Begin a Group", [&] { return standard.Entries()[copyEntry() - 1].id == 0; }},
    {"Button A&ppearance...", [&] { return appearanceShown; }},
    {"&Delete", [&] { return copyEntry() < 0; }},
  };
  // clang-format on
  for (const auto& step : steps) {
    SCOPED_TRACE(step.item);
    // Set up in each step, though only Button Appearance opens such a dialog. It is rejected, so
    // it changes nothing about the button.
    AnswerNextModal([&appearanceShown](QWidget* modal) {
      if (!qobject_cast<fw::ButtonAppearanceDialog*>(modal))
        return false;
      appearanceShown = true;
      static_cast<QDialog*>(modal)->reject();
      return true;
    });
    // Looked up anew in each step, since an edit may rebuild the bar's buttons.
    QWidget* copy = nullptr;
    for (QAction* a : standard.Buttons())
      if (fw::CommandOf(a) == ID_EDIT_COPY)
        copy = standard.Bar()->widgetForAction(a);
    ASSERT_TRUE(copy && testing_support::waitFor([copy] { return copy->isVisible(); }));
    QPointer<QMenu> edits = RightClickAt(copy->mapToGlobal(Centre(copy)));
    ASSERT_TRUE(edits);
    ASSERT_TRUE(ClickItem(*edits, step.item));
    // The edit menu may be deleted or merely hidden after the click. QPointer turns null in the
    // first case, so both count as closed.
    EXPECT_TRUE(testing_support::waitFor([&] { return step.done() && (!edits || !edits->isVisible()); }));
    // Leftover popups are closed, or the next right-click could take one of them for the menu it
    // opened.
    while (QWidget* popup = QApplication::activePopupWidget())
      popup->close();
    // An outline of the selection, where one shows, lies around a button.
    for (const QWidget* outline : standard.Bar()->findChildren<QWidget*>("SelectedButtonFrame")) {
      // The outline and the buttons are compared in screen coordinates, so it does not matter
      // which widget each has as its parent. The search finds hidden outlines as well, and those
      // are allowed to lie anywhere.
      const QRect at(outline->mapToGlobal(QPoint()), outline->size());
      bool onButton = false;
      for (QAction* a : standard.Buttons())
        if (const QWidget* b = standard.Bar()->widgetForAction(a))
          onButton |= outline->isVisible() && QRect(b->mapToGlobal(QPoint()), b->size()) == at;
      EXPECT_TRUE(onButton || !outline->isVisible()) << "an outline where no button is";
    }
  }

  // A menu item's edits, on the File menu's items.
  const struct {
    unsigned on;
    const char* item;
    // Whether Open is in the menu after the step: gone after Delete, back after Reset. The second
    // step clicks New, which is still there.
    bool openShown;
  } itemSteps[] = {{ID_FILE_OPEN, "&Delete", false}, {ID_FILE_NEW, "&Reset", true}};
  for (const auto& step : itemSteps) {
    SCOPED_TRACE(step.item);
    QMenu* file = MainFrame()->MenuPopups().value(0);
    file->popup(MainFrame()->GetSafeHwnd()->mapToGlobal(QPoint(20, 30)));
    ASSERT_TRUE(testing_support::waitFor([file] { return file->isVisible(); }));
    QPointer<QMenu> edits = RightClickAt(file->mapToGlobal(file->actionGeometry(ItemOf(file, step.on)).center()));
    ASSERT_TRUE(edits && edits != file);
    ASSERT_TRUE(ClickItem(*edits, step.item));
    // The menu is taken from the frame at each try, so the check also holds if the edit replaces
    // it.
    EXPECT_TRUE(testing_support::waitFor(
      [&] { return (ItemOf(MainFrame()->MenuPopups().value(0), ID_FILE_OPEN) != nullptr) == step.openShown; }));
    while (QWidget* popup = QApplication::activePopupWidget())
      popup->close();
  }
  dialog->close();
  standard.ResetToolbar();
}

} // namespace
