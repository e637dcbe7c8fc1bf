#include "framework/app/DisplayConnection.h"
#include "framework/app/WaylandSession.h"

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

// What the line says when the application object cannot be made.
QByteArray& noDisplayReason()
{
  static QByteArray reason;
  return reason;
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
    std::fprintf(stderr, "%s: %s\n", programName().constData(), noDisplayReason().constData());
    std::fflush(stderr);
    std::_Exit(1);
  }
  heldMessages().append({type, context.file, context.line, context.function, context.category, text});
}

// Programs started from here get the environment as the user gave it; a request that was
// overridden is named once.
void restoreRequest(const QByteArray& overridden)
{
  if (overridden.isEmpty()) {
    qunsetenv("QT_QPA_PLATFORM");
    return;
  }
  qputenv("QT_QPA_PLATFORM", overridden);
  std::fprintf(stderr, "%s: showing pictures through XWayland: QT_QPA_PLATFORM=%s is not used\n",
               programName().constData(), overridden.constData());
}

} // namespace

std::unique_ptr<QApplication> MakeApplicationOrEnd(int& argc, char** argv, const QString& program)
{
  programName() = program.toLocal8Bit();
  const PlatformChoice choice =
    ChoosePlatform(qgetenv("XDG_SESSION_TYPE"), qgetenv("WAYLAND_DISPLAY"), qgetenv("QT_QPA_PLATFORM"));
  noDisplayReason() = choice.waylandSession ? "this Wayland session has no X display (XWayland) to show pictures on"
                                            : "no display could be opened";
  if (!choice.platform.isEmpty())
    qputenv("QT_QPA_PLATFORM", choice.platform);
  const QtMessageHandler previous = qInstallMessageHandler(holdOrEnd);
  auto app = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previous);
  if (!choice.platform.isEmpty())
    restoreRequest(choice.overridden);
  for (const HeldMessage& m : std::as_const(heldMessages())) {
    const QMessageLogContext context(m.file, m.line, m.function, m.category);
    previous(m.type, context, m.text);
  }
  heldMessages().clear();
  return app;
}

} // namespace fw
