#pragma once
// Finds the printed scene of the quadrant picture (BmpWriter.h) on a page rasterised at 72 dots an
// inch, and checks that the picture keeps its colours and their places: what a person looks for
// on the paper.
#include <QImage>
#include <QRect>
#include <QString>
#include <optional>

namespace testing_support {

struct PrintedScene {
  QRect ink;     // all that is not white: the scene
  QRect picture; // inside it, what is not the scene's dark blue background
};

// The scene on page; nullopt, with why, when the page shows no picture on the dark blue, or the
// picture's quadrants are not there in their colours. tolerance is per colour channel.
std::optional<PrintedScene> findPrintedQuadrants(const QImage& page, int tolerance, QString* why);

} // namespace testing_support
