/*
 * Puts the framework's caption on a dock widget and connects its buttons: close goes to the widget
 * itself, the pin is only passed on as a signal. The pin's state is set from outside.
 */
#include "framework/docking/DockablePane.h"

#include "framework/docking/PaneCaption.h"

#include <QCloseEvent>

namespace fw {

DockablePane::DockablePane(const QString& title, const QString& objectName, QWidget* parent)
  : QDockWidget(title, parent), m_caption(new PaneCaption(this))
{
  setObjectName(objectName);
  // A caption of our own also keeps the floating pane draggable where there is no window manager.
  setTitleBarWidget(m_caption);
  // The pin stays hidden until SetPinVisible shows it.
  m_caption->Pin()->hide();
  connect(m_caption->Pin(), &QAbstractButton::clicked, this, &DockablePane::pinClicked);
  connect(m_caption->Close(), &QAbstractButton::clicked, this, &QDockWidget::close);
  connect(this, &QDockWidget::windowTitleChanged, m_caption, qOverload<>(&QWidget::update));
}

void DockablePane::closeEvent(QCloseEvent* event)
{
  // The base class goes first, because only then is it known whether the close was accepted.
  QDockWidget::closeEvent(event);
  if (event->isAccepted())
    emit closing();
}

void DockablePane::SetPinVisible(bool visible)
{
  m_caption->Pin()->setVisible(visible);
}

bool DockablePane::IsPinVisible() const
{
  // isHidden() tells what SetPinVisible last asked for, even while the pane itself is not shown.
  return !m_caption->Pin()->isHidden();
}

void DockablePane::SetPinChecked(bool autoHidden)
{
  m_caption->Pin()->setChecked(autoHidden);
}

} // namespace fw
