#pragma once
// Writes files so that a failure (unwritable folder, full disk, source gone) leaves no partial
// file behind and never touches what was at the destination: a temporary file beside it,
// flushed to disk, then renamed over it.
#include <QByteArray>
#include <QString>

namespace fw {

bool WriteFileAtomically(const QString& path, const QByteArray& content, QString* error);
// An exact copy of source at path.
bool CopyFileAtomically(const QString& source, const QString& path, QString* error);

} // namespace fw
