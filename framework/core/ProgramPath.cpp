/*
 * Strips the viewer suffix from the running program's path and returns the result only when it
 * names an executable file; otherwise the full path stands.
 */
#include "framework/core/ProgramPath.h"

#include "framework/core/ViewerName.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace fw {

QString ProgramFilePath()
{
  const QString self = QCoreApplication::applicationFilePath();
  const QString suffix = QString::fromLatin1(kViewerSuffix.data(), int(kViewerSuffix.size()));
  if (!self.endsWith(suffix))
    return self;
  const QFileInfo launcher(self.chopped(suffix.size()));
  return launcher.isFile() && launcher.isExecutable() ? launcher.filePath() : self;
}

} // namespace fw
