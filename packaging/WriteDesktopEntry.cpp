// Writes the desktop entry that the install step puts in place, for the installed program: the
// same text that every start writes into the user's own directory (see COrvexApp::InitInstance,
// which registers IDR_ORVEXTYPE with its print commands).
#include "framework/app/ShellRegistration.h"
#include "framework/core/Resources.h"
#include "framework/core/StandardIds.h"
#include "framework/docview/CDocTemplate.h"
#include "res/OrvexResources.h"
#include "res/resource.h"

#include <QSaveFile>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s OUTPUT INSTALLED-PROGRAM\n", argv[0]);
    return 2;
  }
  fw::InstallResources(&res::OrvexResources());
  const fw::CDocTemplate documentType(IDR_ORVEXTYPE, nullptr, nullptr, nullptr);
  const fw::ShellRegistrationInfo info = fw::DocumentTypeRegistration(
    fw::LoadStringOrEmpty(fw::str::AppTitle), documentType, QString::fromLocal8Bit(argv[2]), true);
  if (info.mimeTypes.isEmpty()) {
    std::fprintf(stderr, "%s: the MIME database does not know the document type\n", argv[0]);
    return 1;
  }
  QSaveFile out(QString::fromLocal8Bit(argv[1]));
  const QByteArray text = fw::DesktopEntryText(info).toUtf8();
  if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
