// The menu bar pane: it shows the frame's current menu, answers the mouse and the keyboard as a
// menu bar does, docks at the sides with its titles turned, floats under a caption and docks
// again; and a bar that cannot be made fails the start.
#include "OrvexAppFixture.h"

#include "TestSupport.h"
#include "framework/core/Resources.h"
#include "framework/core/TestSeams.h"
#include "framework/menus/MenuBar.h"
#include "framework/menus/MenuBarWidget.h"
#include "framework/menus/MenuTitleButton.h"
#include "framework/profile/Profile.h"
#include "framework/status/StatusBar.h"
#include "res/OrvexResources.h"
#include "res/resource.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QToolBar>

namespace {

using MenuBarTest = OrvexAppTest;

// The expected titles come from the resource itself. Only popups at depth 0 count, so separators,
// plain commands and nested submenus stay out of the list. The menu must be among the installed
// resources, since the lookup's result is used unchecked.
QStringList ResourceTitles(unsigned menuId)
{
  QStringList titles;
  for (const fw::MenuItemResource& item : fw::FindMenu(menuId)->items)
    if (item.depth == 0 && item.kind == fw::MenuItemResource::Popup)
      titles << QString::fromUtf8(item.text);
  return titles;
}

// Reads the live buttons in bar order with their ampersands kept, so that comparing with
// ResourceTitles checks number, order and mnemonics at once.
QStringList ShownTitles(CMainFrame* frame)
{
  QStringList titles;
  for (const fw::MenuTitleButton* title : frame->m_wndMenuBar.Titles())
    titles << title->text();
  return titles;
}

// Where the keyboard goes now: the open popup, else the focus widget.
QWidget* KeyTarget()
{
  // QTest hands a key straight to the widget it is given and so bypasses Qt's own routing to an
  // open popup. The target therefore has to be worked out here, the popup first. The active window
  // is the last resort, for when no widget has the focus.
  if (QWidget* popup = QApplication::activePopupWidget())
    return popup;
  return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
}

// The target is looked up anew on each call, so a run of presses follows the focus: after Down has
// opened a popup, the next press lands in that popup.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
  QTest::keyClick(KeyTarget(), key, modifiers);
}

void AltAlone()
{
  // Press and release are separate events with no key between them. The release looks its target
  // up again, because the press may already have moved the focus.
  QTest::keyPress(KeyTarget(), Qt::Key_Alt);
  QTest::keyRelease(KeyTarget(), Qt::Key_Alt);
}

// Compares the whole text, ampersand included, and looks only at the menu's direct entries, not
// into submenus. Null when there is no match.
QAction* ItemNamed(QMenu* menu, const QString& text)
{
  for (QAction* action : menu->actions())
    if (action->text() == text)
      return action;
  return nullptr;
}

// The bounding box of the title's dark pixels: its text.
QRect InkBounds(QWidget* widget)
{
  // grab() renders the widget itself, so windows lying over it do not count. The box starts null
  // and is united with one-pixel rectangles: dark pixels at (3,5) and (9,7) give x 3 to 9 and y 5
  // to 7, a box 7 wide and 3 high. Without a dark pixel it stays null, with width and height 0.
  const QImage image = widget->grab().toImage();
  QRect ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 110)
        ink |= QRect(x, y, 1, 1);
  return ink;
}

