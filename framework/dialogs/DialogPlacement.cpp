#include "framework/dialogs/DialogPlacement.h"

#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <algorithm>

namespace fw {

void CentreOnOwner(QDialog* dialog)
{
  const QWidget* owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
  const QRect screen = (owner ? owner->screen() : dialog->screen())->availableGeometry();
  if (!dialog->isVisible() && !dialog->testAttribute(Qt::WA_Resized))
    dialog->adjustSize(); // the size showing it would give it
  QRect frame = dialog->frameGeometry();
  // Not shown yet, the dialog has no frame: the window manager will give it one like its owner's.
  QMargins margins;
  if (owner && !dialog->isVisible() && frame == dialog->geometry())
    margins = QMargins(owner->geometry().left() - owner->frameGeometry().left(),
                       owner->geometry().top() - owner->frameGeometry().top(),
                       owner->frameGeometry().right() - owner->geometry().right(),
                       owner->frameGeometry().bottom() - owner->geometry().bottom());
  frame = frame.marginsAdded(margins);
  frame.moveCenter((owner && owner->isVisible() ? owner->frameGeometry() : screen).center());
  frame.moveLeft(std::clamp(frame.left(), screen.left(), std::max(screen.left(), screen.right() + 1 - frame.width())));
  frame.moveTop(std::clamp(frame.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - frame.height())));
  // Placing the inside, from a native window made now, leaves no guess of the frame to Qt.
  dialog->winId();
  dialog->move(frame.topLeft() + QPoint(margins.left(), margins.top()));
}

namespace {

class ActivateOnShow : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::Show) {
      static_cast<QWidget*>(watched)->activateWindow(); // Qt asks once the window is mapped
      deleteLater();
    }
    return false;
  }
};

} // namespace

void ActivateOnceShown(QDialog* dialog)
{
  dialog->installEventFilter(new ActivateOnShow(dialog));
}

} // namespace fw
