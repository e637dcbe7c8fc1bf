// Documents from opening to closing: one reader shared by its views, the teardown that leaves
// nothing behind, refused and failed opens that leave no window, and the recent-file list.
#include "OrvexAppFixture.h"

#include "TestSupport.h"
#include "framework/app/CRecentFileList.h"
#include "framework/docview/CDocManager.h"
#include "framework/frames/CMDIChildWnd.h"
#include "framework/menus/MenuFactory.h"
#include "framework/vtk/RenderHostWindow.h"
#include "res/resource.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QUrl>
#include <vtkBMPReader.h>
#include <vtkCallbackCommand.h>
#include <vtkImageActor.h>
#include <vtkImageMapper3D.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkWeakPointer.h>

#include <sys/stat.h>

namespace {

using DocumentLifecycleTest = OrvexAppTest;

// Gives the algorithm connected straight to the view's image mapper. Comparing it with the
// document's reader therefore also fails if a filter is ever put between the two.
vtkAlgorithm* InputOf(COrvexView* view)
{
  return view->m_pImageActor->GetMapper()->GetInputAlgorithm();
}

TEST_F(DocumentLifecycleTest, NewWindowShowsTheSameReaderAndClosingOneKeepsTheOther)
{
  COrvexDoc* doc = Open(QuadrantBitmap("shared.bmp"));
  ASSERT_TRUE(doc);
  COrvexView* first = ActiveView();
  ASSERT_TRUE(MainFrame()->SendCommand(ID_WINDOW_NEW));
  ASSERT_EQ(ChildCount(), 2);
  COrvexView* second = ActiveView();
  ASSERT_NE(first, second);
  // These compare pointers, not image contents: both views must draw from the one reader the
  // document holds, while the host window and the renderer below must differ from view to view.
  EXPECT_EQ(InputOf(first), doc->m_pBmpReader);
  EXPECT_EQ(InputOf(second), doc->m_pBmpReader);
  EXPECT_NE(first->m_pHostWnd, second->m_pHostWnd);
  EXPECT_NE(first->m_pRenderer, second->m_pRenderer);
  // The number after the colon is there only while the document has more than one window; once the
  // second is closed below, the title is the bare file name again.
  EXPECT_EQ(first->GetParentFrame()->GetWindowText(), QStringLiteral("shared.bmp:1"));
  EXPECT_EQ(second->GetParentFrame()->GetWindowText(), QStringLiteral("shared.bmp:2"));

  // A weak pointer adds no reference and turns null when the reader is deleted. An owning pointer
  // would keep the reader alive and the check after the close would prove nothing.
  vtkWeakPointer<vtkBMPReader> reader = doc->m_pBmpReader;
  second->GetParentFrame()->OnClose();
  EXPECT_EQ(ChildCount(), 1);
  EXPECT_TRUE(reader);
  EXPECT_EQ(first->GetParentFrame()->GetWindowText(), QStringLiteral("shared.bmp"));
  EXPECT_FALSE(ImageBounds(GrabScene(first)).isEmpty());
}

TEST_F(DocumentLifecycleTest, ClosingTheLastWindowReleasesEverythingInOrder)
{
  COrvexDoc* doc = Open(QuadrantBitmap("teardown.bmp"));
  ASSERT_TRUE(doc);
  ASSERT_TRUE(MainFrame()->SendCommand(ID_WINDOW_NEW));
  // The new window is the active one, so the renderer, actor and render window watched below are
  // the second view's. With the shared reader that makes four objects; the first view's own
  // objects are not logged.
  COrvexView* view = ActiveView();
  GrabScene(view);

  // The observers get the bare address of this log, so it has to be still there when the close
  // command deletes the watched objects.
  std::vector<std::string> deleted;
  vtkNew<vtkCallbackCommand> onDelete;
  onDelete->SetClientData(&deleted);
  // SetCallback takes a plain function pointer, so the lambda can capture nothing and reaches the
  // log through the client data. VTK sends DeleteEvent before the destructor runs, so GetClassName
  // still gives the object's real class.
  onDelete->SetCallback([](vtkObject* caller, unsigned long, void* log, void*) {
    static_cast<std::vector<std::string>*>(log)->push_back(caller->GetClassName());
  });
  // Held weakly, so that the test itself keeps none of them alive; each entry reads as null once
  // its object is gone.
  vtkWeakPointer<vtkObject> objects[] = {doc->m_pBmpReader, view->m_pRenderer, view->m_pImageActor,
                                         view->m_pHostWnd->GetRenderWindow()};
  for (vtkObject* o : objects)
    o->AddObserver(vtkCommand::DeleteEvent, onDelete);
  // The concrete render window class depends on the platform, so its name is asked for rather than
  // written out, and before the close, as the object is gone afterwards.
  const std::string renderWindowClass = view->m_pHostWnd->GetRenderWindow()->GetClassName();

  // One File Close has to take both windows of the document with it, which the child count of 0
  // confirms.
  MainFrame()->SendCommand(ID_FILE_CLOSE);
  EXPECT_EQ(ChildCount(), 0);
  EXPECT_TRUE(theApp.GetDocManager()->Documents().empty());
  for (const auto& o : objects)
    EXPECT_FALSE(o) << "still alive after the document closed";
  // Each view's render window goes first and takes its scene with it; the shared reader goes
  // with the last view.
  ASSERT_EQ(deleted.size(), 4u);
  EXPECT_EQ(deleted.back(), "CheckedBmpReader");
  // Positions in the log stand for order in time. A render window that was never logged would be
  // found at end(), which is less than nothing, so the check fails then too.
  EXPECT_LT(std::find(deleted.begin(), deleted.end(), renderWindowClass),
            std::find(deleted.begin(), deleted.end(), "vtkOpenGLRenderer"));
}

TEST_F(DocumentLifecycleTest, FileNewIsRefusedAndLeavesNothingBehind)
{
  ASSERT_TRUE(Open(QuadrantBitmap("existing.bmp")));
  MessageBoxCatcher boxes;
  // The command counts as handled although it is refused: SendCommand returns true, and the
  // refusal shows only in the message box.
  EXPECT_TRUE(MainFrame()->SendCommand(ID_FILE_NEW));
  EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("The application could not create new files.")});
  EXPECT_EQ(ChildCount(), 1);
  EXPECT_EQ(theApp.GetDocManager()->Documents().size(), 1u);
}

