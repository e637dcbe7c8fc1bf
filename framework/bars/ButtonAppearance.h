#pragma once
// How a toolbar button shows its command: image, text or both, its text, and its image (the
// command's own, or one of the user images). This is all the button appearance dialog hands
// back; whoever owns the bar applies it, through ApplyButtonAppearance or on its own.
#include <QImage>
#include <QString>

class QAction;
class QToolBar;

namespace fw {

struct ButtonAppearance {
  enum class Style { ImageOnly, TextOnly, ImageAndText };
  Style style = Style::ImageOnly;
  QString text;
  int userImage = -1; // index in the registered user images; -1 for the command's own image
  QImage image;       // the image the button shows (the user image, or the command's own)
};

// The appearance action's button on bar has now.
ButtonAppearance AppearanceOf(const QToolBar& bar, const QAction& action);
// Gives action the text and image, and its button on bar the style.
void ApplyButtonAppearance(QToolBar& bar, QAction& action, const ButtonAppearance& appearance);

} // namespace fw
