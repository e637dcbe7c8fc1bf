// Bitmaps beyond what the display or the memory can take: wider or taller than OpenGL's largest
// texture they are still shown whole; too large for memory they fail like an unreadable file and
// the program goes on.
#include "OrvexAppFixture.h"

#include "BmpWriter.h"
#include "TestSupport.h"
#include "framework/core/TestSeams.h"
#include "framework/vtk/RenderHostWindow.h"
#include "res/resource.h"

#include <QDir>
#include <QFile>
#include <vtkNew.h>
#include <vtkOpenGLRenderWindow.h>
#include <vtkRenderWindow.h>
#include <vtkSmartPointer.h>
#include <vtkStringOutputWindow.h>
#include <vtkTextureObject.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <sys/resource.h>

namespace {

using LargeBitmapTest = OrvexAppTest;

int maxTextureSize(COrvexView* view)
{
  auto* window = vtkOpenGLRenderWindow::SafeDownCast(view->m_pHostWnd->GetRenderWindow());
  return window ? vtkTextureObject::GetMaximumTextureSize(window) : 0;
}

TEST_F(LargeBitmapTest, BitmapsBeyondTheLargestTextureAreShownWhole)
{
  const struct {
    int width;
    int height;
  } sizes[] = {{20000, 2000}, {2000, 20000}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
    COrvexDoc* doc =
      Open(QuadrantBitmap(QStringLiteral("large-%1x%2.bmp").arg(size.width).arg(size.height), size.width, size.height));
    ASSERT_TRUE(doc);
    COrvexView* view = ActiveView();
    const QImage scene = GrabScene(view);
    ASSERT_LT(maxTextureSize(view), std::max(size.width, size.height)) << "the bitmap fits one texture here";
    const QRect bounds = ImageBounds(scene);
    ASSERT_FALSE(bounds.isEmpty());
    const QString shot =
      testing_support::saveArtifact(scene, QStringLiteral("large-%1x%2").arg(size.width).arg(size.height));
    // Whole: the picture keeps its proportions and its far corners are the bitmap's, not empty.
    EXPECT_NEAR(double(bounds.width()) / bounds.height(), double(size.width) / size.height,
                0.1 * size.width / size.height + 0.1)
      << qPrintable(shot);
    const int inset = 2;
    EXPECT_TRUE(Near(scene.pixel(bounds.left() + inset, bounds.top() + inset), 220, 0, 0)) << qPrintable(shot);
    EXPECT_TRUE(Near(scene.pixel(bounds.right() - inset, bounds.top() + inset), 0, 200, 0)) << qPrintable(shot);
    EXPECT_TRUE(Near(scene.pixel(bounds.left() + inset, bounds.bottom() - inset), 0, 0, 230)) << qPrintable(shot);
    EXPECT_TRUE(Near(scene.pixel(bounds.right() - inset, bounds.bottom() - inset), 255, 255, 255)) << qPrintable(shot);
    doc->OnCloseDocument();
  }
}

// Keeps the process's address space to what it uses now plus headroom, while it lives, so that an
// allocation larger than the headroom really fails.
class AddressSpaceLimit {
public:
  explicit AddressSpaceLimit(rlim_t headroomBytes)
  {
    getrlimit(RLIMIT_AS, &m_saved);
    std::ifstream statm("/proc/self/statm");
    unsigned long long pages = 0;
    statm >> pages;
    rlimit limited = m_saved;
    limited.rlim_cur = rlim_t(pages * sysconf(_SC_PAGESIZE)) + headroomBytes;
    m_active = setrlimit(RLIMIT_AS, &limited) == 0;
  }
  ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &m_saved); }
  bool Active() const { return m_active; }

private:
  rlimit m_saved{};
  bool m_active = false;
};