// The window the user was working in stays the active one, in front, whatever way of opening fails.
TEST_F(DocumentLifecycleTest, RefusedAndFailedOpensLeaveTheActiveWindowAsItWas)
{
  // Opened and closed once so that it enters the recent list, then deleted from disk, which leaves
  // an entry pointing at nothing. With the two files opened next it stands third, at index 2.
  const QString gone = QuadrantBitmap("gone.bmp");
  ASSERT_TRUE(Open(gone));
  MainFrame()->SendCommand(ID_FILE_CLOSE);
  QFile::remove(gone);
  ASSERT_TRUE(Open(QuadrantBitmap("first.bmp")));
  ASSERT_TRUE(Open(QuadrantBitmap("second.bmp")));
  fw::CMDIChildWnd* second = MainFrame()->MDIGetActive();
  theApp.ServeShellOpenRequests(); // as the real program does once its message loop runs
  // Declared outside the table because the last case starts it and returns while it may still be
  // running; it is waited for after the loop.
  QProcess shell;

  const struct {
    const char* what;
    std::function<void()> fail;
  } cases[] = {
    {"File New", [&] { MainFrame()->SendCommand(ID_FILE_NEW); }},
    {"a recent entry whose file has gone",
     [&] { MainFrame()->SendCommand(ID_FILE_MRU_FILE1 + theApp.m_pRecentFileList->Files().indexOf(gone)); }},
    {"File Open of a file that goes before it is opened",
     [&] {
       const QString chosen = QuadrantBitmap("chosen.bmp");
       // The answer has to be set up before the command is sent, since the file dialog holds up
       // SendCommand until it is closed.
       AnswerNextModal([chosen](QWidget* modal) {
         auto* dialog = qobject_cast<QFileDialog*>(modal);
         // This is the object name Qt gives the name field in its own file dialog. A native
         // dialog, or another modal widget, has no such child and gets false.
         auto* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
         if (!name)
           return false;
         name->setText(chosen);
         // QFileDialog declares accept() protected, while QDialog has it public. The call is
         // virtual, so the file dialog's own version still runs.
         static_cast<QDialog*>(dialog)->accept();
         // Deleted after the dialog has accepted the name, as it may refuse a missing file, but
         // before this handler returns and the application goes on to open it.
         QFile::remove(chosen);
         return true;
       });
       MainFrame()->SendCommand(ID_FILE_OPEN);
     }},
    {"the shell's open of a missing file",
     [&] {
       shell.start(qEnvironmentVariable("ORVEX_BINARY"), {"--shell-open", testing_support::scratchPath("missing.bmp")});
       // Waits for the start only. Waiting here for the end would stop this process from handling
       // events while the other one's request comes in.
       shell.waitForStarted();
     }},
  };
  for (const auto& c : cases) {
    // Each case starts from the same state, so one that disturbs the active window does not spoil
    // the next.
    second->ActivateFrame();
    MessageBoxCatcher boxes;
    c.fail();
    // The long timeout is for the last case, where another process has to start up and send its
    // request first.
    EXPECT_TRUE(testing_support::waitFor([&] { return !boxes.Texts().isEmpty(); }, 20000)) << c.what;
    // Lets events still queued after the message box run, so that a late change of the active
    // window is caught by the checks below.
    QCoreApplication::processEvents();
    EXPECT_EQ(ChildCount(), 2) << c.what;
    EXPECT_EQ(MainFrame()->MDIGetActive(), second) << c.what;
    // StackingOrder lists the topmost window last. This is checked apart from the active window,
    // because a window can be active without lying in front.
    EXPECT_EQ(MainFrame()->MdiArea()->subWindowList(QMdiArea::StackingOrder).last(), second->SubWindow()) << c.what;
  }
  // Destroying a QProcess that is still running kills it, so it is given time to end by itself.
  shell.waitForFinished();
}

