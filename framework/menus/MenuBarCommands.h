#pragma once
// Commands the user put on the menu bar, after its popup titles: each is a button with the
// command's name that sends the command to the frame. They are saved in the profile as they
// change and read back when the bar is made; saved entries that do not name a known command are
// skipped.
#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QPoint;
class QToolBar;
class QToolButton;
class QWidget;

namespace fw {

class BarHost;

class MenuBarCommands : public QObject {
public:
  // Lives on bar (a child of it); saves under profileKey.
  MenuBarCommands(QToolBar* bar, BarHost& frame, const QString& profileKey);

  // The commands of the menu bar widget is in (or is), or null.
  static MenuBarCommands* Of(const QWidget* widget);

  const QList<unsigned>& Commands() const { return m_commands; }
  void Insert(int index, unsigned command);
  void Remove(int index);
  void Move(int from, int to);
  void RemoveAll();
  // The entry whose button widget is, or -1.
  int EntryOf(const QWidget* widget) const;
  QToolButton* Button(int index) const;
  // Where a command let go at globalPos goes: before the first button past it.
  int InsertionIndexAt(const QPoint& globalPos) const;
  QToolBar* Bar() const { return m_pBar; }
  // Puts the buttons back after the titles (the titles are made anew with each menu).
  void PlaceAfterTitles();

private:
  void Rebuild();
  void Save() const;
  void Load();

  QToolBar* m_pBar;
  BarHost& m_frame;
  QString m_key;
  QList<unsigned> m_commands;
  QList<QAction*> m_actions;
};

} // namespace fw
