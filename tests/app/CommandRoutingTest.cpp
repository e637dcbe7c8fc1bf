// Which commands are available with and without a child window, what their keys do, the
// prompts and tooltips they show, and Save and Save As, which never lose a file.
#include "OrvexAppFixture.h"

#include "TestSupport.h"
#include "framework/app/CRecentFileList.h"
#include "framework/core/CCmdUI.h"
#include "framework/frames/CMDIChildWnd.h"
#include "framework/menus/MenuFactory.h"
#include "framework/toolbars/ToolTipWindow.h"
#include "res/resource.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHelpEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <ctime>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using CommandRouting = OrvexAppTest;

// An id that no handler answers leaves m_enabled without a value, and value_or(false) then counts
// it as unavailable, the same as a command that a handler turned off.
bool Available(CMainFrame* frame, unsigned id)
{
  fw::CCmdUI ui(id);
  frame->UpdateCommandUI(ui);
  return ui.m_enabled.value_or(false);
}

// The whole table is checked twice against the same frame, before and after a bitmap is opened, so
// the first loop has to run while no child window exists. Edit commands such as ID_EDIT_COPY stay
// false in both columns: an open picture alone does not make them available.
TEST_F(CommandRouting, AvailabilityFollowsTheRouteWithAndWithoutAChildWindow)
{
  // clang-format off
  const struct {
    unsigned id;
    bool withoutChild;
    bool withChild;
  } table[] = {
    {ID_FILE_NEW, true, true},        {ID_FILE_OPEN, true, true},         {ID_APP_EXIT, true, true},
    {ID_FILE_CLOSE, false, true},     {ID_FILE_SAVE, false, true},        {ID_FILE_SAVE_AS, false, true},
    {ID_EDIT_COPY, false, false},     {ID_EDIT_CUT, false, false},        {ID_EDIT_PASTE, false, false},
    {ID_EDIT_UNDO, false, false},     {ID_NEXT_PANE, false, false},       {ID_PREV_PANE, false, false},
    {ID_WINDOW_NEW, true, true},      {ID_WINDOW_CASCADE, true, true},    {ID_VIEW_STATUS_BAR, true, true},
    {ID_VIEW_TOOLBAR, true, true},    {ID_FILE_MRU_FILE1, false, true},   {ID_VIEW_APPLOOK_WIN_2000 + 100, false, false},
    {ID_FILE_PRINT, false, true},     {ID_FILE_PRINT_DIRECT, false, true}, {ID_FILE_PRINT_PREVIEW, false, true},
    {ID_FILE_PRINT_SETUP, true, true},
  };
  // clang-format on
  for (const auto& row : table)
    EXPECT_EQ(Available(MainFrame(), row.id), row.withoutChild) << row.id << " without a child window";
  // ASSERT ends the test here if the bitmap does not open; otherwise each row with true in the
  // last column could fail for that one reason.
  ASSERT_TRUE(Open(QuadrantBitmap("route.bmp")));
  for (const auto& row : table)
    EXPECT_EQ(Available(MainFrame(), row.id), row.withChild) << row.id << " with a child window";
}

TEST_F(CommandRouting, ToolbarButtonsFollowTheStateWhenIdle)
{
  // Buttons() leaves separators out, so the indexes run New, Open, Save, Cut, Copy, Paste, Print,
  // About from 0 to 7.
  const QList<QAction*>& buttons = MainFrame()->m_wndToolBar.Buttons();
  // The condition is never true, so this waits out the full 50 ms and gives the event loop idle
  // time. A button that is expected to be disabled offers no change to wait for.
  testing_support::waitFor([] { return false; }, 50);
  EXPECT_TRUE(buttons[0]->isEnabled());  // New
  EXPECT_TRUE(buttons[1]->isEnabled());  // Open
  EXPECT_FALSE(buttons[2]->isEnabled()); // Save
  EXPECT_FALSE(buttons[3]->isEnabled()); // Cut
  ASSERT_TRUE(Open(QuadrantBitmap("idle.bmp")));
  // Save becoming enabled shows that an idle update has run since the open, so the checks of Cut
  // and Paste below read the new state. The wait gives up after 2000 ms and the next line then
  // reports the failure.
  testing_support::waitFor([&] { return buttons[2]->isEnabled(); }, 2000);
  EXPECT_TRUE(buttons[2]->isEnabled());
  EXPECT_FALSE(buttons[3]->isEnabled());
  EXPECT_FALSE(buttons[5]->isEnabled());
}