TEST_F(LargeBitmapTest, BitmapsTooLargeForMemoryShowNothingAndTheProgramGoesOn)
{
  // Run-length data can claim 128 pixels a byte: 3.2 MB of it asks for 20000 x 20000 pixels, 1.2 GB.
  testing_support::RawBmp runLength;
  runLength.width = 20000;
  runLength.height = 20000;
  runLength.bitsPerPixel = 8;
  runLength.compression = 1;
  runLength.palette = {qRgb(0, 0, 0)};
  runLength.pixels = QByteArray(3200 * 1000, '\0');
  // An uncompressed header that claims 14 GB of pixels from a few bytes: refused before any
  // allocation, since the reader never asks for more than the file can fill.
  testing_support::RawBmp truncated;
  truncated.width = 60000;
  truncated.height = 60000;
  truncated.bitsPerPixel = 32;
  truncated.pixels = QByteArray(64, '\x7f');

  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {{"allocation-fails.bmp", testing_support::encodeRawBmp(runLength)},
               {"claims-more-than-it-holds.bmp", testing_support::encodeRawBmp(truncated)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = testing_support::writeScratchFile(c.name, c.bytes);
    ASSERT_FALSE(path.isEmpty());
    QImage scene;
    {
      const AddressSpaceLimit limit(rlim_t(512) << 20);
      ASSERT_TRUE(limit.Active());
      COrvexDoc* doc = Open(path);
      ASSERT_TRUE(doc) << "an unreadable bitmap still opens as a document";
      scene = GrabScene(ActiveView());
    }
    EXPECT_TRUE(ImageBounds(scene).isEmpty()) << qPrintable(testing_support::saveArtifact(scene, c.name));
    MainFrame()->SendCommand(ID_FILE_CLOSE);
  }
  // Still working: the next bitmap shows.
  ASSERT_TRUE(Open(QuadrantBitmap("after.bmp")));
  EXPECT_FALSE(ImageBounds(GrabScene(ActiveView())).isEmpty());
}

// Run-length rows of one colour with no gaps: a small file for a large picture of three channels.
QByteArray RunLengthFill(int width, int height)
{
  testing_support::RawBmp bmp;
  bmp.width = width;
  bmp.height = height;
  bmp.bitsPerPixel = 8;
  bmp.compression = 1;
  bmp.palette = {qRgb(200, 30, 30)};
  QByteArray row;
  for (int left = width; left > 0; left -= 255)
    row.append(char(std::min(left, 255))).append('\0');
  row.append('\0').append('\0');
  bmp.pixels = row.repeated(height);
  bmp.pixels.append('\0').append('\1');
  return testing_support::encodeRawBmp(bmp);
}

TEST_F(LargeBitmapTest, APictureWhoseWayToTheScreenCannotFitIsRefusedNamingItsSize)
{
  // Its 300 MB of pixels fit the headroom; the copies on the way to the screen would not.
  const QString path = testing_support::writeScratchFile("copies-do-not-fit.bmp", RunLengthFill(10000, 10000));
  ASSERT_FALSE(path.isEmpty());
  vtkNew<vtkStringOutputWindow> messages;
  vtkSmartPointer<vtkOutputWindow> previous = vtkOutputWindow::GetInstance();
  vtkOutputWindow::SetInstance(messages);
  QImage scene;
  {
    const AddressSpaceLimit limit(rlim_t(512) << 20);
    ASSERT_TRUE(limit.Active());
    ASSERT_TRUE(Open(path));
    scene = GrabScene(ActiveView());
  }
  vtkOutputWindow::SetInstance(previous);
  EXPECT_TRUE(ImageBounds(scene).isEmpty());
  EXPECT_NE(messages->GetOutput().find("its 10000 x 10000 pixels takes"), std::string::npos) << messages->GetOutput();
  MainFrame()->SendCommand(ID_FILE_CLOSE);
}

// Memory that runs out anyway on the way to the screen (the refusal above weighs it beforehand)
// ends the one window whose frame failed, with a message; the program and its other documents go on.
TEST_F(LargeBitmapTest, AFrameThatRunsOutOfMemoryClosesItsWindowAlone)
{
  COrvexDoc* kept = Open(QuadrantBitmap("kept.bmp"));
  ASSERT_TRUE(kept);
  ASSERT_TRUE(Open(QuadrantBitmap("fails.bmp")));
  COrvexView* failing = ActiveView();
  GrabScene(failing);
  MessageBoxCatcher boxes;
  fw::seams::SetFailing(fw::seams::Seam::SceneRender, true);
  failing->m_pHostWnd->GetRenderWindow()->Render();
  fw::seams::SetFailing(fw::seams::Seam::SceneRender, false);
  ASSERT_TRUE(testing_support::waitFor([&] { return ChildCount() == 1; }));
  ASSERT_TRUE(testing_support::waitFor([&] { return !boxes.Texts().isEmpty(); }));
  EXPECT_EQ(boxes.Texts(), QStringList("There is not enough memory to show \"fails.bmp\". Its window is closed."));
  EXPECT_EQ(ActiveView()->GetDocument(), kept);
  EXPECT_FALSE(ImageBounds(GrabScene(ActiveView())).isEmpty());
}

} // namespace
