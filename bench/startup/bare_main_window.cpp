// The baseline that Orvex's start-up with no file is measured against: a plain Qt main window with
// a menu bar, a toolbar and a status bar, shown. Its central area is filled with the colour that
// Orvex's empty frame shows, so that the screen poller sees both first frames the same way.
// usage: orvex_bench_bare_main_window R,G,B

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>
#include <QStatusBar>
#include <QStringList>
#include <QStyle>
#include <QToolBar>

#include <cstdio>

namespace {

bool parseColour(const char* text, QColor& colour)
{
  int red = 0, green = 0, blue = 0;
  if (std::sscanf(text, "%d,%d,%d", &red, &green, &blue) != 3)
    return false;
  colour = QColor(red, green, blue);
  return colour.isValid();
}

void addMenus(QMainWindow& window)
{
  const QStringList titles{"&File", "&Edit", "&View", "&Window", "&Help"};
  for (const QString& title : titles) {
    QMenu* menu = window.menuBar()->addMenu(title);
    menu->addAction("&First");
    menu->addAction("&Second");
    menu->addSeparator();
    menu->addAction("&Third");
  }
}

void addToolBar(QMainWindow& window)
{
  QToolBar* bar = window.addToolBar("Standard");
  const QStyle::StandardPixmap icons[] = {QStyle::SP_FileIcon, QStyle::SP_DialogOpenButton, QStyle::SP_DialogSaveButton,
                                          QStyle::SP_FileDialogDetailedView, QStyle::SP_MessageBoxQuestion};
  for (const QStyle::StandardPixmap icon : icons)
    bar->addAction(window.style()->standardIcon(icon), "Command");
}

} // namespace

int main(int argc, char** argv)
{
  QApplication application(argc, argv);
  QColor colour;
  if (argc != 2 || !parseColour(argv[1], colour)) {
    std::fputs("usage: orvex_bench_bare_main_window R,G,B\n", stderr);
    return 2;
  }

  QMainWindow window;
  addMenus(window);
  addToolBar(window);
  window.statusBar()->showMessage("Ready");

  auto* central = new QWidget;
  QPalette palette = central->palette();
  palette.setColor(QPalette::Window, colour);
  central->setPalette(palette);
  central->setAutoFillBackground(true);
  window.setCentralWidget(central);

  // The size of Orvex's main window on first start.
  window.resize(1024, 768);
  window.show();
  return application.exec();
}
