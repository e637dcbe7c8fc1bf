#pragma once
// A drawing surface handed to drawing hooks: a painter on the output device, the device that
// answers questions about it (the printer while printing or previewing), and the printing flag.
class QPainter;
class QPaintDevice;

namespace fw {

enum DeviceCap { HORZRES = 8, VERTRES = 10 };

class CDC {
public:
  CDC(QPainter* painter, QPaintDevice* attribute, bool printing)
    : m_pPainter(painter), m_pAttribute(attribute), m_bPrinting(printing)
  {
  }

  bool IsPrinting() const { return m_bPrinting; }
  QPainter* Painter() const { return m_pPainter; }
  // HORZRES, VERTRES: the printable area in device pixels.
  int GetDeviceCaps(DeviceCap cap) const;

private:
  QPainter* m_pPainter;
  QPaintDevice* m_pAttribute;
  bool m_bPrinting;
};

} // namespace fw
