// Printing the active view to a real PDF and reading the page back as pixels: one page, the
// scene as it is on screen at the top-left corner, enlarged to the first edge it meets; print
// preview in the main frame and back; the print dialog's Cancel; the view on screen unharmed.
#include "OrvexAppFixture.h"

#include "PdfPages.h"
#include "TestSupport.h"
#include "framework/frames/CMDIChildWnd.h"
#include "framework/print/PrintScale.h"
#include "framework/print/PrinterSetup.h"
#include "framework/vtk/RenderHostWindow.h"
#include "res/resource.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <vtkCamera.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

namespace {

bool IsWhite(QRgb c)
{
  // The tolerance of 2 per channel lets paper that the rasteriser leaves a shade off pure white
  // still count as empty, so that InkBounds does not take it for ink.
  return Near(c, 255, 255, 255, 2);
}

// The fixture holds no data of its own. Its helpers work on the application's one printer and on
// whichever view is active, so a test calls PrintToPdf before the print command and reads
// PrintableArea after it. Printer settings stay in force for later prints in the same test.
class PrintTest : public OrvexAppTest {
protected:
  // A PDF file as the printer, at 72 dots an inch, so that a rasterised page has a pixel a dot.
  QString PrintToPdf(const QString& name, QPageLayout::Orientation orientation = QPageLayout::Portrait)
  {
    const QString path = testing_support::scratchPath(name);
    // Without this, a file left from an earlier run could satisfy a page count, or fail a check
    // that nothing was printed.
    QFile::remove(path);
    fw::PrinterSetup& printers = theApp.GetPrinterSetup();
    // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and so does not
    // compile in a function that returns a QString.
    EXPECT_TRUE(printers.SelectPrinter(path));
    printers.Printer().setResolution(72);
    printers.Printer().setPageOrientation(orientation);
    return path;
  }
  // This is the page without its margins, measured from the paper's corner, so its top left is
  // where the picture must begin. It reflects the resolution and orientation set at the moment of
  // the call; call it after PrintToPdf, or it describes the previous page.
  static QRect PrintableArea() { return theApp.GetPrinterSetup().Printer().pageRect(QPrinter::DevicePixel).toRect(); }
  static QSize RenderWindowSize(COrvexView* view)
  {
    // GetSize hands back a pointer to the window's own pair of ints, so the values are copied out
    // at once and not kept as a pointer.
    const int* size = view->m_pHostWnd->GetRenderWindow()->GetSize();
    return {size[0], size[1]};
  }
  // Gives the active child window an image area of about size and waits until the scene has it.
  void ResizeView(QSize size)
  {
    QMdiSubWindow* sub = MainFrame()->MDIGetActive()->SubWindow();
    QWidget* host = ActiveView()->m_pHostWnd->Widget();
    // Title bar and borders take a fixed amount, so the child window changes by the difference
    // between the wanted and the present image area. With a window of 420x330 around a host of
    // 400x280, asking for 600x300 gives a window of 620x350.
    sub->resize(sub->size() + size - host->size());
    // The render window is compared with the size the host really got, not with the one asked for,
    // as layout limits may make them differ. A failed ASSERT here leaves only this helper; the
    // calling test goes on.
    ASSERT_TRUE(testing_support::waitFor([&] { return RenderWindowSize(ActiveView()) == host->size(); }));
  }
  // The pixels of window as the display shows them.
  static QImage OnScreen(QWidget* window)
  {
    // Pending paint and resize events are handled first, or the grab could catch the window before
    // it has drawn its latest state.
    QCoreApplication::processEvents();
    return QGuiApplication::primaryScreen()
      ->grabWindow(window->winId())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
  }
  // Looked up afresh on each call and null while no preview is up. Tests therefore wait for it
  // after the preview command, and can wait for it to vanish after closing.
  static QPrintPreviewWidget* Preview() { return theApp.m_pMainWnd->GetSafeHwnd()->findChild<QPrintPreviewWidget*>(); }
  // Gives null when the preview bar is missing or holds no action of that object name. The tests
  // use the result directly, so they must have waited for the preview to be up.
  static QAction* PreviewAction(const char* name)
  {
    QToolBar* bar = theApp.m_pMainWnd->GetSafeHwnd()->findChild<QToolBar*>("PrintPreviewBar");
    return bar ? bar->findChild<QAction*>(name) : nullptr;
  }
};

// Whether the picture on the page has the colours of the scene it enlarges: each page pixel whose
// scene pixel lies inside an area of one colour has that colour (at edges, the rasteriser blends).
bool PageShowsScene(const QImage& page, const QRect& picture, const QImage& scene, float scale, QString* why)
{
  // Steps of 3 in both directions look at about one page pixel in nine, which is enough to find a
  // shifted, flipped or recoloured area.
  for (int y = picture.top(); y <= picture.bottom(); y += 3)
    for (int x = picture.left(); x <= picture.right(); x += 3) {
      // Goes back from the page to the scene: take off the picture's corner, divide by the scale
      // and drop the fraction. At scale 1.5, a pixel 100 to the right of the corner comes from
      // scene column 66. The picture must be no larger than the scene times the scale, or this
      // point falls outside the scene.
      const QPoint s(int(float(x - picture.left()) / scale), int(float(y - picture.top()) / scale));
      const QRgb want = scene.pixel(s);
      // Stays true only if the scene pixel and all its neighbours, a block of 3x3, agree within 10
      // per channel. One differing neighbour means an edge is near, and the page pixel is then not
      // judged.
      bool uniform = true;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          // At the scene's border the clamp repeats the border pixel in place of a neighbour
          // outside it: for column 0, a step of -1 stays at 0.
          const QPoint n(std::clamp(s.x() + dx, 0, scene.width() - 1), std::clamp(s.y() + dy, 0, scene.height() - 1));
          uniform = uniform && Near(scene.pixel(n), qRed(want), qGreen(want), qBlue(want), 10);
        }
      // The first mismatch ends the search, so why describes that one pixel; it is left untouched
      // when the page matches.
      if (uniform && !Near(page.pixel(x, y), qRed(want), qGreen(want), qBlue(want), 10)) {
        *why = QString("page pixel %1,%2 is %3, the scene's %4,%5 is %6")
                 .arg(x)
                 .arg(y)
                 .arg(QColor(page.pixel(x, y)).name())
                 .arg(s.x())
                 .arg(s.y())
                 .arg(QColor(want).name());
        return false;
      }
    }
  // Also reached when no pixel was compared, as with an empty picture. The caller checks the
  // picture's place and size separately with SameBox.
  return true;
}

