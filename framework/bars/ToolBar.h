#pragma once
// A toolbar made from a toolbar resource: one button a command, with the image of the same
// place in the resource's bitmap strip. Buttons deliver their command through the frame's
// route; the frame asks for their state when it is idle. Resting on a button shows its prompt
// in the status bar and its extended tooltip.
#include "framework/frames/CWnd.h"

#include <QList>

class QAction;
class QToolBar;

namespace fw {

class CMDIFrameWnd;

class ToolBar : public CWnd {
public:
  // Creates the bar in parent's top dock area; false when it cannot be made.
  bool CreateEx(CMDIFrameWnd* parent, unsigned ctrlStyle, unsigned style, const QMargins& borders, unsigned id);
  // Fills the bar from toolbar resource resourceId; false when the resource or its images are missing.
  bool LoadToolBar(unsigned resourceId);

  QToolBar* Bar() const;
  unsigned GetDlgCtrlID() const { return m_nID; }
  // The command actions in order; separators are not listed.
  const QList<QAction*>& Buttons() const { return m_buttons; }
  QWidget* ButtonWidget(int index) const;

  // Applies the command states the frame's route gives.
  void UpdateButtons();

protected:
  QWidget* MakeWidget(const CREATESTRUCT& cs) override;

private:
  CMDIFrameWnd* m_pFrame = nullptr;
  unsigned m_nID = 0;
  QList<QAction*> m_buttons;
};

// The images of a toolbar strip: count cells of the strip's height, the key colour made clear.
QList<QPixmap> SplitToolbarStrip(const QImage& strip, int cellWidth, int count);

} // namespace fw
