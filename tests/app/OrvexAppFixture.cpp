#include "OrvexAppFixture.h"

#include "BmpWriter.h"
#include "TestSupport.h"
#include "framework/frames/CMDIChildWnd.h"
#include "framework/vtk/RenderHostWindow.h"
#include "res/OrvexResources.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMessageBox>
#include <QTimer>
#include <QVTKOpenGLNativeWidget.h>

void OrvexAppTest::SetUp()
{
  fw::InstallResources(&res::OrvexResources());
  theApp.m_pszAppName = QStringLiteral("Orvex");
  ASSERT_TRUE(theApp.InitInstance());
  ASSERT_TRUE(testing_support::waitFor([this] { return MainFrame()->GetSafeHwnd()->isVisible(); }));
}

void OrvexAppTest::TearDown()
{
  theApp.CleanUpInstance();
  QCoreApplication::processEvents();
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
  return child ? static_cast<COrvexView*>(child->GetActiveView()) : nullptr;
}

int OrvexAppTest::ChildCount() const
{
  return int(MainFrame()->ChildFrames().size());
}

QImage OrvexAppTest::GrabScene(COrvexView* view)
{
  QVTKOpenGLNativeWidget* widget = view->m_pHostWnd->Widget();
  testing_support::waitFor([widget] { return widget->isVisible() && widget->width() > 0; });
  QCoreApplication::processEvents();
  return widget->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
}

QString OrvexAppTest::QuadrantBitmap(const QString& name, int width, int height)
{
  const QString path = QDir(testing_support::scratchDir()).filePath(name);
  testing_support::writeBmp(path, testing_support::quadrantImage(width, height));
  return path;
}

MessageBoxCatcher::MessageBoxCatcher() : m_timer(new QTimer)
{
  QObject::connect(m_timer, &QTimer::timeout, [this] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      m_texts.append(box->text());
      box->accept();
    }
  });
  m_timer->start(20);
}

MessageBoxCatcher::~MessageBoxCatcher()
{
  delete m_timer;
}

void AnswerNextModal(std::function<void(QWidget*)> answer)
{
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, answer = std::move(answer)] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
      return;
    timer->stop();
    timer->deleteLater();
    answer(modal);
  });
  timer->start(20);
}

bool Near(QRgb c, int r, int g, int b, int tolerance)
{
  return std::abs(qRed(c) - r) <= tolerance && std::abs(qGreen(c) - g) <= tolerance &&
         std::abs(qBlue(c) - b) <= tolerance;
}

QRect ImageBounds(const QImage& scene)
{
  QRect bounds;
  for (int y = 0; y < scene.height(); ++y)
    for (int x = 0; x < scene.width(); ++x)
      if (!Near(scene.pixel(x, y), 0, 0, 128, 2))
        bounds |= QRect(x, y, 1, 1);
  return bounds;
}
