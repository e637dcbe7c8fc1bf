#pragma once
// The status bar: a message pane that takes the width the others leave, then one pane per
// indicator id, each as wide as its text (the string of the same number).
#include "framework/window/CWnd.h"

#include <QList>

class QLabel;
class QStatusBar;

namespace fw {

class LockKeyMonitor;

class StatusBar : public CWnd {
public:
  // Becomes the status bar of parent, a frame that hosts one; false when it cannot be made.
  bool Create(CWnd* parent, unsigned style, unsigned id);
  // Sets the panes from ids: 0 is the message pane, every other id an indicator pane.
  bool SetIndicators(const unsigned* ids, int count);

  QStatusBar* Bar() const;
  void SetMessageText(const QString& text);
  QString GetMessageText() const;
  int PaneCount() const { return int(m_panes.size()); }
  QLabel* Pane(int index) const { return m_panes.value(index); }

protected:
  QWidget* MakeWidget(const CREATESTRUCT& cs) override;

private:
  // Lock-key panes show their text only while their key is on.
  void UpdateLockKeyPanes();

  LockKeyMonitor* m_pLockKeys = nullptr;
  QList<QLabel*> m_panes;
  QList<unsigned> m_ids;
};

} // namespace fw