TEST_F(CommandRouting, KeysOfUnavailableCommandsDoNothingAndOthersWork)
{
  QWidget* window = MainFrame()->GetSafeHwnd();
  // Qt matches shortcuts against the active window, so without activation both key clicks could do
  // nothing and the Ctrl+S half would pass for the wrong reason.
  ASSERT_TRUE(ActivateMainWindow());
  // Ctrl+S with no document: nothing to save, so no dialog and no change.
  QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  bool dialogShown = false;
  // The answer must be set up before the key is sent, because a modal dialog runs its own event
  // loop and keyClick returns only once it is closed. The lambda rejects a file dialog and returns
  // false for another kind of widget, so dialogShown ends true only if Ctrl+O brought up a
  // QFileDialog.
  AnswerNextModal([&](QWidget* modal) {
    dialogShown = qobject_cast<QFileDialog*>(modal) != nullptr;
    if (dialogShown)
      static_cast<QDialog*>(modal)->reject();
    return dialogShown;
  });
  QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
  EXPECT_TRUE(dialogShown);
}

TEST_F(CommandRouting, MenusAndButtonsShowTheirPromptsAndReadyOtherwise)
{
  fw::StatusBar& status = MainFrame()->m_wndStatusBar;
  EXPECT_EQ(status.GetMessageText(), "Ready");
  MainFrame()->OnMenuHighlight(ID_VIEW_STATUS_BAR);
  EXPECT_EQ(status.GetMessageText(), "Show or hide the status bar");
  // A look command has no prompt, and highlighting it empties the message instead of keeping the
  // previous prompt or going back to "Ready". Only closing the menu brings "Ready" back.
  MainFrame()->OnMenuHighlight(ID_VIEW_APPLOOK_OFF_2007_SILVER);
  EXPECT_EQ(status.GetMessageText(), "");
  MainFrame()->OnMenuClosed();
  EXPECT_EQ(status.GetMessageText(), "Ready");

  ASSERT_TRUE(ActivateMainWindow());
  QWidget* print = MainFrame()->m_wndToolBar.ButtonWidget(6);
  // Enter, ToolTip and Leave are sent straight to the button, so the result depends neither on the
  // real pointer position nor on the tooltip delay.
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(print, &enter);
  EXPECT_EQ(status.GetMessageText(), "Print the active document");
  QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), print->mapToGlobal(QPoint(4, 4)));
  QApplication::sendEvent(print, &help);
  // Current() may be null when no tooltip was made, so this ASSERT must come before the lines that
  // dereference it.
  ASSERT_TRUE(fw::ToolTipWindow::Current() && fw::ToolTipWindow::Current()->isVisible());
  EXPECT_EQ(fw::ToolTipWindow::Current()->Label(), "Print");
  EXPECT_EQ(fw::ToolTipWindow::Current()->Description(), "Print the active document");
  EXPECT_LE(fw::ToolTipWindow::Current()->width(), 200 + 40);
  QEvent leave(QEvent::Leave);
  // Leaving has two effects: the status bar returns to "Ready" and the tooltip is hidden.
  // Current() is still dereferenced afterwards, so the window has to be hidden here and not
  // destroyed.
  QApplication::sendEvent(print, &leave);
  EXPECT_EQ(status.GetMessageText(), "Ready");
  EXPECT_FALSE(fw::ToolTipWindow::Current()->isVisible());
}

TEST_F(CommandRouting, TheToolbarsAboutButtonOpensTheAboutBox)
{
  QString caption;
  // Rejecting the box ends its modal loop and lets mouseClick return, which is why the caption is
  // read inside the lambda and compared only after the click.
  AnswerNextModal([&](QWidget* modal) {
    caption = modal->windowTitle();
    static_cast<QDialog*>(modal)->reject();
    return true;
  });
  QCoreApplication::processEvents();
  QTest::mouseClick(MainFrame()->m_wndToolBar.ButtonWidget(7), Qt::LeftButton);
  EXPECT_EQ(caption, "About Orvex");
}

