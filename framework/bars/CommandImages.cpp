/*
 * Keeps two process-wide tables from command id to picture, one for resource images and one for
 * the user's.
 */
#include "framework/bars/CommandImages.h"

#include <QHash>

namespace fw {
namespace {

QHash<unsigned, QPixmap>& resourceImages()
{
  static QHash<unsigned, QPixmap> images;
  return images;
}

QHash<unsigned, QPixmap>& userImages()
{
  static QHash<unsigned, QPixmap> images;
  return images;
}

} // namespace

void CommandImages::Register(unsigned id, const QPixmap& image)
{
  resourceImages().insert(id, image);
}

void CommandImages::SetUserImage(unsigned id, const QPixmap& image)
{
  userImages().insert(id, image);
}

void CommandImages::ClearUserImage(unsigned id)
{
  userImages().remove(id);
}

QPixmap CommandImages::Image(unsigned id)
{
  // The resource image is only the fallback and is never overwritten, so clearing the user's image
  // brings it back. An id in neither table gives a null pixmap.
  return userImages().value(id, resourceImages().value(id));
}

QPixmap CommandImages::ResourceImage(unsigned id)
{
  return resourceImages().value(id);
}

} // namespace fw
