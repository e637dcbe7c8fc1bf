/*
 * Holds command pictures in three tables keyed by command id: resource images, their double-size
 * versions and user images. Lookups try the user's table first and fall back to the resource's.
 */
#include "framework/toolbars/CommandImages.h"

#include <QHash>

namespace fw {
namespace {

QHash<unsigned, QPixmap>& resourceImages()
{
  static QHash<unsigned, QPixmap> images;
  return images;
}

QHash<unsigned, QPixmap>& doubledImages()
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

void CommandImages::Register(unsigned id, const QPixmap& image, const QPixmap& doubled)
{
  resourceImages().insert(id, image);
  // Registering an id again without a doubled image drops the earlier one, which would otherwise
  // be paired with the new picture.
  if (doubled.isNull())
    doubledImages().remove(id);
  else
    doubledImages().insert(id, doubled);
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
  return userImages().value(id, resourceImages().value(id));
}

QPixmap CommandImages::ResourceImage(unsigned id)
{
  return resourceImages().value(id);
}

QIcon CommandImages::Icon(unsigned id)
{
  // The resource's doubled image is left out here, since it would show the old picture on dense
  // screens; the user image is enlarged instead.
  if (userImages().contains(id))
    return DensityIndependentIcon(userImages().value(id));
  return DensityIndependentIcon(resourceImages().value(id), doubledImages().value(id));
}

QIcon DensityIndependentIcon(const QPixmap& image, const QPixmap& doubled)
{
  if (image.isNull())
    return {};
  QIcon icon(image);
  QPixmap large =
    doubled.isNull() ? image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : doubled;
  // Marked as drawn for twice the density, it is chosen for the same size in logical pixels.
  large.setDevicePixelRatio(2.0);
  // A 16x16 image gives a 32x32 pixmap of ratio 2, which still measures 16x16 logical pixels.
  icon.addPixmap(large);
  return icon;
}

} // namespace fw
