/*
 * Builds a Qt status bar in the parent frame's main window and fills it with label panes, one per
 * id. Create has to succeed before SetIndicators, which returns false while there is no bar.
 * Message text and lock-key text then go to the first pane whose id matches. m_panes and m_ids are
 * filled in step, so an index found in one is valid in the other.
 */
#include "framework/status/StatusBar.h"

#include "framework/core/Resources.h"
#include "framework/core/StandardIds.h"
#include "framework/core/TestSeams.h"
#include "framework/status/LockKeyMonitor.h"
#include "framework/status/StatusBarHost.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace fw {

QWidget* StatusBar::MakeWidget(const CREATESTRUCT& cs)
{
  auto* frame = dynamic_cast<StatusBarHost*>(cs.parent);
  if (!frame)
    return nullptr;
  auto* bar = new QStatusBar(frame->MainWindow());
  bar->setSizeGripEnabled(true);
  frame->MainWindow()->setStatusBar(bar);
  return bar;
}

bool StatusBar::Create(CWnd* parent, unsigned style, unsigned id)
{
  if (seams::Fails(seams::Seam::StatusBarCreate))
    return false;
  CREATESTRUCT cs;
  cs.parent = parent;
  cs.style = style;
  if (!CWnd::Create(cs))
    return false;
  Bar()->setObjectName(QStringLiteral("StatusBar%1").arg(id));
  dynamic_cast<StatusBarHost*>(parent)->SetMessageBar(this);
  m_pLockKeys = new LockKeyMonitor(Bar());
  // With Bar() as context the connection ends when the bar is destroyed. The monitor reads the
  // keys in its constructor, before this connection exists, so their first state reaches the panes
  // through SetIndicators.
  QObject::connect(m_pLockKeys, &LockKeyMonitor::changed, Bar(), [this] { UpdateLockKeyPanes(); });
  return true;
}

QStatusBar* StatusBar::Bar() const
{
  return static_cast<QStatusBar*>(GetSafeHwnd());
}

bool StatusBar::SetIndicators(const unsigned* ids, int count)
{
  if (!Bar())
    return false;
  // Deleting the labels also takes them out of the bar, so a repeated call starts with no panes.
  qDeleteAll(m_panes);
  m_panes.clear();
  m_ids.clear();
  for (int i = 0; i < count; ++i) {
    auto* pane = new QLabel(Bar());
    const bool message = ids[i] == 0;
    if (message) {
      pane->setText(LoadStringOrEmpty(str::IdleMessage));
      Bar()->addWidget(pane, 1);
    } else {
      const QString text = LoadStringOrEmpty(ids[i]);
      pane->setText(text);
      pane->setAlignment(Qt::AlignCenter);
      // Measured while the label holds its full text, before UpdateLockKeyPanes can blank it: a
      // text 24 pixels wide gives a pane at least 32 wide.
      pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(text) + 8);
      pane->setFrameShape(QFrame::Panel);
      pane->setFrameShadow(QFrame::Sunken);
      Bar()->addPermanentWidget(pane);
    }
    pane->setObjectName(QStringLiteral("StatusPane%1").arg(ids[i]));
    m_panes.append(pane);
    m_ids.append(ids[i]);
  }
  UpdateLockKeyPanes();
  return true;
}

void StatusBar::UpdateLockKeyPanes()
{
  const struct {
    unsigned id;
    LockKeyMonitor::Key key;
  } lockPanes[] = {
    {cmd::IndicatorCaps, LockKeyMonitor::CapsLock},
    {cmd::IndicatorNum, LockKeyMonitor::NumLock},
    {cmd::IndicatorScroll, LockKeyMonitor::ScrollLock},
  };
  for (const auto& lock : lockPanes) {
    const int index = m_ids.indexOf(lock.id);
    if (index < 0)
      continue;
    // The pane keeps its width; only its text comes and goes.
    const bool on = m_pLockKeys && m_pLockKeys->IsOn(lock.key);
    m_panes[index]->setText(on ? LoadStringOrEmpty(lock.id) : QString());
  }
}

void StatusBar::SetMessageText(const QString& text)
{
  // Without a pane of id 0 the text is dropped, and GetMessageText returns an empty string.
  if (QLabel* message = m_ids.indexOf(0) >= 0 ? m_panes[m_ids.indexOf(0)] : nullptr) {
    message->setText(text);
    message->setAccessibleName(text);
  }
}

QString StatusBar::GetMessageText() const
{
  const int index = m_ids.indexOf(0);
  return index >= 0 ? m_panes[index]->text() : QString();
}

} // namespace fw
