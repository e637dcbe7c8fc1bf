/*
 * Carries one toolbar button under the mouse, from the start of a drag until it is dropped. MoveTo
 * shows where the button would land and changes no bar; DropAt makes the change and tells whether
 * there was one. Both find the target through BarAt and the place through InsertionIndexAt, so the
 * mark and the result agree. The object's lifetime is the drag's: constructing it sets the
 * override cursor, destroying it restores the cursor and removes the mark.
 */
#include "framework/bars/ButtonDrag.h"

#include <QApplication>
#include <QFrame>
#include <QToolBar>

namespace fw {

ButtonDrag::ButtonDrag(unsigned command) : m_button(command)
{
  QApplication::setOverrideCursor(Qt::DragCopyCursor);
}

ButtonDrag::ButtonDrag(ToolBar& source, int entry)
    : m_button(source.Entries().value(entry)), m_pSource(&source), m_nSourceEntry(entry)
{
  QApplication::setOverrideCursor(Qt::DragMoveCursor);
}

ButtonDrag::~ButtonDrag()
{
  delete m_pMark.data();
  QApplication::restoreOverrideCursor();
}

ToolBar* ButtonDrag::BarAt(const QPoint& globalPos) const
{
  ToolBar* bar = ToolBar::FromWidget(QApplication::widgetAt(globalPos));
  return bar && bar->Bar()->isVisible() ? bar : nullptr;
}

void ButtonDrag::MoveTo(const QPoint& globalPos)
{
  ToolBar* bar = BarAt(globalPos);
  if (!bar) {
    if (m_pMark)
      m_pMark->hide();
    return;
  }
  // The mark is a thin bar before the entry the button would go in front of.
  QToolBar* target = bar->Bar();
  const QPoint local = target->mapFromGlobal(globalPos);
  const int index = bar->InsertionIndexAt(local);
  // Starts at the far end of the bar, which stands when no action has the insertion index, as when
  // the button would go last.
  QRect place(QPoint(target->width() - 6, 2), QSize(2, target->height() - 4));
  for (QAction* action : target->actions())
    if (bar->EntryIndexOf(action) == index)
      if (QWidget* w = target->widgetForAction(action))
        place = target->orientation() == Qt::Horizontal ? QRect(w->x() - 1, 2, 2, target->height() - 4)
                                                         : QRect(2, w->y() - 1, target->width() - 4, 2);
  // The mark is a child of the bar it is drawn on, so moving to another bar needs a new one.
  if (!m_pMark || m_pMark->parentWidget() != target) {
    delete m_pMark.data();
    m_pMark = new QFrame(target);
    m_pMark->setObjectName(QStringLiteral("ButtonDropMark"));
    m_pMark->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pMark->setAutoFillBackground(true);
    m_pMark->setBackgroundRole(QPalette::Text);
  }
  m_pMark->setGeometry(place);
  m_pMark->show();
  m_pMark->raise();
}

bool ButtonDrag::DropAt(const QPoint& globalPos, bool copy)
{
  ToolBar* target = BarAt(globalPos);
  if (!target)
    // Let go away from the bars: a button taken from a bar is gone, a new one is not made.
    return m_pSource && !copy ? (m_pSource->RemoveButton(m_nSourceEntry), true) : false;
  // The index counts the entries before the removal, so a move to the right is one less
  // afterwards. With A B C D, dragging entry 1 to index 3 takes B out and inserts it at 2, giving
  // A C B D.
  int index = target->InsertionIndexAt(target->Bar()->mapFromGlobal(globalPos));
  if (target == m_pSource && !copy) {
    if (index == m_nSourceEntry || index == m_nSourceEntry + 1)
      return false; // back where it was
    QList<ToolbarButton> entries = target->Entries();
    entries.removeAt(m_nSourceEntry);
    entries.insert(index > m_nSourceEntry ? index - 1 : index, m_button);
    target->SetEntries(entries);
    return true;
  }
  target->InsertButton(index, m_button);
  if (m_pSource && !copy)
    m_pSource->RemoveButton(m_nSourceEntry);
  return true;
}

} // namespace fw
