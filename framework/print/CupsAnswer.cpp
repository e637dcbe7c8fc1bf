#include "framework/print/CupsAnswer.h"

#include <cups/cups.h>

namespace fw {
namespace {

QString Reason()
{
  QString reason = QString::fromUtf8(cupsLastErrorString()).trimmed();
  if (reason.endsWith(QLatin1Char('.')))
    reason.chop(1);
  return reason.isEmpty() ? QStringLiteral("CUPS refused the job") : reason;
}

} // namespace

QString CupsQueueRefusal(const QString& queue)
{
  const QByteArray name = queue.section(QLatin1Char('/'), 0, 0).toUtf8();
  const QByteArray instance = queue.section(QLatin1Char('/'), 1).toUtf8();
  cups_dest_t* dest =
    cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), instance.isEmpty() ? nullptr : instance.constData());
  if (!dest)
    return cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE ? Reason() : QStringLiteral("CUPS has no such printer");
  // Printers that CUPS only found on the network may not say; they take jobs until they refuse one.
  const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
  const bool refuses = accepting && QByteArray(accepting) == "false";
  cupsFreeDests(1, dest);
  return refuses ? QStringLiteral("the printer accepts no jobs at present") : QString();
}

QString LastCupsRefusal()
{
  return cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE ? Reason() : QString();
}

} // namespace fw
