#pragma once
// The drop-down at a toolbar's end: "Add or Remove Buttons", then the bar's name, lists the bar's
// buttons (those its resource gives it and those the user put there) with check marks that show
// and hide them, and "Reset Toolbar"; then the entry that opens the customization dialog.
#include <QToolButton>

namespace fw {

class ToolBar;

class CustomizeButton : public QToolButton {
public:
  CustomizeButton(ToolBar& bar, unsigned command, const QString& label, bool quickCustomize);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void FillMenu();
  // Unlights the button when its menu closed with the pointer elsewhere.
  void ForgetPointer();

  ToolBar& m_bar;
  unsigned m_nCommand;
  QString m_strLabel;
  bool m_bQuickCustomize;
};

} // namespace fw