QImage Screen()
{
  // Window 0 means the whole screen, so popups and floating bars, which are windows of their own,
  // are in the picture too; a grab of the main window would leave them out.
  return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// A point on the bar's gripper, at its start.
QPoint Gripper(const QToolBar* bar)
{
  // Four pixels in from the leading edge and halfway across the bar: the left edge when
  // horizontal, the top edge when vertical. A horizontal bar 24 high gives (4,12).
  return bar->mapToGlobal(bar->orientation() == Qt::Horizontal ? QPoint(4, bar->height() / 2)
                                                               : QPoint(bar->width() / 2, 4));
}

// Drags with the display's own pointer, as a user does, while the event loop runs.
bool DragWithPointer(QPoint from, QPoint to)
{
  const auto at = [](QPoint p) { return QStringList{"mousemove", QString::number(p.x()), QString::number(p.y())}; };
  // A quarter of the way to the target: from (100,100) to (500,300) this is (200,150).
  const QPoint step = from + (to - from) / 4;
  // One xdotool call carries the whole gesture: go to the start, press, nudge by 4 pixels, move a
  // quarter of the way, then to the target, and release. The pauses let each move be handled while
  // the button is down, instead of the pointer jumping from press to release.
  QStringList args = at(from) + QStringList{"mousedown", "1", "sleep", "0.2"} + at(from + QPoint(4, 4)) +
                     QStringList{"sleep", "0.2"} + at(step) + QStringList{"sleep", "0.2"} + at(to) +
                     QStringList{"sleep", "0.3", "mouseup", "1"};
  QProcess xdotool;
  xdotool.start("xdotool", args);
  // The bar being dragged lives in this same process, so blocking in waitForFinished would keep it
  // from handling the pointer's events; the state is polled instead. False when xdotool cannot be
  // started, takes longer than 10 seconds or reports an error.
  return xdotool.waitForStarted() &&
         testing_support::waitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 10000) &&
         xdotool.exitCode() == 0;
}

TEST_F(MenuBarTest, ShowsTheFrameMenuAboveTheToolbarAndKeepsItsPlaceWhenTheMenuChanges)
{
  fw::MenuBar& bar = MainFrame()->m_wndMenuBar;
  QMainWindow* window = MainFrame()->MainWindow();
  EXPECT_EQ(bar.GetPaneStyle(), 0x0040283Cu);
  EXPECT_EQ(window->toolBarArea(bar.Bar()), Qt::TopToolBarArea);
  // Polled, because the bars get their final geometry only when the layout has run.
  EXPECT_TRUE(testing_support::waitFor(
    [&] { return bar.Bar()->geometry().bottom() < MainFrame()->m_wndToolBar.Bar()->geometry().top(); }))
    << "the menu bar lies above the toolbar";
  EXPECT_EQ(bar.Bar()->windowTitle(), "Menu Bar");

  // The rows run in order against one running program: the third closes the document that the
  // second opened, so they cannot be reordered.
  const struct {
    const char* state;
    std::function<void()> enter;
    unsigned menu;
  } states[] = {
    {"no document", [] {}, IDR_MAINFRAME},
    {"an image open", [this] { ASSERT_TRUE(Open(QuadrantBitmap("titles.bmp"))); }, IDR_ORVEXTYPE},
    {"the image closed", [this] { MainFrame()->SendCommand(ID_FILE_CLOSE); }, IDR_MAINFRAME},
  };
  // Taken before the first state, so that each later menu is compared with the same starting
  // place. Only the corner is compared below, since other titles may well need another width.
  const QRect place = bar.Bar()->geometry();
  for (const auto& state : states) {
    SCOPED_TRACE(state.state);
    state.enter();
    EXPECT_EQ(ShownTitles(MainFrame()), ResourceTitles(state.menu));
    // Title and popup are paired by index: title i must open popup i of the frame's current menu,
    // not one left from the menu before.
    for (int i = 0; i < bar.Titles().size(); ++i)
      EXPECT_EQ(bar.Titles()[i]->Popup(), MainFrame()->MenuPopups()[i]);
    // Lets a pending layout run first; otherwise the position could be read before the new titles
    // have had their effect on it.
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.Bar()->geometry().topLeft(), place.topLeft());
    EXPECT_EQ(window->toolBarArea(bar.Bar()), Qt::TopToolBarArea);
  }
}

