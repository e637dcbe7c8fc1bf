#pragma once
// What a user sees at once of a popup, a drop-down list or a dialog, checked the moment it is on
// the screen, and its picture kept in the gallery folder ($ORVEX_GALLERY_DIR, when it is set) as
// a numbered PNG, so that the pictures of one walk come out in the order they were taken.
#include <QRect>
#include <QString>

class QComboBox;
class QMenu;
class QWidget;

class GalleryCamera {
public:
  GalleryCamera();

  // A menu on the screen, no taller than its rows: every row at most two lines of its text tall
  // and as wide as its text and keys.
  void Menu(QMenu* menu, const QString& name);
  // Opens the list of combo and checks it as a menu, each row also inside the list; closes it.
  void List(QComboBox* combo, const QString& name);
  // A dialog or message box: inside the screen and the window on top at its middle.
  void Dialog(QWidget* dialog, const QString& name);
  // Whatever is on the screen now, unchecked (print preview, bars, drags).
  void Screen(const QString& name);

private:
  // Saves the picture of subject (in screen coordinates) and a little around it into the folder,
  // or, without one, as a test artifact when a check failed.
  void Keep(const QString& name, bool failed, const QRect& subject);

  QString m_folder;
  int m_nShot = 0;
};