// The box of the page's pixels that are not white.
QRect InkBounds(const QImage& page)
{
  // A default QRect is null, and uniting a null rectangle with another gives the other, so the
  // first inked pixel starts the box. A wholly white page leaves it empty, which the blank page
  // test relies on.
  QRect bounds;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (!IsWhite(page.pixel(x, y)))
        bounds |= QRect(x, y, 1, 1);
  return bounds;
}

// Whether box a is box b, give or take the rasteriser's rounding of an edge.
testing::AssertionResult SameBox(const QRect& a, const QRect& b)
{
  // Comparing all four edges limits the size as well as the position. Columns 10 to 109 match 11
  // to 108, each edge being one off, but not 10 to 111.
  const bool same = std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1 &&
                    std::abs(a.right() - b.right()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1;
  if (same)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << a.x() << "," << a.y() << " " << a.width() << "x" << a.height() << " is not "
                                     << b.x() << "," << b.y() << " " << b.width() << "x" << b.height();
}

// Prints the same bitmap from two view shapes chosen to be limited by different edges. The wide
// view of 600x300 on a portrait page runs out of width first; the tall one of 300x400 on a
// landscape page runs out of height. On an area of 540x780, for instance, 600x300 could grow by
// 0.9 across or 2.6 down, so 0.9 applies and the picture is 540x270.
TEST_F(PrintTest, OnePageWithTheSceneAtTheTopLeftEnlargedUntilItMeetsAnEdge)
{
  ASSERT_TRUE(Open(QuadrantBitmap("quadrants.bmp", 160, 120)));
  const struct {
    const char* name;
    QPageLayout::Orientation orientation;
    QSize view;
    bool meetsRightEdge;
  } cases[] = {
    {"portrait", QPageLayout::Portrait, {600, 300}, true},
    {"landscape", QPageLayout::Landscape, {300, 400}, false},
  };
  for (const auto& c : cases) {
    ResizeView(c.view);
    // Taken after the resize and before the print, since both the expected size and the expected
    // colours on the page are worked out from this image.
    const QImage scene = GrabScene(ActiveView());
    const QString pdf = PrintToPdf(QString("%1.pdf").arg(c.name), c.orientation);
    ASSERT_TRUE(MainFrame()->SendCommand(ID_FILE_PRINT_DIRECT));

    ASSERT_EQ(testing_support::pdfPageCount(pdf), 1) << c.name;
    const QImage page = testing_support::rasterisePdfPage(pdf);
    ASSERT_FALSE(page.isNull()) << c.name;
    const auto explain = [&] {
      return qPrintable(testing_support::saveArtifact(page, QString("print-%1").arg(c.name)));
    };
    const QRect area = PrintableArea();
    const QRect picture(area.topLeft(), fw::PrintedSize(scene.size(), area.size()));
    // One side must equal the printable area exactly and the other must fall short of it. Together
    // these rule out a picture stretched to fill the page as well as one that stops before the
    // edge.
    EXPECT_EQ(c.meetsRightEdge ? picture.width() : picture.height(), c.meetsRightEdge ? area.width() : area.height());
    EXPECT_LT(c.meetsRightEdge ? picture.height() : picture.width(), c.meetsRightEdge ? area.height() : area.width());
    // Only the picture is printed, exactly where and as large as it belongs.
    EXPECT_TRUE(SameBox(InkBounds(page), picture)) << c.name << " " << explain();
    QString why;
    // The condition is evaluated before the message is streamed, so why is already filled when it
    // is printed.
    EXPECT_TRUE(PageShowsScene(page, picture, scene, fw::PrintScale(scene.size(), area.size()), &why))
      << c.name << ": " << qPrintable(why) << " " << explain();
  }
}

// Prints before and after a camera zoom and compares the width of the bitmap on the two pages. The
// printable area and the view's size stay the same, so a change of width can come only from the
// camera.
TEST_F(PrintTest, ThePageShowsTheCameraAsItIsOnScreen)
{
  ASSERT_TRUE(Open(QuadrantBitmap("zoom.bmp", 160, 120)));
  COrvexView* view = ActiveView();
  GrabScene(view);
  const auto printedImageWidth = [&](const QString& name) {
    const QString pdf = PrintToPdf(name);
    EXPECT_TRUE(MainFrame()->SendCommand(ID_FILE_PRINT_DIRECT));
    const QImage page = testing_support::rasterisePdfPage(pdf);
    const QRect area = PrintableArea();
    const QRect picture(area.topLeft(), fw::PrintedSize(RenderWindowSize(view), area.size()));
    // The picture is cut out of the page first, because the white paper around it is not scene
    // background and would upset the search for the bitmap.
    return ImageBounds(page.copy(picture)).width();
  };
  const int whole = printedImageWidth("whole.pdf");
  view->m_pRenderer->GetActiveCamera()->Zoom(2.0);
  // Changing the camera draws nothing by itself; this brings the screen to the zoomed state that
  // the second page is to show.
  view->m_pHostWnd->GetRenderWindow()->Render();
  const int zoomed = printedImageWidth("zoomed.pdf");
  // Guards the division below, and stops the test if the first page shows no bitmap at all.
  ASSERT_GT(whole, 0);
  // The tolerance covers pixel rounding and perspective. Zoom divides a perspective camera's view
  // angle by 2, and from 30 to 15 degrees the image grows by tan 15 / tan 7.5, about 2.04, not by
  // 2 exactly.
  EXPECT_NEAR(double(zoomed) / whole, 2.0, 0.1);
}

// Takes a screenshot, prints, opens and closes the preview, and then compares sizes and pixels
// with the first state. A wheel step at the end shows that drawing still reaches the screen, which
// a still image left standing there would not reveal.
TEST_F(PrintTest, PrintingAndPreviewLeaveTheViewOnScreenAsItWas)
{
  ASSERT_TRUE(Open(QuadrantBitmap("screen.bmp", 160, 120)));
  ASSERT_TRUE(ActivateMainWindow());
  COrvexView* view = ActiveView();
  QWidget* host = view->m_pHostWnd->Widget();
  GrabScene(view);
  const QSize size = host->size();
  const QImage before = OnScreen(host);

  PrintToPdf("screen.pdf");
  ASSERT_TRUE(MainFrame()->SendCommand(ID_FILE_PRINT_DIRECT));
  ASSERT_TRUE(MainFrame()->SendCommand(ID_FILE_PRINT_PREVIEW));
  ASSERT_TRUE(testing_support::waitFor([this] { return Preview() && Preview()->isVisible(); }));
  PreviewAction("PreviewClose")->trigger();
  ASSERT_TRUE(testing_support::waitFor([host] { return host->isVisible(); }));
  // A condition that is never true makes waitFor run for its whole time limit, so this is a plain
  // pause with events handled, letting late resizes and paints arrive before the comparison. Its
  // result is ignored on purpose.
  testing_support::waitFor([] { return false; }, 300);

  EXPECT_EQ(host->size(), size);
  // The widget and the render window have separate sizes. A render window left at the size of a
  // page would go unnoticed if the widget alone were checked.
  EXPECT_EQ(RenderWindowSize(view), size);
  const QImage after = OnScreen(host);
  EXPECT_EQ(ImageBounds(after), ImageBounds(before))
    << qPrintable(testing_support::saveArtifact(after, "screen-after"));
  EXPECT_TRUE(Near(after.pixel(after.rect().center()), qRed(before.pixel(before.rect().center())),
                   qGreen(before.pixel(before.rect().center())), qBlue(before.pixel(before.rect().center()))));

  // The next interaction draws on screen: the wheel zooms in.
  QWheelEvent wheel(QPointF(host->rect().center()), QPointF(host->mapToGlobal(host->rect().center())), QPoint(),
                    QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  // The event goes straight to the host, so it does not matter where the real pointer is. An angle
  // delta of 120 is one notch of an ordinary wheel.
  QApplication::sendEvent(host, &wheel);
  testing_support::waitFor([] { return false; }, 200);
  const QImage zoomed = OnScreen(host);
  EXPECT_GT(ImageBounds(zoomed).width(), ImageBounds(before).width())
    << qPrintable(testing_support::saveArtifact(zoomed, "screen-zoomed"));
}

// Walks through a whole preview: which bars it hides, its buttons, zooming by click, the two page
// view, the status text, and the return. Two documents are open so that the return can be checked
// for the right active child as well as for the number of children.
TEST_F(PrintTest, PreviewShowsOnePageInTheFrameAndClosesBackToTheUsualFrame)
{
  ASSERT_TRUE(Open(QuadrantBitmap("first.bmp", 160, 120)));
  ASSERT_TRUE(Open(QuadrantBitmap("second.bmp", 120, 160)));
  ASSERT_TRUE(ActivateMainWindow());
  QMainWindow* window = MainFrame()->MainWindow();
  QToolBar* toolbar = MainFrame()->m_wndToolBar.Bar();
  toolbar->hide(); // a bar the user had hidden stays hidden afterwards
  // The order is menu bar, toolbar, MDI area, status bar; the expected list during preview, with
  // only the last true, depends on it.
  const auto shown = [&] {
    return QList<bool>{MainFrame()->m_wndMenuBar.Bar()->isVisible(), toolbar->isVisible(),
                       MainFrame()->MdiArea()->isVisible(), window->statusBar()->isVisible()};
  };
  // Read after the toolbar was hidden, so the state to come back to has its second entry false.
  const QList<bool> usual = shown();
  fw::CMDIChildWnd* active = MainFrame()->MDIGetActive();
  const unsigned menu = MainFrame()->CurrentMenuId();
  PrintToPdf("never-written.pdf");

  ASSERT_TRUE(MainFrame()->SendCommand(ID_FILE_PRINT_PREVIEW));
  ASSERT_TRUE(testing_support::waitFor([this] { return Preview() && Preview()->isVisible(); }));
  testing_support::waitFor([] { return false; }, 300);
  EXPECT_EQ(Preview()->pageCount(), 1);
  EXPECT_EQ(shown(), (QList<bool>{false, false, false, true}));
  QStringList controls;
  // The actions come in the bar's own order, so the comparison fixes the order of the buttons too.
  // A separator would be an action as well and would show up as an extra entry.
  for (const QAction* action : window->findChild<QToolBar*>("PrintPreviewBar")->actions())
    controls << action->objectName() + (action->isEnabled() ? "" : " (off)");
  EXPECT_EQ(controls, QStringList({"PreviewPrint", "PreviewNextPage (off)", "PreviewPrevPage (off)", "PreviewTwoPage",
                                   "PreviewZoomIn", "PreviewZoomOut", "PreviewClose"}))
    << "a single page has no other page to go to";
  testing_support::saveArtifact(window->grab().toImage(), "preview");

  // Clicks on the page zoom in on it twice, under a magnifier, and the third shows it whole.
  auto* pages = Preview()->findChild<QGraphicsView*>();
  ASSERT_TRUE(pages);
  EXPECT_EQ(pages->viewport()->cursor().shape(), Qt::BitmapCursor);
  const double whole = Preview()->zoomFactor();
  // Worked out once, while the page is shown whole. The clicks then all hit the same spot of the
  // viewport, whatever the zoom has done to the page beneath it.
  const QPoint onPage = pages->mapFromScene(pages->sceneRect().center());
  // The factors are relative to the whole page, not to the previous click: 2, then 4, then back to
  // 1.
  for (const double times : {2.0, 4.0, 1.0}) {
    QTest::mouseClick(pages->viewport(), Qt::LeftButton, {}, onPage);
    EXPECT_NEAR(Preview()->zoomFactor() / whole, times, 0.01);
  }
  // A factor of 1 could also be a fixed zoom that happens to match; the mode shows that the page
  // is fitted to the window again.
  EXPECT_EQ(Preview()->zoomMode(), QPrintPreviewWidget::FitInView);
  PreviewAction("PreviewZoomIn")->trigger();
  QTest::mouseClick(pages->viewport(), Qt::LeftButton, {}, onPage);
  EXPECT_NEAR(Preview()->zoomFactor() / whole, 2.0, 0.01) << "a click goes on from a zoom of the buttons'";
  Preview()->fitInView();

  PreviewAction("PreviewTwoPage")->trigger();
  EXPECT_EQ(Preview()->viewMode(), QPrintPreviewWidget::FacingPagesView);
  // The button's text names what the next press will do, so it offers one page while two are
  // shown.
  EXPECT_EQ(PreviewAction("PreviewTwoPage")->text(), "&One Page");
  PreviewAction("PreviewTwoPage")->trigger();
  EXPECT_EQ(Preview()->viewMode(), QPrintPreviewWidget::SinglePageView);
  EXPECT_EQ(PreviewAction("PreviewTwoPage")->text(), "&Two Page");

  QToolBar* previewBar = window->findChild<QToolBar*>("PrintPreviewBar");
  QWidget* close = previewBar->widgetForAction(PreviewAction("PreviewClose"));
  QTest::mouseMove(close);
  QEvent enter(QEvent::Enter);
  // The enter event is sent by hand, so the status text does not depend on the display reporting
  // the pointer's move onto the button.
  QApplication::sendEvent(close, &enter);
  EXPECT_EQ(MainFrame()->GetMessageBar()->GetMessageText(), "Close print preview mode");

  PreviewAction("PreviewClose")->trigger();
  ASSERT_TRUE(testing_support::waitFor([this] { return !Preview(); }));
  EXPECT_EQ(shown(), usual);
  EXPECT_EQ(MainFrame()->MDIGetActive(), active);
  EXPECT_EQ(MainFrame()->CurrentMenuId(), menu);
  EXPECT_EQ(ChildCount(), 2);
  EXPECT_FALSE(QFile::exists(testing_support::scratchPath("never-written.pdf")));
}

// Preview hides the menu bar and the toolbar, and closing the frame in that state must not carry
// the hidden bars over. The test ends the running instance, starts it again and looks at the bars
// of the new frame.
TEST_F(PrintTest, ClosingTheFrameDuringPreviewKeepsItsBarsForTheNextStart)
{
  ASSERT_TRUE(Open(QuadrantBitmap("closing.bmp", 160, 120)));
  ASSERT_TRUE(MainFrame()->SendCommand(ID_FILE_PRINT_PREVIEW));
  ASSERT_TRUE(testing_support::waitFor([this] { return Preview() && Preview()->isVisible(); }));
  MainFrame()->GetSafeHwnd()->close();
  // The old main window must be gone before the instance is cleaned up and started again, or the
  // checks below could meet the old frame.
  ASSERT_TRUE(testing_support::waitFor([] { return theApp.m_pMainWnd == nullptr; }));
  theApp.CleanUpInstance();
  ASSERT_TRUE(theApp.InitInstance());
  ASSERT_TRUE(testing_support::waitFor([this] { return MainFrame()->GetSafeHwnd()->isVisible(); }));
  EXPECT_TRUE(MainFrame()->m_wndToolBar.Bar()->isVisible());
  EXPECT_TRUE(MainFrame()->m_wndMenuBar.Bar()->isVisible());
}

TEST_F(PrintTest, CancellingThePrintDialogPrintsNothing)
{
  ASSERT_TRUE(Open(QuadrantBitmap("cancel.bmp", 160, 120)));
  const QString pdf = PrintToPdf("cancelled.pdf");
  const int jobs = theApp.GetPrinterSetup().JobsPrinted();
  bool asked = false;
  // The answer must be in place before the command is sent, because a modal dialog holds up
  // SendCommand until it is closed. The handler returns false for a window that is not the
  // expected one and true once it has dealt with the dialog.
  AnswerNextModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QPrintDialog*>(modal);
    if (!dialog)
      return false;
    asked = true;
    dialog->reject();
    return true;
  });
  ASSERT_TRUE(MainFrame()->SendCommand(ID_FILE_PRINT));
  EXPECT_TRUE(asked);
  // PrintToPdf removed any older file of this name, so a file found here could only come from the
  // cancelled run.
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_EQ(theApp.GetPrinterSetup().JobsPrinted(), jobs);
  EXPECT_EQ(ChildCount(), 1);
}

