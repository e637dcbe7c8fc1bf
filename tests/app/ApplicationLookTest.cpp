// The nine application looks: what each look command selects and sets, the look kept across
// restarts, the repaint that reaches every view, and pictures of the frame in every look.
#include "OrvexAppFixture.h"

#include "TestSupport.h"
#include "frame/ApplicationLooks.h"
#include "framework/core/CCmdUI.h"
#include "framework/docking/DockingMode.h"
#include "framework/looks/LookSettings.h"
#include "framework/looks/VisualManager.h"
#include "framework/menus/MenuFactory.h"
#include "framework/menus/MenuTitleButton.h"
#include "framework/profile/Profile.h"
#include "framework/toolbars/ToolTipWindow.h"
#include "framework/vtk/RenderHostWindow.h"
#include "res/resource.h"

#include <QActionGroup>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QToolBar>
#include <QToolTip>
#include <vtkCallbackCommand.h>
#include <vtkNew.h>
#include <vtkRenderWindow.h>

namespace {

using ApplicationLook = OrvexAppTest;
using Kind = fw::VisualManagerKind;

// The entry lies outside any group, so it is read and removed by this key alone.
const char* const kEntry = "ApplicationLook";

// The look entry as it is on disk now.
int StoredLook()
{
  // A missing entry reads as -1, which is no look's number, so a look that was not stored cannot
  // pass for one that was.
  return QSettings(theApp.GetProfile()->FileName(), QSettings::IniFormat).value(kEntry, -1).toInt();
}

// Gives Kind(-1) when there is no manager, so the callers can compare without a null check.
fw::VisualManagerKind CurrentKind()
{
  const fw::VisualManager* manager = fw::VisualManager::Current();
  return manager ? manager->Kind() : Kind(-1);
}

// The look commands whose item carries the radio mark, as the frame's update handler says.
std::vector<unsigned> MarkedLooks(CMainFrame* frame)
{
  // Collects every marked command instead of stopping at the first, so comparing with a list of
  // one also proves that no other look is marked.
  std::vector<unsigned> marked;
  for (unsigned id = kFirstLook; id <= kLastLook; ++id) {
    fw::CCmdUI ui(id);
    frame->UpdateCommandUI(ui);
    // The handler's answers are optional values; one it never gave counts as not enabled here, and
    // as not marked below.
    EXPECT_TRUE(ui.m_enabled.value_or(false)) << "look " << id << " is always available";
    if (ui.m_radio.value_or(false))
      marked.push_back(id);
  }
  return marked;
}

// The menu actions of the look commands, after the menus' update as they open.
QList<QAction*> LookActions(CMainFrame* frame)
{
  QList<QAction*> found;
  // findChildren goes down through all levels and so finds the Office 2007 popup inside the looks
  // popup, but it leaves out the menu it starts from, which is therefore appended.
  for (QMenu* top : frame->MenuPopups()) {
    QList<QMenu*> menus = top->findChildren<QMenu*>();
    menus.append(top);
    for (QMenu* menu : menus) {
      // Runs before the actions are read, since their check marks are brought up to date only by
      // this call or by opening the menu.
      fw::UpdateMenuItems(menu, *frame);
      for (QAction* action : menu->actions())
        if (fw::CommandOf(action) >= kFirstLook && fw::CommandOf(action) <= kLastLook)
          found.append(action);
    }
  }
  return found;
}

// Runs each command from a known starting state, then checks the manager, the settings, the stored
// entry and the menu marks.
TEST_F(ApplicationLook, EachLookCommandSelectsItsManagerAndSettings)
{
  const struct {
    unsigned id;
    Kind manager;
    // The numbers are Blue 0, Black 1, Aqua 2 and Silver 3, which is not the order of the rows.
    int colourStyle; // -1: the command leaves it as it was
    bool threeDTabs;
    fw::DockingMode docking;
  } looks[] = {
    {ID_VIEW_APPLOOK_WIN_2000, Kind::Base, -1, false, fw::DockingMode::Standard},
    {ID_VIEW_APPLOOK_OFF_XP, Kind::OfficeXP, -1, false, fw::DockingMode::Standard},
    {ID_VIEW_APPLOOK_WIN_XP, Kind::Windows, -1, true, fw::DockingMode::Standard},
    {ID_VIEW_APPLOOK_OFF_2003, Kind::Office2003, -1, false, fw::DockingMode::Smart},
    {ID_VIEW_APPLOOK_VS_2005, Kind::VisualStudio2005, -1, false, fw::DockingMode::Smart},
    {ID_VIEW_APPLOOK_OFF_2007_BLUE, Kind::Office2007, 0, false, fw::DockingMode::Smart},
    {ID_VIEW_APPLOOK_OFF_2007_BLACK, Kind::Office2007, 1, false, fw::DockingMode::Smart},
    {ID_VIEW_APPLOOK_OFF_2007_SILVER, Kind::Office2007, 3, false, fw::DockingMode::Smart},
    {ID_VIEW_APPLOOK_OFF_2007_AQUA, Kind::Office2007, 2, false, fw::DockingMode::Smart},
  };
  for (const auto& look : looks) {
    SCOPED_TRACE(look.id);
    // Settings the command must change stand elsewhere first; those it must not touch stay put.
    const int styleBefore = look.colourStyle == 1 ? 0 : 1;
    // The starting style always differs from the one the row expects: Black, style 1, starts from
    // 0 and all others from 1. A command that failed to set its style would show, and so would a
    // look without a style that changed it.
    fw::SetOffice2007Style(styleBefore);
    // Needed in every round: the Windows XP row turns the tabs on and later looks do not turn them
    // off, so the Office 2003 row after it would otherwise find them on.
    fw::SetWindowsThreeDTabs(false);
    // Starting from Standard, a row that expects Smart passes only if its command set the mode.
    fw::SetDockingMode(fw::DockingMode::Standard);

    ASSERT_TRUE(MainFrame()->SendCommand(look.id));

    EXPECT_EQ(CurrentKind(), look.manager);
    // For a row with -1 the expected value is the style set just before the command.
    EXPECT_EQ(int(fw::GetOffice2007Style()), look.colourStyle >= 0 ? look.colourStyle : styleBefore);
    EXPECT_EQ(fw::GetWindowsThreeDTabs(), look.threeDTabs);
    EXPECT_EQ(fw::GetDockingMode(), look.docking);
    EXPECT_EQ(theApp.m_nAppLook, look.id);
    EXPECT_EQ(StoredLook(), int(look.id));
    EXPECT_EQ(MarkedLooks(MainFrame()), std::vector<unsigned>{look.id});
    // Each look item is compared both ways: the chosen one must be checked and the others must not
    // be.
    for (QAction* action : LookActions(MainFrame())) {
      EXPECT_EQ(action->isChecked(), fw::CommandOf(action) == look.id) << fw::CommandOf(action);
      EXPECT_TRUE(action->actionGroup()) << "a radio mark, not a check mark";
    }
  }
}

// Windows XP turns the setting on, and neither of the two looks chosen after it may turn it off,
// though their own rows in the table above expect it off from a fresh start.
TEST_F(ApplicationLook, TheThreeDTabsSettingStaysOnAfterLeavingTheWindowsLook)
{
  fw::SetWindowsThreeDTabs(false);
  MainFrame()->SendCommand(ID_VIEW_APPLOOK_WIN_XP);
  MainFrame()->SendCommand(ID_VIEW_APPLOOK_WIN_2000);
  MainFrame()->SendCommand(ID_VIEW_APPLOOK_OFF_2007_BLUE);
  EXPECT_TRUE(fw::GetWindowsThreeDTabs());
}

// The valid styles are 0 to 3, so 4 and -1 test both edges. The third call has a valid number, so
// only its path can be the reason for refusing it. Aqua must survive all three.
TEST_F(ApplicationLook, AnOffice2007StyleOutsideTheFourOrWithAResourcePathIsRefused)
{
  ASSERT_TRUE(fw::SetOffice2007Style(int(fw::Office2007ColourStyle::Aqua)));
  EXPECT_FALSE(fw::SetOffice2007Style(4));
  EXPECT_FALSE(fw::SetOffice2007Style(-1));
  EXPECT_FALSE(fw::SetOffice2007Style(0, QStringLiteral("looks/blue")));
  EXPECT_EQ(fw::GetOffice2007Style(), fw::Office2007ColourStyle::Aqua);
}

TEST_F(ApplicationLook, TheChosenLookComesBackAfterARestart)
{
  MainFrame()->SendCommand(ID_VIEW_APPLOOK_OFF_2007_SILVER);
  // Whatever this process still holds must not be what brings the look back.
  fw::SetOffice2007Style(0);
  // Manager and style now both differ from the Silver look, so only the stored entry can bring
  // them back.
  fw::VisualManager::SetDefaultManager(Kind::Base);
  Restart();

  EXPECT_EQ(theApp.m_nAppLook, unsigned(ID_VIEW_APPLOOK_OFF_2007_SILVER));
  EXPECT_EQ(CurrentKind(), Kind::Office2007);
  EXPECT_EQ(fw::GetOffice2007Style(), fw::Office2007ColourStyle::Silver);
  EXPECT_EQ(MarkedLooks(MainFrame()), std::vector<unsigned>{ID_VIEW_APPLOOK_OFF_2007_SILVER});
}

// Manager and docking mode are first moved away from what the default look sets, so finding them
// right afterwards shows that the start applied them.
TEST_F(ApplicationLook, TheFirstStartWithoutAStoredLookIsInTheVisualStudioLook)
{
  fw::VisualManager::SetDefaultManager(Kind::Base);
  fw::SetDockingMode(fw::DockingMode::Standard);
  // Removes the entry, so that the start finds no look to read.
  Restart([](QSettings& settings) { settings.remove(kEntry); });

  EXPECT_EQ(theApp.m_nAppLook, unsigned(ID_VIEW_APPLOOK_VS_2005));
  EXPECT_EQ(CurrentKind(), Kind::VisualStudio2005);
  EXPECT_EQ(fw::GetDockingMode(), fw::DockingMode::Smart);
  EXPECT_EQ(MarkedLooks(MainFrame()), std::vector<unsigned>{ID_VIEW_APPLOOK_VS_2005});
  // The default is written to the profile as well, not just used.
  EXPECT_EQ(StoredLook(), ID_VIEW_APPLOOK_VS_2005);
}

// Number 300 belongs to no look command. The start still selects the Office 2007 manager and smart
// docking but sets no colour style and does not replace the entry.
TEST_F(ApplicationLook, AStoredLookOutsideTheNineIsKeptAndMarksNoItem)
{
  // Black is set beforehand because it is not style 0: finding it afterwards shows that the style
  // was left alone, not set back to Blue.
  fw::SetOffice2007Style(int(fw::Office2007ColourStyle::Black));
  fw::SetDockingMode(fw::DockingMode::Standard);
  Restart([](QSettings& settings) { settings.setValue(kEntry, 300); });

  EXPECT_EQ(theApp.m_nAppLook, 300u);
  EXPECT_EQ(CurrentKind(), Kind::Office2007);
  EXPECT_EQ(fw::GetOffice2007Style(), fw::Office2007ColourStyle::Black);
  EXPECT_EQ(fw::GetDockingMode(), fw::DockingMode::Smart);
  EXPECT_EQ(StoredLook(), 300);
  // The number matches no command in the range, so no update handler claims the mark.
  EXPECT_TRUE(MarkedLooks(MainFrame()).empty());
  for (QAction* action : LookActions(MainFrame()))
    EXPECT_FALSE(action->isChecked()) << fw::CommandOf(action);
}

// Counts the frames a render window draws.
class RenderCounter {
public:
  // Hooks into the window's EndEvent, which VTK sends when a render is finished, so Count() gives
  // frames completed since construction.
  explicit RenderCounter(vtkRenderWindow* window)
  {
    m_callback->SetClientData(&m_count);
    // VTK takes a plain function pointer here, so the lambda cannot capture anything; the counter
    // reaches it as client data.
    m_callback->SetCallback([](vtkObject*, unsigned long, void* count, void*) { ++*static_cast<int*>(count); });
    window->AddObserver(vtkCommand::EndEvent, m_callback);
  }
  int Count() const { return m_count; }

private:
  int m_count = 0;
  vtkNew<vtkCallbackCommand> m_callback;
};

// Both views are watched, though only the second is active, and the counts are read straight after
// the command with no events processed between, so the repaint must happen inside it.
TEST_F(ApplicationLook, ChoosingALookRepaintsEveryViewBeforeItReturnsEvenTheSameLookAgain)
{
  ASSERT_TRUE(Open(QuadrantBitmap("one.bmp")));
  COrvexView* first = ActiveView();
  ASSERT_TRUE(Open(QuadrantBitmap("two.bmp")));
  COrvexView* second = ActiveView();
  // Grabbing both scenes first gets the frames that belong to opening out of the way before
  // counting starts.
  GrabScene(first);
  GrabScene(second);
  RenderCounter firstFrames(first->m_pHostWnd->GetRenderWindow());
  RenderCounter secondFrames(second->m_pHostWnd->GetRenderWindow());
  MainFrame()->SendCommand(ID_VIEW_APPLOOK_OFF_2003);
  // At least one frame is asked for, not exactly one, so a look may draw a view more than once.
  EXPECT_GE(firstFrames.Count(), 1);
  EXPECT_GE(secondFrames.Count(), 1);

  // The same look again: the whole switch runs again, the repaint and the profile write too.
  const int firstBefore = firstFrames.Count(), secondBefore = secondFrames.Count();
  // With the entry gone, the value read at the end can only come from the second command's own
  // write.
  theApp.GetProfile()->Remove(QString(), kEntry);
  MainFrame()->SendCommand(ID_VIEW_APPLOOK_OFF_2003);
  EXPECT_GT(firstFrames.Count(), firstBefore);
  EXPECT_GT(secondFrames.Count(), secondBefore);
  EXPECT_EQ(StoredLook(), ID_VIEW_APPLOOK_OFF_2003);
}

// Draws the same tip twice, first with the look's theme and then without, and compares sampled
// pixels with the colours each should use.
TEST_F(ApplicationLook, TheLookDrawsTheExtendedTooltipWhenTheRecordLetsIt)
{
  MainFrame()->SendCommand(ID_VIEW_APPLOOK_OFF_2007_BLACK);
  const fw::TooltipLook look = fw::VisualManager::Current()->Tooltip();
  fw::CMFCToolTipInfo params;
  // Holds params by reference, so each call uses the theme flag as it stands then.
  const auto bottomFill = [&params] {
    fw::ToolTipWindow::ShowTip(QPoint(100, 100), QStringLiteral("Open"), QStringLiteral("Open a document"), params,
                               nullptr);
    const QImage tip = fw::ToolTipWindow::Current()->grab().toImage();
    fw::ToolTipWindow::HideTip();
    // Samples the fill one pixel in from the left and bottom edges, and the border halfway down
    // the left edge. For a tip 40 high these are (1, 38) and (0, 20).
    return std::pair{tip.pixel(1, tip.height() - 2), tip.pixel(0, tip.height() / 2)};
  };

  params.m_bVislManagerTheme = true;
  const auto [themedFill, themedBorder] = bottomFill();
  // The fill runs from top to bottom, so its last stop is the colour to expect in the lowest row.
  const QColor bottom = look.fill.last().second;
  // A small difference is allowed because the sampled row lies just short of the end of the fill.
  EXPECT_TRUE(Near(themedFill, bottom.red(), bottom.green(), bottom.blue(), 3))
    << QColor(themedFill).name().toStdString();
  EXPECT_EQ(QColor(themedBorder), look.border);

  params.m_bVislManagerTheme = false;
  // Without the theme the fill is the plain tooltip palette's colour, and the border is not
  // checked.
  EXPECT_EQ(QColor(bottomFill().first), QToolTip::palette().color(QPalette::Window));
}

// The share of pixels in which two pictures of the same size differ visibly.
double DifferingShare(const QImage& a, const QImage& b)
{
  // Adds 1 for each pixel that is not near its counterpart, so the result runs from 0 for alike to
  // 1 for wholly different. The second picture must be at least as large as the first, and the
  // first must not be empty.
  qint64 differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      differing += !Near(a.pixel(x, y), qRed(b.pixel(x, y)), qGreen(b.pixel(x, y)), qBlue(b.pixel(x, y)), 10);
  return double(differing) / double(a.width() * a.height());
}

// The display's own picture of the main window, the scenes drawn by VTK included, with the View
// menu and its looks open over it.
QImage ShotWithLookMenuOpen(CMainFrame* frame)
{
  QWidget* window = frame->GetSafeHwnd();
  // View is popup 2 only in the bar with a document; without one this would be Help, so a child
  // window must be open.
  QMenu* view = frame->MenuPopups().value(2);
  QAction* looks = nullptr;
  // Finds the looks popup by its shape, not its text: it is the entry whose menu holds a further
  // menu, the one for Office 2007.
  for (QAction* action : view->actions())
    if (action->menu() && action->menu()->findChild<QMenu*>())
      looks = action;
  view->popup(window->mapToGlobal(QPoint(90, 20)));
  testing_support::waitFor([view] { return view->isVisible(); });
  view->setActiveAction(looks);
  // If no such entry was found, the wait runs out instead of following a null pointer.
  testing_support::waitFor([looks] { return looks && looks->menu()->isVisible(); });
  // The condition is never true, so this waits out its whole limit and gives the display time to
  // finish drawing.
  testing_support::waitFor([] { return false; }, 200);
  const QRect area = window->geometry();
  // Window 0 means the whole screen, cut to the main window's area. Grabbing the widget itself
  // would miss the menus, which are windows of their own.
  const QImage shot = window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
  view->close();
  testing_support::waitFor([view] { return !view->isVisible(); });
  // One pixel format without transparency for all shots, so that they can be compared pixel by
  // pixel.
  return shot.convertToFormat(QImage::Format_RGB32);
}

TEST_F(ApplicationLook, NoTwoLooksDrawTheFrameAlike)
{
  ASSERT_TRUE(ActivateMainWindow());
  QWidget* window = MainFrame()->GetSafeHwnd();
  // The size is set once for all shots, as the comparison needs pictures of equal size.
  window->resize(900, 640);
  ASSERT_TRUE(Open(QuadrantBitmap("back.bmp")));
  ASSERT_TRUE(Open(QuadrantBitmap("front.bmp")));
  const QList<QMdiSubWindow*> children = MainFrame()->MdiArea()->subWindowList();
  children[0]->setGeometry(12, 10, 430, 330);
  // The children overlap by 192 by 190 pixels (442 - 250 and 340 - 150), so an active and an
  // inactive child window are both in the picture.
  children[1]->setGeometry(250, 150, 430, 330);

  std::vector<std::pair<unsigned, QImage>> shots;
  for (unsigned id = kFirstLook; id <= kLastLook; ++id) {
    MainFrame()->SendCommand(id);
    const QImage shot = ShotWithLookMenuOpen(MainFrame());
    testing_support::saveArtifact(shot, QStringLiteral("look-%1").arg(id));
    shots.emplace_back(id, shot);
  }
  // Compares each pair once, 36 pairs for nine looks. At 900 by 640 pixels the 2 percent limit
  // means more than 11520 differing pixels.
  for (size_t i = 0; i < shots.size(); ++i)
    for (size_t j = i + 1; j < shots.size(); ++j)
      EXPECT_GT(DifferingShare(shots[i].second, shots[j].second), 0.02)
        << "looks " << shots[i].first << " and " << shots[j].first << " look alike";
}

// In every look the menu bar's titles lie on the bar's own shading and their text stands out
// from it, dark bars included.
TEST_F(ApplicationLook, MenuBarTitlesSitOnTheBarsShadingAndReadOnIt)
{
  ASSERT_TRUE(ActivateMainWindow());
  QWidget* pane = nullptr;
  // The bar's pane is known by a property set on it, not by its class.
  for (QWidget* w : MainFrame()->GetSafeHwnd()->findChildren<QWidget*>())
    if (w->property("fwMenuBar").toBool())
      pane = w;
  ASSERT_NE(pane, nullptr);
  for (unsigned id = kFirstLook; id <= kLastLook; ++id) {
    MainFrame()->SendCommand(id);
    const QImage bar = pane->grab().toImage();
    const QList<fw::MenuTitleButton*> titles = pane->findChildren<fw::MenuTitleButton*>();
    ASSERT_FALSE(titles.isEmpty());
    for (fw::MenuTitleButton* title : titles) {
      const QRect r = title->geometry();
      // Above the title, where the bar shows, at the same distance along its run.
      const QColor shade = bar.pixelColor(r.right() - 1, std::max(r.top() - 1, 0));
      // Taken near the title's top right corner as its background; the contrast below is measured
      // against it.
      const QColor inside = bar.pixelColor(r.right() - 1, r.top() + 1);
      EXPECT_LE(std::abs(qGray(shade.rgb()) - qGray(inside.rgb())), 6)
        << "look " << id << ", title " << title->text().toStdString();
      // Keeps the largest grey difference from the background in either direction, so it serves
      // dark and light bars alike: text 230 on 40 gives 190, text 0 on 240 gives 240, and both
      // pass the limit of 120.
      int contrast = 0;
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
          contrast = std::max(contrast, std::abs(qGray(bar.pixel(x, y)) - qGray(inside.rgb())));
      EXPECT_GT(contrast, 120) << "look " << id << ", title " << title->text().toStdString();
    }
  }
}

// In every look an unavailable text button (as the print preview's page buttons for one page)
// reads fainter than an available one.
TEST_F(ApplicationLook, AnUnavailableTextButtonReadsFainterThanAnAvailableOne)
{
  QToolBar bar(MainFrame()->GetSafeHwnd());
  bar.setToolButtonStyle(Qt::ToolButtonTextOnly);
  bar.addAction(QStringLiteral("Next Page"));
  // The text is the same as the first button's, so a difference in contrast comes from the state
  // and not from the letters.
  bar.addAction(QStringLiteral("Next Page"))->setEnabled(false);
  bar.adjustSize();
  bar.show();
  // Takes the span between the darkest and the lightest grey in the rectangle, whichever of them
  // is the text. The start values are the opposite extremes, so the first pixel replaces both.
  const auto ink = [](const QImage& image, const QRect& r) {
    int darkest = 255;
    int lightest = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        darkest = std::min(darkest, qGray(image.pixel(x, y)));
        lightest = std::max(lightest, qGray(image.pixel(x, y)));
      }
    return std::abs(lightest - darkest); // the text's contrast with the button's ground
  };
  for (unsigned id = kFirstLook; id <= kLastLook; ++id) {
    MainFrame()->SendCommand(id);
    // Lets the events that the look change has posted reach the toolbar before it is grabbed.
    QCoreApplication::processEvents();
    const QImage shot = bar.grab().toImage();
    const QList<QAction*> actions = bar.actions();
    const int available = ink(shot, bar.actionGeometry(actions[0]));
    const int unavailable = ink(shot, bar.actionGeometry(actions[1]));
    // The gap must exceed 30 grey levels: with 200 for the available button, the other must stay
    // below 170. The picture is saved only if the check fails, as the message is not evaluated
    // otherwise.
    EXPECT_LT(unavailable, available - 30)
      << "look " << id << " "
      << qPrintable(testing_support::saveArtifact(shot, QStringLiteral("text-buttons-%1").arg(id)));
  }
}

} // namespace
