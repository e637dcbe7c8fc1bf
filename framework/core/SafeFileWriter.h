#pragma once
// Writes files so that a failure (unwritable folder, full disk, source changed) leaves no partial
// file behind and never touches what was at the destination: a temporary file beside it,
// flushed to disk, then renamed over it. Only a regular file, or a new one, is ever written.
#include <QByteArray>
#include <QString>

namespace fw {

class OpenedFile;

bool WriteFileAtomically(const QString& path, const QByteArray& content, QString* error);
// An exact copy of source, read through its open descriptor, at path; refused when source was
// changed in place since it was opened.
bool CopyFileAtomically(const OpenedFile& source, const QString& path, QString* error);

} // namespace fw
