#pragma once
// Looks at the X screen for any pixel of one colour. It samples a sparse grid (rows a fixed step
// apart, every few pixels along each), so a poll is a few small reads rather than a full-screen
// grab, yet cannot miss a flat image larger than the grid's cells.

#include <chrono>
#include <memory>
#include <optional>

struct _XDisplay;

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
};

// Where the colour lies on the sampled grid: how many samples show it and their bounding box.
struct Coverage {
  int samples = 0;
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

class ScreenProbe {
public:
  static std::optional<ScreenProbe> open(Rgb colour, int tolerance, int rowStep);

  bool showsColour() const;
  // Scans the whole grid; slower than showsColour(), which stops at the first sample found.
  Coverage coverage() const;
  // False if the colour is still on screen after the timeout (e.g. a window of an earlier run).
  bool waitUntilClear(std::chrono::milliseconds timeout) const;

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
  bool matches(unsigned long pixel) const;

  std::unique_ptr<_XDisplay, DisplayCloser> display_;
  unsigned long root_;
  int width_;
  int height_;
  int rowStep_;
  ChannelRange red_;
  ChannelRange green_;
  ChannelRange blue_;
};
