#pragma once
// The picture of each command, gathered from every toolbar resource that is loaded, so that a
// command shows the same image on whatever bar the user puts it. A user-drawn image, once set,
// takes the place of the resource's.
#include <QIcon>
#include <QPixmap>

namespace fw {

class CommandImages {
public:
  // doubled, when not null, is the same image drawn for screens of twice the pixel density.
  static void Register(unsigned id, const QPixmap& image, const QPixmap& doubled = {});
  static void SetUserImage(unsigned id, const QPixmap& image);
  static void ClearUserImage(unsigned id);
  // Null when the command has no image.
  static QPixmap Image(unsigned id);
  static QPixmap ResourceImage(unsigned id);
  // The image as an icon that stays sharp on screens of any pixel density; null when none.
  static QIcon Icon(unsigned id);
};

// An icon of image with a version for twice the pixel density: doubled when given, else image
// enlarged smoothly, so that no screen shows it as blocks of pixels.
QIcon DensityIndependentIcon(const QPixmap& image, const QPixmap& doubled = {});

} // namespace fw
