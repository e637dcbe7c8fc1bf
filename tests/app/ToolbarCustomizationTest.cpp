// What users change on toolbars without the customization dialog, and what of it comes back:
// the customize drop-down, user-defined toolbars, and saved buttons merged with a changed
// toolbar resource.
#include "OrvexAppFixture.h"

#include "RealPointer.h"
#include "TestSupport.h"
#include "frame/ApplicationLooks.h"
#include "framework/menus/MenuFactory.h"
#include "framework/profile/Profile.h"
#include "framework/toolbars/ToolBar.h"
#include "res/resource.h"

#include <QCursor>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

using ToolbarCustomization = OrvexAppTest;

// Opens the bar's customize drop-down, and with addOrRemove the list of the bar's buttons in it:
// Add or Remove Buttons, then the level that names the bar.
QMenu* CustomizeMenu(fw::ToolBar& bar, bool addOrRemove)
{
  QToolButton* button = bar.CustomizeButtonWidget();
  if (!button)
    return nullptr;
  QMenu* menu = button->menu();
  // Emitted by hand so that slots filling the menu on opening run without a popup on screen. Each
  // call emits again, so callers fetch the menu anew after a change instead of keeping old
  // actions.
  emit menu->aboutToShow();
  if (!addOrRemove)
    return menu;
  for (QAction* action : menu->actions())
    if (action->menu() && action->text() == "&Add or Remove Buttons") {
      const QList<QAction*> bars = action->menu()->actions();
      // The level must hold exactly one bar, titled like this one; anything else records a failure
      // and the function ends up returning null.
      if (bars.size() == 1 && bars[0]->menu() && bars[0]->text() == bar.Bar()->windowTitle())
        return bars[0]->menu();
      ADD_FAILURE() << "no level named " << bar.Bar()->windowTitle().toStdString();
    }
  return nullptr;
}

// The separate marks of a picture of a button at rest: pixels far from their row's first one
// (the bar's shading runs across the rows), in 4-connected groups.
int InkMarks(const QImage& picture)
{
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  const auto ink = [&image](int x, int y) {
    // Each pixel is compared with column 0 of its own row, so that column is never ink itself. The
    // three channel differences are summed: against an edge of 200,200,200, a pixel of 160,160,160
    // gives 120 and is ink, while 170,170,170 gives 90 and is not.
    const QRgb c = image.pixel(x, y), edge = image.pixel(0, y);
    return std::abs(qRed(c) - qRed(edge)) + std::abs(qGreen(c) - qGreen(edge)) + std::abs(qBlue(c) - qBlue(edge)) > 96;
  };
  // One flag per pixel, row by row: in a picture 10 wide, pixel (3, 2) has index 23.
  QVector<bool> seen(image.width() * image.height());
  int marks = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      if (seen[y * image.width() + x] || !ink(x, y))
        continue;
      ++marks;
      // A flood fill from the first unseen ink pixel takes in its whole group, so the outer scan
      // counts each group once. Pixels that touch only at a corner count as two marks.
      QList<QPoint> pending{{x, y}};
      seen[y * image.width() + x] = true;
      while (!pending.isEmpty()) {
        const QPoint p = pending.takeLast();
        for (const QPoint next : {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)})
          if (image.rect().contains(next) && !seen[next.y() * image.width() + next.x()] && ink(next.x(), next.y())) {
            // Flagged when queued, not when taken out, so a pixel with several ink neighbours
            // enters pending only once.
            seen[next.y() * image.width() + next.x()] = true;
            pending.append(next);
          }
      }
    }
  return marks;
}

TEST_F(ToolbarCustomization, TheCustomizeButtonShowsOneArrowAndGoesOutWhenItsMenuClosesElsewhere)
{
  QToolButton* button = MainFrame()->m_wndToolBar.CustomizeButtonWidget();
  ASSERT_TRUE(button && testing_support::waitFor([button] { return button->isVisible(); }));
  QWidget* client = MainFrame()->MdiArea()->viewport();
  const QPoint away = client->mapToGlobal(client->rect().center());
  // The pointer is parked off the button first, since a hover highlight would spoil the pictures
  // taken at rest.
  testing_support::MovePointer(away);
  for (unsigned look = kFirstLook; look <= kLastLook; ++look) {
    MainFrame()->SendCommand(look);
    const QImage rest = button->grab().toImage();
    EXPECT_EQ(InkMarks(rest), 1)
      << "look " << look << ": "
      << testing_support::saveArtifact(rest, QStringLiteral("customize-button-%1").arg(look)).toStdString();
  }
  // The reference picture has to be taken in the same look the menu is later opened in, because
  // the last comparison is pixel for pixel.
  MainFrame()->SendCommand(ID_VIEW_APPLOOK_VS_2005);
  QCoreApplication::processEvents();
  const QImage rest = button->grab().toImage();

  // Opened with the pointer, then left for the client area and closed with Escape.
  QTimer leave;
  // The click may not return until the menu closes, so a timer does the leaving from within
  // whichever event loop is running.
  QObject::connect(&leave, &QTimer::timeout, [&] {
    if (!button->menu()->isVisible())
      return;
    // Stopped before the glide, so a tick that arrives during it cannot start a second one.
    leave.stop();
    testing_support::GlidePointer(QCursor::pos(), away, 4);
    QTest::keyClick(button->menu(), Qt::Key_Escape);
  });
  leave.start(20);
  testing_support::GlidePointer(away, button->mapToGlobal(button->rect().center()));
  testing_support::ClickPointer();
  // The stopped timer proves that the menu did open; a hidden menu alone would also be true before
  // the click took effect.
  ASSERT_TRUE(testing_support::waitFor([&] { return !leave.isActive() && !button->menu()->isVisible(); }));
  EXPECT_TRUE(testing_support::waitFor([&] { return button->grab().toImage() == rest; }))
    << "the button is drawn as at rest: "
    << testing_support::saveArtifact(button->grab().toImage(), "customize-button-after-menu").toStdString();
}