// A file that cannot be opened gives an empty array, just as an empty file does, so a comparison
// is only meaningful against content known not to be empty.
QByteArray Bytes(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(CommandRouting, SaveLeavesTheFileAndSaveAsWritesAnExactCopy)
{
  const QString original = QuadrantBitmap("original.bmp");
  const QByteArray bytes = Bytes(original);
  COrvexDoc* doc = Open(original);
  ASSERT_TRUE(doc);
  MainFrame()->SendCommand(ID_FILE_SAVE);
  EXPECT_EQ(Bytes(original), bytes);

  // Save As asks for the name in a save dialog of the document type; cancelling changes nothing.
  QString filter;
  AnswerNextModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (!dialog)
      return false;
    // A dialog in open mode yields an empty filter, so the single comparison below checks both the
    // mode and the document type.
    filter = dialog->acceptMode() == QFileDialog::AcceptSave ? dialog->selectedNameFilter() : QString();
    dialog->reject();
    return true;
  });
  MainFrame()->SendCommand(ID_FILE_SAVE_AS);
  EXPECT_EQ(filter, "Orvex Files (*.bmp)");
  EXPECT_EQ(MainFrame()->MDIGetActive()->GetWindowText(), "original.bmp");

  // What it does with the name the dialog gave.
  const QString copy = testing_support::scratchPath("copy.bmp");
  // DoSave is called with the path directly, which skips the dialog. After it the document goes by
  // the new name, so both the child window and the main frame show copy.bmp while the original
  // keeps its bytes.
  EXPECT_TRUE(doc->DoSave(copy));
  EXPECT_EQ(Bytes(copy), bytes);
  EXPECT_EQ(Bytes(original), bytes);
  EXPECT_EQ(MainFrame()->MDIGetActive()->GetWindowText(), "copy.bmp");
  EXPECT_EQ(MainFrame()->GetWindowText(), "Orvex - copy.bmp");
}

// Whatever became of the opened file's name, the picture and a copy by Save As are of the file
// as it was opened.
TEST_F(CommandRouting, SaveAsCopiesTheFileAsOpenedWhateverBecameOfItsName)
{
  const QString other = QuadrantBitmap("other.bmp", 40, 30);
  // mkfifo takes a byte string, so the QString path is converted to the encoding of local file
  // names first.
  const auto native = [](const QString& path) { return QFile::encodeName(path); };
  // clang-format off
  const struct {
    const char* what;
    // Returns true only when each of its steps worked, so the ASSERT in the loop stops the test if
    // the situation could not be set up.
    std::function<bool(const QString&)> change;
    bool oldNameIsAFile; // so that a copy can go there again
  } cases[] = {
    {"deleted", [](const QString& path) { return QFile::remove(path); }, true},
    {"renamed", [](const QString& path) { return QFile::rename(path, path + ".moved"); }, true},
    {"replaced by another bitmap",
     [&](const QString& path) { return QFile::remove(path) && QFile::copy(other, path); }, true},
    {"replaced by a FIFO", // would block the copy's open
     [&](const QString& path) { return QFile::remove(path) && mkfifo(native(path).constData(), 0600) == 0; }, false},
    {"replaced by a link to a device", // would be read without end
     [&](const QString& path) { return QFile::remove(path) && QFile::link("/dev/zero", path); }, false},
  };
  // clang-format on
  int n = 0;
  // Every case opens a file of its own, opened1.bmp to opened5.bmp, and copies it to the
  // savedN.bmp of the same number, so no case sees what an earlier one did to a name.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString original = QuadrantBitmap(QStringLiteral("opened%1.bmp").arg(++n));
    // The bytes are read before the change, since afterwards the name may lead to nothing, to
    // another bitmap, or to a FIFO or device that must not be read.
    const QByteArray bytes = Bytes(original);
    COrvexDoc* doc = Open(original);
    ASSERT_TRUE(doc);
    ASSERT_TRUE(c.change(original));
    EXPECT_FALSE(ImageBounds(GrabScene(ActiveView())).isEmpty()) << "the picture is shown";

    MessageBoxCatcher boxes;
    const QString copy = testing_support::scratchPath(QStringLiteral("saved%1.bmp").arg(n));
    EXPECT_TRUE(doc->DoSave(copy));
    EXPECT_TRUE(boxes.Texts().isEmpty()) << qPrintable(boxes.Texts().join('\n'));
    EXPECT_EQ(Bytes(copy), bytes);
    EXPECT_EQ(theApp.m_pRecentFileList->Files().value(0), copy);
    // In the first three cases the old name is free or belongs to a regular file, so the copy can
    // go there. A FIFO or a link to a device is no valid target.
    if (c.oldNameIsAFile) {
      // Once more onto the old name: the file the user had is back.
      EXPECT_TRUE(doc->DoSave(original));
      EXPECT_EQ(Bytes(original), bytes);
    }
  }
}

