// Opening and closing many documents in one run: memory stays flat and every VTK object that a
// document and its view made is gone once the document closes.
#include "OrvexAppFixture.h"

#include "framework/vtk/RenderHostWindow.h"
#include "res/resource.h"

#include <QCoreApplication>
#include <QDir>
#include <vtkBMPReader.h>
#include <vtkImageActor.h>
#include <vtkImageData.h>
#include <vtkImageMapper3D.h>
#include <vtkInteractorObserver.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkWeakPointer.h>

#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <unistd.h>
#include <vector>

namespace {

using ManyDocumentsTest = OrvexAppTest;

long residentKiB()
{
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int openFileDescriptors()
{
  return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
}

// What one document and its view put into VTK; every one of them must go when it closes.
std::vector<vtkWeakPointer<vtkObject>> vtkObjectsOf(COrvexDoc* doc, COrvexView* view)
{
  vtkRenderWindow* window = view->m_pHostWnd->GetRenderWindow();
  return {doc->m_pBmpReader,
          doc->m_pBmpReader->GetOutputDataObject(0),
          view->m_pRenderer,
          view->m_pImageActor,
          vtkWeakPointer<vtkObject>(view->m_pImageActor->GetMapper()),
          window,
          window->GetInteractor(),
          window->GetInteractor() ? window->GetInteractor()->GetInteractorStyle() : nullptr};
}

// Alone, each view makes the OpenGL context that all views share and takes it away again; beside
// a document that stays open, the context stays and each view's own objects in it must go.
TEST_F(ManyDocumentsTest, OpeningAndClosingTwoHundredDocumentsLeavesMemoryFlatAndNoVtkObjectBehind)
{
  constexpr int kDocuments = 200;
  constexpr int kWarmUp = 20;
  const QString path = QuadrantBitmap("many.bmp", 640, 480);

  for (const bool besideAnOpenOne : {false, true}) {
    SCOPED_TRACE(besideAnOpenOne ? "beside a document that stays open" : "alone");
    COrvexDoc* staying = besideAnOpenOne ? Open(QuadrantBitmap("staying.bmp", 320, 240)) : nullptr;
    if (staying) {
      ASSERT_FALSE(ImageBounds(GrabScene(ActiveView())).isEmpty());
    }
    const int others = staying ? 1 : 0;
    std::vector<vtkWeakPointer<vtkObject>> made;
    long baselineKiB = 0;
    int baselineFds = 0;
    for (int i = 0; i < kDocuments; ++i) {
      if (i == kWarmUp) {
        malloc_trim(0);
        baselineKiB = residentKiB();
        baselineFds = openFileDescriptors();
      }
      COrvexDoc* doc = Open(path);
      ASSERT_TRUE(doc) << "document " << i;
      COrvexView* view = ActiveView();
      ASSERT_FALSE(ImageBounds(GrabScene(view)).isEmpty()) << "document " << i << " shows no image";
      for (const auto& object : vtkObjectsOf(doc, view))
        if (object)
          made.push_back(object);
      ASSERT_TRUE(MainFrame()->SendCommand(ID_FILE_CLOSE));
      ASSERT_EQ(ChildCount(), others);
      // Back in the program's own loop, objects left for deletion go; the test's short nested
      // loops do not delete what was left at their own level.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCoreApplication::processEvents();
    malloc_trim(0);
    const long endKiB = residentKiB();
    const int endFds = openFileDescriptors();

    long alive = 0;
    for (const auto& object : made)
      alive += object ? 1 : 0;
    std::printf("%d documents%s: resident %ld KiB after %d, %ld KiB at the end (%+ld KiB, %+.1f KiB a document); "
                "open files %d -> %d; %zu VTK objects made, %ld still alive\n",
                kDocuments, staying ? " beside an open one" : "", baselineKiB, kWarmUp, endKiB, endKiB - baselineKiB,
                double(endKiB - baselineKiB) / (kDocuments - kWarmUp), baselineFds, endFds, made.size(), alive);
    EXPECT_EQ(alive, 0);
#ifndef __SANITIZE_ADDRESS__
    // The address sanitizer holds freed memory back for a while, so only a plain build can tell.
    // A leak of the pixels alone (900 KiB a document) would add 160 MiB over the measured run.
    constexpr long kAllowedGrowthKiB = 16 * 1024;
    EXPECT_LE(endKiB - baselineKiB, kAllowedGrowthKiB);
#endif
    EXPECT_LE(endFds, baselineFds);
    if (staying)
      staying->OnCloseDocument();
  }
}

} // namespace
