/*
 * Answers size queries from the attribute device, giving 0 without one or for other caps.
 */
#include "framework/window/CDC.h"

#include <QPaintDevice>

namespace fw {

int CDC::GetDeviceCaps(DeviceCap cap) const
{
  if (!m_pAttribute)
    return 0;
  switch (cap) {
  case HORZRES:
    return m_pAttribute->width();
  case VERTRES:
    return m_pAttribute->height();
  }
  return 0;
}

} // namespace fw
