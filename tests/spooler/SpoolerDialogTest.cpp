// The Print and Print Setup dialogs with a real CUPS spooler: they list its queues, the print dialog
// starts on the default one, and what Print Setup chose (queue, paper, orientation) is what the next
// Print prints with, on paper as cups-pdf makes it.
#include "OrvexAppFixture.h"

#include "PdfPages.h"
#include "PrintSpooler.h"
#include "PrintedScene.h"
#include "TestSupport.h"
#include "res/resource.h"

#include <QComboBox>
#include <QPageSize>
#include <QPrintDialog>
#include <QRadioButton>
#include <QTransform>

namespace {

class SpoolerDialogTest : public OrvexAppTest {
protected:
  void SetUp() override
  {
    // The spooler comes first: the application asks CUPS for its printers as it starts.
    testing_support::startSpoolerOrSkip(m_spooler);
    if (IsSkipped() || HasFatalFailure())
      return;
    OrvexAppTest::SetUp();
  }
  void TearDown() override
  {
    OrvexAppTest::TearDown();
    m_spooler.reset();
  }
  QString AddQueue(const QString& label)
  {
    const QString queue = m_spooler->AddQueue(label);
    EXPECT_FALSE(queue.isEmpty()) << qPrintable(m_spooler->Failure());
    return queue;
  }
  // The one page the queue's one job came out as, rasterised; null (with the test failed) otherwise.
  QImage PrintedPage(const QString& queue)
  {
    QString why;
    const QStringList pdfs = m_spooler->WaitForPrintedJobs(queue, 1, &why);
    EXPECT_EQ(pdfs.size(), 1) << qPrintable(why);
    if (pdfs.size() != 1)
      return {};
    EXPECT_EQ(testing_support::pdfPageCount(pdfs[0]), 1);
    return testing_support::rasterisePdfPage(pdfs[0]);
  }
  // Answers the next print dialog with answer, given the dialog and its list of printers.
  static void AnswerPrintDialog(const std::function<void(QPrintDialog*, QComboBox*)>& answer)
  {
    AnswerNextModal([answer](QWidget* modal) {
      auto* dialog = qobject_cast<QPrintDialog*>(modal);
      auto* printers = dialog ? dialog->findChild<QComboBox*>("printers") : nullptr;
      if (!printers)
        return false;
      answer(dialog, printers);
      return true;
    });
  }

  std::unique_ptr<testing_support::PrintSpooler> m_spooler;
};

TEST_F(SpoolerDialogTest, ThePrintDialogListsTheQueuesStartsOnTheDefaultAndPrintsThere)
{
  // The default sorts after the other, so that the first in the list would not pass for it.
  const QString other = AddQueue("other");
  const QString byDefault = AddQueue("the-default");
  ASSERT_TRUE(m_spooler->Run("lpadmin", {"-d", byDefault})) << qPrintable(m_spooler->Failure());
  ASSERT_TRUE(Open(QuadrantBitmap("dialog.bmp")));
  GrabScene(ActiveView());

  QStringList listed;
  QString selected;
  AnswerPrintDialog([&](QPrintDialog* dialog, QComboBox* printers) {
    testing_support::saveArtifact(dialog->grab().toImage(), "spooler-print-dialog");
    for (int i = 0; i < printers->count(); ++i)
      listed << printers->itemText(i);
    selected = printers->currentText();
    dialog->accept();
  });
  ASSERT_TRUE(MainFrame()->SendCommand(ID_FILE_PRINT));
  EXPECT_TRUE(listed.contains(other) && listed.contains(byDefault)) << qPrintable(listed.join(", "));
  EXPECT_EQ(selected.toStdString(), byDefault.toStdString());

  const QImage page = PrintedPage(byDefault);
  ASSERT_FALSE(page.isNull());
  QString why;
  EXPECT_TRUE(testing_support::findPrintedQuadrants(page, 16, &why))
    << qPrintable(why) << " " << qPrintable(testing_support::saveArtifact(page, "spooler-dialog-page"));
  EXPECT_EQ(m_spooler->JobCount(other), 0);
}

TEST_F(SpoolerDialogTest, PrintSetupsQueuePaperAndOrientationAreWhatTheNextPrintUses)
{
  const QString byDefault = AddQueue("default");
  const QString chosen = AddQueue("chosen");
  ASSERT_TRUE(m_spooler->Run("lpadmin", {"-d", byDefault})) << qPrintable(m_spooler->Failure());

  const QString a5 = QPageSize(QPageSize::A5).name();
  AnswerPrintDialog([&](QPrintDialog* dialog, QComboBox* printers) {
    printers->setCurrentIndex(printers->findText(chosen));
    if (auto* size = dialog->findChild<QComboBox*>("paperSize"))
      size->setCurrentIndex(size->findText(a5));
    if (auto* landscape = dialog->findChild<QRadioButton*>("landscape"))
      landscape->setChecked(true);
    testing_support::saveArtifact(dialog->grab().toImage(), "spooler-print-setup");
    dialog->accept();
  });
  ASSERT_TRUE(MainFrame()->SendCommand(ID_FILE_PRINT_SETUP));

  ASSERT_TRUE(Open(QuadrantBitmap("setup.bmp")));
  GrabScene(ActiveView());
  QString offered;
  AnswerPrintDialog([&](QPrintDialog* dialog, QComboBox* printers) {
    offered = printers->currentText();
    dialog->accept();
  });
  ASSERT_TRUE(MainFrame()->SendCommand(ID_FILE_PRINT));
  EXPECT_EQ(offered.toStdString(), chosen.toStdString());

  QImage page = PrintedPage(chosen);
  ASSERT_FALSE(page.isNull());
  const QString shown = testing_support::saveArtifact(page, "spooler-setup-page");
  // A printer lays a page across onto its upright sheet with the page's top to the left; the sheet
  // is turned to be read. A5 across, in points: 595 by 420, give or take the rounding of millimetres.
  if (page.height() > page.width())
    page = page.transformed(QTransform().rotate(90));
  EXPECT_NEAR(page.width(), 595, 1) << qPrintable(shown);
  EXPECT_NEAR(page.height(), 420, 1) << qPrintable(shown);
  QString why;
  EXPECT_TRUE(testing_support::findPrintedQuadrants(page, 16, &why)) << qPrintable(why) << " " << qPrintable(shown);
  EXPECT_EQ(m_spooler->JobCount(byDefault), 0);
}

} // namespace