TEST_F(MenuBarTest, AltAloneOrF10EntersTheBarArrowsMoveDownOpensEscapeLeaves)
{
  ASSERT_TRUE(Open(QuadrantBitmap("keys.bmp")));
  ASSERT_TRUE(ActivateMainWindow());
  const QList<fw::MenuTitleButton*>& titles = MainFrame()->m_wndMenuBar.Titles();
  // Both ways in must behave the same, so each goes through the whole sequence below from the same
  // start, with the focus in the view.
  const struct {
    const char* name;
    std::function<void()> press;
  } entries[] = {{"Alt alone", AltAlone}, {"F10", [] { Press(Qt::Key_F10); }}};
  for (const auto& entry : entries) {
    SCOPED_TRACE(entry.name);
    QWidget* view = ActiveView()->GetSafeHwnd();
    // Gives the focus a known home before the bar takes it, so that the last Esc can be checked
    // against this very widget.
    view->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), view);

    entry.press();
    EXPECT_EQ(QApplication::focusWidget(), titles[0]);
    EXPECT_TRUE(titles[0]->IsHot());
    Press(Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), titles[1]);
    EXPECT_FALSE(titles[0]->IsHot());
    // From the second title, the first Left goes back to the first title and the second one wraps
    // round to the last.
    Press(Qt::Key_Left);
    Press(Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), titles.last()) << "Left from the first title wraps to the last";

    // Down opens the popup with its first item already active, so the status bar shows that item's
    // prompt without a further key.
    Press(Qt::Key_Down);
    QMenu* help = titles.last()->Popup();
    EXPECT_EQ(QApplication::activePopupWidget(), help);
    EXPECT_EQ(help->activeAction(), help->actions().first());
    EXPECT_EQ(MainFrame()->m_wndStatusBar.GetMessageText(), fw::LoadCommandPrompt(ID_APP_ABOUT).prompt);

    // Leaving takes two steps: the first Esc closes the popup and stays in the bar, the second
    // leaves the bar and puts the idle text back in the status bar.
    Press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), titles.last()) << "Esc in the popup goes back to its title";
    Press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), view) << "Esc in the bar gives the focus back";
    EXPECT_FALSE(titles.last()->IsHot());
    EXPECT_EQ(MainFrame()->m_wndStatusBar.GetMessageText(), "Ready");
  }

  // Alt once more leaves as it entered, and a mnemonic letter alone opens its title in the bar.
  AltAlone();
  EXPECT_EQ(QApplication::focusWidget(), titles[0]);
  AltAlone();
  EXPECT_EQ(QApplication::focusWidget(), ActiveView()->GetSafeHwnd());
  Press(Qt::Key_F10);
  // No Alt is needed here because the bar already has the keyboard. With a document open the
  // titles are File, Edit, View, Window, Help, so W must open index 3.
  Press(Qt::Key_W);
  EXPECT_EQ(QApplication::activePopupWidget(), titles[3]->Popup());
  Press(Qt::Key_Escape);
  Press(Qt::Key_Escape);
  // Alt held for another key is no Alt alone.
  QTest::keyPress(KeyTarget(), Qt::Key_Alt);
  // Backspace comes between the press and the release of Alt, so the release must not enter the
  // bar and the focus stays in the view.
  QTest::keyClick(KeyTarget(), Qt::Key_Backspace, Qt::AltModifier);
  QTest::keyRelease(KeyTarget(), Qt::Key_Alt);
  EXPECT_EQ(QApplication::focusWidget(), ActiveView()->GetSafeHwnd());
}

