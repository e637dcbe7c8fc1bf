#pragma once
// Looks at the X screen for any pixel of one colour. It samples a sparse grid (rows a fixed step
// apart, every few pixels along each), so a poll is a few small reads rather than a full-screen
// grab, yet cannot miss a flat image larger than the grid's cells.

#include <memory>
#include <optional>

struct _XDisplay;

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
};

class ScreenProbe {
 public:
  static std::optional<ScreenProbe> open(Rgb colour, int tolerance, int rowStep);

  bool showsColour() const;

 private:
  // The raw values of one channel of a TrueColor pixel that lie within tolerance of the colour.
  struct ChannelRange {
    unsigned long mask = 0;
    int shift = 0;
    unsigned long lowest = 0;
    unsigned long highest = 0;

    ChannelRange(unsigned long channelMask, int wanted, int tolerance);
    bool contains(unsigned long pixel) const;
  };

  struct DisplayCloser {
    void operator()(_XDisplay* display) const;
  };

  ScreenProbe(_XDisplay* display, Rgb colour, int tolerance, int rowStep);
  bool rowShowsColour(int y) const;

  std::unique_ptr<_XDisplay, DisplayCloser> display_;
  unsigned long root_;
  int width_;
  int height_;
  int rowStep_;
  ChannelRange red_;
  ChannelRange green_;
  ChannelRange blue_;
};
