#include "framework/profile/ProfileFile.h"

#include <QFile>
#include <QTextCodec>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {
namespace {

QString systemError(int error)
{
  return QString::fromLocal8Bit(std::strerror(error));
}

QString unreadable(const QString& why)
{
  return QStringLiteral("cannot be read (%1)").arg(why);
}

// The bytes of the regular file at name; false with *fault set otherwise. The open does not
// block, and what it opened is checked again: the entry may have changed since it was examined.
bool readRegularFile(const QByteArray& name, QByteArray* bytes, QString* fault)
{
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    *fault = unreadable(systemError(errno));
    return false;
  }
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    ::close(fd);
    *fault = QStringLiteral("is not a regular file");
    return false;
  }
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    *fault = unreadable(file.errorString());
    return false;
  }
  *bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    *fault = unreadable(file.errorString());
    return false;
  }
  return true;
}

bool isUtf8(const QByteArray& bytes)
{
  QTextCodec::ConverterState state;
  QTextCodec::codecForMib(106)->toUnicode(bytes.constData(), bytes.size(), &state);
  return state.invalidChars == 0 && state.remainingChars == 0;
}

bool hasControlCharacters(const QByteArray& bytes)
{
  for (const char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if ((u < 0x20 && c != '\t' && c != '\n') || u == 0x7F)
      return true;
  }
  return false;
}

// The line up to its comment: a semicolon outside double quotes begins one.
QByteArray withoutComment(const QByteArray& line)
{
  bool quoted = false;
  for (int i = 0; i < line.size(); ++i) {
    if (line[i] == '\\')
      ++i;
    else if (line[i] == '"')
      quoted = !quoted;
    else if (line[i] == ';' && !quoted)
      return line.left(i);
  }
  return line;
}

bool isSettingsLine(const QByteArray& line)
{
  const QByteArray text = withoutComment(line).trimmed();
  if (text.isEmpty() || text.startsWith('#'))
    return true;
  if (text.startsWith('['))
    return text.endsWith(']');
  return text.contains('=');
}

// A line that ends in an odd number of backslashes goes on in the next line.
bool continues(const QByteArray& line)
{
  int backslashes = 0;
  for (int i = line.size() - 1; i >= 0 && line[i] == '\\'; --i)
    ++backslashes;
  return backslashes % 2 == 1;
}

} // namespace

QString ProfileFileFault(const QString& path)
{
  const QByteArray name = QFile::encodeName(path);
  struct stat entry {};
  if (::lstat(name.constData(), &entry) != 0)
    return errno == ENOENT ? QString() : QStringLiteral("cannot be examined (%1)").arg(systemError(errno));
  if (S_ISLNK(entry.st_mode)) {
    // Qt writes the link's target anew: only a file of the user's own may be written so.
    struct stat target {};
    if (::stat(name.constData(), &target) != 0)
      return QStringLiteral("is a link that leads to no file");
    if (!S_ISREG(target.st_mode))
      return QStringLiteral("is a link to something other than a regular file");
    if (target.st_uid != ::geteuid())
      return QStringLiteral("is a link to a file of another user");
  } else if (!S_ISREG(entry.st_mode)) {
    return QStringLiteral("is not a regular file");
  }
  QByteArray bytes;
  QString fault;
  if (!readRegularFile(name, &bytes, &fault))
    return fault;
  return IsSettingsText(bytes) ? QString() : QStringLiteral("is damaged");
}

bool IsSettingsText(const QByteArray& bytes)
{
  QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
  text.replace("\r\n", "\n").replace('\r', '\n');
  if (!isUtf8(text) || hasControlCharacters(text))
    return false;
  QByteArray line;
  for (const QByteArray& part : text.split('\n')) {
    line += part;
    if (continues(line)) {
      line.chop(1);
      continue;
    }
    if (!isSettingsLine(line))
      return false;
    line.clear();
  }
  return isSettingsLine(line);
}

} // namespace fw
