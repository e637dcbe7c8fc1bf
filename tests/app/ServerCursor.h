#pragma once
// The cursor image the display server shows, asked over a connection of its own: a program that
// is busy cannot answer X, so only what reached the server counts.
#include <QImage>
#include <QPoint>
#include <QVariant>

class ServerCursor {
public:
  ServerCursor();
  ~ServerCursor();
  ServerCursor(const ServerCursor&) = delete;
  ServerCursor& operator=(const ServerCursor&) = delete;

  // Moves the pointer to global and returns the name of the cursor shown there (an animated
  // cursor's frames differ, its name does not), or its pixels when it has none; null when the
  // server cannot say.
  QVariant At(QPoint global);

private:
  struct _XDisplay* m_display;
};
