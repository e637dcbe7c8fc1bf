// What a view shows: the bitmap whole, centred, upright and in its colours, on the dark blue
// background; an unreadable file shows the background only.
#include "OrvexAppFixture.h"

#include "BmpWriter.h"
#include "TestSupport.h"
#include "framework/frames/CMDIChildWnd.h"
#include "framework/vtk/RenderHostWindow.h"

#include "RealPointer.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMdiArea>
#include <QScreen>
#include <vtkCallbackCommand.h>

#include <X11/Xlib.h> // last: its macros break Qt's headers
#include <algorithm>
#include <vtkRenderWindow.h>

namespace {

using SceneTest = OrvexAppTest;

// What the screen shows of surface, from its top-left corner, once the display has drawn all
// that was asked of it.
QImage ScreenOf(QWidget* surface, vtkRenderWindow* renderWindow, const QSize& size)
{
  // Waits until the X server has carried out the requests sent over the render window's display
  // connection. Without it the grab could read the screen before the frame has arrived there.
  XSync(static_cast<Display*>(renderWindow->GetGenericDisplayId()), False);
  const QPoint origin = surface->mapToGlobal(QPoint(0, 0));
  // Window 0 stands for the whole screen, so this reads what is really visible at that place,
  // including anything lying over the surface. The surface must therefore be in front.
  return QGuiApplication::primaryScreen()
    ->grabWindow(0, origin.x(), origin.y(), size.width(), size.height())
    .toImage()
    .convertToFormat(QImage::Format_RGB32);
}

int DifferingPixels(const QImage& a, const QImage& b)
{
  // The loops run over the size of a, so b must be at least as large; the tests compare sizes
  // first. Pixels must be equal to the bit, with no tolerance.
  int differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      differing += a.pixel(x, y) != b.pixel(x, y);
  return differing;
}

// Finds the bitmap's box in the rendered frame and checks its centre, its proportions and one
// point in each quadrant. The quadrants differ in colour, so an upside down, mirrored or channel
// swapped picture fails at one or more of the points.
TEST_F(SceneTest, ShowsTheBitmapWholeCentredUprightAndInItsColours)
{
  ASSERT_TRUE(Open(QuadrantBitmap("quadrants.bmp", 160, 120)));
  const QImage scene = GrabScene(ActiveView());
  const QRect image = ImageBounds(scene);
  const auto explain = [&] { return qPrintable(testing_support::saveArtifact(scene, "scene-quadrants")); };

  EXPECT_TRUE(Near(scene.pixel(0, 0), 0, 0, 128, 2)) << explain();
  ASSERT_FALSE(image.isEmpty()) << explain();
  EXPECT_NEAR(image.center().x(), scene.width() / 2.0, 2) << explain();
  EXPECT_NEAR(image.center().y(), scene.height() / 2.0, 2) << explain();
  EXPECT_NEAR(double(image.width()) / image.height(), 160.0 / 120.0, 0.03) << explain();

  // Takes a point by its fraction of the bitmap's box, whatever size the view gives it. In a box
  // 300 wide starting at column 50, 0.9 is column 320. Fractions must stay below 1 to remain
  // inside the box.
  const auto at = [&](double fx, double fy) {
    return scene.pixel(image.left() + int(fx * image.width()), image.top() + int(fy * image.height()));
  };
  EXPECT_TRUE(Near(at(0.1, 0.1), 220, 0, 0)) << "top-left " << explain();
  EXPECT_TRUE(Near(at(0.9, 0.1), 0, 200, 0)) << "top-right " << explain();
  EXPECT_TRUE(Near(at(0.1, 0.9), 0, 0, 230)) << "bottom-left " << explain();
  EXPECT_TRUE(Near(at(0.9, 0.9), 255, 255, 255)) << "bottom-right " << explain();
  EXPECT_TRUE(Near(at(0.5, 0.5), 250, 220, 0)) << "centre " << explain();
}

// A picture one pixel high or wide is a line of its colour, across the view's middle.
TEST_F(SceneTest, BitmapsOnePixelHighOrWideShowAsALine)
{
  // Both directions are tried, since a bitmap with one pixel across has no extent between pixel
  // centres in that direction.
  const struct {
    int width;
    int height;
  } sizes[] = {{200, 1}, {1, 200}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
    QImage picture(size.width, size.height, QImage::Format_RGB32);
    picture.fill(qRgb(0, 200, 0));
    const QString path =
      testing_support::scratchPath(QStringLiteral("line-%1x%2.bmp").arg(size.width).arg(size.height));
    ASSERT_TRUE(testing_support::writeBmp(path, picture));
    COrvexDoc* doc = Open(path);
    ASSERT_TRUE(doc);
    const QImage scene = GrabScene(ActiveView());
    const QRect line = ImageBounds(scene);
    const QString shot =
      testing_support::saveArtifact(scene, QStringLiteral("line-%1x%2").arg(size.width).arg(size.height));
    ASSERT_FALSE(line.isEmpty()) << qPrintable(shot);
    // Only the longer side is measured, as the thickness of the line on screen is not fixed; the
    // colour is then read at the middle of the line.
    EXPECT_GT(std::max(line.width(), line.height()), 100) << qPrintable(shot);
    EXPECT_TRUE(Near(scene.pixel(line.center()), 0, 200, 0)) << qPrintable(shot);
    doc->OnCloseDocument();
  }
}

// A frame drawn at a size the view no longer has leaves the screen blank until the next one: the
// very first frame must already reach the screen at the view's size.
TEST_F(SceneTest, TheFirstFrameReachesTheScreenWhole)
{
  // With a single colour the middle of the view has a known value at whatever scale the bitmap is
  // drawn.
  QImage flat(64, 48, QImage::Format_RGB32);
  flat.fill(QColor(200, 120, 40));
  const QString path = testing_support::scratchPath("flat.bmp");
  testing_support::writeBmp(path, flat);
  ASSERT_TRUE(Open(path));
  fw::RenderHostWindow* host = ActiveView()->m_pHostWnd;
  // VTK takes a plain function pointer as callback, so the lambda can capture nothing; what it
  // needs and what it finds travel through this struct as client data.
  struct FirstFrame {
    QWidget* surface = nullptr;
    int frames = 0;
    QColor centre;
  } first{host->Widget(), 0, {}};
  vtkNew<vtkCallbackCommand> onFrame;
  onFrame->SetClientData(&first);
  onFrame->SetCallback([](vtkObject* caller, unsigned long, void* data, void*) {
    auto* seen = static_cast<FirstFrame*>(data);
    // The count goes up with each frame, but the colour is taken at the first one only. A correct
    // second frame thus cannot hide a first one that never reached the screen.
    if (seen->frames++ > 0)
      return;
    XSync(static_cast<Display*>(static_cast<vtkRenderWindow*>(caller)->GetGenericDisplayId()), False);
    seen->centre = testing_support::ScreenPixel(seen->surface->mapToGlobal(seen->surface->rect().center()));
  });
  // The observer is attached before waitFor handles events, so the frames drawn from there on are
  // counted from the first.
  host->GetRenderWindow()->AddObserver(vtkCommand::EndEvent, onFrame);
  ASSERT_TRUE(testing_support::waitFor([&] { return first.frames > 0; }));
  EXPECT_EQ(first.centre.name(), QColor(200, 120, 40).name());
}

// The frame goes from VTK's framebuffer onto the window's, whose pixel layout differs: what the
// screen shows must be that frame pixel for pixel, neither flipped nor with its channels swapped.
TEST_F(SceneTest, TheScreenShowsTheFrameExactlyUprightAndInItsColours)
{
  ASSERT_TRUE(Open(QuadrantBitmap("quadrants-on-screen.bmp", 160, 120)));
  QWidget* surface = ActiveView()->m_pHostWnd->Widget();
  // The frame is grabbed before the screen, as the screen is then expected to show this very
  // frame.
  const QImage frame = GrabScene(ActiveView());
  const QImage screen = ScreenOf(surface, ActiveView()->m_pHostWnd->GetRenderWindow(), frame.size());
  const auto explain = [&] {
    return qPrintable(testing_support::saveArtifact(screen, "screen-quadrants") + " " +
                      testing_support::saveArtifact(frame, "frame-quadrants"));
  };
  ASSERT_EQ(screen.size(), frame.size()) << explain();
  const QRect image = ImageBounds(screen);
  ASSERT_FALSE(image.isEmpty()) << explain();
  const auto at = [&](double fx, double fy) {
    return screen.pixel(image.left() + int(fx * image.width()), image.top() + int(fy * image.height()));
  };
  // The tolerance is 0 here, unlike in the test of the scene alone, because copying a frame to the
  // window must not change a value.
  EXPECT_TRUE(Near(at(0.1, 0.1), 220, 0, 0, 0)) << "top-left " << explain();
  EXPECT_TRUE(Near(at(0.9, 0.1), 0, 200, 0, 0)) << "top-right " << explain();
  EXPECT_TRUE(Near(at(0.1, 0.9), 0, 0, 230, 0)) << "bottom-left " << explain();
  // This covers the colour checks above as well, but those tell which corner is wrong when the
  // frame is flipped or its channels are swapped.
  EXPECT_EQ(DifferingPixels(screen, frame), 0) << explain();
}

// The views draw with one OpenGL context: whichever view drew before, each must show its own
// picture at its own size, and closing views leaves the others drawing.
TEST_F(SceneTest, ViewsOfDifferentSizesDrawingInTurnEachShowTheirOwnPicture)
{
  const QColor colours[] = {QColor(200, 120, 40), QColor(40, 200, 120), QColor(120, 40, 200)};
  std::vector<COrvexView*> views;
  // Every view gets its own colour, bitmap width and frame size: widths 64, 112 and 160, in frames
  // of 260x380, 370x290 and 480x200. A frame drawn with another view's size or picture therefore
  // stands out.
  for (int i = 0; i < 3; ++i) {
    QImage flat(64 + 48 * i, 48, QImage::Format_RGB32);
    flat.fill(colours[i]);
    const QString path = testing_support::scratchPath(QStringLiteral("turn-%1.bmp").arg(i));
    ASSERT_TRUE(testing_support::writeBmp(path, flat));
    ASSERT_TRUE(Open(path));
    views.push_back(ActiveView());
    views.back()->GetParentFrame()->GetSafeHwnd()->resize(260 + 110 * i, 380 - 90 * i);
  }
  const auto showsItsOwn = [&](int i) {
    SCOPED_TRACE(testing::Message() << "view " << i);
    // The frame is brought to the front first, because the screen is read by position and another
    // child lying over it would be read instead.
    views[size_t(i)]->GetParentFrame()->ActivateFrame();
    QWidget* surface = views[size_t(i)]->m_pHostWnd->Widget();
    const QImage frame = GrabScene(views[size_t(i)]);
    const QImage screen = ScreenOf(surface, views[size_t(i)]->m_pHostWnd->GetRenderWindow(), frame.size());
    const auto explain = [&] {
      return qPrintable(testing_support::saveArtifact(screen, QStringLiteral("screen-turn-%1").arg(i)) + " " +
                        testing_support::saveArtifact(frame, QStringLiteral("frame-turn-%1").arg(i)));
    };
    EXPECT_EQ(frame.size(), surface->size()) << explain();
    const QRect image = ImageBounds(frame);
    EXPECT_NEAR(image.center().x(), frame.width() / 2.0, 2) << explain();
    EXPECT_NEAR(image.center().y(), frame.height() / 2.0, 2) << explain();
    EXPECT_TRUE(Near(frame.pixel(image.center()), colours[i].red(), colours[i].green(), colours[i].blue(), 2))
      << explain();
    EXPECT_EQ(DifferingPixels(screen, frame), 0) << explain();
  };
  // The order matters: together with the step from view 2 to view 0 after the close below, each
  // view is drawn directly after each of the others.
  for (int i : {0, 2, 1, 0, 1, 2})
    showsItsOwn(i);
  // Closes the middle view while the other two stay open; its pointer in views must not be used
  // from here on.
  views[1]->GetDocument()->OnCloseDocument();
  showsItsOwn(0);
  showsItsOwn(2);
}

// The display server stacks and clips the views: a frame in front hides the view behind it, and a
// frame moved partly out of the area shows nothing of its view outside the area.
TEST_F(SceneTest, AViewShowsOnlyWhereItsFrameIsInFrontAndInsideTheArea)
{
  const QColor colours[] = {QColor(200, 120, 40), QColor(40, 200, 120)};
  std::vector<COrvexView*> views;
  for (int i = 0; i < 2; ++i) {
    QImage flat(64, 48, QImage::Format_RGB32);
    flat.fill(colours[i]);
    const QString path = testing_support::scratchPath(QStringLiteral("stacked-%1.bmp").arg(i));
    ASSERT_TRUE(testing_support::writeBmp(path, flat));
    ASSERT_TRUE(Open(path));
    views.push_back(ActiveView());
    QWidget* frame = views.back()->GetParentFrame()->GetSafeHwnd();
    // The frames are 320x260, at 0,0 and 120,90. The first one's middle, about 160,130, thus lies
    // within the second, which is opened later and is in front.
    frame->setGeometry(120 * i, 90 * i, 320, 260);
    GrabScene(views.back());
  }
  const auto screenAt = [&](const QPoint& global) {
    XSync(static_cast<Display*>(views[1]->m_pHostWnd->GetRenderWindow()->GetGenericDisplayId()), False);
    return QColor(QGuiApplication::primaryScreen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage().pixel(0, 0));
  };
  const auto isPictureOf = [&](const QColor& seen, int i) {
    return Near(seen.rgb(), colours[i].red(), colours[i].green(), colours[i].blue(), 8);
  };
  // The middle of the back view's picture lies under the front frame's top-left corner.
  QWidget* back = views[0]->m_pHostWnd->Widget();
  const QPoint hidden = back->mapToGlobal(back->rect().center());
  // Makes sure the chosen point really lies under the front frame, or the next check would prove
  // nothing. The frame's geometry is relative to its parent, so the global point is converted
  // first.
  ASSERT_TRUE(views[1]->GetParentFrame()->GetSafeHwnd()->frameGeometry().contains(
    views[1]->GetParentFrame()->GetSafeHwnd()->parentWidget()->mapFromGlobal(hidden)));
  EXPECT_FALSE(isPictureOf(screenAt(hidden), 0)) << "the view behind shows through the frame in front";
  // The same point is read again with the order reversed, which shows that the earlier result came
  // from the stacking and not from a view that failed to draw.
  views[0]->GetParentFrame()->ActivateFrame();
  GrabScene(views[0]);
  EXPECT_TRUE(isPictureOf(screenAt(hidden), 0)) << "brought to the front, the view shows its picture";

  QWidget* area = MainFrame()->MdiArea()->viewport();
  QWidget* frame = views[1]->GetParentFrame()->GetSafeHwnd();
  views[1]->GetParentFrame()->ActivateFrame();
  // Puts the lower half of the frame below the area. With an area 400 high and a frame of 260, the
  // top is at 270 and 130 rows hang over the edge.
  frame->move(frame->x(), area->height() - frame->height() / 2);
  GrabScene(views[1]);
  QWidget* surface = views[1]->m_pHostWnd->Widget();
  const int below = area->mapToGlobal(QPoint(0, area->height())).y() + 2;
  // Samples every seventh pixel along a row 2 pixels below the area, over the full width of the
  // view. Neither the picture's colour nor the dark blue background may appear there.
  for (int x = surface->mapToGlobal(QPoint(0, 0)).x(); x < surface->mapToGlobal(QPoint(surface->width(), 0)).x();
       x += 7) {
    const QColor seen = screenAt(QPoint(x, below));
    EXPECT_FALSE(isPictureOf(seen, 1) || Near(seen.rgb(), 0, 0, 128, 8)) << "the view shows below the area at " << x;
  }
}

TEST_F(SceneTest, FilesTheReaderCannotReadShowTheBackgroundOnly)
{
  const QString dir = testing_support::scratchDir();
  // The last entry passes its length because its bytes include zeros, and a plain C string would
  // end at the first one.
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
    {"empty.bmp", QByteArray()},
    {"text.bmp", QByteArray("This is not a bitmap at all, just some text.\n")},
    {"png.bmp", QByteArray::fromHex("89504e470d0a1a0a0000000d49484452")},
    {"cut.bmp", QByteArray("BM\x36\x00\x0c\x00", 6)},
  };
  for (const auto& c : cases) {
    const QString path = QDir(dir).filePath(c.name);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.bytes);
    f.close();
    COrvexDoc* doc = Open(path);
    // An unreadable file still opens a document with a reader and a titled window; the failure
    // shows only in the missing picture.
    ASSERT_TRUE(doc) << c.name;
    EXPECT_TRUE(doc->m_pBmpReader) << c.name;
    const QImage scene = GrabScene(ActiveView());
    EXPECT_TRUE(ImageBounds(scene).isEmpty())
      << c.name << " " << qPrintable(testing_support::saveArtifact(scene, c.name));
    EXPECT_EQ(MainFrame()->MDIGetActive()->GetWindowText(), QString::fromLatin1(c.name));
  }
  // The documents of the loop are left open, so there is one child window for each of the four
  // cases.
  EXPECT_EQ(ChildCount(), 4);
}

TEST_F(SceneTest, PathsWithSpacesAndNonAsciiCharactersOpenLikeAnyOther)
{
  const QString dir = testing_support::scratchPath(QString::fromUtf8("Bilder mit Ümlaut"));
  QDir().mkpath(dir);
  const QString path = QDir(dir).filePath(QString::fromUtf8("Fjörd – 夏.bmp"));
  testing_support::writeBmp(path, testing_support::quadrantImage(64, 48));
  ASSERT_TRUE(Open(path));
  // A successful Open is not enough, since unreadable files open too; a visible bitmap shows that
  // the reader really got at the file under this path.
  EXPECT_FALSE(ImageBounds(GrabScene(ActiveView())).isEmpty());
  EXPECT_EQ(MainFrame()->MDIGetActive()->GetWindowText(), QString::fromUtf8("Fjörd – 夏.bmp"));
}

} // namespace