// Sets up the printer through the dialog alone, with no document open, and then checks that a
// direct print and the preview both follow that choice.
TEST_F(PrintTest, PrintSetupChoosesThePrinterPaperAndOrientationOfTheRunsToComeWithoutAnyWindowOpen)
{
  ASSERT_EQ(ChildCount(), 0);
  const QString chosen = testing_support::scratchPath("chosen in setup.pdf");
  QStringList shown;
  QString startingSize;
  // Read before the dialog opens, since the handler changes the paper size.
  const QString ownSize = theApp.GetPrinterSetup().Printer().pageLayout().pageSize().name();
  AnswerNextModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QPrintDialog*>(modal);
    auto* file = dialog ? dialog->findChild<QLineEdit*>("filename") : nullptr;
    if (!file)
      return false;
    testing_support::saveArtifact(dialog->grab().toImage(), "print-setup");
    // What means nothing before a run (pages, copies) is not there; the paper is.
    for (const char* name : {"gbPrintRange", "copies", "paperSize", "portrait", "landscape"})
      if (auto* part = dialog->findChild<QWidget*>(name); part && part->isVisible())
        shown << name;
    file->setText(chosen); // the PDF file printer, which every machine has
    auto* size = dialog->findChild<QComboBox*>("paperSize");
    if (size) {
      startingSize = size->currentText();
      size->setCurrentIndex(size->findText(QPageSize(QPageSize::A5).name()));
    }
    if (auto* landscape = dialog->findChild<QRadioButton*>("landscape"))
      landscape->setChecked(true);
    dialog->accept();
    return true;
  });
  ASSERT_TRUE(MainFrame()->SendCommand(ID_FILE_PRINT_SETUP));
  // Also fails if the handler never met the dialog, because the list would then be empty.
  ASSERT_EQ(shown.join(' ').toStdString(), "paperSize portrait landscape");
  EXPECT_EQ(startingSize.toStdString(), ownSize.toStdString()) << "the printer's own size, not one as large";

  ASSERT_TRUE(Open(QuadrantBitmap("later.bmp", 160, 120)));
  GrabScene(ActiveView());
  // PrintToPdf is not called here: the file, the paper and the orientation must all come from the
  // setup dialog.
  ASSERT_TRUE(MainFrame()->SendCommand(ID_FILE_PRINT_DIRECT));
  ASSERT_EQ(testing_support::pdfPageCount(chosen), 1);
  // A5 across, in points: 595 wide and 420 high.
  EXPECT_EQ(testing_support::rasterisePdfPage(chosen).size(), QSize(595, 420));

  ASSERT_TRUE(MainFrame()->SendCommand(ID_FILE_PRINT_PREVIEW));
  ASSERT_TRUE(testing_support::waitFor([this] { return Preview() && Preview()->isVisible(); }));
  EXPECT_EQ(Preview()->orientation(), QPageLayout::Landscape);
  PreviewAction("PreviewClose")->trigger();
}

