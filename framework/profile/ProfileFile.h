#pragma once
// What stands at the profile's path, judged before Qt opens it: Qt's open of a FIFO blocks for
// good, its write through a link replaces whatever the link points at, and it reads damaged text
// without an error.
#include <QByteArray>
#include <QString>

namespace fw {

// Empty when nothing is at path or a profile fit to use; else what is wrong with it, in words that
// follow "the profile ... ".
QString ProfileFileFault(const QString& path);

// Text of sections and key=value lines, as Qt writes it and as a person may edit it.
bool IsSettingsText(const QByteArray& bytes);

} // namespace fw