TEST_F(MenuBarTest, AltMnemonicOpensFromAnywhereAndLeftRightGoToTheNeighbouringPopups)
{
  ASSERT_TRUE(Open(QuadrantBitmap("mnemonics.bmp")));
  ASSERT_TRUE(ActivateMainWindow());
  const QList<QMenu*>& popups = MainFrame()->MenuPopups(); // File, Edit, View, Window, Help
  QWidget* view = ActiveView()->GetSafeHwnd();
  view->setFocus();

  // Alt with the letter goes from the view straight to the open popup, without first entering the
  // bar, and its first item is active at once.
  Press(Qt::Key_F, Qt::AltModifier);
  ASSERT_EQ(QApplication::activePopupWidget(), popups[0]);
  EXPECT_EQ(popups[0]->activeAction()->text(), "&New");
  EXPECT_EQ(MainFrame()->m_wndStatusBar.GetMessageText(), "Create a new document");

  // clang-format off
  const struct {
    // Each step starts from the popup that the step before left open, the first from File: Right
    // to Edit, Left to File, Left wraps to Help at index 4, Right wraps to File, then Edit and
    // View. Changing one step shifts what the later ones expect.
    Qt::Key key;
    QMenu* open;
  } steps[] = {
    {Qt::Key_Right, popups[1]}, {Qt::Key_Left, popups[0]}, {Qt::Key_Left, popups[4]},
    {Qt::Key_Right, popups[0]}, {Qt::Key_Right, popups[1]}, {Qt::Key_Right, popups[2]},
  };
  // clang-format on
  for (const auto& step : steps) {
    Press(step.key);
    EXPECT_EQ(QApplication::activePopupWidget(), step.open) << qPrintable(step.open->title());
    // The active popup alone would not show a neighbour that stayed open behind it, so the others
    // are checked to be hidden.
    EXPECT_TRUE(std::none_of(popups.begin(), popups.end(), [&](QMenu* m) { return m != step.open && m->isVisible(); }));
  }
  // On a submenu's item Right opens the submenu; on a plain item of the submenu it goes on.
  QMenu* toolbars = popups[2]->actions().first()->menu();
  // The steps end on View, whose first item carries a submenu and is active on arrival. That is
  // why the next Right opens the submenu instead of going on to Window.
  ASSERT_EQ(popups[2]->activeAction()->menu(), toolbars);
  Press(Qt::Key_Right);
  EXPECT_EQ(QApplication::activePopupWidget(), toolbars);
  // The active item in the submenu is a plain one, so Right leaves it for the title after View,
  // and the submenu must close with its parent.
  Press(Qt::Key_Right);
  EXPECT_EQ(QApplication::activePopupWidget(), popups[3]);
  EXPECT_FALSE(toolbars->isVisible());
  Press(Qt::Key_Escape);
  Press(Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), view);

  // Without a document, from the main window with the focus nowhere in particular.
  MainFrame()->SendCommand(ID_FILE_CLOSE);
  // The view that had the focus went with its document, so the window is made active again before
  // a key is sent.
  ASSERT_TRUE(ActivateMainWindow());
  Press(Qt::Key_H, Qt::AltModifier);
  // The popups are asked for again because closing the document has changed the frame's menu.
  EXPECT_EQ(QApplication::activePopupWidget(), MainFrame()->MenuPopups().last());
  Press(Qt::Key_Escape);
  Press(Qt::Key_Escape);
}

TEST_F(MenuBarTest, ClickOpensHoverSwitchesClickAgainClosesAndAnItemSendsItsCommand)
{
  ASSERT_TRUE(ActivateMainWindow());
  // Events go to the native window rather than to a title, so that Qt finds the receiver by
  // position and applies its own popup handling, as it does for a real pointer.
  QWindow* window = MainFrame()->GetSafeHwnd()->windowHandle();
  const QList<fw::MenuTitleButton*>& titles = MainFrame()->m_wndMenuBar.Titles();
  // Centres are given in the main window's coordinates, since the events below are addressed to
  // that window.
  const auto centre = [&](QWidget* w) { return w->mapTo(MainFrame()->GetSafeHwnd(), w->rect().center()); };

  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre(titles[0]));
  ASSERT_EQ(QApplication::activePopupWidget(), titles[0]->Popup());
  EXPECT_TRUE(titles[0]->IsOpen());
  QTest::mouseMove(window, centre(titles[1]));
  EXPECT_EQ(QApplication::activePopupWidget(), titles[1]->Popup()) << "resting on another title opens it";
  EXPECT_FALSE(titles[0]->IsOpen());
  // No document is open, so the menu is the shorter one and Help is the third title, not the fifth
  // as in the tests that open a picture.
  QTest::mouseMove(window, centre(titles[2]));
  QMenu* help = titles[2]->Popup();
  EXPECT_EQ(QApplication::activePopupWidget(), help);
  // The pointer is still over the open title. This click must close the popup and not open it
  // again at once; the next click shows that the title still works afterwards.
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre(titles[2]));
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a click on the open title closes it";
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre(titles[2]));
  ASSERT_EQ(QApplication::activePopupWidget(), help);

  QAction* about = ItemNamed(help, "&About Orvex...");
  ASSERT_TRUE(about);
  // In the popup's own coordinates; the move below has to map the point through the screen to the
  // main window, while the click uses it as it is.
  const QPoint item = help->actionGeometry(about).center();
  // The pointer's moves arrive at the main window, as they do from the display.
  QTest::mouseMove(window, MainFrame()->GetSafeHwnd()->mapFromGlobal(help->mapToGlobal(item)));
  EXPECT_EQ(help->activeAction(), about);
  EXPECT_EQ(MainFrame()->m_wndStatusBar.GetMessageText(), fw::LoadCommandPrompt(ID_APP_ABOUT).prompt);
  QString shown;
  // Set up before the click, because a modal dialog may run its own event loop inside it, and then
  // nothing after the click would run until the dialog closes. The lambda writes to shown by
  // reference, so shown must live until the dialog has been answered.
  AnswerNextModal([&](QWidget* modal) {
    shown = modal->windowTitle();
    static_cast<QDialog*>(modal)->reject();
    return true;
  });
  QTest::mouseClick(help->windowHandle(), Qt::LeftButton, Qt::NoModifier, item);
  // Holds whether the dialog ran within the click or opens a moment later.
  EXPECT_TRUE(testing_support::waitFor([&] { return !shown.isEmpty(); }));
  EXPECT_EQ(shown, "About Orvex");
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(MainFrame()->m_wndStatusBar.GetMessageText(), "Ready");
}

