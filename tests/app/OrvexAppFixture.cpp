/*
 * Starts the real application object inside the test process, takes it down again and gives the
 * tests the means to drive it. The helpers reach the program through theApp and its m_pMainWnd, so
 * they need a successful start first, and pointers to windows or views do not survive a Restart.
 * TearDown notes what the views hold, closes the documents, cleans up, flushes delayed deletions
 * and only then looks for leftovers. Modal windows are answered from 20 ms timers, because the
 * code that opens one may be blocked until it closes.
 */
#include "OrvexAppFixture.h"

#include "BmpWriter.h"
#include "TestSupport.h"
#include "framework/docview/CDocManager.h"
#include "framework/frames/CMDIChildWnd.h"
#include "framework/menus/MenuFactory.h"
#include "framework/profile/Profile.h"
#include "framework/toolbars/ToolBar.h"
#include "framework/vtk/RenderHostWindow.h"
#include "res/OrvexResources.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <vtkImageActor.h>
#include <vtkImageData.h>
#include <vtkNew.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkWeakPointer.h>
#include <vtkWindowToImageFilter.h>

void OrvexAppTest::SetUp()
{
  fw::InstallResources(&res::OrvexResources());
  theApp.m_pszAppName = QStringLiteral("Orvex");
  ASSERT_TRUE(theApp.InitInstance());
  ASSERT_TRUE(testing_support::waitFor([this] { return MainFrame()->GetSafeHwnd()->isVisible(); }));
}

void OrvexAppTest::TearDown()
{
  // What the open views hold must go with them: taken before the tear-down, checked after it.
  std::vector<vtkWeakPointer<vtkObject>> sceneObjects;
  // There is no main frame when the start failed or the test closed it; the clean-up below still
  // runs.
  if (MainFrame())
    for (fw::CMDIChildWnd* child : MainFrame()->ChildFrames())
      if (auto* view = dynamic_cast<COrvexView*>(child->GetActiveView())) {
        // Weak pointers add no reference and turn null when the object dies, so noting the objects
        // here does not keep them alive.
        sceneObjects.emplace_back(view->m_pHostWnd->GetRenderWindow());
        sceneObjects.emplace_back(view->m_pRenderer);
        sceneObjects.emplace_back(view->m_pImageActor);
      }
  theApp.CloseAllDocuments();
  EXPECT_TRUE(theApp.GetDocManager()->Documents().empty()) << "a document outlived the test";
  theApp.CleanUpInstance();
  QCoreApplication::processEvents();
  // processEvents leaves deleteLater requests pending when called outside a running event loop, so
  // they are delivered by hand before the leak checks.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (const vtkWeakPointer<vtkObject>& object : sceneObjects)
    EXPECT_EQ(object.GetPointer(), nullptr) << "a view's " << object->GetClassName() << " outlived the test";
  for (QWidget* window : QApplication::topLevelWidgets())
    EXPECT_FALSE(window->isVisible()) << "a window outlived the test: " << window->metaObject()->className() << " "
                                      << window->windowTitle().toStdString();
}

CMainFrame* OrvexAppTest::MainFrame() const
{
  return static_cast<CMainFrame*>(theApp.m_pMainWnd);
}

COrvexDoc* OrvexAppTest::Open(const QString& path)
{
  return static_cast<COrvexDoc*>(theApp.OpenDocumentFile(path));
}

COrvexView* OrvexAppTest::ActiveView() const
{
  fw::CMDIChildWnd* child = MainFrame()->MDIGetActive();
  // Null without an active child. The cast is unchecked, so the child's view must be a COrvexView.
  return child ? static_cast<COrvexView*>(child->GetActiveView()) : nullptr;
}

int OrvexAppTest::ChildCount() const
{
  return int(MainFrame()->ChildFrames().size());
}

