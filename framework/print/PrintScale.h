#pragma once
// How a picture of the screen goes onto the page: enlarged by one factor both ways until it meets
// the right or the bottom edge of the printable area, whichever comes first.
#include <QSize>

namespace fw {

// The smaller of the two quotients printable / picture, each in single precision; 0 when the
// picture has no size.
float PrintScale(QSize picture, QSize printable);
// The picture's size on the page in device pixels: picture times the scale, truncated.
QSize PrintedSize(QSize picture, QSize printable);

} // namespace fw