TEST_F(MenuBarTest, DockedAtASideTheTitlesStandOnTheirSideAndPopupsOpenBesideThem)
{
  ASSERT_TRUE(Open(QuadrantBitmap("side.bmp")));
  ASSERT_TRUE(ActivateMainWindow());
  QMainWindow* window = MainFrame()->MainWindow();
  QToolBar* bar = MainFrame()->m_wndMenuBar.Bar();
  const QList<fw::MenuTitleButton*>& titles = MainFrame()->m_wndMenuBar.Titles();
  // Measured on a title that is never pressed, so no look's hot frame counts as ink.
  const QRect horizontalInk = InkBounds(titles[1]); // "Edit"
  // Makes the later check meaningful: the word must be clearly wider than high when upright, or
  // being higher than wide at the side would prove little.
  ASSERT_GT(horizontalInk.width(), 2 * horizontalInk.height());

  const struct {
    Qt::ToolBarArea area;
    const char* name;
  } sides[] = {{Qt::LeftToolBarArea, "left"}, {Qt::RightToolBarArea, "right"}};
  for (const auto& side : sides) {
    SCOPED_TRACE(side.name);
    // The window already has this bar, so addToolBar moves it to the new area and does not add a
    // second one.
    window->addToolBar(side.area, bar);
    ASSERT_TRUE(testing_support::waitFor([&] { return bar->orientation() == Qt::Vertical && bar->isVisible(); }));
    QCoreApplication::processEvents();
    for (int i = 0; i < titles.size(); ++i) {
      EXPECT_TRUE(titles[i]->IsVertical());
      EXPECT_GT(titles[i]->height(), titles[i]->width());
      if (i > 0) {
        // bottom() is the last row inside a rectangle, so titles that touch without a gap pass.
        EXPECT_GE(titles[i]->y(), titles[i - 1]->geometry().bottom()) << "titles run down the bar";
      }
    }
    const QRect ink = InkBounds(titles[1]);
    EXPECT_GT(ink.height(), 2 * ink.width()) << "the text is turned";
    // Turning swaps the sides of the text's box, so its height must now match the former width;
    // two pixels are allowed for differences in how the glyphs are drawn.
    EXPECT_NEAR(ink.height(), horizontalInk.width(), 2);

    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      titles[3]->mapTo(window, titles[3]->rect().center()));
    QMenu* popup = titles[3]->Popup();
    ASSERT_EQ(QApplication::activePopupWidget(), popup);
    // Built in screen coordinates, which the popup's geometry uses as a top-level window.
    const QRect title(titles[3]->mapToGlobal(QPoint(0, 0)), titles[3]->size());
    // The popup opens towards the inside of the window: to the right of a bar on the left, to the
    // left of a bar on the right.
    if (side.area == Qt::LeftToolBarArea)
      EXPECT_GE(popup->geometry().left(), title.right());
    else
      EXPECT_LE(popup->geometry().right(), title.left());
    // Stricter than the edge checks, which allow equality. A title 24 wide at x 0 has right() 23,
    // and a popup starting at 23 beside it would still share that column with it.
    EXPECT_FALSE(popup->geometry().intersects(title));
    testing_support::saveArtifact(Screen(), QStringLiteral("menubar-%1").arg(side.name));
    popup->close();
  }

  window->addToolBar(Qt::TopToolBarArea, bar);
  // Back at the top the titles must lie flat again; their shape is polled because the layout
  // follows the move.
  ASSERT_TRUE(testing_support::waitFor([&] { return titles[3]->width() > titles[3]->height(); }));
  EXPECT_EQ(bar->orientation(), Qt::Horizontal);
  EXPECT_FALSE(titles[3]->IsVertical());
}

