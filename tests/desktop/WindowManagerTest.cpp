// Orvex's top-level windows under a real window manager (tests/desktop/desktop-session.sh starts
// one): the main window's place and size over restarts with the frame the manager draws, dialogs
// over the main window with the focus, the Windows dialog and print preview in a framed window,
// the floating toolbars and menu bar (where they land, their captions, the docking markers above
// them while one is dragged back), and tooltips and popups above docked and floating bars.
#include "OrvexAppFixture.h"

#include "ManagedFrame.h"
#include "RealPointer.h"
#include "TestSupport.h"
#include "framework/docking/DockMarkerWindow.h"
#include "framework/docking/DockingManager.h"
#include "framework/frames/CMDIChildWnd.h"
#include "framework/toolbars/CaptionedToolBar.h"
#include "res/resource.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QX11Info>

namespace {

using namespace testing_support;
// Every case starts from the first-start workspace, whatever the case before it left saved.
class UnderAWindowManager : public OrvexAppTest {
protected:
  void SetUp() override
  {
    OrvexAppTest::SetUp();
    Restart([](QSettings& settings) { settings.remove(QStringLiteral("Workspace")); });
  }
};

// True once the window manager has put its frame (title bar, borders) around window.
bool Framed(const QWidget* window)
{
  return window->isVisible() && window->frameGeometry().top() < window->geometry().top();
}

// Waits until the window's frame stands at frame, as the window manager reports it back, and
// stays there once the manager has settled.
bool FrameComesTo(const QWidget* window, const QRect& frame)
{
  if (!waitFor([&] { return Framed(window) && window->frameGeometry() == frame; }))
    return false;
  QTest::qWait(300);
  return window->frameGeometry() == frame;
}

// Puts the framed window's frame at topLeft, its inside at size, once the manager has framed it.
bool PlaceFramed(QWidget* window, const QPoint& topLeft, const QSize& size)
{
  if (!waitFor([&] { return Framed(window); }))
    return false;
  window->resize(size);
  window->move(topLeft);
  if (!waitFor([&] { return window->frameGeometry().topLeft() == topLeft && window->size() == size; }))
    return false;
  QTest::qWait(100); // the manager's answer to the move has arrived
  return true;
}

TEST_F(UnderAWindowManager, TheMainWindowComesBackWhereItWasFrameIncluded)
{
  struct Place {
    QPoint topLeft;
    QSize size;
  };
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  for (const Place& place : {Place{{0, 0}, {700, 500}}, Place{{137, 91}, {900, 640}},
                             Place{{screen.right() - 820, screen.bottom() - 620}, {800, 600}}}) {
    QWidget* window = MainFrame()->GetSafeHwnd();
    ASSERT_TRUE(PlaceFramed(window, place.topLeft, place.size))
      << "framed and moved to " << place.topLeft.x() << "," << place.topLeft.y();
    const QRect frame = window->frameGeometry();

    Restart();
    window = MainFrame()->GetSafeHwnd();
    EXPECT_TRUE(FrameComesTo(window, frame))
      << "saved with its frame at " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
      << ", came back at " << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
      << window->frameGeometry().width() << "x" << window->frameGeometry().height();
  }
}

TEST_F(UnderAWindowManager, AMaximizedMainWindowComesBackMaximizedAndKeepsItsPlaceForLater)
{
  QWidget* window = MainFrame()->GetSafeHwnd();
  ASSERT_TRUE(PlaceFramed(window, QPoint(120, 80), QSize(760, 540)));
  const QRect normal = window->frameGeometry();
  window->showMaximized();
  ASSERT_TRUE(waitFor([&] { return window->isMaximized(); }));
  QTest::qWait(200);

  Restart();
  window = MainFrame()->GetSafeHwnd();
  EXPECT_TRUE(waitFor([&] { return window->isMaximized(); }));
  window->showNormal();
  EXPECT_TRUE(FrameComesTo(window, normal))
    << "came back at " << window->frameGeometry().x() << "," << window->frameGeometry().y();
}

// The dialog that is up, modal or not, once the window manager has given it the focus.
QDialog* ActiveDialog()
{
  auto* dialog = qobject_cast<QDialog*>(QApplication::activeWindow());
  return dialog && dialog->isVisible() ? dialog : nullptr;
}

// Calls answer with the next dialog that comes up with the focus, until it returns true.
void AnswerNextDialog(std::function<bool(QDialog*)> answer)
{
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, answer = std::move(answer)] {
    if (QDialog* dialog = ActiveDialog(); dialog && answer(dialog)) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start(20);
}

TEST_F(UnderAWindowManager, DialogsOpenOverTheMiddleOfTheMainWindowWithTheFocus)
{
  ASSERT_TRUE(Open(QuadrantBitmap("a.bmp")));
  ASSERT_TRUE(Open(QuadrantBitmap("b.bmp")));
  QWidget* window = MainFrame()->GetSafeHwnd();
  // Off the middle of the screen, so that centring on the screen shows.
  ASSERT_TRUE(PlaceFramed(window, QPoint(40, 30), QSize(900, 650)));
  ASSERT_TRUE(ActivateMainWindow());

  for (const unsigned command : {unsigned(ID_APP_ABOUT), unsigned(ID_WINDOW_MANAGER), unsigned(ID_VIEW_CUSTOMIZE)}) {
    SCOPED_TRACE(command);
    QRect dialogFrame;
    bool focused = false;
    AnswerNextDialog([&](QDialog* modal) {
      // The frame as the manager drew it: on a loaded machine Qt may read the dialog's frame
      // before the manager has set it, and keep that until the dialog moves.
      if (ManagedFrame(modal).isNull())
        return false;
      QTest::qWait(100); // the placement the manager settled on
      dialogFrame = ManagedFrame(modal);
      focused = modal->focusWidget() && modal->focusWidget()->hasFocus();
      modal->reject();
      return true;
    });
    // The window manager gives a new window the focus only after a fresh user action, as the
    // key or click that asks for the dialog is.
    QX11Info::setAppUserTime(QX11Info::getTimestamp());
    MainFrame()->SendCommand(command);
    ASSERT_TRUE(waitFor([&] { return !dialogFrame.isNull(); }, 10000)) << "the dialog got the focus and a frame";
    // A few pixels' slack: some dialogs grow a little as they are first shown.
    const QPoint offset = dialogFrame.center() - ManagedFrame(window).center();
    EXPECT_TRUE(std::abs(offset.x()) <= 5 && std::abs(offset.y()) <= 5)
      << "its frame is " << offset.x() << "," << offset.y() << " off the middle";
    EXPECT_TRUE(focused) << "a control of it has the keyboard focus";
    EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == window; }))
      << "the main window has the focus back";
  }
}

