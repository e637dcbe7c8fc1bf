/*
 * Reduces each VTK message to its plain words, prints it, and hands errors on to a dialog through
 * Qt's event queue. DisplayText does the first two steps at once, in the caller; ShowLater only
 * queues the third, so no widget is made or shown while VTK is still reporting. The queued call
 * reuses one dialog and appends to what it already shows.
 */
#include "framework/vtk/MessageOutputWindow.h"

#include "framework/core/ProgramPath.h"
#include "framework/dialogs/DialogOwner.h"
#include "framework/window/CWnd.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <vtkLogger.h>
#include <vtkNew.h>
#include <vtkObjectFactory.h>

#include <cstdio>

namespace fw {
namespace {

class MessagesDialog : public QDialog {
public:
  explicit MessagesDialog(QWidget* parent) : QDialog(parent)
  {
    setWindowTitle(QApplication::applicationName());
    setModal(false);
    m_text.setReadOnly(true);
    m_text.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(&m_text);
    layout->addWidget(buttons);
    resize(520, 160);
  }

  void Add(const QString& message) { m_text.appendPlainText(message); }

protected:
  void done(int result) override
  {
    m_text.clear();
    QDialog::done(result);
  }

private:
  // A member that is also a child widget: it is destroyed before the QDialog base and leaves the
  // child list then, so it is not deleted twice.
  QPlainTextEdit m_text{this};
};

QWidget* ShownMainWindow()
{
  const DialogOwner* owner = DialogOwner::Current();
  const CWnd* main = owner ? owner->GetMainWnd() : nullptr;
  QWidget* widget = main ? main->GetSafeHwnd() : nullptr;
  return widget && widget->isVisible() ? widget : nullptr;
}

// Shows the message once the event loop turns again: errors come while a view renders, inside
// its paint, and a print run from the command line never turns the loop, so shows nothing.
void ShowLater(const QString& message)
{
  // The main window owns the dialog and deletes it; the pointer then turns null and the next error
  // makes a new one.
  static QPointer<MessagesDialog> dialog;
  QMetaObject::invokeMethod(
    qApp,
    [message] {
      // Looked up on delivery, as the main window may have come or gone since the message was
      // queued.
      QWidget* main = ShownMainWindow();
      if (!main)
        return;
      if (!dialog)
        dialog = new MessagesDialog(main);
      dialog->Add(message);
      dialog->show();
      dialog->raise();
    },
    Qt::QueuedConnection);
}

} // namespace

vtkStandardNewMacro(MessageOutputWindow);

void MessageOutputWindow::Install()
{
  vtkLogger::SetStderrVerbosity(vtkLogger::VERBOSITY_OFF);
  vtkNew<MessageOutputWindow> window;
  vtkOutputWindow::SetInstance(window);
}

QString MessageOutputWindow::PlainMessage(const char* text)
{
  static const QRegularExpression location(QStringLiteral("^[A-Za-z ]+: In .*, line \\d+\\n"));
  static const QRegularExpression object(QStringLiteral("^\\w+ \\(0x[0-9a-fA-F]+\\): "));
  QString message = QString::fromLocal8Bit(text);
  message.remove(location);
  message.remove(object);
  return message.simplified();
}

void MessageOutputWindow::DisplayText(const char* text)
{
  const QString message = PlainMessage(text);
  if (message.isEmpty())
    return;
  // Messages can come without an application object; the name is then left empty.
  const QString program = QCoreApplication::instance() ? QFileInfo(ProgramFilePath()).fileName() : QString();
  std::fprintf(stderr, "%s: %s\n", qPrintable(program), message.toLocal8Bit().constData());
  if (GetCurrentMessageType() == MESSAGE_TYPE_ERROR)
    ShowLater(message);
}

} // namespace fw