TEST_F(MenuBarTest, FloatsUnderItsCaptionAndDocksAgainWhenDraggedBack)
{
  ASSERT_TRUE(ActivateMainWindow());
  QMainWindow* window = MainFrame()->MainWindow();
  // CaptionRect belongs to the derived widget, so the cast relies on the menu bar having been
  // created as a MenuBarWidget.
  auto* bar = static_cast<fw::MenuBarWidget*>(MainFrame()->m_wndMenuBar.Bar());
  // Let go inside the window, clear of the docking markers in its middle.
  ASSERT_TRUE(DragWithPointer(Gripper(bar), window->mapToGlobal(window->rect().center() + QPoint(160, 140))));
  ASSERT_TRUE(testing_support::waitFor([&] { return bar->isFloating() && bar->isVisible(); }));
  EXPECT_TRUE(bar->isWindow());
  EXPECT_FALSE(bar->CaptionRect().isEmpty());
  EXPECT_LT(bar->width(), window->width() / 2) << "a small window of its own";
  for (const fw::MenuTitleButton* title : MainFrame()->m_wndMenuBar.Titles())
    EXPECT_GE(title->y(), bar->CaptionRect().bottom()) << "titles lie below the caption";

  // Its popups still open.
  const QList<fw::MenuTitleButton*>& titles = MainFrame()->m_wndMenuBar.Titles();
  // The title itself is clicked here, since the floating bar is a window of its own and the main
  // window's handle no longer covers it.
  QTest::mouseClick(titles[0], Qt::LeftButton);
  ASSERT_EQ(QApplication::activePopupWidget(), titles[0]->Popup());
  // The popup must be on the screen before its position is read and the screen is saved.
  EXPECT_TRUE(QTest::qWaitForWindowExposed(titles[0]->Popup()));
  EXPECT_GE(titles[0]->Popup()->y(), titles[0]->mapToGlobal(QPoint(0, titles[0]->height())).y()) << "opens below";
  testing_support::saveArtifact(Screen(), "menubar-floating");
  titles[0]->Popup()->close();
  // The keyboard goes into the floating bar and back to the main window.
  ASSERT_TRUE(ActivateMainWindow());
  AltAlone();
  // The focus now has to pass to another top-level window, which the display server grants in its
  // own time, so it is polled here and on the way back.
  EXPECT_TRUE(testing_support::waitFor([&] { return QApplication::focusWidget() == titles[0]; }));
  Press(Qt::Key_Escape);
  EXPECT_TRUE(testing_support::waitFor([&] { return QApplication::activeWindow() == window; }));
  EXPECT_FALSE(titles[0]->IsHot());

  const QPoint caption = bar->mapToGlobal(bar->CaptionRect().center());
  // Two pixels below the window's top edge and halfway across, a spot where letting go docks the
  // bar at the top.
  const QPoint top = window->mapToGlobal(QPoint(window->width() / 2, 2));
  ASSERT_TRUE(DragWithPointer(caption, top));
  ASSERT_TRUE(testing_support::waitFor([&] { return !bar->isFloating(); }));
  EXPECT_EQ(window->toolBarArea(bar), Qt::TopToolBarArea);
  EXPECT_TRUE(bar->CaptionRect().isEmpty());
  // The top margin must be gone together with the caption, or the docked titles would sit too low.
  EXPECT_EQ(bar->contentsMargins().top(), 0);
  testing_support::saveArtifact(Screen(), "menubar-docked-again");
}

