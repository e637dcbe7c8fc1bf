// A program apart from Orvex that drags files as a file manager does: a small window that, when
// the pointer presses on it, drags the files its arguments name as text/uri-list (percent-encoded
// file URIs, one a line, CR LF). Prints the middle of its window once the window manager has
// framed it, and how the drag ended. The drop's receiver reads the files from it after the drag
// has ended, so it stays until its standard input closes.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <iostream>
#include <unistd.h>

namespace {

class DragSource : public QWidget {
public:
  explicit DragSource(QByteArray uris) : m_uris(std::move(uris)) {}

protected:
  void mousePressEvent(QMouseEvent*) override
  {
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("text/uri-list"), m_uris);
    drag->setMimeData(mime);
    const Qt::DropAction result = drag->exec(Qt::CopyAction);
    std::cout << (result == Qt::CopyAction ? "copied" : "refused") << std::endl;
  }

private:
  QByteArray m_uris;
};

} // namespace

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  QByteArray uris;
  for (const QString& path : QCoreApplication::arguments().mid(1))
    uris += QUrl::fromLocalFile(path).toEncoded() + "\r\n";
  DragSource window(uris);
  window.setWindowTitle(QStringLiteral("Files to drop"));
  window.resize(160, 120);
  // Clear of the main window, which the tests keep at the top left.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  window.move(screen.right() - 260, screen.bottom() - 220);
  window.show();
  QTimer announce;
  QObject::connect(&announce, &QTimer::timeout, [&] {
    if (!window.isVisible() || window.frameGeometry().top() >= window.geometry().top())
      return;
    announce.stop();
    const QPoint middle = window.mapToGlobal(window.rect().center());
    std::cout << middle.x() << ' ' << middle.y() << std::endl;
  });
  announce.start(50);
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char byte;
    if (read(STDIN_FILENO, &byte, 1) <= 0)
      QCoreApplication::quit();
  });
  return app.exec();
}
