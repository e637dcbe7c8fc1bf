/*
 * Runs poppler's command-line tools on a PDF and turns their output into a number or an image. A
 * tool that does not start, takes over 30 seconds or exits with an error gives -1 or a null image.
 */
#include "PdfPages.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace testing_support {

int pdfPageCount(const QString& pdf)
{
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {pdf});
  if (!info.waitForFinished(30000) || info.exitCode() != 0)
    return -1;
  const auto match = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
                       .match(QString::fromUtf8(info.readAllStandardOutput()));
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QImage rasterisePdfPage(const QString& pdf, int page)
{
  // With -singlefile pdftoppm adds just ".png" to the prefix, so the name to load and remove is
  // known beforehand.
  const QString prefix = pdf + QStringLiteral(".page%1").arg(page);
  QProcess raster;
  raster.start(QStringLiteral("pdftoppm"), {"-r", "72", "-png", "-singlefile", "-f", QString::number(page), "-l",
                                            QString::number(page), pdf, prefix});
  if (!raster.waitForFinished(30000) || raster.exitCode() != 0)
    return {};
  const QImage image(prefix + QStringLiteral(".png"));
  QFile::remove(prefix + QStringLiteral(".png"));
  return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace testing_support
