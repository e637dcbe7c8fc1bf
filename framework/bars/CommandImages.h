#pragma once
// The picture of each command, gathered from every toolbar resource that is loaded, so that a
// command shows the same image on whatever bar the user puts it. A user-drawn image, once set,
// takes the place of the resource's.
#include <QPixmap>

namespace fw {

class CommandImages {
public:
  static void Register(unsigned id, const QPixmap& image);
  static void SetUserImage(unsigned id, const QPixmap& image);
  static void ClearUserImage(unsigned id);
  // Null when the command has no image.
  static QPixmap Image(unsigned id);
  static QPixmap ResourceImage(unsigned id);
};

} // namespace fw