// Matches the whole text, mnemonic ampersand included, and returns the first hit or null.
QAction* Item(QMenu* menu, const QString& text)
{
  for (QAction* action : menu->actions())
    if (action->text() == text)
      return action;
  return nullptr;
}

TEST_F(ToolbarCustomization, TheDropDownHidesShowsAndResetsButtons)
{
  fw::ToolBar& standard = MainFrame()->m_wndToolBar;
  // The commands in their original order; comparing with this list later checks positions as well
  // as presence.
  const QList<unsigned> all = ToolbarCommands(standard);
  QMenu* top = CustomizeMenu(standard, false);
  ASSERT_TRUE(top);
  EXPECT_EQ(top->actions().constLast()->text(), "Customize...");
  EXPECT_EQ(fw::CommandOf(top->actions().constLast()), unsigned(ID_VIEW_CUSTOMIZE));

  QMenu* buttons = CustomizeMenu(standard, true);
  ASSERT_TRUE(buttons);
  QAction* cut = Item(buttons, "Cut");
  ASSERT_TRUE(cut);
  EXPECT_TRUE(cut->isChecked());
  cut->setChecked(false);
  EXPECT_FALSE(ToolbarCommands(standard).contains(ID_EDIT_CUT));

  // Fetched again, so the check mark is read from a menu refreshed after the removal.
  buttons = CustomizeMenu(standard, true);
  cut = Item(buttons, "Cut");
  EXPECT_FALSE(cut->isChecked());
  cut->setChecked(true);
  EXPECT_EQ(ToolbarCommands(standard), all) << "the button comes back at its own place";

  // Print is hidden first so that the reset has something to restore; the full list must then be
  // back in order.
  Item(CustomizeMenu(standard, true), "Print")->setChecked(false);
  Item(CustomizeMenu(standard, true), "&Reset Toolbar")->trigger();
  EXPECT_EQ(ToolbarCommands(standard), all);
  testing_support::saveArtifact(MainFrame()->GetSafeHwnd()->grab().toImage(), "toolbar-after-reset");
}

TEST_F(ToolbarCustomization, UserToolbarsAreMadeUpToTenAndComeBackWithTheirButtons)
{
  fw::ToolBar* mine = MainFrame()->OnToolbarCreateNew("Mine");
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->GetDlgCtrlID(), unsigned(ID_VIEW_USER_TOOLBAR1));
  EXPECT_TRUE(mine->CustomizeButtonWidget()) << "it carries the customize button";
  mine->InsertButton(-1, fw::ToolbarButton(ID_FILE_OPEN));
  mine->InsertButton(-1, fw::ToolbarButton(ID_APP_ABOUT, fw::ToolbarButton::Style::ImageAndText));
  // The title is changed after creation, so the restart must bring back the current title and not
  // the one given to OnToolbarCreateNew.
  mine->Bar()->setWindowTitle("Renamed");

  // With the first bar these nine make ten, at indexes 0 to 9, so the next request must return
  // null.
  for (int i = 1; i < 10; ++i)
    ASSERT_TRUE(MainFrame()->OnToolbarCreateNew(QStringLiteral("More %1").arg(i)));
  EXPECT_FALSE(MainFrame()->OnToolbarCreateNew("Eleventh")) << "ten at most";
  // Deleting index 9 leaves 0 to 8 for the restart to bring back. The standard toolbar is not a
  // user toolbar, and deleting it must be refused.
  ASSERT_TRUE(MainFrame()->DeleteToolBar(MainFrame()->GetUserToolbarByIndex(9)));
  EXPECT_FALSE(MainFrame()->DeleteToolBar(&MainFrame()->m_wndToolBar));

  Restart();
  // The bar is looked up again by index, since mine points to one made before the restart.
  fw::ToolBar* back = MainFrame()->GetUserToolbarByIndex(0);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Bar()->windowTitle(), "Renamed");
  EXPECT_EQ(ToolbarCommands(*back), (QList<unsigned>{ID_FILE_OPEN, ID_APP_ABOUT}));
  EXPECT_EQ(back->Entries()[1].style, fw::ToolbarButton::Style::ImageAndText);
  ASSERT_TRUE(back->CustomizeButtonWidget());
  QMenu* top = CustomizeMenu(*back, false);
  EXPECT_EQ(top->actions().constLast()->text(), "Customize...");
  EXPECT_TRUE(CustomizeMenu(*back, true)) << "its buttons are listed under its name";
  EXPECT_TRUE(MainFrame()->GetUserToolbarByIndex(8));
  EXPECT_FALSE(MainFrame()->GetUserToolbarByIndex(9)) << "the deleted one stays deleted";
  // isVisibleTo asks whether the bar would show if the main window did, so it does not depend on
  // the window being on screen.
  EXPECT_TRUE(back->Bar()->isVisibleTo(MainFrame()->MainWindow()));
}

