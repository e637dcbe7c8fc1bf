// How long a look switch keeps the user waiting: the whole switch (new style, palette, layout and
// the synchronous repaint of the frame and its views) against the synchronous repaint alone, in the
// same run, on the real main frame with two image windows open. Prints medians and their ratio.
#include "app/COrvexApp.h"
#include "frame/ApplicationLooks.h"
#include "frame/CMainFrame.h"
#include "framework/core/Resources.h"
#include "framework/vtk/RenderSurface.h"
#include "res/OrvexResources.h"
#include "res/resource.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double medianMs(std::vector<double> samples)
{
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

template <class F>
double timeMs(F&& step)
{
  QElapsedTimer timer;
  timer.start();
  step();
  return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  // The application reads its own command line as files to open: it gets none.
  int appArgc = 1;
  fw::PrepareRenderSurfaceFormat();
  QApplication app(appArgc, argv);

  fw::InstallResources(&res::OrvexResources());
  theApp.m_pszAppName = QStringLiteral("Orvex");
  if (!theApp.InitInstance())
    return 1;
  QTemporaryDir dir;
  QImage picture(640, 480, QImage::Format_RGB888);
  picture.fill(QColor(200, 120, 40));
  for (const char* name : {"a.bmp", "b.bmp"}) {
    picture.save(dir.filePath(QString::fromLatin1(name)));
    theApp.OpenDocumentFile(dir.filePath(QString::fromLatin1(name)));
  }
  auto* frame = static_cast<CMainFrame*>(theApp.m_pMainWnd);
  QApplication::processEvents();

  std::vector<double> switches, repaints;
  const unsigned flags = fw::RDW_INVALIDATE | fw::RDW_ERASE | fw::RDW_ALLCHILDREN | fw::RDW_UPDATENOW | fw::RDW_FRAME;
  // Interleaved, so that a busy moment of the machine falls on both alike.
  for (int round = 0; round < rounds; ++round)
    for (unsigned id = kFirstLook; id <= kLastLook; ++id) {
      switches.push_back(timeMs([&] { frame->SendCommand(id); }));
      QApplication::processEvents();
      repaints.push_back(timeMs([&] { frame->RedrawWindow(nullptr, nullptr, flags); }));
      QApplication::processEvents();
    }
  const double whole = medianMs(switches), repaint = medianMs(repaints);
  std::printf("median of %zu each; two image windows open\n", switches.size());
  std::printf("look switch %.2f ms, repaint alone %.2f ms, ratio %.2f\n", whole, repaint, whole / repaint);
  theApp.CleanUpInstance();
  return 0;
}
