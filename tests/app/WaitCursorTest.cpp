// A file takes a while to show: the wait cursor is up over the program's windows from the moment
// the file is chosen, through the read in the view's first frame, however the file was chosen;
// the normal cursor comes back once the picture shows, the file turns out unreadable, or the open
// fails, and a message that asks meanwhile shows the normal cursor.
#include "OrvexAppFixture.h"

#include "BmpWriter.h"
#include "ServerCursor.h"
#include "TestSupport.h"
#include "framework/app/CCommandLineInfo.h"
#include "framework/app/CRecentFileList.h"
#include "framework/app/ShellOpenChannel.h"
#include "framework/core/TestSeams.h"
#include "framework/docview/CDocManager.h"
#include "framework/vtk/RenderHostWindow.h"
#include "res/resource.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <vtkBMPReader.h>
#include <vtkCommand.h>

#include <atomic>
#include <set>
#include <thread>

namespace {

bool WaitCursorShown()
{
  const QCursor* cursor = QApplication::overrideCursor();
  return cursor && cursor->shape() == Qt::WaitCursor;
}

QPoint CentreOf(const QWidget* widget)
{
  return widget->mapToGlobal(widget->rect().center());
}

// Watches the read of every document that opens while it lives: whether the wait cursor showed
// in it, in Qt and, with the pointer over the view, on the display server.
class ReadWatch : public QObject {
public:
  ReadWatch() { qApp->installEventFilter(this); }
  ~ReadWatch() override { qApp->removeEventFilter(this); }

  int reads = 0;
  int waitsInQt = 0;
  QVariant serverCursorInRead;

  void OnReadStarts()
  {
    ++reads;
    waitsInQt += WaitCursorShown();
    COrvexView* view = m_views.empty() ? nullptr : m_views.back();
    if (view && view->m_pHostWnd)
      serverCursorInRead = m_server.At(CentreOf(view->m_pHostWnd->Widget()));
  }

protected:
  // A child frame shows within the open, before the event loop can draw it: its document's
  // reader has not read yet.
  bool eventFilter(QObject*, QEvent* event) override
  {
    if (event->type() != QEvent::Show || !theApp.GetDocManager())
      return false;
    for (fw::CDocument* doc : theApp.GetDocManager()->Documents()) {
      auto* orvexDoc = static_cast<COrvexDoc*>(doc);
      if (!orvexDoc->m_pBmpReader || !m_watched.insert(orvexDoc->m_pBmpReader).second)
        continue;
      orvexDoc->m_pBmpReader->AddObserver(vtkCommand::StartEvent, this, &ReadWatch::OnReadStarts);
      if (!doc->Views().empty())
        m_views.push_back(static_cast<COrvexView*>(doc->Views().front()));
    }
    return false;
  }

private:
  std::set<vtkBMPReader*> m_watched;
  std::vector<COrvexView*> m_views;
  ServerCursor m_server;
};

class WaitCursorTest : public OrvexAppTest {
protected:
  void SetUp() override
  {
    OrvexAppTest::SetUp();
    theApp.ServeShellOpenRequests(); // as the real program does once its message loop runs
  }
  void TearDown() override
  {
    fw::seams::Reset();
    OrvexAppTest::TearDown();
  }
  // Waits until the open view has drawn its first frame.
  void WaitForFirstFrames()
  {
    testing_support::waitFor([] { return !WaitCursorShown(); }, 10000);
  }
};

// The cursor a widget of this program shows on the server with the pointer over it: each frame of
// it, since a theme's wait cursor is animated by the server.
QVariantList ServerCursorsOf(Qt::CursorShape shape)
{
  QWidget probe;
  probe.setCursor(shape);
  probe.resize(80, 80);
  probe.show();
  testing_support::waitFor([&] { return probe.isVisible(); });
  ServerCursor server;
  QVariantList frames;
  testing_support::waitFor(
    [&] {
      const QVariant frame = server.At(CentreOf(&probe));
      if (!frame.isNull() && !frames.contains(frame))
        frames.append(frame);
      return false;
    },
    1500);
  return frames;
}

TEST_F(WaitCursorTest, TheWaitCursorShowsWhileTheFileIsReadHoweverItWasChosen)
{
  const QVariantList waitCursor = ServerCursorsOf(Qt::WaitCursor);
  const QVariantList arrow = ServerCursorsOf(Qt::ArrowCursor);
  ASSERT_FALSE(waitCursor.isEmpty());
  ASSERT_FALSE(arrow.isEmpty());
  ASSERT_FALSE(waitCursor.contains(arrow.front())) << "the display shows one cursor for both";

  const struct {
    const char* way;
    std::function<void(const QString&)> open;
  } ways[] = {
    {"File Open",
     [this](const QString& path) {
       AnswerNextModal([path](QWidget* modal) {
         auto* dialog = qobject_cast<QFileDialog*>(modal);
         auto* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
         if (!name)
           return false;
         name->setText(path);
         static_cast<QDialog*>(dialog)->accept();
         return true;
       });
       MainFrame()->SendCommand(ID_FILE_OPEN);
     }},
    {"a recent entry",
     [this](const QString& path) {
       theApp.AddToRecentFileList(path);
       MainFrame()->SendCommand(ID_FILE_MRU_FILE1 + theApp.m_pRecentFileList->Files().indexOf(path));
     }},
    {"a drop", [this](const QString& path) { MainFrame()->OnDropFiles({path}); }},
    {"the command line",
     [](const QString& path) {
       fw::CCommandLineInfo info;
       info.ParseArgs({path});
       EXPECT_TRUE(theApp.ProcessShellCommand(info));
     }},
    {"the shell's hand-over",
     [](const QString& path) {
       std::atomic<bool> done = false;
       std::thread start([&] {
         EXPECT_EQ(fw::ShellOpenChannel::HandOver({path}, 5000), fw::ShellOpenChannel::HandOverResult::Delivered);
         done = true;
       });
       EXPECT_TRUE(testing_support::waitFor([&] { return done.load(); }, 10000));
       start.join();
     }},
  };
  int n = 0;
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    const QString path = QuadrantBitmap(QStringLiteral("chosen-%1.bmp").arg(++n), 1600, 1200);
    ReadWatch watch;
    way.open(path);
    ASSERT_TRUE(testing_support::waitFor([&] { return watch.reads == 1; }, 10000)) << "the file was not read";
    EXPECT_EQ(watch.waitsInQt, 1) << "the read ran under the normal cursor";
    EXPECT_TRUE(waitCursor.contains(watch.serverCursorInRead))
      << "the display did not show the wait cursor over the view";
    WaitForFirstFrames();
    EXPECT_FALSE(WaitCursorShown()) << "the wait cursor stayed after the picture showed";
    EXPECT_FALSE(ImageBounds(GrabScene(ActiveView())).isEmpty());
    EXPECT_FALSE(waitCursor.contains(ServerCursor().At(CentreOf(ActiveView()->m_pHostWnd->Widget()))));
    theApp.CloseAllDocuments();
  }
}

