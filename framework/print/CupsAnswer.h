#pragma once
// What CUPS says to a job. Qt's CUPS print engine hands the job over when its painter ends and
// keeps CUPS's answer to itself, so a job that CUPS refused would pass for a printed one.
#include <QString>

namespace fw {

// Empty when the CUPS queue (a name as QPrinter has it, "queue/instance" for an instance) is
// there and takes jobs; otherwise why not. The question also clears this thread's last answer
// from CUPS, so that the next LastCupsRefusal() speaks of the job that follows.
QString CupsQueueRefusal(const QString& queue);
// Empty when CUPS took the last job this thread handed it; otherwise CUPS's reason.
QString LastCupsRefusal();

} // namespace fw
