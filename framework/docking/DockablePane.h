#pragma once
// A pane that docks at the sides of a main window, floats, and can hide automatically: a
// QDockWidget with the framework's caption (title, pin, close). The pin is shown only while the
// pane may hide automatically where it is; the auto-hide service (AutoHidePanes) shows it and
// answers its clicks. Owned like any QDockWidget (by its parent, normally the main window).
#include <QDockWidget>

namespace fw {

class PaneCaption;

class DockablePane : public QDockWidget {
  Q_OBJECT
public:
  // objectName names the pane in the saved layout of the main window.
  DockablePane(const QString& title, const QString& objectName, QWidget* parent);

  PaneCaption* Caption() const { return m_caption; }
  void SetPinVisible(bool visible);
  bool IsPinVisible() const;
  // Checked while the pane hides automatically.
  void SetPinChecked(bool autoHidden);

signals:
  void pinClicked();
  // The pane is about to close (hide), by its close button or otherwise.
  void closing();

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  PaneCaption* m_caption;
};

} // namespace fw
