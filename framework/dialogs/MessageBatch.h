#pragma once
// While one lives, the framework's OK messages (AfxMessageBox with MB_OK) are gathered instead of
// shown, and it shows them as one message when it ends: a batch of files opened at once (the
// command line, a drop, the shell's hand-over) then tells once what could not be opened, however
// many failed. The message lists at most kListed of them, each cut to a readable length, and
// says how many more there were. Questions are still asked one by one. Batches nest: an inner
// one shows its message into the outer one.
#include <QStringList>

namespace fw {

class MessageBatch {
public:
  static constexpr int kListed = 10;
  static constexpr int kLineLength = 200;

  MessageBatch();
  ~MessageBatch();
  MessageBatch(const MessageBatch&) = delete;
  MessageBatch& operator=(const MessageBatch&) = delete;

  // Shows the message once the event loop runs again (after the window the batch opened into is
  // up) instead of when the batch ends.
  void ShowLater();
  // The one message that stands for what was gathered; empty when nothing was.
  QString Text() const;

  // Takes text into the innermost batch; false when no batch lives.
  static bool Gather(const QString& text);

private:
  QStringList m_texts;
  MessageBatch* m_outer;
};

} // namespace fw