TEST_F(DocumentLifecycleTest, PathsThatCannotBeOpenedAreReportedAndOpenNothing)
{
  const QString dir = testing_support::scratchDir();
  const QString fifo = QDir(dir).filePath("pipe.bmp");
  // Nothing opens the other end of this pipe for writing, so an ordinary blocking open for reading
  // would wait forever.
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  // clang-format off
  const struct {
    // The table only names the paths. The folder and the device link are made after it, before the
    // loop, and missing.bmp is not created at all.
    QString path;
    const char* reason;
  } cases[] = {
    {QDir(dir).filePath("missing.bmp"), "The file was not found."},
    {QDir(dir).filePath("folder.bmp"), "It is a folder, not a file."},
    {fifo, "It is not a regular file."}, // and opening it must not block
    {QDir(dir).filePath("device.bmp"), "It is not a regular file."}, // nor be read without end
  };
  // clang-format on
  QDir().mkpath(QDir(dir).filePath("folder.bmp"));
  // The link carries a .bmp name but leads to a device that supplies zeros without end, so the
  // refusal cannot come from the extension.
  ASSERT_TRUE(QFile::link("/dev/zero", QDir(dir).filePath("device.bmp")));
  for (const auto& c : cases) {
    MessageBoxCatcher boxes;
    EXPECT_FALSE(Open(c.path));
    // An assertion rather than an expectation, because the lines below index the first text.
    ASSERT_EQ(boxes.Texts().size(), 1) << qPrintable(c.path);
    EXPECT_TRUE(boxes.Texts()[0].contains(c.path)) << qPrintable(boxes.Texts()[0]);
    EXPECT_TRUE(boxes.Texts()[0].contains(QString::fromLatin1(c.reason))) << qPrintable(boxes.Texts()[0]);
    EXPECT_FALSE(theApp.m_pRecentFileList->Files().contains(c.path));
  }
  EXPECT_EQ(ChildCount(), 0);
}

