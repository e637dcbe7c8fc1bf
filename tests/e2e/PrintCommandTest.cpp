// The command line's print requests, run as a user runs them: a file printed to a PDF without a
// window ever showing, and requests that cannot print saying why and ending with an error status.
#include "BmpWriter.h"
#include "PdfPages.h"
#include "PrintedScene.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <gtest/gtest.h>

namespace {

using testing_support::orvex;
using testing_support::Outcome;

TEST(PrintCommand, PrintsTheFileToAPdfAsOnePageWithTheSceneAtTheTopLeft)
{
  const QString bitmap = testing_support::scratchPath("quadrants.bmp");
  ASSERT_TRUE(testing_support::writeBmp(bitmap, testing_support::quadrantImage(160, 120)));
  const QString pdf = testing_support::scratchPath("printed.pdf");
  const Outcome run = orvex({"--print-to", pdf, bitmap});
  // A failed run ends the test here with the program's own messages, since every later step reads
  // the PDF it should have written.
  ASSERT_EQ(run.status, 0) << run.messages.constData();
  ASSERT_EQ(testing_support::pdfPageCount(pdf), 1);

  const QImage page = testing_support::rasterisePdfPage(pdf);
  ASSERT_FALSE(page.isNull());
  const auto explain = [&] { return qPrintable(testing_support::saveArtifact(page, "command-line-print")); };
  // The printable area of the default PDF printer, in points: a pixel each at 72 dots an inch.
  QPrinter printer(QPrinter::HighResolution);
  // The format is set before the page rectangle is read, so that the area measured is that of PDF
  // output and not of a printer installed on the machine.
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QRect area = printer.pageRect(QPrinter::Point).toRect();
  QString why;
  const auto scene = testing_support::findPrintedQuadrants(page, 10, &why);
  ASSERT_TRUE(scene) << qPrintable(why) << " " << explain();
  const QRect& ink = scene->ink;
  EXPECT_NEAR(ink.left(), area.left(), 1) << explain();
  EXPECT_NEAR(ink.top(), area.top(), 1) << explain();
  // Meeting one edge is enough: a scene enlarged with its proportions kept reaches either the
  // right or the bottom edge first, depending on the shape of the default paper.
  const bool meetsRight = std::abs(ink.right() - area.right()) <= 1;
  const bool meetsBottom = std::abs(ink.bottom() - area.bottom()) <= 1;
  EXPECT_TRUE(meetsRight || meetsBottom) << explain();
  // The picture must sit in the middle of the printed scene, give or take 3 pixels each way.
  EXPECT_NEAR(scene->picture.center().x(), ink.center().x(), 3) << explain();
  EXPECT_NEAR(scene->picture.center().y(), ink.center().y(), 3) << explain();
}

TEST(PrintCommand, RequestsThatCannotPrintSayWhyAndEndWithAnErrorStatus)
{
  const QString bitmap = testing_support::scratchPath("fine.bmp");
  ASSERT_TRUE(testing_support::writeBmp(bitmap, testing_support::quadrantImage(32, 24)));
  // clang-format off
  const struct {
    QStringList args;
    // Only a part of the expected message, looked for anywhere in what the program wrote.
    const char* message;
  } cases[] = {
    {{"--print-to", "no-such-printer", bitmap}, "There is no printer named \"no-such-printer\""},
    {{"--print-to", testing_support::scratchPath("missing.pdf"), testing_support::scratchPath("missing.bmp")}, "Cannot open"},
    {{"--print-to", testing_support::scratchPath("no-such-dir/out.pdf"), bitmap}, "could not be printed"},
  };
  // clang-format on
  for (const auto& c : cases) {
    const Outcome run = orvex(c.args);
    EXPECT_EQ(run.status, 1) << qPrintable(c.args.join(' '));
    EXPECT_TRUE(run.messages.contains(c.message)) << run.messages.constData();
  }
  // The request whose input is missing must not leave an output file behind.
  EXPECT_FALSE(QFile::exists(testing_support::scratchPath("missing.pdf")));

  // This check comes last because GTEST_SKIP returns from the test at once; the cases above have
  // run by then on every machine.
  if (!QPrinterInfo::defaultPrinter().isNull())
    GTEST_SKIP() << "this machine has a printer, so --print would print";
  const Outcome run = orvex({"--print", bitmap});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.messages.contains("No printer is installed")) << run.messages.constData();
}

