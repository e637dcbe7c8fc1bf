/*
 * Fits a picture to a page without distortion, one factor for both sides: 800 x 600 on 4000 x 6000
 * gives 5, so 4000 x 3000.
 */
#include "framework/print/PrintScale.h"

#include <algorithm>

namespace fw {

float PrintScale(QSize picture, QSize printable)
{
  if (picture.width() <= 0 || picture.height() <= 0)
    return 0.0f;
  const float across = float(printable.width()) / float(picture.width());
  const float down = float(printable.height()) / float(picture.height());
  // A negative printable side yields 0, never a mirrored picture.
  return std::max(0.0f, std::min(across, down));
}

QSize PrintedSize(QSize picture, QSize printable)
{
  const float scale = PrintScale(picture, printable);
  return {int(float(picture.width()) * scale), int(float(picture.height()) * scale)};
}

} // namespace fw
