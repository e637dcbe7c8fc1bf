// A mapped file cut short while it is read: the read stops with an answer instead of the
// process dying of SIGBUS, and whatever handled SIGBUS before handles it again afterwards.
#include "TestSupport.h"

#include "docview/reader/MappedFile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

using namespace orvex::bmp;

namespace {

// Only its address matters, to recognise the handler again at the end of the test.
void ignoreBusError(int) {}

TEST(MappedFile, ReadingPagesTheFileLostMeanwhileIsCaught)
{
  const long page = ::sysconf(_SC_PAGESIZE);
  const QString path = testing_support::scratchPath("mapped.bin");
  QFile bytes(path);
  ASSERT_TRUE(bytes.open(QIODevice::WriteOnly | QIODevice::Truncate));
  bytes.write(QByteArray(int(3 * page), 'm'));
  bytes.close();

  struct sigaction before {};
  before.sa_handler = ignoreBusError;
  sigemptyset(&before.sa_mask);
  struct sigaction saved {};
  ASSERT_EQ(::sigaction(SIGBUS, &before, &saved), 0);

  const ReadOnlyFile file(path.toLocal8Bit().constData());
  const MappedFile map(file, 3 * std::uint64_t(page));
  ASSERT_NE(map.data(), nullptr);
  // The mapping still spans three pages, but the last two no longer have file contents behind
  // them, so touching them raises SIGBUS.
  ASSERT_TRUE(QFile::resize(path, page));

  char kept = 0;
  // The last byte of the page that is left, so this read must succeed.
  auto readKept = [&] { kept = char(map.data()[page - 1]); };
  EXPECT_TRUE(catchingBusError(readKept));
  EXPECT_EQ(kept, 'm');
  // Volatile keeps the compiler from dropping a read whose result is not used.
  volatile char lost = 0;
  auto readLost = [&] { lost = char(map.data()[2 * page]); };
  EXPECT_FALSE(catchingBusError(readLost));

  struct sigaction after {};
  // One call puts back the handler from before the test and returns the one in force until now.
  ASSERT_EQ(::sigaction(SIGBUS, &saved, &after), 0);
  EXPECT_EQ(after.sa_handler, &ignoreBusError);
}

TEST(MappedFile, FileShorterThanAskedIsNotMapped)
{
  const QString path = testing_support::scratchPath("short.bin");
  QFile bytes(path);
  ASSERT_TRUE(bytes.open(QIODevice::WriteOnly | QIODevice::Truncate));
  bytes.write(QByteArray(100, 's'));
  bytes.close();
  const ReadOnlyFile file(path.toLocal8Bit().constData());
  // One byte more than the file holds is refused, the exact length is mapped.
  EXPECT_EQ(MappedFile(file, 101).data(), nullptr);
  EXPECT_NE(MappedFile(file, 100).data(), nullptr);
}

} // namespace
