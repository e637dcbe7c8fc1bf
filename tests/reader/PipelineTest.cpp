// The reader in the pipeline the view builds: the header is read when the pipeline asks what the
// picture is, the pixels once when the first render asks, and an unreadable file renders as the
// background alone with one error, however often the view repaints.
#include "BmpWriter.h"
#include "ReaderTestSupport.h"
#include "TestSupport.h"

#include "docview/reader/CheckedBmpReader.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <vtkCallbackCommand.h>
#include <vtkErrorCode.h>
#include <vtkImageActor.h>
#include <vtkImageMapper3D.h>
#include <vtkInformation.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkStreamingDemandDrivenPipeline.h>
#include <vtkUnsignedCharArray.h>

using namespace reader_tests;

namespace {

constexpr double kBackground[3] = {0.0, 0.5, 1.0};

// The view's scene: the reader's output on an image actor, rendered off screen.
class Scene {
public:
  explicit Scene(CheckedBmpReader* reader)
  {
    actor->GetMapper()->SetInputConnection(reader->GetOutputPort(0));
    renderer->AddActor(actor);
    renderer->SetBackground(kBackground[0], kBackground[1], kBackground[2]);
    window->SetOffScreenRendering(1);
    window->SetSize(64, 64);
    window->AddRenderer(renderer);
  }

