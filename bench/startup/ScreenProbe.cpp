/*
 * Polls the X root window for pixels of one colour. open connects to the default display, and the
 * constructor turns the colour into a range of raw values for each channel of the default visual.
 * showsColour and coverage then read rows one pixel high and test samples along them against the
 * three ranges. waitUntilClear repeats showsColour until the colour is gone or time runs out.
 */
#include "ScreenProbe.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <thread>

namespace {

// Every few pixels along a row are enough for a flat image and keep a poll short.
constexpr int kColumnStep = 4;

} // namespace

ScreenProbe::ChannelRange::ChannelRange(unsigned long channelMask, int wanted, int tolerance)
  : mask(channelMask), shift(std::countr_zero(channelMask))
{
  // Scaled to 0..255 so that the tolerance means the same whatever the channel's width.
  const unsigned long maximum = mask >> shift;
  const auto scaled = [maximum](unsigned long raw) { return static_cast<int>(raw * 255 / maximum); };
  // Starts above the largest raw value, so if nothing is within tolerance the range stays empty
  // and contains() is false.
  lowest = maximum + 1;
  // With mask 0xF800 the shift is 11 and raw runs from 0 to 31; for a wanted 130 and tolerance 2
  // only 16 fits, as 16 * 255 / 31 is 131, while 15 gives 123 and 17 gives 139.
  for (unsigned long raw = 0; raw <= maximum; ++raw) {
    if (std::abs(scaled(raw) - wanted) <= tolerance) {
      lowest = std::min(lowest, raw);
      highest = raw;
    }
  }
}

bool ScreenProbe::ChannelRange::contains(unsigned long pixel) const
{
  const unsigned long raw = (pixel & mask) >> shift;
  return raw >= lowest && raw <= highest;
}

void ScreenProbe::DisplayCloser::operator()(_XDisplay* display) const
{
  XCloseDisplay(display);
}

std::optional<ScreenProbe> ScreenProbe::open(Rgb colour, int tolerance, int rowStep)
{
  Display* display = XOpenDisplay(nullptr);
  if (!display)
    return std::nullopt;
  return ScreenProbe(display, colour, tolerance, rowStep);
}

ScreenProbe::ScreenProbe(_XDisplay* display, Rgb colour, int tolerance, int rowStep)
  : display_(display), root_(DefaultRootWindow(display)), width_(DisplayWidth(display, DefaultScreen(display))),
    height_(DisplayHeight(display, DefaultScreen(display))), rowStep_(rowStep),
    red_(DefaultVisual(display, DefaultScreen(display))->red_mask, colour.red, tolerance),
    green_(DefaultVisual(display, DefaultScreen(display))->green_mask, colour.green, tolerance),
    blue_(DefaultVisual(display, DefaultScreen(display))->blue_mask, colour.blue, tolerance)
{
}

bool ScreenProbe::showsColour() const
{
  // Starts half a step down: a step of 64 reads rows 32, 96, 160 and so on.
  for (int y = rowStep_ / 2; y < height_; y += rowStep_)
    if (rowShowsColour(y))
      return true;
  return false;
}

bool ScreenProbe::rowShowsColour(int y) const
{
  XImage* row = XGetImage(display_.get(), root_, 0, y, static_cast<unsigned>(width_), 1, AllPlanes, ZPixmap);
  if (!row)
    return false;
  bool found = false;
  for (int x = 0; x < width_ && !found; x += kColumnStep) {
    found = matches(XGetPixel(row, x, 0));
  }
  XDestroyImage(row);
  return found;
}

Coverage ScreenProbe::coverage() const
{
  // The box starts inside out, so the first match sets all four edges; while samples is 0 the
  // edges mean nothing.
  Coverage found{0, width_, height_, -1, -1};
  for (int y = rowStep_ / 2; y < height_; y += rowStep_) {
    XImage* row = XGetImage(display_.get(), root_, 0, y, static_cast<unsigned>(width_), 1, AllPlanes, ZPixmap);
    if (!row)
      continue;
    for (int x = 0; x < width_; x += kColumnStep) {
      if (!matches(XGetPixel(row, x, 0)))
        continue;
      ++found.samples;
      found.left = std::min(found.left, x);
      found.right = std::max(found.right, x);
      found.top = std::min(found.top, y);
      found.bottom = std::max(found.bottom, y);
    }
    XDestroyImage(row);
  }
  return found;
}

bool ScreenProbe::matches(unsigned long pixel) const
{
  return red_.contains(pixel) && green_.contains(pixel) && blue_.contains(pixel);
}

bool ScreenProbe::waitUntilClear(std::chrono::milliseconds timeout) const
{
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The screen is looked at before the clock, so even a zero timeout gets one look.
  while (showsColour()) {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}
