/*
 * Measures open menus, drop-down lists and dialogs against the screen and against font metrics,
 * and photographs them. Each checked kind takes the same path: wait until the window is visible,
 * let it paint, read the test's result count, run the non-fatal checks, then take the picture,
 * telling whether the count rose. The helpers return a fault as text, empty when all is well,
 * which one function turns into a test failure. The methods share the folder and the running shot
 * number.
 */
#include "GalleryCamera.h"

#include "TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QWidgetAction>
#include <gtest/gtest.h>

#include <iostream>

namespace {

// More than any look puts above and below a line of text in a row.
constexpr int kRowPadding = 12;

// Drops the mnemonic marks of a label. A doubled ampersand keeps its first one: "&Find && Replace"
// becomes "Find & Replace".
QString Plain(QString text)
{
  return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// Why a row of a popup cannot be what a user reads, or empty: taller than two lines of its text
// and the padding, lower than one line, or narrower than its text.
QString RowFault(const QRect& row, const QFontMetrics& metrics, int textWidth)
{
  // With a line spacing of 16 px, a row may be up to 2 * 16 + 12 = 44 px tall.
  if (row.height() > 2 * metrics.lineSpacing() + kRowPadding || row.height() < metrics.height())
    return QStringLiteral("is %1 px tall for a line of %2 px").arg(row.height()).arg(metrics.lineSpacing());
  if (row.width() < textWidth)
    return QStringLiteral("is %1 px wide for %2 px of text").arg(row.width()).arg(textWidth);
  return {};
}

// The frame counts too, and a window that just touches the screen's edge passes.
QString OnScreenFault(const QWidget* window)
{
  const QRect screen = window->screen()->geometry();
  if (screen.contains(window->frameGeometry()))
    return {};
  const QRect r = window->frameGeometry();
  return QStringLiteral("lies at %1,%2 %3x%4, off the screen").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The popup menus on the screen: a menu and the submenus open from it.
QRect ShownPopups()
{
  // Starts null, which adds nothing to a union, and stays null when no menu is open.
  QRect shown;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && qobject_cast<QMenu*>(w))
      shown |= w->frameGeometry();
  return shown;
}

// Fails the test with what of fault is, when there is a fault.
void Expect(const QString& fault, const QString& what = {})
{
  EXPECT_TRUE(fault.isEmpty()) << qPrintable(what + fault);
}

// Only the difference between two readings matters: a passing EXPECT adds no part, a failing one
// does.
int FailuresSoFar()
{
  return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

void Settle()
{
  // Long enough for the popup's first paint to reach the screen.
  testing_support::waitFor([] { return false; }, 120);
}

} // namespace

GalleryCamera::GalleryCamera() : m_folder(qEnvironmentVariable("ORVEX_GALLERY_DIR"))
{
  if (!m_folder.isEmpty())
    QDir().mkpath(m_folder);
}

// The caller opens the menu first and closes it afterwards. A menu that never shows ends this call
// early, without a picture.
void GalleryCamera::Menu(QMenu* menu, const QString& name)
{
  SCOPED_TRACE(name.toStdString());
  ASSERT_TRUE(testing_support::waitFor([menu] { return menu->isVisible(); })) << "the menu does not open";
  Settle();
  const int failures = FailuresSoFar();
  Expect(OnScreenFault(menu));
  EXPECT_LE(menu->height(), menu->sizeHint().height() + kRowPadding) << "the menu is taller than its rows";
  for (QAction* action : menu->actions()) {
    if (!action->isVisible() || action->isSeparator())
      continue;
    // What the action's own font leaves unset comes from the menu's font, so a bold default item
    // is measured in bold.
    const QFontMetrics metrics(action->font().resolve(menu->font()));
    const auto* widgetItem = qobject_cast<QWidgetAction*>(action);
    const QStringList parts = Plain(action->text()).split(QLatin1Char('\t'));
    QString keys = parts.value(1);
    // Keys written into the text after a tab win over the action's shortcut.
    if (keys.isEmpty() && !action->shortcut().isEmpty())
      keys = action->shortcut().toString(QKeySequence::NativeText);
    // A widget draws its own content, so its row is held to the height limits alone. Otherwise a
    // 60 px label with 40 px keys needs 60 + 40 + 8 = 108 px.
    const int textWidth = widgetItem ? 0
                                     : metrics.horizontalAdvance(parts.value(0)) +
                                         (keys.isEmpty() ? 0 : metrics.horizontalAdvance(keys) + 8);
    Expect(RowFault(menu->actionGeometry(action), metrics, textWidth),
           QStringLiteral("row \"%1\" ").arg(parts.value(0)));
  }
  Keep(name, FailuresSoFar() > failures, ShownPopups());
}

void GalleryCamera::List(QComboBox* combo, const QString& name)
{
  SCOPED_TRACE(name.toStdString());
  combo->showPopup();
  QAbstractItemView* view = combo->view();
  QWidget* popup = view->window();
  ASSERT_TRUE(testing_support::waitFor([popup] { return popup->isVisible(); })) << "the list does not open";
  Settle();
  // Read after the list is up, so that failures of earlier popups don't count against this one.
  const int failures = FailuresSoFar();
  Expect(OnScreenFault(popup));
  const QFontMetrics metrics(view->font());
  QStyleOptionComboBox box;
  box.initFrom(combo);
  const bool listIsMenu = combo->style()->styleHint(QStyle::SH_ComboBox_Popup, &box, combo);
  int rowsHeight = 0;
  for (int row = 0; row < combo->count(); ++row) {
    const QModelIndex index = combo->model()->index(row, combo->modelColumn(), combo->rootModelIndex());
    const QRect r = view->visualRect(index);
    rowsHeight += r.height();
    const QString text = combo->itemText(row);
    // The icon and a 4 px gap take their share of the row before the text.
    const int iconWidth = combo->itemIcon(row).isNull() ? 0 : combo->iconSize().width() + 4;
    Expect(RowFault(r, metrics, metrics.horizontalAdvance(text) + iconWidth), QStringLiteral("row \"%1\" ").arg(text));
    // A row laid out wider than a list has its text cut off at the list's edge. (A list shown as a
    // menu lays its rows out wider than it shows them, which says nothing of their text.)
    if (!listIsMenu && r.right() > view->viewport()->rect().right())
      Expect(QStringLiteral("is %1 px wide in a list of %2 px").arg(r.width()).arg(view->viewport()->width()),
             QStringLiteral("row \"%1\" ").arg(text));
  }
  // An upper bound only: a long list that scrolls is shorter than the sum of its rows and passes.
  EXPECT_LE(popup->height(), rowsHeight + 2 * kRowPadding) << "the list is taller than its rows";
  Keep(name, FailuresSoFar() > failures, popup->frameGeometry() | combo->window()->frameGeometry());
  combo->hidePopup();
  // Waits for the list to go, so that it isn't in the next picture.
  testing_support::waitFor([popup] { return !popup->isVisible(); });
}

void GalleryCamera::Dialog(QWidget* dialog, const QString& name)
{
  SCOPED_TRACE(name.toStdString());
  ASSERT_TRUE(testing_support::waitFor([dialog] { return dialog->isVisible(); })) << "the dialog does not show";
  Settle();
  const int failures = FailuresSoFar();
  // The available area leaves out panels and taskbars, which is stricter than the whole screen
  // allowed for popups.
  const QRect screen = dialog->screen()->availableGeometry();
  const QRect r = dialog->frameGeometry();
  EXPECT_TRUE(screen.contains(r)) << "lies at " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
  // Null when none of the application's windows is at that point, which fails the comparison as
  // well.
  QWidget* top = QApplication::topLevelAt(dialog->geometry().center());
  EXPECT_EQ(top, dialog->window()) << "another window covers it: " << (top ? qPrintable(top->windowTitle()) : "none");
  Keep(name, FailuresSoFar() > failures, r | ShownPopups());
}

void GalleryCamera::Screen(const QString& name)
{
  Settle();
  QRect shown;
  // Tooltips are left out, so a stray one doesn't widen the picture.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowType() != Qt::ToolTip)
      shown |= w->frameGeometry();
  Keep(name, false, shown);
}

void GalleryCamera::Keep(const QString& name, bool failed, const QRect& subject)
{
  // Returns before the number is advanced, so skipped pictures leave no gaps.
  if (m_folder.isEmpty() && !failed)
    return;
  QScreen* screen = QGuiApplication::primaryScreen();
  // A 24 px margin, cut off at the screen's edges.
  const QRect area = subject.adjusted(-24, -24, 24, 24) & screen->geometry();
  const QImage shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
  // The seventh picture, named "menu-Save As", becomes "007-menu-Save-As"; each run of other
  // characters turns into one hyphen.
  const QString file = QStringLiteral("%1-%2")
                         .arg(++m_nShot, 3, 10, QLatin1Char('0'))
                         .arg(QString(name).replace(QRegularExpression("[^A-Za-z0-9.-]+"), "-"));
  if (m_folder.isEmpty()) {
    std::cerr << "what the user saw: " << qPrintable(testing_support::saveArtifact(shot, file)) << std::endl;
    return;
  }
  shot.save(QDir(m_folder).filePath(file + QStringLiteral(".png")));
}
