#include "framework/app/DisplayConnection.h"

#include <QList>

#include <cstdio>
#include <cstdlib>

namespace fw {
namespace {

// A message as Qt gave it; the context's texts are literals of Qt's, so keeping them is safe.
struct HeldMessage {
  QtMsgType type;
  const char* file;
  int line;
  const char* function;
  const char* category;
  QString text;
};

QByteArray& programName()
{
  static QByteArray name;
  return name;
}

QList<HeldMessage>& heldMessages()
{
  static QList<HeldMessage> held;
  return held;
}

void holdOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
  // The only fatal message while the application object is made is the platform's failure.
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s: no display could be opened\n", programName().constData());
    std::fflush(stderr);
    std::_Exit(1);
  }
  heldMessages().append({type, context.file, context.line, context.function, context.category, text});
}

} // namespace

std::unique_ptr<QApplication> MakeApplicationOrEnd(int& argc, char** argv, const QString& program)
{
  programName() = program.toLocal8Bit();
  const QtMessageHandler previous = qInstallMessageHandler(holdOrEnd);
  auto app = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previous);
  for (const HeldMessage& m : std::as_const(heldMessages())) {
    const QMessageLogContext context(m.file, m.line, m.function, m.category);
    previous(m.type, context, m.text);
  }
  heldMessages().clear();
  return app;
}

} // namespace fw
