#pragma once
// The user's button images: one bitmap file cut into cells of the image size (16 x 16 unless
// set otherwise), from its left edge, whole cells only. A file that is missing, not a regular
// file, larger than the limit, or not a readable bitmap with at least one whole cell is not
// loaded, silently. Images the user draws or changes are kept in the owner's profile with
// a fingerprint of the file they belong to; they come back when the same file is loaded again.
// One collection at a time is registered as the user images of every toolbar; it stays so
// until it is destroyed.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace fw {

class ProfileOwner;

class UserImages {
public:
  // Keeps the user's drawings in the owner's profile (none: they are not kept).
  explicit UserImages(ProfileOwner* profiles) : m_pProfiles(profiles) {}
  UserImages(const UserImages&) = delete;
  UserImages& operator=(const UserImages&) = delete;
  ~UserImages();

  bool Load(const QString& path, qint64 maxFileBytes);
  // Cuts the loaded bitmap again at size.
  void SetImageSize(QSize size);
  QSize ImageSize() const { return m_size; }

  int Count() const { return int(m_images.size()); }
  QImage Image(int index) const { return m_images.value(index); }
  // The user's own drawings: they replace an image, or come after the others.
  void SetImage(int index, const QImage& image);
  int AddImage(const QImage& image);

  static void Register(UserImages* images);
  static UserImages* Registered();
  static bool IsRegistered() { return Registered() != nullptr; }

  // Pixels of this colour in a bitmap are the background, made clear (as in toolbar strips).
  static constexpr QRgb kBackgroundKey = 0xFFC0C0C0;

private:
  bool IsLoaded() const { return !m_strip.isNull(); }
  void Cut();
  void SaveDrawings() const;
  void RestoreDrawings();

  ProfileOwner* m_pProfiles;
  QImage m_strip; // the file's bitmap, with the user's drawings when they belong to it
  QByteArray m_fingerprint;
  QSize m_size{16, 16};
  QList<QImage> m_images;
};

} // namespace fw
