/*
 * Gives tests their paths from environment variables, runs the program under test as a child
 * process, and waits on conditions while events are handled. Scratch files all resolve through
 * scratchDir, which falls back to the system's temporary directory. FileSizeLimit changes state of
 * the whole process and puts it back when destroyed.
 */
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <csignal>

namespace testing_support {

QString testData(const QString& relative)
{
  return QDir(qEnvironmentVariable("ORVEX_TEST_DATA")).filePath(relative);
}

QString scratchDir()
{
  const QString root = qEnvironmentVariable("ORVEX_TEST_ROOT");
  return root.isEmpty() ? QDir::tempPath() : root;
}

QString scratchPath(const QString& name)
{
  return QDir(scratchDir()).filePath(name);
}

QString writeScratchFile(const QString& name, const QByteArray& bytes)
{
  const QString path = scratchPath(name);
  QFile file(path);
  // A short write counts as a failure too.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    return {};
  return path;
}

Outcome orvex(const QStringList& args)
{
  QProcess p;
  p.start(qEnvironmentVariable("ORVEX_BINARY"), args);
  // Also false when the program could not be started, which then gives the default status of -1.
  if (!p.waitForFinished(30000)) {
    p.kill();
    p.waitForFinished();
    return {};
  }
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardError()};
}

bool waitFor(const std::function<bool()>& pred, int timeoutMs)
{
  QElapsedTimer timer;
  timer.start();
  while (!pred()) {
    // Checked after pred, so pred runs at least once even with a timeout of 0.
    if (timer.elapsed() > timeoutMs)
      return false;
    // A real event loop, so that it also goes idle as the program's own loop does.
    QEventLoop slice;
    QTimer::singleShot(10, &slice, &QEventLoop::quit);
    slice.exec();
  }
  return true;
}

QString saveArtifact(const QImage& image, const QString& name)
{
  QString dir = qEnvironmentVariable("ORVEX_TEST_ARTIFACTS");
  if (dir.isEmpty())
    dir = QDir::tempPath();
  QDir().mkpath(dir);
  const QString path = QDir(dir).filePath(name + ".png");
  image.save(path);
  return path;
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
  ::getrlimit(RLIMIT_FSIZE, &m_saved);
  // Past the limit the kernel sends SIGXFSZ, which would end the process; ignored, writes fail.
  m_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = m_saved;
  // Only the soft limit changes; lowering the hard one would keep an unprivileged process from
  // restoring it.
  limit.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
  ::setrlimit(RLIMIT_FSIZE, &m_saved);
  // Restored after the limit, so SIGXFSZ stays ignored as long as the lower limit holds.
  std::signal(SIGXFSZ, m_handler);
}

} // namespace testing_support
