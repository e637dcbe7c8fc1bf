#pragma once
// File names are bytes, not text. Qt 5 decodes them with the locale's codec, and its UTF-8 codec
// turns every byte that is not part of valid UTF-8 into U+FFFD: such a file could not be opened
// again from the name Qt gave it. UseByteExactFileNames replaces the locale's UTF-8 codec with one
// that decodes each of those bytes into one of the lone surrogates U+DC80..U+DCFF and encodes it
// back into the same byte, so that every name round-trips through QString (QFile::encodeName,
// QFile::decodeName, the program's arguments, directory listings).
#include <QString>

namespace fw {

// Installs the byte-exact codec when the locale's codec is UTF-8; call it before anything decodes
// a file name. Qt owns the codec from then on.
void UseByteExactFileNames();

// A file name as people read it: each byte that is not valid UTF-8 shown as \xNN.
QString DisplayFileName(const QString& name);

} // namespace fw