TEST_F(PrintTest, ThePrintDialogOffersAPdfFileUnderTheDocumentsName)
{
  fw::PrinterSetup& printers = theApp.GetPrinterSetup();
  // Starts from a PDF printer with no file name, so that the name offered first must come from the
  // document.
  printers.Printer().setOutputFormat(QPrinter::PdfFormat);
  printers.Printer().setOutputFileName(QString());
  const QString kept = testing_support::scratchPath("first.pdf");
  QStringList offered;
  // Opens a bitmap, sends the print command and records the file name the dialog offers. An empty
  // chooseFile cancels the dialog; otherwise that file is entered and accepted. A failed ASSERT
  // leaves only this lambda, which is why the number of offered names is checked afterwards.
  const auto print = [&](const QString& bitmap, const QString& chooseFile) {
    ASSERT_TRUE(Open(QuadrantBitmap(bitmap, 160, 120)));
    GrabScene(ActiveView());
    AnswerNextModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<QPrintDialog*>(modal);
      auto* file = dialog ? dialog->findChild<QLineEdit*>("filename") : nullptr;
      if (!file)
        return false;
      offered << file->text();
      if (chooseFile.isEmpty()) {
        dialog->reject();
      } else {
        file->setText(chooseFile);
        dialog->accept();
      }
      return true;
    });
    ASSERT_TRUE(MainFrame()->SendCommand(ID_FILE_PRINT));
  };
  print("first.bmp", kept);
  print("second one.bmp", QString());
  ASSERT_EQ(offered.size(), 2);
  EXPECT_EQ(QFileInfo(offered[0]).fileName().toStdString(), "first.pdf") << qPrintable(offered[0]);
  // The next document's name, where the last file went: never over the first document's file.
  EXPECT_EQ(offered[1].toStdString(), testing_support::scratchPath("second one.pdf").toStdString());
  EXPECT_EQ(testing_support::pdfPageCount(kept), 1);
  EXPECT_EQ(printers.Printer().outputFileName().toStdString(), kept.toStdString())
    << "a cancelled dialog keeps the printer as it was";
}

