/*
 * Runs a private cupsd in a temporary folder named after the process id and points CUPS clients at
 * its socket, so that test jobs end as PDF files in a folder of their queue. Construction can stop
 * early and leaves the reason in m_failure, so Failure must be asked before a queue is added;
 * startSpoolerOrSkip does this. A test then adds a queue, prints to it and waits for its jobs.
 * Destruction stops the daemon before it removes the files.
 */
#include "PrintSpooler.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cerrno>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

namespace testing_support {
namespace {

const QString kCupsPdfBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString kCupsPdfPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
// cups-pdf reads a queue's settings only from here, by the name in its device address.
const QString kCupsPdfSettings = QStringLiteral("/etc/cups/cups-pdf-%1.conf");
// The two dashes in this prefix fix where RemoveSettingsOfEndedTests finds the process id in a
// file name, so a change here needs one there.
const QString kQueuePrefix = QStringLiteral("orvex-test-");
constexpr int kStartMs = 10000;
constexpr int kJobMs = 30000;

bool WriteText(const QString& path, const QString& text)
{
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) == text.toUtf8().size();
}

QString ReadText(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A crashed test cannot remove its queues' settings; the next one does, for processes gone.
void RemoveSettingsOfEndedTests()
{
  const QFileInfo pattern(kCupsPdfSettings.arg(kQueuePrefix + '*'));
  for (const QFileInfo& file : QDir(pattern.path()).entryInfoList({pattern.fileName()}, QDir::Files)) {
    // In cups-pdf-orvex-test-1234-a4.conf the parts between dashes, counted from 0, are cups, pdf,
    // orvex, test and then 1234.
    const QString pid = file.fileName().section('-', 4, 4);
    // Signal 0 only asks whether the process exists. ESRCH alone means it is gone; another error,
    // such as EPERM, comes from a living process. The test for a positive id matters because kill
    // takes 0 and negative numbers as process groups, and toInt gives 0 for text.
    if (pid.toInt() > 0 && kill(pid.toInt(), 0) != 0 && errno == ESRCH)
      QFile::remove(file.filePath());
  }
}

} // namespace

QString PrintSpooler::WhyItCannotRun()
{
  if (geteuid() != 0)
    return QStringLiteral("a CUPS spooler with the PDF printer needs root (cups-pdf runs only under a root cupsd)");
  return {};
}

PrintSpooler::PrintSpooler()
{
  if (!QFile::exists(kCupsPdfBackend) || !QFile::exists(kCupsPdfPpd)) {
    m_failure = "cups-pdf is not installed (scripts/install-deps.sh installs cups and printer-driver-cups-pdf)";
    return;
  }
  const QString folder = QDir::temp().filePath(QStringLiteral("orvex-spooler-%1").arg(getpid()));
  // Process ids are reused, so an earlier run that crashed may have left a folder of this name.
  QDir(folder).removeRecursively();
  // Open to all below: the filters run as CUPS's own user and read the spool. The socket stays
  // the owner's alone, since the spooler lets everyone administer it: CUPS's local authentication
  // (PeerCred) refused lpadmin on a socket other than the system's.
  for (const char* part : {"private", "conf", "log", "spool/tmp", "cache", "state"})
    if (!QDir().mkpath(folder + '/' + part)) {
      m_failure = "cannot make " + folder + '/' + part;
      return;
    }
  m_folder = folder;
  const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                    QFile::ReadOther | QFile::ExeOther;
  QFile::setPermissions(folder, open);
  QFile::setPermissions(folder + "/private", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  m_socket = folder + "/private/cups.sock";
  const bool written =
    WriteText(folder + "/conf/cups-files.conf",
              QStringLiteral("ServerRoot %1/conf\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\n"
                             "StateDir %1/state\nAccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                             "PageLog %1/log/page_log\nPrintcap %1/printcap\nSystemGroup root\n")
                .arg(folder)) &&
    WriteText(folder + "/conf/cupsd.conf",
              QStringLiteral("Listen %1\nLogLevel info\nBrowsing No\nWebInterface No\nDefaultPolicy open\n"
                             "<Policy open>\n  JobPrivateAccess all\n  JobPrivateValues none\n"
                             "  SubscriptionPrivateAccess all\n  SubscriptionPrivateValues none\n"
                             "  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                .arg(m_socket));
  if (!written) {
    m_failure = "cannot write the spooler's settings into " + folder;
    return;
  }
  RemoveSettingsOfEndedTests();

  m_daemon.setProcessChannelMode(QProcess::MergedChannels);
  // With -f cupsd stays in the foreground, so m_daemon is the daemon itself and the destructor's
  // terminate reaches it.
  m_daemon.start(QStringLiteral("/usr/sbin/cupsd"),
                 {"-f", "-c", folder + "/conf/cupsd.conf", "-s", folder + "/conf/cups-files.conf"});
  if (!m_daemon.waitForStarted()) {
    m_failure = "cannot start cupsd: " + m_daemon.errorString();
    return;
  }
  // This process and every program it starts from now on print here, and nowhere else.
  m_savedServer = qgetenv("CUPS_SERVER");
  qputenv("CUPS_SERVER", m_socket.toUtf8());
  qunsetenv("PRINTER");
  qunsetenv("LPDEST");
  // The environment variable serves the programs started later; this call serves the libcups calls
  // made here, which may already hold another server's name.
  cupsSetServer(m_socket.toUtf8().constData());
  QElapsedTimer waited;
  waited.start();
  // A started process does not listen yet, so this tries to connect, with a pause of 20 ms between
  // tries, until the socket answers or kStartMs has passed.
  for (;;) {
    http_t* http =
      httpConnect2(m_socket.toUtf8().constData(), 0, nullptr, AF_LOCAL, HTTP_ENCRYPTION_NEVER, 1, 500, nullptr);
    if (http) {
      httpClose(http);
      break;
    }
    if (waited.elapsed() > kStartMs || m_daemon.state() != QProcess::Running) {
      m_failure = QStringLiteral("cupsd did not answer on %1 within %2 ms: %3")
                    .arg(m_socket)
                    .arg(kStartMs)
                    .arg(QString::fromLocal8Bit(m_daemon.readAll()));
      return;
    }
    QThread::msleep(20);
  }
}

PrintSpooler::~PrintSpooler()
{
  // The daemon goes first, since it still uses the settings and the folder removed below. It gets
  // 5 s to end by itself before it is killed.
  if (m_daemon.state() != QProcess::NotRunning) {
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(5000)) {
      m_daemon.kill();
      m_daemon.waitForFinished();
    }
  }
  // These files lie in /etc/cups, outside m_folder, so removing the folder would leave them
  // behind.
  for (const QString& queue : m_queues)
    QFile::remove(kCupsPdfSettings.arg(queue));
  if (!m_savedServer.isNull()) {
    qputenv("CUPS_SERVER", m_savedServer);
    cupsSetServer(m_savedServer.constData());
  } else {
    qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
  }
  if (!m_folder.isEmpty())
    QDir(m_folder).removeRecursively();
}

// The logs are read anew at each call, so the text shows them as they are now. Nothing here clears
// m_failure: after a failed AddQueue the spooler stays marked as failed.
QString PrintSpooler::Failure() const
{
  if (m_failure.isEmpty())
    return {};
  return m_failure + Logs();
}

QString PrintSpooler::Logs() const
{
  QString logs;
  if (m_folder.isEmpty())
    return logs;
  for (const QFileInfo& log : QDir(m_folder + "/log").entryInfoList(QDir::Files, QDir::Name))
    logs += "\n--- " + log.fileName() + ":\n" + ReadText(log.filePath()).right(3000);
  return logs;
}

// Returns the queue's name, or an empty string with the reason in m_failure. Label a4 in process
// 1234 gives orvex-test-1234-a4, and the same name goes into the settings file and the device
// address, which is how cups-pdf matches them.
QString PrintSpooler::AddQueue(const QString& label)
{
  const QString queue = kQueuePrefix + QStringLiteral("%1-%2").arg(getpid()).arg(label);
  const QString out = Folder(queue);
  if (!QDir().mkpath(out)) {
    m_failure = "cannot make " + out;
    return {};
  }
  // Noted before the settings are written, so the destructor also removes a file that was only
  // partly written.
  m_queues << queue;
  if (!WriteText(kCupsPdfSettings.arg(queue),
                 QStringLiteral("Out %1\nSpool %2/cups-pdf-spool\nLog %2/log\nLogType 3\n").arg(out, m_folder))) {
    m_failure = "cannot write " + kCupsPdfSettings.arg(queue);
    return {};
  }
  // The place of -E counts: after -p it enables the queue and lets it accept jobs, while before it
  // lpadmin would take it as a request for encryption.
  if (!Run("lpadmin", {"-p", queue, "-E", "-v", "cups-pdf:/" + queue, "-P", kCupsPdfPpd}))
    return {};
  return queue;
}

QString PrintSpooler::Folder(const QString& queue) const
{
  return m_folder + "/out/" + queue;
}

bool PrintSpooler::Run(const QString& program, const QStringList& args)
{
  QProcess run;
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.start(program, args);
  // A program that cannot be started fails here too, since waitForFinished then returns false.
  if (!run.waitForFinished(kStartMs) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
    m_failure =
      program + ' ' + args.join(' ') + " failed: " + QString::fromLocal8Bit(run.readAll()) + run.errorString();
    return false;
  }
  return true;
}

// Counts the jobs of all users in every state, finished ones included; the result is -1 when the
// query fails.
int PrintSpooler::JobCount(const QString& queue) const
{
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
  cupsFreeJobs(count, jobs);
  return count;
}

// The count is the queue's total so far, not the number of new jobs: after one printed job,
// waiting for a second takes 2. On failure the list is empty and why, which must not be null, gets
// the reason; on success why is left alone.
QStringList PrintSpooler::WaitForPrintedJobs(const QString& queue, int count, QString* why) const
{
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    cups_job_t* jobs = nullptr;
    const int taken = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    int ended = 0;
    QString failed;
    for (int i = 0; i < taken; ++i) {
      // IPP numbers its job states so that cancelled, aborted and completed come last, which makes
      // this one comparison cover all ended jobs.
      if (jobs[i].state >= IPP_JSTATE_CANCELED)
        ++ended;
      if (jobs[i].state == IPP_JSTATE_CANCELED || jobs[i].state == IPP_JSTATE_ABORTED)
        failed = QStringLiteral("job %1 (%2) was %3")
                   .arg(jobs[i].id)
                   .arg(jobs[i].title)
                   .arg(jobs[i].state == IPP_JSTATE_ABORTED ? "aborted" : "cancelled");
    }
    // The title has been copied into failed by now; the job records must not be used after this.
    cupsFreeJobs(taken, jobs);
    // One cancelled or aborted job ends the wait at once, even if enough others have ended.
    if (!failed.isEmpty() || ended >= count || waited.elapsed() > kJobMs) {
      if (failed.isEmpty() && ended < count)
        failed = QStringLiteral("%1 of %2 jobs of %3 ended within %4 ms").arg(ended).arg(count).arg(queue).arg(kJobMs);
      if (!failed.isEmpty()) {
        *why = failed + Logs();
        return {};
      }
      // This lists all PDFs of the queue, those of earlier waits too, by name and not by job
      // order.
      QStringList pdfs;
      for (const QFileInfo& file : QDir(Folder(queue)).entryInfoList({"*.pdf"}, QDir::Files, QDir::Name))
        pdfs << file.filePath();
      return pdfs;
    }
    QCoreApplication::processEvents();
    QThread::msleep(50);
  }
}

// GTEST_SKIP and ASSERT_TRUE return from this function only, so the caller must check for a skip
// or a failure before it uses the spooler. After a skip the pointer is untouched.
void startSpoolerOrSkip(std::unique_ptr<PrintSpooler>& spooler)
{
  if (const QString why = PrintSpooler::WhyItCannotRun(); !why.isEmpty())
    GTEST_SKIP() << qPrintable(why);
  spooler = std::make_unique<PrintSpooler>();
  ASSERT_TRUE(spooler->Failure().isEmpty()) << qPrintable(spooler->Failure());
}

} // namespace testing_support