TEST_F(WaitCursorTest, TheNormalCursorComesBackHoweverTheOpenEnds)
{
  testing_support::RawBmp claimsTooMuch; // refused: 60000 x 60000 pixels from two bytes
  claimsTooMuch.width = 60000;
  claimsTooMuch.height = 60000;
  claimsTooMuch.bitsPerPixel = 8;
  claimsTooMuch.compression = 1;
  claimsTooMuch.palette = {qRgb(0, 0, 0)};
  claimsTooMuch.pixels = QByteArray("\0\1", 2);
  const QString readable = QuadrantBitmap("readable.bmp");
  const QString empty = testing_support::writeScratchFile("empty.bmp", {});
  const QString text = testing_support::writeScratchFile("text.bmp", "no picture here");
  const QString tooLarge =
    testing_support::writeScratchFile("too-large.bmp", testing_support::encodeRawBmp(claimsTooMuch));
  const QString missing = testing_support::scratchPath("missing.bmp");

  const struct {
    const char* what;
    std::function<void()> open;
  } cases[] = {
    {"the picture shows", [&] { ASSERT_TRUE(Open(readable)); }},
    {"an empty file", [&] { ASSERT_TRUE(Open(empty)); }},
    {"a file that is no bitmap", [&] { ASSERT_TRUE(Open(text)); }},
    {"a bitmap refused for what it claims", [&] { ASSERT_TRUE(Open(tooLarge)); }},
    {"the frame runs out of memory",
     [&] {
       fw::seams::SetFailing(fw::seams::Seam::SceneRender, true);
       ASSERT_TRUE(Open(readable));
     }},
    {"the window is closed before its first frame",
     [&] {
       COrvexDoc* doc = Open(readable);
       ASSERT_TRUE(doc);
       doc->OnCloseDocument();
     }},
    {"a file that cannot be opened", [&] { EXPECT_FALSE(Open(missing)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The run out of memory and the file not found are told; answered here, as a user would.
    bool waitWhileAsked = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        waitWhileAsked = waitWhileAsked || WaitCursorShown();
        box->accept();
      }
    });
    answer.start(20);
    c.open();
    WaitForFirstFrames();
    testing_support::waitFor([] { return false; }, 200); // messages told once the loop turns
    EXPECT_FALSE(WaitCursorShown()) << "the wait cursor stayed";
    EXPECT_FALSE(waitWhileAsked) << "a message asked under the wait cursor";
    fw::seams::Reset();
    theApp.CloseAllDocuments();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w != MainFrame()->GetSafeHwnd() && qobject_cast<QDialog*>(w))
        w->close();
  }
}

} // namespace
