#pragma once
// The command line of the baseline viewers: [--size WIDTHxHEIGHT] FILE.bmp.

struct ViewerOptions {
  // The size of Orvex's view in its first child window (xwininfo shows it), so that every
  // program renders as many pixels.
  int width = 760;
  int height = 481;
  const char* file = nullptr;
};

// False on a command line of any other form.
bool parseViewerOptions(int argc, char** argv, ViewerOptions& options);