TEST_F(UnderAWindowManager, PrintPreviewFillsTheFramedMainWindowAndLeavesItWhereItWas)
{
  ASSERT_TRUE(Open(QuadrantBitmap("a.bmp")));
  QWidget* window = MainFrame()->GetSafeHwnd();
  ASSERT_TRUE(waitFor([&] { return Framed(window); }));
  ASSERT_TRUE(ActivateMainWindow());
  const QRect frame = window->frameGeometry();
  ASSERT_TRUE(MainFrame()->SendCommand(ID_FILE_PRINT_PREVIEW));
  QPrintPreviewWidget* preview = nullptr;
  ASSERT_TRUE(waitFor([&] { return (preview = window->findChild<QPrintPreviewWidget*>()) && preview->isVisible(); }));
  QTest::qWait(200);
  EXPECT_EQ(window->frameGeometry(), frame);
  EXPECT_EQ(preview->window(), window) << "in the main window, not a window of its own";
  saveArtifact(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), "preview-under-a-window-manager");
}

TEST_F(UnderAWindowManager, FilesDraggedFromAnotherProgramOpenAsADropOnTheMainWindowDoes)
{
  QWidget* window = MainFrame()->GetSafeHwnd();
  ASSERT_TRUE(PlaceFramed(window, QPoint(0, 0), QSize(900, 650)));
  const QString first = QuadrantBitmap(QStringLiteral("été.bmp"));
  const QString gone = scratchPath(QStringLiteral("naïve gone.bmp")); // removed since it was chosen
  const QString second = QuadrantBitmap(QStringLiteral("Ωmega ×2.bmp"));

  QProcess source;
  source.start(QStringLiteral(ORVEX_FILE_DRAG_SOURCE), {first, gone, second});
  ASSERT_TRUE(source.waitForStarted(5000));
  QPoint from;
  ASSERT_TRUE(waitFor(
    [&] {
      if (source.canReadLine()) {
        const QList<QByteArray> xy = source.readLine().trimmed().split(' ');
        from = xy.size() == 2 ? QPoint(xy[0].toInt(), xy[1].toInt()) : QPoint();
      }
      return !from.isNull();
    },
    10000))
    << "the other program's window did not come up framed";

  MessageBoxCatcher boxes;
  const QPoint to = MainFrame()->MdiArea()->mapToGlobal(MainFrame()->MdiArea()->rect().center());
  MovePointer(from);
  PressPointer();
  GlidePointer(from, to, 16);
  ReleasePointer();
  EXPECT_TRUE(waitFor([&] { return ChildCount() == 2 && boxes.Texts().size() == 1; }, 10000))
    << ChildCount() << " windows opened, " << boxes.Texts().size() << " messages";
  QStringList titles;
  for (fw::CMDIChildWnd* child : MainFrame()->ChildFrames())
    titles << child->GetWindowText();
  EXPECT_EQ(titles, (QStringList{"été.bmp", "Ωmega ×2.bmp"}));
  EXPECT_TRUE(boxes.Texts().size() == 1 && boxes.Texts().first().contains("naïve gone.bmp"))
    << qPrintable(boxes.Texts().join('\n'));
  source.closeWriteChannel();
  ASSERT_TRUE(waitFor([&] { return source.state() == QProcess::NotRunning; }, 10000))
    << "the drag did not end: " << source.readAllStandardOutput().toStdString()
    << source.readAllStandardError().toStdString();
  EXPECT_EQ(source.readAllStandardOutput().trimmed(), "copied")
    << "the other program learns that the files were taken; it said " << source.readAllStandardError().toStdString();
}

