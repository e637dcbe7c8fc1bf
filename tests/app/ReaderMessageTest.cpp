// A bitmap that cannot be read: its view shows the background, and the reason, in plain words
// and naming the file, shows in a modeless window of the program's, once for each failed open.
#include "OrvexAppFixture.h"

#include "TestSupport.h"
#include "res/resource.h"

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>

namespace {

using ReaderMessages = OrvexAppTest;

QDialog* ShownMessages()
{
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible() && dialog->findChild<QPlainTextEdit*>())
      return dialog;
  return nullptr;
}

QString MessagesText(QDialog* dialog)
{
  return dialog->findChild<QPlainTextEdit*>()->toPlainText();
}

TEST_F(ReaderMessages, AnUnreadableBitmapShowsTheBackgroundAndSaysWhyInAWindowThatBlocksNothing)
{
  const QString empty = testing_support::writeScratchFile("empty.bmp", {});
  ASSERT_TRUE(Open(empty));
  EXPECT_TRUE(ImageBounds(GrabScene(ActiveView())).isEmpty());
  QDialog* messages = nullptr;
  ASSERT_TRUE(testing_support::waitFor([&] { return (messages = ShownMessages()) != nullptr; }));
  EXPECT_FALSE(messages->isModal());
  EXPECT_EQ(MessagesText(messages), "Cannot read " + empty + ": the file is empty");

  // The program goes on while it is up, and the next failed open adds its own line.
  ASSERT_TRUE(Open(QuadrantBitmap("readable.bmp")));
  EXPECT_FALSE(ImageBounds(GrabScene(ActiveView())).isEmpty());
  const QString text = testing_support::writeScratchFile("text.bmp", "no picture here");
  ASSERT_TRUE(Open(text));
  GrabScene(ActiveView());
  ASSERT_TRUE(testing_support::waitFor([&] { return MessagesText(messages).count('\n') == 1; }));
  EXPECT_TRUE(MessagesText(messages).endsWith("Cannot read " + text + ": it is not a bitmap (no BM signature)"))
    << qPrintable(MessagesText(messages));

  // Closed, it comes back for the next failure with that failure alone.
  messages->close();
  const QString another = testing_support::writeScratchFile("another.bmp", {});
  ASSERT_TRUE(Open(another));
  GrabScene(ActiveView());
  ASSERT_TRUE(testing_support::waitFor([&] { return ShownMessages() != nullptr; }));
  EXPECT_EQ(MessagesText(ShownMessages()), "Cannot read " + another + ": the file is empty");
  ShownMessages()->close();
}

} // namespace