TEST_F(PrintTest, WithoutAPictureThePageIsBlankOrTheBackgroundAndTheRunEndsNormally)
{
  // A file the reader cannot read prints the background only.
  const QString text = testing_support::scratchPath("text.bmp");
  QFile file(text);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("no bitmap here");
  file.close();
  ASSERT_TRUE(Open(text));
  COrvexView* view = ActiveView();
  GrabScene(view);
  const QString background = PrintToPdf("background.pdf");
  ASSERT_TRUE(MainFrame()->SendCommand(ID_FILE_PRINT_DIRECT));
  const QImage page = testing_support::rasterisePdfPage(background);
  const QRect area = PrintableArea();
  const QRect picture(area.topLeft(), fw::PrintedSize(RenderWindowSize(view), area.size()));
  // The background is not white, so even without a bitmap the ink must fill the whole picture
  // area.
  EXPECT_TRUE(SameBox(InkBounds(page), picture));
  EXPECT_TRUE(ImageBounds(page.copy(picture)).isEmpty())
    << qPrintable(testing_support::saveArtifact(page, "background"));

  // A render window of no size leaves the page blank.
  view->m_pHostWnd->GetRenderWindow()->SetSize(0, 0);
  const QString blank = PrintToPdf("blank.pdf");
  const int jobs = theApp.GetPrinterSetup().JobsPrinted();
  ASSERT_TRUE(MainFrame()->SendCommand(ID_FILE_PRINT_DIRECT));
  // An empty scene is not treated as a failure: the run counts as a job and still yields one page.
  EXPECT_EQ(theApp.GetPrinterSetup().JobsPrinted(), jobs + 1);
  ASSERT_EQ(testing_support::pdfPageCount(blank), 1);
  EXPECT_TRUE(InkBounds(testing_support::rasterisePdfPage(blank)).isEmpty());
}

} // namespace