// The screen shows widget's own pixel at local, not a window over it.
bool ShowsAt(QWidget* widget, const QPoint& local)
{
  return ScreenPixel(widget->mapToGlobal(local)) == widget->grab().toImage().pixelColor(local);
}

// The screen shows window there, not what lies under it.
bool OnTop(QWidget* window)
{
  return ShowsAt(window, window->rect().center());
}

QPoint GripperOf(const QToolBar* bar)
{
  return bar->mapToGlobal(bar->orientation() == Qt::Horizontal ? QPoint(4, bar->height() / 2)
                                                               : QPoint(bar->width() / 2, 4));
}

// Drags bar by its gripper with the real pointer and lets go at to; true once it floats there
// and the window manager has taken its window.
bool FloatByGripper(QToolBar* bar, const QPoint& to)
{
  const QPoint gripper = GripperOf(bar);
  MovePointer(gripper);
  PressPointer();
  GlidePointer(gripper, to);
  ReleasePointer();
  if (!waitFor([&] { return bar->isFloating() && bar->isVisible(); }))
    return false;
  QTest::qWait(300);
  return true;
}

// A tooltip and a menu's popup lie above the framed main window, and above the floating bars
// they come from: the File menu of the floating menu bar opens over the floating toolbar below it.
TEST_F(UnderAWindowManager, TooltipsAndPopupsLieAboveEverything)
{
  for (const bool floating : {false, true}) {
    SCOPED_TRACE(floating ? "bars floating" : "bars docked");
    const QString where = floating ? "-over-floating-bars" : "";
    Restart([](QSettings& settings) { settings.remove(QStringLiteral("Workspace")); });
    QWidget* window = MainFrame()->GetSafeHwnd();
    ASSERT_TRUE(PlaceFramed(window, QPoint(40, 30), QSize(800, 600)));
    ASSERT_TRUE(ActivateMainWindow());
    QToolBar* standard = MainFrame()->m_wndToolBar.Bar();
    QToolBar* menuBar = MainFrame()->m_wndMenuBar.Bar();
    if (floating) {
      const QPoint beside(window->frameGeometry().right() + 80, window->frameGeometry().top() + 100);
      ASSERT_TRUE(FloatByGripper(menuBar, beside));
      ASSERT_TRUE(FloatByGripper(standard, beside + QPoint(0, menuBar->height() + 12)));
      ASSERT_TRUE(ActivateMainWindow());
    }

    QWidget* button = nullptr;
    for (QAction* action : standard->actions())
      if (QWidget* w = standard->widgetForAction(action); !button && w && w->isVisible() && !action->isSeparator())
        button = w;
    ASSERT_TRUE(button);
    MovePointer(window->mapToGlobal(QPoint(window->width() / 2, window->height() / 2)));
    MovePointer(button->mapToGlobal(button->rect().center()));
    QWidget* tip = nullptr;
    ASSERT_TRUE(waitFor(
      [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
          if (w->isVisible() && (w->windowType() == Qt::ToolTip))
            tip = w;
        return tip != nullptr;
      },
      5000))
      << "no tooltip came up";
    QTest::qWait(150);
    EXPECT_TRUE(OnTop(tip)) << qPrintable(saveArtifact(Screenshot(), "tooltip-covered" + where));

    QWidget* file = menuBar->widgetForAction(menuBar->actions().first());
    ASSERT_TRUE(file);
    MovePointer(file->mapToGlobal(file->rect().center()));
    ClickPointer();
    QWidget* popup = nullptr;
    ASSERT_TRUE(waitFor([&] { return (popup = QApplication::activePopupWidget()) && popup->isVisible(); }))
      << "the File menu did not open";
    QTest::qWait(150);
    // Where the popup covers the toolbar when that floats, else its middle.
    const QRect over = floating ? popup->geometry().intersected(standard->geometry()) : popup->geometry();
    ASSERT_FALSE(over.isEmpty()) << "the File menu opens over the floating toolbar";
    EXPECT_TRUE(ShowsAt(popup, popup->mapFromGlobal(over.center())))
      << qPrintable(saveArtifact(Screenshot(), "popup-covered" + where));
    saveArtifact(Screenshot(), "file-menu" + where);
    popup->close();
  }
}

