// The command line's print requests through a real CUPS spooler: the job reaches the default queue,
// or the one named, and comes out as one page with the picture; a queue that takes no jobs, or a
// spooler that refuses the job, is told and ends with an error status, never passes for printed.
#include "BmpWriter.h"
#include "PdfPages.h"
#include "PrintSpooler.h"
#include "PrintedScene.h"
#include "TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using testing_support::orvex;
using testing_support::Outcome;

// Gives every test a spooler and a bitmap of its own: gtest builds a new fixture object for each
// test, so queues, default and job counts start afresh.
class SpoolerCommandTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    testing_support::startSpoolerOrSkip(m_spooler);
    // A skip or fatal failure inside the helper returns from the helper alone, so it has to be
    // asked for here; going on would use a spooler that may not be there.
    if (IsSkipped() || HasFatalFailure())
      return;
    m_bitmap = testing_support::scratchPath("quadrants.bmp");
    ASSERT_TRUE(testing_support::writeBmp(m_bitmap, testing_support::quadrantImage(160, 120)));
  }

  std::unique_ptr<testing_support::PrintSpooler> m_spooler;
  QString m_bitmap;
};

TEST_F(SpoolerCommandTest, PrintReachesTheDefaultQueueAndPrintToTheNamedOneAsOnePageWithThePicture)
{
  const QString byDefault = m_spooler->AddQueue("default");
  const QString named = m_spooler->AddQueue("named");
  ASSERT_FALSE(byDefault.isEmpty() || named.isEmpty()) << qPrintable(m_spooler->Failure());
  ASSERT_TRUE(m_spooler->Run("lpadmin", {"-d", byDefault})) << qPrintable(m_spooler->Failure());

  // idle is the queue that must stay empty: the second case swaps the two roles of the first.
  const struct {
    QStringList args;
    QString queue;
    QString idle;
  } cases[] = {
    {{"--print", m_bitmap}, byDefault, named},
    {{"--print-to", named, m_bitmap}, named, byDefault},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(qPrintable(c.args.join(' ')));
    const Outcome run = orvex(c.args);
    ASSERT_EQ(run.status, 0) << run.messages.constData();
    QString why;
    // One job is awaited in both cases, since each prints to a queue that has taken none before.
    const QStringList pdfs = m_spooler->WaitForPrintedJobs(c.queue, 1, &why);
    ASSERT_EQ(pdfs.size(), 1) << qPrintable(why) << qPrintable(pdfs.join(' '));
    ASSERT_EQ(testing_support::pdfPageCount(pdfs[0]), 1);
    const QImage page = testing_support::rasterisePdfPage(pdfs[0]);
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(testing_support::findPrintedQuadrants(page, 16, &why))
      << qPrintable(why) << " " << qPrintable(testing_support::saveArtifact(page, "spooler-" + c.queue));
    EXPECT_TRUE(QDir(m_spooler->Folder(c.idle)).isEmpty()) << "the other queue printed too";
    // This queue is the idle one of the next case, where the old PDF would pass for a stray job.
    // removeRecursively deletes the folder itself too, so it is made again.
    QDir(m_spooler->Folder(c.queue)).removeRecursively();
    QDir().mkpath(m_spooler->Folder(c.queue));
  }
}

TEST_F(SpoolerCommandTest, AJobTheSpoolerRefusesIsToldAndEndsWithAnErrorStatus)
{
  const struct {
    const char* label;
    QStringList refuse; // %1: the queue
    const char* reason;
  } cases[] = {
    {"rejecting", {"cupsreject", "-r", "closed for the test", "%1"}, "the printer accepts no jobs"},
    {"forbidden", {"lpadmin", "-p", "%1", "-u", "deny:root"}, "Not allowed to print"}, // the tests run as root
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const QString queue = m_spooler->AddQueue(c.label);
    ASSERT_FALSE(queue.isEmpty()) << qPrintable(m_spooler->Failure());
    QStringList refuse = c.refuse;
    // The table is const, so the queue's name goes into a copy. Its first entry is then the
    // program and the rest are the arguments.
    refuse.replaceInStrings("%1", queue);
    ASSERT_TRUE(m_spooler->Run(refuse.front(), refuse.mid(1))) << qPrintable(m_spooler->Failure());
    const Outcome run = orvex({"--print-to", queue, m_bitmap});
    EXPECT_EQ(run.status, 1);
    const QByteArray told = "could not be printed on \"" + queue.toUtf8() + "\": ";
    EXPECT_TRUE(run.messages.contains(told + c.reason)) << run.messages.constData();
    // JobCount gives -1 when CUPS does not say, so a missing answer fails here too and does not
    // pass for zero jobs.
    EXPECT_EQ(m_spooler->JobCount(queue), 0);
  }
}

} // namespace