TEST_F(CommandRouting, SaveAsFailsCleanlyAndLeavesNoPartialFile)
{
  // Three of the cases aim at this file, and its "keep me" is compared once after the loop, so a
  // failed save in any of them that touched it would show.
  const QString existing = testing_support::scratchPath("existing.bmp");
  QFile f(existing);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("keep me");
  f.close();
  const QString fifo = testing_support::scratchPath("target-pipe.bmp");
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString fifoLink = testing_support::scratchPath("target-link.bmp");
  ASSERT_TRUE(QFile::link(fifo, fifoLink));
  // ReadWrite does not truncate, unlike WriteOnly alone, so two bytes written here replace the
  // first two and the file keeps its size.
  const auto writeInPlace = [](const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.write(bytes) == bytes.size();
  };

  const struct {
    const char* what;
    QString target;
    // Part of the expected message. An empty string is contained in every text, so the first case
    // checks only that the target is named.
    const char* reason;
    bool diskFull;
    std::function<bool(const QString& opened)> change;
  } cases[] = {
    {"a folder nobody can write to", "/proc/orvex-save-as.bmp", "", false, {}},
    {"a disk that fills up part of the way", existing, "The disk is full.", true, {}},
    {"a FIFO", fifo, "It is not a regular file.", false, {}},
    {"a link to a FIFO", fifoLink, "It is not a regular file.", false, {}},
    {"an opened file that grew since", existing, "was changed since it was opened", false,
     [&](const QString& opened) {
       QFile file(opened);
       return file.open(QIODevice::Append) && file.write("more") == 4;
     }},
    {"an opened file written to in place, keeping its size", testing_support::scratchPath("new.bmp"),
     "was changed since it was opened", false,
     [&](const QString& opened) {
       // A BMP file starts with "BM", so the write leaves the content as it was and only the
       // modification time differs. UTIME_OMIT keeps the access time, and the other is set 10
       // seconds ahead so that it differs even when everything happens within one clock tick. The
       // write must come first, or it would set the time back to now.
       timespec later[2] = {{0, UTIME_OMIT}, {std::time(nullptr) + 10, 0}};
       return writeInPlace(opened, "BM") && utimensat(AT_FDCWD, QFile::encodeName(opened).constData(), later, 0) == 0;
     }},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString opened = QuadrantBitmap(QStringLiteral("source%1.bmp").arg(++n));
    COrvexDoc* doc = Open(opened);
    ASSERT_TRUE(doc);
    // Cases without a change hold an empty std::function, which tests as false and would throw if
    // called. The change comes after Open, as it must hit a file that is already open.
    if (c.change) {
      ASSERT_TRUE(c.change(opened));
    }
    const QStringList recent = theApp.m_pRecentFileList->Files();
    // What Save As does with the path its dialog gave.
    MessageBoxCatcher boxes;
    // The optional bounds the life of the limit: emplace starts it at 512 bytes just before DoSave
    // and reset ends it right after, so files written later are not affected.
    std::optional<testing_support::FileSizeLimit> full;
    if (c.diskFull)
      full.emplace(512);
    EXPECT_FALSE(doc->DoSave(c.target));
    full.reset();
    EXPECT_EQ(boxes.Texts().size(), 1);
    // Goes on to the next case instead of ending the test, and keeps Texts()[0] from being read
    // when there is no message.
    if (boxes.Texts().size() != 1)
      continue;
    EXPECT_TRUE(boxes.Texts()[0].contains(QDir::toNativeSeparators(c.target))) << qPrintable(boxes.Texts()[0]);
    EXPECT_TRUE(boxes.Texts()[0].contains(c.reason)) << qPrintable(boxes.Texts()[0]);
    if (c.change) {
      EXPECT_TRUE(boxes.Texts()[0].contains(QDir::toNativeSeparators(opened))) << "names the changed file";
    }
    // After a failed save the window still carries the opened file's name and the recent list is
    // the one taken before DoSave.
    EXPECT_EQ(MainFrame()->MDIGetActive()->GetWindowText(), QFileInfo(opened).fileName());
    EXPECT_EQ(theApp.m_pRecentFileList->Files(), recent);
  }
  EXPECT_FALSE(QFile::exists(cases[0].target));
  EXPECT_FALSE(QFile::exists(testing_support::scratchPath("new.bmp")));
  EXPECT_EQ(Bytes(existing), "keep me");
  EXPECT_EQ(QFileInfo(fifo).isFile(), false) << "the FIFO is still there";
  // The link itself must survive, not be replaced by a regular file of the same name.
  EXPECT_TRUE(QFileInfo(fifoLink).isSymLink());
  // The patterns look for files named after a target with something appended, and for .tmp files,
  // which a save that writes beside its target could leave behind.
  const QStringList leftovers =
    QDir(testing_support::scratchDir()).entryList({"existing.bmp.*", "*.tmp", "*pipe.bmp.*"});
  EXPECT_TRUE(leftovers.isEmpty()) << qPrintable(leftovers.join(' '));
}

} // namespace