TEST(PrintCommand, AFileTheReaderRefusesIsNotPrintedAndEndsWithItsReason)
{
  using testing_support::RawBmp;
  RawBmp deep;
  deep.bitsPerPixel = 7;
  RawBmp farPixels;
  // 1u << 20 puts the pixel data 1,048,576 bytes into the file, far past its end.
  farPixels.dataOffset = 1u << 20;
  RawBmp shortPalette; // found only while the pixels are decoded
  shortPalette.bitsPerPixel = 8;
  shortPalette.width = 4;
  shortPalette.palette = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
  shortPalette.colorsUsed = 2;
  // Two palette entries allow the indexes 0 and 1, so the third pixel, 2, is out of range. The
  // length is given because the data starts with a zero byte, at which a plain C string would end.
  // Four 8-bit pixels fill a 4-byte row exactly.
  shortPalette.pixels = testing_support::paddedRows({QByteArray("\x00\x01\x02\x01", 4)});
  const struct {
    const char* name;
    QByteArray bytes;
    const char* reason;
  } cases[] = {
    {"empty.bmp", {}, "the file is empty"},
    {"text.bmp", "no bitmap here", "not a bitmap"},
    {"png.bmp", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not a bitmap"},
    {"depth.bmp", testing_support::encodeRawBmp(deep), "it has 7 bits a pixel"},
    {"offset.bmp", testing_support::encodeRawBmp(farPixels), "the file ends before its pixel data"},
    {"palette.bmp", testing_support::encodeRawBmp(shortPalette), "beyond the 2"},
  };
  for (const auto& c : cases) {
    const QString bitmap = testing_support::writeScratchFile(c.name, c.bytes);
    ASSERT_FALSE(bitmap.isEmpty());
    const QString pdf = testing_support::scratchPath(QString(c.name) + ".pdf");
    const Outcome run = orvex({"--print-to", pdf, bitmap});
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_TRUE(run.messages.contains("Nothing was printed") && run.messages.contains(c.reason))
      << c.name << ": " << run.messages.constData();
    // This holds for palette.bmp too, where the error turns up only during decoding: no PDF may
    // remain even then.
    EXPECT_FALSE(QFile::exists(pdf)) << c.name;
  }
}

TEST(PrintCommand, APdfThatCannotBeWrittenWholeSaysSoAndLeavesTheFileThatWasThere)
{
  const QString bitmap = testing_support::scratchPath("full-disk.bmp");
  ASSERT_TRUE(testing_support::writeBmp(bitmap, testing_support::quadrantImage(160, 120)));
  const QString folder = testing_support::scratchPath("full-disk");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString pdf = folder + "/kept.pdf";
  // A first run without a limit writes the good PDF that the second run must leave untouched.
  ASSERT_EQ(orvex({"--print-to", pdf, bitmap}).status, 0);
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray before = file.readAll();
  // The same QFile is opened again after the second run, and open() fails on a file that is still
  // open. Reopening also reads whatever then stands at the path, even if the file was replaced.
  file.close();
  // Guards the limit below: the PDF must be large enough for half of it to be a real cut-off
  // point.
  ASSERT_GT(before.size(), 1000);

  Outcome run;
  {
    // The same bitmap needs about as many bytes as before, so half of them cannot hold it: a
    // 4,000-byte PDF gives a limit of 2,000. The inner block ends the limit right after the run,
    // before the results are checked.
    const testing_support::FileSizeLimit full(rlim_t(before.size() / 2));
    run = orvex({"--print-to", pdf, bitmap});
  }
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.messages.contains("could not be printed")) << run.messages.constData();
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Compared inside EXPECT_TRUE, so a mismatch prints the short message and not the bytes of both
  // PDFs.
  EXPECT_TRUE(file.readAll() == before) << "the PDF that was there is gone";
  // The folder is used by this test alone, and hidden files are listed too, so a leftover
  // temporary file shows up even if its name starts with a dot.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.pdf"}) << "a partial file is left";
}

} // namespace
