#include "framework/print/CupsAnswer.h"

#include <cups/cups.h>
#include <dlfcn.h>

namespace fw {
namespace {

// libcups is loaded when a job first asks it something, not with the program: with the libraries
// it brings (TLS, Kerberos, service discovery) it would add some twenty libraries to every start.
// Qt's CUPS print engine uses the same loaded library, so its jobs' answers are read here.
struct Cups {
  decltype(&cupsGetNamedDest) getNamedDest = nullptr;
  decltype(&cupsGetOption) getOption = nullptr;
  decltype(&cupsFreeDests) freeDests = nullptr;
  decltype(&cupsLastError) lastError = nullptr;
  decltype(&cupsLastErrorString) lastErrorString = nullptr;
};

template <typename Function>
bool Resolve(void* library, const char* name, Function& function)
{
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

// Null where there is no libcups: then no printer of Qt's is a CUPS queue either.
const Cups* LoadedCups()
{
  static const Cups* const loaded = []() -> const Cups* {
    static Cups cups;
    void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!library)
      return nullptr;
    const bool complete =
      Resolve(library, "cupsGetNamedDest", cups.getNamedDest) && Resolve(library, "cupsGetOption", cups.getOption) &&
      Resolve(library, "cupsFreeDests", cups.freeDests) && Resolve(library, "cupsLastError", cups.lastError) &&
      Resolve(library, "cupsLastErrorString", cups.lastErrorString);
    return complete ? &cups : nullptr;
  }();
  return loaded;
}

QString Reason(const Cups& cups)
{
  QString reason = QString::fromUtf8(cups.lastErrorString()).trimmed();
  if (reason.endsWith(QLatin1Char('.')))
    reason.chop(1);
  return reason.isEmpty() ? QStringLiteral("CUPS refused the job") : reason;
}

} // namespace

QString CupsQueueRefusal(const QString& queue)
{
  const Cups* cups = LoadedCups();
  if (!cups)
    return QString();
  const QByteArray name = queue.section(QLatin1Char('/'), 0, 0).toUtf8();
  const QByteArray instance = queue.section(QLatin1Char('/'), 1).toUtf8();
  cups_dest_t* dest =
    cups->getNamedDest(CUPS_HTTP_DEFAULT, name.constData(), instance.isEmpty() ? nullptr : instance.constData());
  if (!dest)
    return cups->lastError() > IPP_STATUS_OK_EVENTS_COMPLETE ? Reason(*cups)
                                                             : QStringLiteral("CUPS has no such printer");
  // Printers that CUPS only found on the network may not say; they take jobs until they refuse one.
  const char* accepting = cups->getOption("printer-is-accepting-jobs", dest->num_options, dest->options);
  const bool refuses = accepting && QByteArray(accepting) == "false";
  cups->freeDests(1, dest);
  return refuses ? QStringLiteral("the printer accepts no jobs at present") : QString();
}

QString LastCupsRefusal()
{
  const Cups* cups = LoadedCups();
  return cups && cups->lastError() > IPP_STATUS_OK_EVENTS_COMPLETE ? Reason(*cups) : QString();
}

} // namespace fw