  // Renders and tells whether every pixel of the frame is the background.
  bool rendersOnlyBackground()
  {
    renderer->ResetCamera();
    window->Render();
    vtkNew<vtkUnsignedCharArray> frame;
    window->GetPixelData(0, 0, 63, 63, 1, frame);
    for (vtkIdType i = 0; i < frame->GetNumberOfTuples(); ++i)
      for (int c = 0; c < 3; ++c)
        if (std::abs(frame->GetValue(i * 3 + c) - int(kBackground[c] * 255)) > 1)
          return false;
    return true;
  }

private:
  vtkNew<vtkImageActor> actor;
  vtkNew<vtkRenderer> renderer;
  vtkNew<vtkRenderWindow> window;
};

struct ExecutionCounter {
  explicit ExecutionCounter(vtkAlgorithm* algorithm)
  {
    callback->SetClientData(&count);
    callback->SetCallback([](vtkObject*, unsigned long, void* data, void*) { ++*static_cast<int*>(data); });
    algorithm->AddObserver(vtkCommand::StartEvent, callback);
  }
  int count = 0;
  vtkNew<vtkCallbackCommand> callback;
};

TEST(ReaderPipeline, ReadsTheHeaderFirstAndThePixelsOnceOnFirstRender)
{
  const QString path = testing_support::writeScratchFile(
    "picture.bmp", testing_support::encodeBmp(testing_support::quadrantImage(40, 30)));
  const QByteArray name = path.toLocal8Bit();
  vtkNew<CheckedBmpReader> reader;
  reader->SetFileName(name.constData());
  const ExecutionCounter pixelReads(reader);
  Scene scene(reader);

  reader->UpdateInformation();
  int whole[6];
  reader->GetOutputInformation(0)->Get(vtkStreamingDemandDrivenPipeline::WHOLE_EXTENT(), whole);
  EXPECT_EQ(whole[1], 39);
  EXPECT_EQ(whole[3], 29);
  EXPECT_EQ(pixelReads.count, 0);
  EXPECT_EQ(reader->GetOutput()->GetPointData()->GetScalars(), nullptr);

  EXPECT_FALSE(scene.rendersOnlyBackground());
  EXPECT_EQ(pixelReads.count, 1);
  scene.rendersOnlyBackground();
  reader->Update();
  EXPECT_EQ(pixelReads.count, 1);
}

TEST(ReaderPipeline, UnreadableFileRendersTheBackgroundWithOneError)
{
  const QString path = testing_support::writeScratchFile("notes.bmp", "These are notes, not a picture.\n");
  const QByteArray name = path.toLocal8Bit();
  const CapturedVtkMessages messages;
  vtkNew<CheckedBmpReader> reader;
  reader->SetFileName(name.constData());
  Scene scene(reader);
  for (int paint = 0; paint < 3; ++paint)
    EXPECT_TRUE(scene.rendersOnlyBackground());
  const std::string text = messages.text();
  const std::size_t first = text.find("Cannot read " + name.toStdString());
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_EQ(text.find("Cannot read", first + 1), std::string::npos) << text;
  EXPECT_EQ(reader->GetErrorCode(), vtkErrorCode::FileFormatError);
}

TEST(ReaderPipeline, AnotherFileThatIsUnreadableDropsThePreviousPicture)
{
  const QString good =
    testing_support::writeScratchFile("good.bmp", testing_support::encodeBmp(testing_support::quadrantImage(8, 8)));
  const QString bad = testing_support::writeScratchFile(
    "bad.bmp", testing_support::encodeBmp(testing_support::quadrantImage(8, 8)).left(40));
  const QByteArray goodName = good.toLocal8Bit();
  const QByteArray badName = bad.toLocal8Bit();
  const CapturedVtkMessages messages;
  vtkNew<CheckedBmpReader> reader;
  Scene scene(reader);
  reader->SetFileName(goodName.constData());
  EXPECT_FALSE(scene.rendersOnlyBackground());
  reader->SetFileName(badName.constData());
  EXPECT_TRUE(scene.rendersOnlyBackground());
  EXPECT_EQ(reader->GetOutput()->GetNumberOfPoints(), 0);
}

// A run-length picture that ends at once leaves every pixel undefined, which is transparent.
TEST(ReaderPipeline, TransparentPixelsShowTheBackground)
{
  testing_support::RawBmp bmp;
  bmp.width = 16;
  bmp.height = 16;
  bmp.bitsPerPixel = 8;
  bmp.compression = 1;
  bmp.palette = {qRgb(255, 255, 255)};
  bmp.pixels = QByteArray("\0\1", 2);
  const QByteArray name =
    testing_support::writeScratchFile("clear.bmp", testing_support::encodeRawBmp(bmp)).toLocal8Bit();
  vtkNew<CheckedBmpReader> reader;
  reader->SetFileName(name.constData());
  Scene scene(reader);
  EXPECT_TRUE(scene.rendersOnlyBackground());
  EXPECT_EQ(reader->GetOutput()->GetNumberOfScalarComponents(), 4);
  EXPECT_EQ(reader->GetOutput()->GetNumberOfPoints(), 256);
}

// A file cut short between the header check and the pixel read gives no picture and says why,
// wherever the cut falls among the blocks of rows the reader reads, and when the file is large
// enough to be mapped.
TEST(ReaderPipeline, FileCutShortAfterItsHeaderWasReadGivesNoPicture)
{
  for (const auto& [width, height] : {std::pair{400, 300}, std::pair{2500, 2400}}) {
    const QByteArray whole = testing_support::encodeBmp(testing_support::quadrantImage(width, height));
    for (const qint64 keep : {qint64(100), qint64(whole.size() / 2), qint64(whole.size() - 1)}) {
      const QString path = testing_support::writeScratchFile("cut-short.bmp", whole);
      const QByteArray name = path.toLocal8Bit();
      const CapturedVtkMessages messages;
      vtkNew<CheckedBmpReader> reader;
      reader->SetFileName(name.constData());
      reader->UpdateInformation();
      ASSERT_TRUE(QFile::resize(path, keep));
      reader->Update();
      EXPECT_EQ(reader->GetOutput()->GetNumberOfPoints(), 0) << keep;
      EXPECT_EQ(reader->GetErrorCode(), vtkErrorCode::FileFormatError) << keep;
      EXPECT_NE(messages.text().find("could not be read to the end"), std::string::npos) << messages.text();
    }
  }
}

TEST(ReaderPipeline, MissingFileIsReportedAsNotOpened)
{
  const CapturedVtkMessages messages;
  vtkNew<CheckedBmpReader> reader;
  reader->SetFileName("/nonexistent/picture.bmp");
  reader->Update();
  EXPECT_EQ(reader->GetErrorCode(), vtkErrorCode::CannotOpenFileError);
  EXPECT_EQ(reader->GetOutput()->GetNumberOfPoints(), 0);
  EXPECT_NE(messages.text().find("No such file"), std::string::npos) << messages.text();
}

} // namespace
