// On a screen of twice the pixel density (run with QT_SCALE_FACTOR=2): the scene fills its view
// in device pixels, the pointer acts where it is, toolbar images are the ones drawn for that
// density, and a printed page is the one a screen of ordinary density gives.
#include "OrvexAppFixture.h"

#include "PdfPages.h"
#include "RealPointer.h"
#include "TestSupport.h"
#include "framework/core/Resources.h"
#include "framework/frames/CMDIChildWnd.h"
#include "framework/menus/MenuFactory.h"
#include "framework/print/PrintScale.h"
#include "framework/print/PrinterSetup.h"
#include "framework/toolbars/ToolBar.h"
#include "framework/vtk/RenderHostWindow.h"
#include "res/resource.h"

#include <QBitmap>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrinter>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>

namespace {

class HighDensityTest : public OrvexAppTest {
protected:
  void SetUp() override
  {
    OrvexAppTest::SetUp();
    ASSERT_EQ(MainFrame()->GetSafeHwnd()->devicePixelRatioF(), 2.0) << "run with QT_SCALE_FACTOR=2";
  }
  static QSize RenderWindowSize(COrvexView* view)
  {
    const int* size = view->m_pHostWnd->GetRenderWindow()->GetSize();
    return {size[0], size[1]};
  }
  // Where a point of the screen in Qt's coordinates is for the display server.
  static QPoint OnDisplay(const QPoint& global) { return global * 2; }
};

// The image area's pixels as the display shows them, one a device pixel.
QImage OnScreen(QWidget* widget)
{
  QCoreApplication::processEvents();
  return QGuiApplication::primaryScreen()->grabWindow(widget->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

TEST_F(HighDensityTest, TheSceneFillsItsViewAtTheScreensResolution)
{
  ASSERT_TRUE(Open(QuadrantBitmap("dense.bmp", 160, 120)));
  COrvexView* view = ActiveView();
  const QImage frame = GrabScene(view);
  QWidget* host = view->m_pHostWnd->Widget();
  EXPECT_EQ(RenderWindowSize(view), host->size() * 2);
  EXPECT_EQ(frame.size(), host->size() * 2);

  // The frame covers the window: the picture sits where it sits in the frame, not in a corner.
  const QImage screen = OnScreen(host);
  ASSERT_EQ(screen.size(), frame.size());
  const QRect picture = ImageBounds(frame);
  ASSERT_FALSE(picture.isEmpty()) << qPrintable(testing_support::saveArtifact(frame, "dense-frame"));
  const QRect shown = ImageBounds(screen);
  EXPECT_LE((shown.topLeft() - picture.topLeft()).manhattanLength(), 2)
    << qPrintable(testing_support::saveArtifact(screen, "dense-screen"));
  EXPECT_LE((shown.bottomRight() - picture.bottomRight()).manhattanLength(), 2)
    << qPrintable(testing_support::saveArtifact(screen, "dense-screen"));
}

TEST_F(HighDensityTest, ThePointerPicksAndDragsWhereItIs)
{
  ASSERT_TRUE(Open(QuadrantBitmap("pointer.bmp", 160, 120)));
  COrvexView* view = ActiveView();
  QWidget* host = view->m_pHostWnd->Widget();
  ASSERT_TRUE(testing_support::waitFor([&] { return RenderWindowSize(view) == host->size() * 2; }));
  const QImage before = GrabScene(view);
  const QRect picture = ImageBounds(before);
  ASSERT_FALSE(picture.isEmpty());
  vtkRenderWindowInteractor* interactor = view->m_pHostWnd->GetInteractor();

  // The middle of the picture's top-right (green) quadrant, where the user points.
  const QPoint device(picture.left() + picture.width() * 3 / 4, picture.top() + picture.height() / 4);
  ASSERT_TRUE(Near(before.pixel(device), 0, 200, 0))
    << QColor(before.pixel(device)).name().toStdString() << " at " << device.x() << "," << device.y() << " "
    << qPrintable(testing_support::saveArtifact(before, "pointer-before"));
  const QPoint pointer = host->mapToGlobal(device / 2);
  testing_support::MovePointer(OnDisplay(pointer));
  testing_support::ClickPointer();
  ASSERT_TRUE(testing_support::waitFor([&] { return QApplication::focusWidget() == host; }));
  const int* at = interactor->GetEventPosition();
  const QPoint seen(at[0], RenderWindowSize(view).height() - 1 - at[1]);
  EXPECT_LE((seen - device).manhattanLength(), 2) << seen.x() << "," << seen.y();
  EXPECT_TRUE(
    Near(before.pixel(std::clamp(seen.x(), 0, before.width() - 1), std::clamp(seen.y(), 0, before.height() - 1)), 0,
         200, 0));

  // A drag that starts on the image turns the image (a press beside it would turn nothing).
  QTest::keyClick(host, 't');
  QTest::keyClick(host, 'a');
  QTest::qWait(QApplication::doubleClickInterval() + 100); // a press, not a double click
  testing_support::PressPointer();
  testing_support::GlidePointer(OnDisplay(pointer), OnDisplay(pointer + QPoint(60, 30)));
  testing_support::ReleasePointer();
  EXPECT_NE(ImageBounds(GrabScene(view)), picture);
}

// The pixels of one cell of a toolbar strip.
QImage StripCell(const char* strip, int cell, QSize size)
{
  QImage cellImage = QImage(QString::fromUtf8(strip)).copy(cell * size.width(), 0, size.width(), size.height());
  return cellImage.convertToFormat(QImage::Format_RGB32);
}

// How many of cell's drawn pixels differ from the grab at offset.
int Mismatches(const QImage& grab, const QImage& cell, QPoint offset)
{
  int wrong = 0;
  for (int y = 0; y < cell.height(); ++y)
    for (int x = 0; x < cell.width(); ++x) {
      const QRgb want = cell.pixel(x, y);
      if (want == qRgb(192, 192, 192))
        continue;
      const QPoint p = offset + QPoint(x, y);
      if (!grab.rect().contains(p) || !Near(grab.pixel(p), qRed(want), qGreen(want), qBlue(want), 24))
        ++wrong;
    }
  return wrong;
}

// The fewest mismatches of cell anywhere in the grab.
int BestMatch(const QImage& grab, const QImage& cell)
{
  int best = cell.width() * cell.height();
  for (int y = 0; y + cell.height() <= grab.height(); ++y)
    for (int x = 0; x + cell.width() <= grab.width(); ++x)
      best = std::min(best, Mismatches(grab, cell, {x, y}));
  return best;
}

// The image of command id in the loaded toolbar's strip drawn for twice the density; null when
// the strip has none.
QImage DenseCell(unsigned id)
{
  const fw::ToolbarResource* resource = fw::FindToolbar(theApp.m_bHiColorIcons ? IDR_MAINFRAME_256 : IDR_MAINFRAME);
  if (!resource || !resource->bitmap2x || id == 0)
    return {};
  const QSize cell(resource->buttonWidth, QImage(QString::fromUtf8(resource->bitmap)).height());
  int image = 0;
  for (std::uint16_t command : resource->commands) {
    if (command == id)
      return StripCell(resource->bitmap2x, image, cell * 2);
    image += command != 0;
  }
  return {};
}

// The toolbar's drop-down lists its commands with the same images, drawn for the density and at
// the menu's small icon size.
TEST_F(HighDensityTest, MenuImagesAreTheOnesDrawnForTheDensity)
{
  QToolButton* options = MainFrame()->m_wndToolBar.CustomizeButtonWidget();
  ASSERT_TRUE(options && options->menu());
  QMenu* top = options->menu();
  top->popup(options->mapToGlobal(options->rect().bottomLeft()));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
  // Add or Remove Buttons, the bar's name, then its buttons.
  QList<QMenu*> opened{top};
  while (!opened.constLast()->actions().isEmpty() && opened.constLast()->actions().constFirst()->menu()) {
    QMenu* parent = opened.constLast();
    QMenu* sub = parent->actions().constFirst()->menu();
    sub->popup(parent->mapToGlobal(parent->rect().topRight()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sub));
    opened.append(sub);
  }
  QMenu* buttons = opened.constLast();
  const QImage grab = buttons->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const auto explain = [&] { return qPrintable(testing_support::saveArtifact(grab, "menu-images")); };
  int images = 0;
  for (QAction* entry : buttons->actions()) {
    const QImage dense = DenseCell(fw::CommandOf(entry));
    if (dense.isNull())
      continue;
    ++images;
    const QRect row = buttons->actionGeometry(entry);
    const QImage start = grab.copy(row.left() * 2, row.top() * 2, dense.width() * 3, row.height() * 2);
    EXPECT_EQ(BestMatch(start, dense), 0) << qPrintable(entry->text()) << " " << explain();
  }
  EXPECT_GT(images, 0);
  for (QMenu* menu : opened)
    menu->hide();
}

// Each button shows its own image from the strip drawn for twice the density, not its ordinary
// image blown up into blocks. The style greys disabled ones, so those are checked in their icons.
TEST_F(HighDensityTest, ToolbarButtonsShowTheirImagesDrawnForTheDensity)
{
  const fw::ToolBar& bar = MainFrame()->m_wndToolBar;
  const fw::ToolbarResource* resource = fw::FindToolbar(theApp.m_bHiColorIcons ? IDR_MAINFRAME_256 : IDR_MAINFRAME);
  ASSERT_TRUE(resource && resource->bitmap2x);
  const QSize cell(resource->buttonWidth, QImage(QString::fromUtf8(resource->bitmap)).height());
  const QList<unsigned> commands = ToolbarCommands(bar);
  int image = 0, enabled = 0;
  for (std::uint16_t id : resource->commands) {
    if (id == 0)
      continue;
    SCOPED_TRACE(testing::Message() << "command " << id);
    const int index = int(commands.indexOf(id));
    ASSERT_GE(index, 0);
    const QImage dense = StripCell(resource->bitmap2x, image, cell * 2);
    const QImage blocky = StripCell(resource->bitmap, image, cell).scaled(cell * 2);
    ++image;
    const QPixmap icon =
      bar.Buttons()[index]->icon().pixmap(bar.Bar()->window()->windowHandle(), bar.Bar()->iconSize());
    EXPECT_EQ(icon.devicePixelRatio(), 2.0);
    EXPECT_EQ(BestMatch(icon.toImage().convertToFormat(QImage::Format_RGB32), dense), 0);
    QWidget* button = bar.ButtonWidget(index);
    if (!button->isEnabled())
      continue;
    ++enabled;
    const QImage grab = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(grab.size(), button->size() * 2);
    const auto explain = [&] { return qPrintable(testing_support::saveArtifact(grab, QString("button-%1").arg(id))); };
    EXPECT_EQ(BestMatch(grab, dense), 0) << explain();
    EXPECT_GT(BestMatch(grab, blocky), 0) << explain();
  }
  EXPECT_GT(enabled, 0);
}

// A page printed here has the picture a screen of ordinary density gives for the same view: its
// size on the page comes from the view's shape, not from how many pixels the screen has.
TEST_F(HighDensityTest, ThePrintedPictureIsTheOneOrdinaryDensityGives)
{
  ASSERT_TRUE(Open(QuadrantBitmap("print.bmp", 160, 120)));
  QWidget* host = ActiveView()->m_pHostWnd->Widget();
  QMdiSubWindow* sub = MainFrame()->MDIGetActive()->SubWindow();
  sub->resize(sub->size() + QSize(500, 300) - host->size());
  ASSERT_TRUE(testing_support::waitFor([&] { return RenderWindowSize(ActiveView()) == host->size() * 2; }));
  GrabScene(ActiveView());
  const QString pdf = testing_support::scratchPath("dense.pdf");
  fw::PrinterSetup& printers = theApp.GetPrinterSetup();
  ASSERT_TRUE(printers.SelectPrinter(pdf));
  printers.Printer().setResolution(72);
  ASSERT_TRUE(MainFrame()->SendCommand(ID_FILE_PRINT_DIRECT));

  const QImage page = testing_support::rasterisePdfPage(pdf);
  ASSERT_FALSE(page.isNull());
  QRect ink;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (!Near(page.pixel(x, y), 255, 255, 255, 2))
        ink |= QRect(x, y, 1, 1);
  const QRect area = printers.Printer().pageRect(QPrinter::DevicePixel).toRect();
  const QRect ordinary(area.topLeft(), fw::PrintedSize(host->size(), area.size()));
  const auto explain = [&] { return qPrintable(testing_support::saveArtifact(page, "dense-page")); };
  EXPECT_LE(std::abs(ink.left() - ordinary.left()), 1) << explain();
  EXPECT_LE(std::abs(ink.top() - ordinary.top()), 1) << explain();
  EXPECT_LE(std::abs(ink.right() - ordinary.right()), 1) << explain();
  EXPECT_LE(std::abs(ink.bottom() - ordinary.bottom()), 1) << explain();
}

} // namespace
