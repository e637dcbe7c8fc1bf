#pragma once
// The caption of a dockable pane: its title, a pin button (shown only where the pane may hide
// automatically) and a close button. Presses on the caption outside the buttons are left to the
// pane, so Qt's own pane drag starts from it. Painted with the palette.
#include <QAbstractButton>
#include <QWidget>

namespace fw {

// The pin: upright while the pane is docked for good, lying down while it hides automatically.
class PinButton : public QAbstractButton {
public:
  explicit PinButton(QWidget* parent);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;
};

class PaneCaption : public QWidget {
public:
  explicit PaneCaption(QWidget* pane);

  PinButton* Pin() const { return m_pin; }
  QAbstractButton* Close() const { return m_close; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  PinButton* m_pin;
  QAbstractButton* m_close;
};

} // namespace fw
