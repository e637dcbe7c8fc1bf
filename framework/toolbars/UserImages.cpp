/*
 * Keeps one ARGB strip as the master copy and derives the list of button images from it, so a new
 * strip or cell size is followed by Cut. Load decodes the file, clears its background and swaps in
 * the stored strip when the fingerprint matches, which is why the fingerprint is set before
 * RestoreDrawings. SetImage and AddImage paint into the strip, cut it again and save it as PNG.
 */
#include "framework/toolbars/UserImages.h"

#include "framework/profile/Profile.h"
#include "framework/profile/ProfileOwner.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

namespace fw {
namespace {

const QString kFingerprint = QStringLiteral("UserImages/Source");
const QString kDrawings = QStringLiteral("UserImages/Strip");

UserImages*& registered()
{
  static UserImages* images = nullptr;
  return images;
}

// Whether an uncompressed bitmap holds all the pixel rows its header announces (the image reader
// fills missing rows silently); compressed ones are left to the reader.
bool holdsItsPixels(const QByteArray& bytes)
{
  const auto u16 = [&](int at) { return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8; };
  const auto u32 = [&](int at) { return u16(at) | u16(at + 2) << 16; };
  // The shortest headers, 14 bytes for the file and 12 for a core bitmap, end at byte 26, which
  // covers the reads up to the next size check.
  if (bytes.size() < 26 || !bytes.startsWith("BM"))
    return false;
  const quint32 offset = u32(10);
  const quint32 headerSize = u32(14);
  const bool core = headerSize == 12;
  if (!core && bytes.size() < 34)
    return false;
  // Only the longer header has signed sizes: a negative height means rows stored top-down, hence
  // the std::abs below.
  const qint64 width = core ? u16(18) : qint32(u32(18));
  const qint64 height = core ? u16(20) : qint32(u32(22));
  const qint64 bits = core ? u16(24) : u16(28);
  const quint32 compression = core ? 0 : u32(30);
  if (compression != 0 && compression != 3)
    return true;
  // Rows are padded to four bytes: 10 pixels of 24 bits are 240 bits, and 271 / 32 * 4 gives 32
  // bytes.
  const qint64 stride = (width * bits + 31) / 32 * 4;
  return qint64(bytes.size()) >= qint64(offset) + stride * std::abs(height);
}

QImage withClearBackground(const QImage& image)
{
  QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < argb.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
    for (int x = 0; x < argb.width(); ++x)
      if (line[x] == UserImages::kBackgroundKey)
        line[x] = 0;
  }
  return argb;
}

} // namespace

UserImages::~UserImages()
{
  if (registered() == this)
    registered() = nullptr;
}

bool UserImages::Load(const QString& path, qint64 maxFileBytes)
{
  // Only a regular file: a directory cannot be read and a pipe could block the start for ever.
  const QFileInfo info(path);
  if (!info.isFile() || info.size() > maxFileBytes)
    return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  // One byte past the limit is asked for, so that a file that grew after the size check is still
  // refused.
  const QByteArray bytes = file.read(maxFileBytes + 1);
  if (bytes.size() > maxFileBytes)
    return false;
  QImage bitmap;
  if (!holdsItsPixels(bytes) || !bitmap.loadFromData(bytes, "BMP") || bitmap.width() < m_size.width() ||
      bitmap.height() < m_size.height())
    return false;
  // No member is assigned before this point, so a failed load keeps the images of the previous
  // one.
  m_strip = withClearBackground(bitmap);
  m_fingerprint = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
  RestoreDrawings();
  Cut();
  return true;
}

void UserImages::SetImageSize(QSize size)
{
  // A zero width would keep the loop in Cut from ever advancing.
  if (size.isEmpty())
    return;
  m_size = size;
  Cut();
}

void UserImages::Cut()
{
  m_images.clear();
  if (m_strip.height() < m_size.height())
    return;
  // A 40 pixel strip in 16 pixel cells gives images at 0 and 16; the last 8 pixels are left out.
  for (int x = 0; x + m_size.width() <= m_strip.width(); x += m_size.width())
    m_images.append(m_strip.copy(x, 0, m_size.width(), m_size.height()));
}

void UserImages::SetImage(int index, const QImage& image)
{
  if (index < 0 || index >= Count())
    return;
  QPainter p(&m_strip);
  // Source mode replaces the cell's alpha too, so the old image does not show through clear
  // pixels.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(QRect(QPoint(index * m_size.width(), 0), m_size), image.convertToFormat(QImage::Format_ARGB32));
  p.end();
  Cut();
  SaveDrawings();
}

int UserImages::AddImage(const QImage& image)
{
  if (!IsLoaded())
    return -1;
  // The strip grows by one cell: a new image goes right of the last whole one.
  const int index = Count();
  QImage wider(std::max(m_strip.width(), (index + 1) * m_size.width()), m_strip.height(), QImage::Format_ARGB32);
  wider.fill(Qt::transparent);
  QPainter(&wider).drawImage(0, 0, m_strip.copy(0, 0, index * m_size.width(), m_strip.height()));
  m_strip = wider;
  // SetImage refuses an index that is not below Count, so the new cell must exist first.
  Cut();
  SetImage(index, image);
  return index;
}

void UserImages::Register(UserImages* images)
{
  registered() = images;
}

UserImages* UserImages::Registered()
{
  return registered();
}

void UserImages::SaveDrawings() const
{
  Profile* profile = m_pProfiles ? m_pProfiles->GetProfile() : nullptr;
  if (!profile)
    return;
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  m_strip.save(&buffer, "PNG");
  // One slot holds the whole strip, so drawings stored for another file are overwritten.
  profile->Settings().setValue(kFingerprint, m_fingerprint);
  profile->Settings().setValue(kDrawings, png);
  profile->Settings().sync();
}

void UserImages::RestoreDrawings()
{
  Profile* profile = m_pProfiles ? m_pProfiles->GetProfile() : nullptr;
  if (!profile || profile->Settings().value(kFingerprint).toByteArray() != m_fingerprint)
    return;
  QImage drawn;
  // Drawings that do not read, or do not fit the file's cells, are ignored: the file's images stand.
  if (drawn.loadFromData(profile->Settings().value(kDrawings).toByteArray(), "PNG") &&
      drawn.height() == m_strip.height() && drawn.width() >= m_strip.width())
    m_strip = drawn.convertToFormat(QImage::Format_ARGB32);
}

} // namespace fw
