/*
 * Live batches form a stack linked through m_outer, with g_innermost at its top. Gather appends to
 * the top batch only, and each batch hands on one joined text when it ends or, after ShowLater,
 * from the event loop. Batches must therefore end in the reverse order of their making.
 */
#include "framework/dialogs/MessageBatch.h"

#include "framework/core/FileNames.h"
#include "framework/dialogs/MessageBox.h"

#include <QCoreApplication>
#include <QTimer>

namespace fw {
namespace {

MessageBatch* g_innermost = nullptr;

// One line of the message: a file name of thousands of characters must not make it unreadable.
QString shortened(const QString& line)
{
  if (line.size() <= MessageBatch::kLineLength)
    return line;
  // With a limit of 200, keep is 99: a line of 300 characters keeps its indexes 0 to 98 and 201 to
  // 299 around the ellipsis.
  const int keep = MessageBatch::kLineLength / 2 - 1;
  int head = keep;
  int tail = int(line.size()) - keep;
  // Never part a surrogate pair.
  if (line.at(head).isLowSurrogate())
    --head;
  if (line.at(tail).isLowSurrogate())
    ++tail;
  return line.left(head) + QStringLiteral(" \u2026 ") + line.mid(tail);
}

} // namespace

MessageBatch::MessageBatch() : m_outer(g_innermost)
{
  g_innermost = this;
}

MessageBatch::~MessageBatch()
{
  // Unlinked before the message is shown, or Gather would put the text back into this dying batch.
  g_innermost = m_outer;
  if (!m_texts.isEmpty())
    AfxMessageBox(Text(), MB_OK);
}

void MessageBatch::ShowLater()
{
  if (m_texts.isEmpty())
    return;
  // The text is captured by value because the batch may be gone when the timer fires; clearing the
  // list then keeps the destructor from showing it again.
  QTimer::singleShot(0, QCoreApplication::instance(), [text = Text()] { AfxMessageBox(text, MB_OK); });
  m_texts.clear();
}

QString MessageBatch::Text() const
{
  QStringList lines;
  if (m_texts.size() == 1) {
    for (const QString& line : DisplayFileName(m_texts.front()).split(QLatin1Char('\n')))
      lines.append(shortened(line));
    return lines.join(QLatin1Char('\n'));
  }
  // One line a message.
  for (const QString& text : m_texts.mid(0, kListed))
    lines.append(shortened(DisplayFileName(text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
  // Twelve messages give ten lines and "2 more".
  if (m_texts.size() > kListed)
    lines.append(QStringLiteral("\u2026 and %1 more.").arg(m_texts.size() - kListed));
  return lines.join(QLatin1Char('\n'));
}

bool MessageBatch::Gather(const QString& text)
{
  if (!g_innermost)
    return false;
  g_innermost->m_texts.append(text);
  return true;
}

} // namespace fw