TEST_F(DocumentLifecycleTest, TheWindowMenuListsTheChildWindowsWithTheActiveOneChecked)
{
  ASSERT_TRUE(Open(QuadrantBitmap("first.bmp")));
  ASSERT_TRUE(Open(QuadrantBitmap("second.bmp")));
  // Menus are taken by position; the title check stops the test with a clear message if their
  // order changes.
  QMenu* window = MainFrame()->MenuPopups()[3];
  ASSERT_EQ(window->title(), "&Window");
  MainFrame()->PrepareMenu(window);
  QStringList entries;
  QAction* firstEntry = nullptr;
  for (QAction* a : window->actions())
    if (fw::CommandOf(a) >= 0xFF00) {
      // Folds the check mark into the text, so one list comparison covers names, numbering and the
      // active window: the checked second entry becomes "&2 second.bmp *".
      entries << a->text() + (a->isChecked() ? " *" : "");
      firstEntry = firstEntry ? firstEntry : a;
    }
  EXPECT_EQ(entries, (QStringList{"&1 first.bmp", "&2 second.bmp *"}));
  MainFrame()->OnMenuHighlight(fw::CommandOf(firstEntry));
  EXPECT_EQ(MainFrame()->m_wndStatusBar.GetMessageText(), "Activate this window");
  firstEntry->trigger();
  EXPECT_EQ(MainFrame()->MDIGetActive()->GetWindowText(), "first.bmp");
}

TEST_F(DocumentLifecycleTest, CascadeAndTileArrangeTheChildWindows)
{
  ASSERT_TRUE(Open(QuadrantBitmap("one.bmp")));
  ASSERT_TRUE(Open(QuadrantBitmap("two.bmp")));
  // Reads the geometries afresh at each call, as both arranging commands move the windows.
  const auto geometries = [this] {
    QList<QRect> rects;
    for (fw::CMDIChildWnd* child : MainFrame()->ChildFrames())
      rects << child->GetSafeHwnd()->geometry();
    return rects;
  };
  MainFrame()->SendCommand(ID_WINDOW_TILE_HORZ);
  QList<QRect> tiled = geometries();
  const QRect area = MainFrame()->MdiArea()->viewport()->rect();
  ASSERT_EQ(tiled.size(), 2);
  EXPECT_EQ(tiled[0].width(), area.width());
  // QRect::bottom() is top + height - 1, so touching windows differ by one: a first window 300
  // high from 0 has its bottom at 299 and the second starts at 300.
  EXPECT_EQ(tiled[1].top(), tiled[0].bottom() + 1) << "one above the other";
  MainFrame()->SendCommand(ID_WINDOW_CASCADE);
  QList<QRect> cascaded = geometries();
  EXPECT_LT(cascaded[0].topLeft().x(), cascaded[1].topLeft().x());
  EXPECT_LT(cascaded[0].topLeft().y(), cascaded[1].topLeft().y());
  EXPECT_EQ(cascaded[0].size(), cascaded[1].size());
  EXPECT_GE(cascaded[1].width(), area.width() / 2) << "windows keep a useful size";
  EXPECT_GE(cascaded[1].height(), area.height() / 2);
  EXPECT_EQ(MainFrame()->MDIGetActive()->GetWindowText(), "two.bmp");
}

// Placed where they overlap least, a third window could hide under the second with its title bar;
// new windows cascade instead, and start again at the corner once the next would not fit.
TEST_F(DocumentLifecycleTest, NewChildWindowsCascadeWithEveryTitleBarInSight)
{
  QList<QPoint> corners;
  for (int i = 0; i < 12; ++i) {
    ASSERT_TRUE(Open(QuadrantBitmap(QStringLiteral("cascade%1.bmp").arg(i))));
    // The corner is read only once the window is visible, so that its placing is done.
    ASSERT_TRUE(testing_support::waitFor([this] { return MainFrame()->MDIGetActive()->GetSafeHwnd()->isVisible(); }));
    corners << MainFrame()->MDIGetActive()->GetSafeHwnd()->geometry().topLeft();
  }
  const QRect area = MainFrame()->MdiArea()->contentsRect();
  EXPECT_EQ(corners[0], QPoint(0, 0));
  // The step is measured from the first two windows, not fixed, since the height of a title bar
  // depends on the style. With a step of 24 the corners run (0,0), (24,24), (48,48) and so on.
  const int step = corners[1].y() - corners[0].y();
  EXPECT_GE(step, 16) << "a title bar further down";
  int wrapped = 0;
  for (int i = 1; i < corners.size(); ++i) {
    // A return to the corner starts a new cascade. It is not compared with the window before it,
    // but the next window is compared with it and must lie at (step, step).
    if (corners[i] == QPoint(0, 0)) {
      ++wrapped;
      continue;
    }
    EXPECT_EQ(corners[i], corners[i - 1] + QPoint(step, step)) << "window " << i;
  }
  EXPECT_GE(wrapped, 1) << "twelve windows do not fit in one cascade here";
  for (fw::CMDIChildWnd* child : MainFrame()->ChildFrames())
    EXPECT_TRUE(area.contains(child->GetSafeHwnd()->geometry())) << "no window starts off the client area";
}