TEST_F(ToolbarCustomization, AChangedToolbarResourceIsMergedIntoTheSavedButtons)
{
  fw::ToolBar& standard = MainFrame()->m_wndToolBar;
  // Two user changes are made before the restart, one removal and one insertion, to tell them
  // apart from the resource changes staged below.
  standard.SetDefaultButtonShown(ID_EDIT_PASTE, false);
  standard.InsertButton(0, fw::ToolbarButton(ID_WINDOW_NEW));
  ASSERT_TRUE(MainFrame()->OnToolbarCreateNew("Kept"));
  // As if the last run's resource had no About button and a Close button the resource has since lost.
  Restart([](QSettings& settings) {
    // Both lists are edited alike, since the merge depends on how they differ. About left in
    // ResourceButtons but missing from Buttons would look like a user's removal, as Paste does;
    // Close in Buttons alone would look like a user's own button, as ID_WINDOW_NEW does.
    const QString key = QStringLiteral("Workspace/Toolbar-%1/").arg(ID_VIEW_TOOLBAR);
    QStringList original = settings.value(key + "ResourceButtons").toStringList();
    // removeAll needs the exact entry text; an entry saved in another form would stay, and the
    // case would no longer be staged.
    original.removeAll(QStringLiteral("%1:0:-1:").arg(ID_APP_ABOUT));
    original.append(QStringLiteral("%1:0:-1:").arg(ID_FILE_CLOSE));
    settings.setValue(key + "ResourceButtons", original);
    QStringList saved = settings.value(key + "Buttons").toStringList();
    saved.removeAll(QStringLiteral("%1:0:-1:").arg(ID_APP_ABOUT));
    saved.append(QStringLiteral("%1:0:-1:").arg(ID_FILE_CLOSE));
    settings.setValue(key + "Buttons", saved);
  });
  const QList<unsigned> ids = ToolbarCommands(MainFrame()->m_wndToolBar);
  EXPECT_EQ(ids.first(), unsigned(ID_WINDOW_NEW)) << "the user's own button stays";
  EXPECT_FALSE(ids.contains(ID_EDIT_PASTE)) << "the user's removal stays";
  EXPECT_TRUE(ids.contains(ID_APP_ABOUT)) << "what the resource gained comes in";
  EXPECT_FALSE(ids.contains(ID_FILE_CLOSE)) << "what the resource lost goes";
  EXPECT_TRUE(MainFrame()->GetUserToolbarByIndex(0)) << "the user toolbar is kept";
}

TEST_F(ToolbarCustomization, ADamagedSavedButtonListLeavesTheResourceButtons)
{
  // Only the Buttons list of the standard toolbar is overwritten; its ResourceButtons entry stays
  // as saved.
  Restart([](QSettings& settings) {
    settings.setValue(QStringLiteral("Workspace/Toolbar-%1/Buttons").arg(ID_VIEW_TOOLBAR),
                      QStringList{"x:y", "57600:9:"});
    settings.setValue("Workspace/UserToolbars", QStringList{"nonsense", "1", "59432"});
  });
  const fw::ToolBar& standard = MainFrame()->m_wndToolBar;
  // Whole entries are compared, not just command ids, so a style or text taken from the damaged
  // list would show up too.
  EXPECT_EQ(standard.Entries(), standard.DefaultEntries());
  // This test creates no user toolbar itself, so one at index 0 must come from the list written
  // above.
  EXPECT_TRUE(MainFrame()->GetUserToolbarByIndex(0)) << "the readable entry is kept";
}

} // namespace
