#pragma once
// A CUPS spooler of the test's own: cupsd on a private socket, with PDF queues (cups-pdf) that
// each write their jobs into a folder of their own. While it lives, the test process and the
// programs it starts talk to it alone (CUPS_SERVER), so no test sees the machine's printers or
// another test's queues. cups-pdf writes as the job's owner and runs only under a spooler that
// root started, so it needs root.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

namespace testing_support {

class PrintSpooler {
public:
  // Why this machine cannot run one; empty when it can.
  static QString WhyItCannotRun();

  PrintSpooler();  // starts cupsd and waits until it answers
  ~PrintSpooler(); // stops it and removes what its queues left outside its folder
  PrintSpooler(const PrintSpooler&) = delete;
  PrintSpooler& operator=(const PrintSpooler&) = delete;

  // Empty while all went well; otherwise what failed, with the spooler's log.
  QString Failure() const;

  // Adds an enabled PDF queue that takes jobs and returns its name (label, made unique on the
  // machine); empty when lpadmin failed.
  QString AddQueue(const QString& label);
  // The folder where the queue's jobs come out.
  QString Folder(const QString& queue) const;
  // Runs a CUPS administration command (lpadmin, cupsreject...) on this spooler.
  bool Run(const QString& program, const QStringList& args);

  // The number of jobs the queue has taken, whatever became of them; -1 when CUPS does not say.
  int JobCount(const QString& queue) const;
  // Waits (a bounded time) until the queue has ended `count` jobs, and returns the PDF files in its
  // folder; empty, with why, when a job failed or did not end in time.
  QStringList WaitForPrintedJobs(const QString& queue, int count, QString* why) const;

private:
  QString Logs() const; // the tails of the spooler's and cups-pdf's logs

  QString m_folder;
  QString m_socket;
  QProcess m_daemon;
  QStringList m_queues;
  QString m_failure;
  QByteArray m_savedServer;
};

// For a test's SetUp: starts a spooler into `spooler`, or skips the test where this machine cannot
// run one; a spooler that should start and does not fails the test. The caller returns when the
// test is skipped or failed.
void startSpoolerOrSkip(std::unique_ptr<PrintSpooler>& spooler);

} // namespace testing_support