QImage OrvexAppTest::GrabScene(COrvexView* view)
{
  QWidget* host = view->m_pHostWnd->Widget();
  testing_support::waitFor([host] { return host->isVisible() && host->width() > 0; });
  QCoreApplication::processEvents();
  // Renders the scene again and reads the frame VTK has just drawn, whatever other windows on the
  // display cover of it. The filter takes the renderers' cameras before it renders, so a view that
  // has not drawn yet draws first: otherwise its camera is made without being fitted to the picture.
  auto* window = view->m_pHostWnd->GetRenderWindow();
  window->Render();
  vtkNew<vtkWindowToImageFilter> frame;
  frame->SetInput(window);
  frame->ReadFrontBufferOff();
  frame->Update();
  vtkImageData* pixels = frame->GetOutput();
  int size[3];
  pixels->GetDimensions(size);
  // VTK packs its rows without padding and QImage expects multiples of 4 bytes, hence the explicit
  // stride: a picture 161 wide has rows of 483 bytes, not 484.
  const QImage bottomUp(static_cast<const uchar*>(pixels->GetScalarPointer()), size[0], size[1], size[0] * 3,
                        QImage::Format_RGB888);
  // The image above only borrows VTK's memory. Flipping it, needed because VTK's first row is the
  // bottom one, also makes the copy that outlives the filter.
  return bottomUp.mirrored().convertToFormat(QImage::Format_RGB32);
}

bool OrvexAppTest::ActivateMainWindow()
{
  QWidget* window = MainFrame()->GetSafeHwnd();
  // A window that was just mapped may refuse the focus once; ask again.
  for (int attempt = 0; attempt < 5; ++attempt) {
    window->activateWindow();
    if (QTest::qWaitForWindowActive(window, 1000))
      return true;
  }
  return false;
}

void OrvexAppTest::Restart(const std::function<void(QSettings&)>& meanwhile)
{
  theApp.m_pMainWnd->GetSafeHwnd()->close();
  ASSERT_TRUE(testing_support::waitFor([] { return theApp.m_pMainWnd == nullptr; }));
  // Runs after the close has saved the workspace, which could otherwise overwrite the change, and
  // before the clean-up and the new start.
  if (meanwhile) {
    meanwhile(theApp.GetProfile()->Settings());
    theApp.GetProfile()->Settings().sync();
  }
  theApp.CleanUpInstance();
  ASSERT_TRUE(theApp.InitInstance());
  ASSERT_TRUE(testing_support::waitFor([this] { return MainFrame()->GetSafeHwnd()->isVisible(); }));
}

QString OrvexAppTest::QuadrantBitmap(const QString& name, int width, int height)
{
  const QString path = testing_support::scratchPath(name);
  testing_support::writeBmp(path, testing_support::quadrantImage(width, height));
  return path;
}

MessageBoxCatcher::MessageBoxCatcher() : m_timer(new QTimer)
{
  QObject::connect(m_timer, &QTimer::timeout, [this] {
    // Other kinds of modal window are left alone and stay open.
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      m_texts.append(box->text());
      box->accept();
    }
  });
  m_timer->start(20);
}

MessageBoxCatcher::~MessageBoxCatcher()
{
  // Deleting the timer also ends its connection, so the lambda cannot run on a dead catcher.
  delete m_timer;
}

void AnswerNextModal(std::function<bool(QWidget*)> answer)
{
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, answer = std::move(answer)] {
    QWidget* modal = QApplication::activeModalWidget();
    // A window that answer turns down is offered again at the next tick. What answer captures by
    // reference must live until it returns true.
    if (!modal || !modal->isVisible() || !answer(modal))
      return;
    timer->stop();
    // Deleting the timer directly would destroy this lambda while it is still running.
    timer->deleteLater();
  });
  timer->start(20);
}

bool Near(QRgb c, int r, int g, int b, int tolerance)
{
  // The limit is inclusive: with tolerance 8, a red of 120 passes for 128 and 119 does not.
  return std::abs(qRed(c) - r) <= tolerance && std::abs(qGreen(c) - g) <= tolerance &&
         std::abs(qBlue(c) - b) <= tolerance;
}

QRect ImageBounds(const QImage& scene)
{
  // Stays null when the whole scene is background.
  QRect bounds;
  for (int y = 0; y < scene.height(); ++y)
    for (int x = 0; x < scene.width(); ++x)
      if (!Near(scene.pixel(x, y), 0, 0, 128, 2))
        bounds |= QRect(x, y, 1, 1);
  return bounds;
}

QList<unsigned> ToolbarCommands(const fw::ToolBar& bar)
{
  QList<unsigned> ids;
  for (const QAction* action : bar.Buttons())
    ids << fw::CommandOf(action);
  return ids;
}