TEST_F(DocumentLifecycleTest, ExitClosesEveryDocumentAndTheMainWindow)
{
  // Only weak pointers are kept, so both readers can go with their documents and the last two
  // checks can see it.
  vtkWeakPointer<vtkBMPReader> first = Open(QuadrantBitmap("exit1.bmp"))->m_pBmpReader;
  vtkWeakPointer<vtkBMPReader> second = Open(QuadrantBitmap("exit2.bmp"))->m_pBmpReader;
  MainFrame()->SendCommand(ID_APP_EXIT);
  // The main window may go only after the command has returned, so the test waits for the
  // application to clear its pointer; MainFrame() is not used after this.
  EXPECT_TRUE(testing_support::waitFor([] { return theApp.m_pMainWnd == nullptr; }));
  EXPECT_TRUE(theApp.GetDocManager()->Documents().empty());
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
}

TEST_F(DocumentLifecycleTest, FilesDroppedOnTheMainWindowOpen)
{
  // The drag events keep only a pointer to this data, so it has to outlive both of them.
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QuadrantBitmap("drop1.bmp")), QUrl::fromLocalFile(QuadrantBitmap("drop2.bmp"))});
  QWidget* window = MainFrame()->GetSafeHwnd();
  QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &enter);
  // In a real drag Qt sends the drop only where the drag was accepted. Here the drop is sent
  // directly, so acceptance needs its own check.
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(200, 200), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &drop);
  EXPECT_EQ(ChildCount(), 2);
  EXPECT_EQ(MainFrame()->MDIGetActive()->GetWindowText(), QStringLiteral("drop2.bmp"));
}

TEST_F(DocumentLifecycleTest, TheRecentFileListKeepsFourEntriesAndDropsOnesThatFail)
{
  QStringList opened;
  for (int i = 1; i <= 5; ++i) {
    // Prepending keeps the newest first, the order the list is expected in: after five rounds it
    // runs from recent5 to recent1, and the first four leave out recent1.
    opened.prepend(QuadrantBitmap(QStringLiteral("recent%1.bmp").arg(i)));
    ASSERT_TRUE(Open(opened.first()));
  }
  const QStringList newestFour = opened.mid(0, 4);
  EXPECT_EQ(theApp.m_pRecentFileList->Files(), newestFour);

  // The File menu lists them in place of its grayed placeholder, numbered, newest first.
  QMenu* file = MainFrame()->MenuPopups().first();
  MainFrame()->PrepareMenu(file);
  QStringList entries;
  for (const QAction* a : file->actions())
    if (a->isVisible() && fw::CommandOf(a) >= ID_FILE_MRU_FILE1 && fw::CommandOf(a) <= ID_FILE_MRU_FILE16)
      entries << a->text();
  ASSERT_EQ(entries.size(), 4);
  EXPECT_TRUE(entries[0].startsWith("&1 ") && entries[0].endsWith("recent5.bmp")) << qPrintable(entries[0]);
  EXPECT_TRUE(entries[3].startsWith("&4 ") && entries[3].endsWith("recent2.bmp")) << qPrintable(entries[3]);

  // An entry whose file has gone drops out when the user chooses it.
  theApp.CloseAllDocuments();
  QFile::remove(newestFour[2]);
  MessageBoxCatcher boxes;
  // Commands count from zero and the menu from one: offset 2 is the entry numbered 3, recent3.bmp,
  // the file just deleted. recent5, recent4 and recent2 stay, in that order.
  MainFrame()->SendCommand(ID_FILE_MRU_FILE1 + 2);
  EXPECT_EQ(boxes.Texts().size(), 1);
  EXPECT_EQ(theApp.m_pRecentFileList->Files(), (QStringList{newestFour[0], newestFour[1], newestFour[3]}));
}

} // namespace
