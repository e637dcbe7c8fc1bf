#pragma once
// Small helpers shared by the test programs: where the test data is, waiting for the event loop,
// and saving a picture of a failure where the CI log names it.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

#include <sys/resource.h>

namespace testing_support {

// A file of tests/data (the conformance bitmaps and other fixtures).
QString testData(const QString& relative);
// The private directory that tests/support/isolated.sh made for this test program.
QString scratchDir();
// A file name in that directory.
QString scratchPath(const QString& name);
// Writes bytes to the file name in that directory and returns its path; empty when it cannot.
QString writeScratchFile(const QString& name, const QByteArray& bytes);
// Runs the event loop, idle moments included, until pred() holds or timeoutMs passes.
bool waitFor(const std::function<bool()>& pred, int timeoutMs = 5000);
// How a run of the real program ended: its exit status (-1 when it crashed or did not end within
// 30 s, and was killed) and what it wrote on standard error.
struct Outcome {
  int status = -1;
  QByteArray messages;
};
Outcome orvex(const QStringList& args);
// Saves image under the artifacts directory and returns the path, for failure messages.
QString saveArtifact(const QImage& image, const QString& name);

// While it lives, the process's writes past `bytes` into a file fail as they do on a full disk
// (with EFBIG where a full disk gives ENOSPC).
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
  rlimit m_saved{};
  void (*m_handler)(int) = nullptr;
};

} // namespace testing_support