QString Describe(const QRect& r)
{
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A bar dragged off its dock by the gripper floats where it was let go, under a caption the
// screen shows (a toolbar's with a close button, the menu bar's without); dragged back by that
// caption, it brings up the docking markers above itself and every other window, and docks at
// the one it is let go on. In two looks, for the pictures.
TEST_F(UnderAWindowManager, FloatingBarsLandWhereDroppedAndDockBackByTheirCaptionOverMarkersOnTop)
{
  struct Bar {
    const char* name;
    fw::CaptionedToolBar* (*of)(CMainFrame*);
    bool closable;
  };
  const Bar bars[] = {
    {"toolbar", [](CMainFrame* f) { return static_cast<fw::CaptionedToolBar*>(f->m_wndToolBar.Bar()); }, true},
    {"menu-bar", [](CMainFrame* f) { return static_cast<fw::CaptionedToolBar*>(f->m_wndMenuBar.Bar()); }, false},
  };
  for (const auto& [look, lookName] : {std::pair{unsigned(ID_VIEW_APPLOOK_WIN_2000), "2000"},
                                       std::pair{unsigned(ID_VIEW_APPLOOK_OFF_2007_BLUE), "2007-blue"}}) {
    for (const Bar& which : bars) {
      SCOPED_TRACE(std::string(which.name) + " in the look " + lookName);
      const QString shot = QStringLiteral("%1-%2").arg(which.name, lookName);
      Restart([](QSettings& settings) { settings.remove(QStringLiteral("Workspace")); });
      ASSERT_TRUE(MainFrame()->SendCommand(look));
      ASSERT_TRUE(Open(QuadrantBitmap("a.bmp")));
      QMainWindow* window = MainFrame()->MainWindow();
      ASSERT_TRUE(PlaceFramed(window, QPoint(60, 40), QSize(900, 650)));
      ASSERT_TRUE(ActivateMainWindow());
      fw::CaptionedToolBar* bar = which.of(MainFrame());
      fw::DockingManager& docking = *MainFrame()->GetDockingManager();

      const QPoint drop(window->frameGeometry().right() + 250, window->frameGeometry().top() + 300);
      ASSERT_TRUE(FloatByGripper(bar, drop));
      // Let go at the gripper, the bar lies a few pixels from the pointer at most.
      EXPECT_TRUE(waitFor([&] { return bar->frameGeometry().adjusted(-16, -16, 16, 16).contains(drop); }))
        << "let go at " << drop.x() << "," << drop.y() << ", it floats at "
        << qPrintable(Describe(bar->frameGeometry()));
      const QRect caption = bar->CaptionRect();
      ASSERT_FALSE(caption.isEmpty());
      EXPECT_TRUE(ShowsAt(bar, caption.topLeft() + QPoint(8, caption.height() / 2))) << "the caption is in sight";
      const QAbstractButton* close = bar->CloseButton();
      EXPECT_EQ(close && close->isVisible(), which.closable) << "a close button on the caption";
      saveArtifact(Screenshot(), "floating-" + shot);

      // Moved by the caption to a free place, it stays where it is let go.
      {
        const QPoint from = bar->mapToGlobal(caption.topLeft() + QPoint(caption.width() / 3, caption.height() / 2));
        const QPoint to = from + QPoint(-120, 380);
        MovePointer(from);
        PressPointer();
        GlidePointer(from, to, 12);
        ReleasePointer();
        QTest::qWait(300);
        EXPECT_TRUE(
          waitFor([&] { return bar->isFloating() && bar->frameGeometry().adjusted(-16, -16, 16, 16).contains(to); }))
          << "moved to " << to.x() << "," << to.y() << ", it floats at " << qPrintable(Describe(bar->frameGeometry()));
      }

      // Back by the caption over the image view: the markers come up on top.
      const QPoint byCaption =
        bar->mapToGlobal(bar->CaptionRect().topLeft() + QPoint(caption.width() / 3, caption.height() / 2));
      const QPoint overView = MainFrame()->MdiArea()->mapToGlobal(MainFrame()->MdiArea()->rect().center());
      MovePointer(byCaption);
      PressPointer();
      GlidePointer(byCaption, overView);
      const bool shown = waitFor([&] { return docking.Markers().IsShown(); });
      EXPECT_TRUE(shown) << "markers came up; " << qPrintable(saveArtifact(Screenshot(), "no-markers-" + shot));
      QPoint left;
      for (fw::DockMarkerWindow* marker : shown ? docking.Markers().Windows() : std::vector<fw::DockMarkerWindow*>{}) {
        QTest::qWait(100);
        EXPECT_TRUE(ShowsAt(marker, marker->rect().center()))
          << "a marker at " << qPrintable(Describe(marker->geometry())) << " is in sight; the bar floats at "
          << qPrintable(Describe(bar->frameGeometry()));
        if (!marker->IsCentreGroup() && marker->PointsTo() == fw::DockSide::Left)
          left = marker->geometry().center();
      }
      saveArtifact(Screenshot(), "markers-by-caption-" + shot);
      if (!left.isNull())
        GlidePointer(overView, left, 6);
      ReleasePointer();
      EXPECT_TRUE(waitFor([&] { return !bar->isFloating() && window->toolBarArea(bar) == Qt::LeftToolBarArea; }))
        << "docked at the left marker";

      if (which.closable) {
        ASSERT_TRUE(FloatByGripper(bar, drop));
        ASSERT_TRUE(bar->CloseButton()->isVisible());
        MovePointer(bar->CloseButton()->mapToGlobal(bar->CloseButton()->rect().center()));
        ClickPointer();
        EXPECT_TRUE(waitFor([&] { return bar->isHidden(); })) << "the close button hides it";
      }
    }
  }
}

} // namespace