TEST_F(MenuBarTest, ComesBackFloatingOrAtItsSideAfterARestart)
{
  // NoToolBarArea stands for floating here. The second pass starts with the bar still at the left
  // side that the first restart restored, so Gripper has to take hold of a vertical bar.
  for (const Qt::ToolBarArea area : {Qt::LeftToolBarArea, Qt::NoToolBarArea}) {
    SCOPED_TRACE(area);
    ASSERT_TRUE(ActivateMainWindow());
    auto* bar = static_cast<fw::MenuBarWidget*>(MainFrame()->m_wndMenuBar.Bar());
    if (area == Qt::NoToolBarArea)
      ASSERT_TRUE(DragWithPointer(Gripper(bar),
                                  MainFrame()->MainWindow()->mapToGlobal(MainFrame()->MainWindow()->rect().center())));
    else
      MainFrame()->MainWindow()->addToolBar(area, bar);
    // One condition serves both passes: it waits for the bar to float when it should, and for it
    // not to float when it is docked.
    ASSERT_TRUE(testing_support::waitFor([&] { return bar->isFloating() == (area == Qt::NoToolBarArea); }));

    // Closing the main window as the user does saves the layout.
    MainFrame()->GetSafeHwnd()->close();
    // The old frame must be gone before the clean-up and the new start. Pointers into it are dead
    // from here on, which is why bar is fetched again below.
    ASSERT_TRUE(testing_support::waitFor([] { return theApp.m_pMainWnd == nullptr; }));
    theApp.CleanUpInstance();
    ASSERT_TRUE(theApp.InitInstance());

    bar = static_cast<fw::MenuBarWidget*>(MainFrame()->m_wndMenuBar.Bar());
    QMainWindow* window = MainFrame()->MainWindow();
    ASSERT_TRUE(testing_support::waitFor([&] { return window->isVisible() && bar->isVisible(); }));
    fw::MenuTitleButton* file = MainFrame()->m_wndMenuBar.Titles().first();
    if (area == Qt::NoToolBarArea) {
      EXPECT_TRUE(bar->isFloating());
      // The restored bar may be visible before its titles are laid out below the caption, so their
      // place is polled.
      EXPECT_TRUE(testing_support::waitFor([&] { return file->y() > bar->CaptionRect().bottom(); }))
        << "the titles lie below the caption";
    } else {
      EXPECT_EQ(window->toolBarArea(bar), area);
      EXPECT_TRUE(testing_support::waitFor([&] { return file->IsVertical() && file->height() > file->width(); }));
    }
  }
  // The tests after this one start from the first-start layout.
  theApp.GetProfile()->Settings().remove("Workspace");
  // Writes the removal out at once instead of leaving it to a later turn of the event loop.
  theApp.GetProfile()->Settings().sync();
}

// A plain TEST, because the fixture's SetUp asserts that the start succeeds. The resources and the
// application name are therefore set here by hand, as SetUp does.
TEST(MenuBarStart, ABarThatCannotBeMadeFailsTheStartSilently)
{
  using fw::seams::Seam;
  for (const Seam seam : {Seam::MenuBarCreate, Seam::ToolBarCreate, Seam::ToolBarLoad, Seam::StatusBarCreate}) {
    SCOPED_TRACE(int(seam));
    fw::InstallResources(&res::OrvexResources());
    theApp.m_pszAppName = QStringLiteral("Orvex");
    fw::seams::SetFailing(seam, true);
    // A box would block InitInstance in its own event loop; the catcher would close it and keep
    // its text, so a wrongly shown message fails the check below instead of hanging the test.
    MessageBoxCatcher boxes;
    EXPECT_FALSE(theApp.InitInstance());
    // Cleared right after the start, so that the failure does not carry over to the next seam or a
    // later test.
    fw::seams::Reset();
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_TRUE(boxes.Texts().isEmpty());
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                             [](QWidget* w) { return w->isVisible(); }));
    // A failed start is cleaned up as well, so that the next seam's InitInstance begins from the
    // same state.
    theApp.CleanUpInstance();
  }
}

} // namespace
