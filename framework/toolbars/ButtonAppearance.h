#pragma once
// How a toolbar button shows its command: image, text or both, its text, and its image (the
// command's own, or one of the user images). This is all the button appearance dialog hands
// back; the toolbar applies it (ToolBar::SetAppearance).
#include <QImage>
#include <QString>

namespace fw {

struct ButtonAppearance {
  enum class Style { ImageOnly, TextOnly, ImageAndText };
  Style style = Style::ImageOnly;
  QString text;
  int userImage = -1; // index in the registered user images; -1 for the command's own image
  QImage image;       // the image the button shows (the user image, or the command's own)
};

} // namespace fw
