// The About box: it opens from the Help menu and from its command, is laid out from its template
// in the dialog font, keeps the main window from input while it is up, and every way of closing
// it gives its result and leaves the windows and the profile as they were. Also the dialogs'
// template rules the box cannot show by itself: ampersands and a dialog that cannot be made.
#include "OrvexAppFixture.h"

#include "TestSupport.h"
#include "app/CAboutDlg.h"
#include "framework/frames/CMDIChildWnd.h"
#include "framework/menus/MenuTitleButton.h"
#include "framework/profile/Profile.h"
#include "res/OrvexResources.h"
#include "res/resource.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <optional>

namespace {

using AboutBox = OrvexAppTest;

// Runs show(), which blocks in a modal loop, and meanwhile act(dialog) on the modal dialog that
// it shows; act must end the dialog. A dialog that never shows, or that act leaves up, fails
// the test (and is ended, so the test goes on).
void WhileModal(const std::function<void()>& show, const std::function<void(QDialog*)>& act)
{
  bool acted = false;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QPointer<QDialog> dialog;
    testing_support::waitFor([&] {
      dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      return !dialog.isNull();
    });
    if (!dialog)
      return;
    acted = true;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
    act(dialog);
    if (dialog && dialog->isVisible()) {
      ADD_FAILURE() << "the dialog is still up";
      dialog->done(QDialog::Rejected);
    }
  });
  timer.start(0);
  show();
  EXPECT_TRUE(acted) << "no modal dialog showed";
}

void PressKey(QDialog* dialog, Qt::Key key)
{
  dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  QTest::keyClick(QApplication::focusWidget(), key);
}

struct Closing {
  const char* name;
  std::function<void(QDialog*)> close;
  int result;
  const char* handler; // the dialog's handler that ends it
};

const Closing kClosings[] = {
  {"OK clicked", [](QDialog* d) { QTest::mouseClick(d->findChild<QPushButton*>(), Qt::LeftButton); }, fw::IDOK, "OnOK"},
  {"Enter", [](QDialog* d) { PressKey(d, Qt::Key_Return); }, fw::IDOK, "OnOK"},
  {"Escape", [](QDialog* d) { PressKey(d, Qt::Key_Escape); }, fw::IDCANCEL, "OnCancel"},
  {"close box", [](QDialog* d) { d->close(); }, fw::IDCANCEL, "OnCancel"},
};

QAction* AboutMenuItem(CMainFrame* frame)
{
  for (QMenu* popup : frame->MenuPopups())
    if (popup->title() == QLatin1String("&Help"))
      for (QAction* item : popup->actions())
        if (item->text() == QLatin1String("&About Orvex...")) {
          emit popup->aboutToShow(); // brings the item's state up to date, as opening the menu does
          return item;
        }
  return nullptr;
}

struct Opening {
  const char* name;
  std::function<void(CMainFrame*)> open;
};

// clang-format off
const Opening kOpenings[] = {
  {"Help menu",
   [](CMainFrame* frame) {
     QAction* item = AboutMenuItem(frame);
     ASSERT_TRUE(item);
     ASSERT_TRUE(item->isEnabled());
     item->trigger();
   }},
  {"command", [](CMainFrame* frame) { EXPECT_TRUE(frame->SendCommand(ID_APP_ABOUT)); }},
};
// clang-format on

// What the About box must leave as it found it.
struct AppState {
  QList<fw::CMDIChildWnd*> children;
  fw::CMDIChildWnd* active;
  unsigned menu;
  QString title;
  std::optional<QByteArray> profile; // the file's bytes; none while there is no file
};

AppState StateOf(CMainFrame* frame)
{
  fw::Profile* profile = theApp.GetProfile();
  profile->Settings().sync(); // what is pending now is not the About box's doing
  QFile file(profile->FileName());
  return {frame->ChildFrames(), frame->MDIGetActive(), frame->CurrentMenuId(), frame->GetWindowText(),
          file.open(QIODevice::ReadOnly) ? std::optional(file.readAll()) : std::nullopt};
}

void ExpectSame(const AppState& before, const AppState& after)
{
  EXPECT_EQ(after.children, before.children);
  EXPECT_EQ(after.active, before.active);
  EXPECT_EQ(after.menu, before.menu);
  EXPECT_EQ(after.title, before.title);
  EXPECT_EQ(after.profile, before.profile) << "the profile was written";
}

TEST_F(AboutBox, OpensFromMenuAndCommandAndEveryWayOfClosingLeavesAllAsItWas)
{
  for (const bool withChild : {false, true}) {
    if (withChild) {
      ASSERT_TRUE(Open(QuadrantBitmap("x.bmp")));
      GrabScene(ActiveView()); // its first frame ends the open, and the open's profile writes
    }
    for (const Opening& opening : kOpenings)
      for (const Closing& closing : kClosings) {
        SCOPED_TRACE(std::string(opening.name) + ", " + closing.name + (withChild ? ", with a child window" : ""));
        const AppState before = StateOf(MainFrame());
        WhileModal([&] { opening.open(MainFrame()); },
                   [&](QDialog* dialog) {
                     EXPECT_EQ(dialog->windowTitle(), QStringLiteral("About Orvex"));
                     EXPECT_EQ(dialog->parentWidget(), MainFrame()->GetSafeHwnd());
                     EXPECT_EQ(QApplication::activeModalWidget(), dialog);
                     closing.close(dialog);
                   });
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(MainFrame()->GetSafeHwnd()->findChildren<QDialog*>().isEmpty())
          << "the dialog outlived its handler";
        ExpectSame(before, StateOf(MainFrame()));
      }
  }
}

// Remembers which of its handlers ended it.
class WatchedAboutBox : public CAboutDlg {
public:
  void OnOK() override
  {
    m_handlers += "OnOK";
    CAboutDlg::OnOK();
  }
  void OnCancel() override
  {
    m_handlers += "OnCancel";
    CAboutDlg::OnCancel();
  }
  std::string m_handlers;
};

TEST_F(AboutBox, EachWayOfClosingGoesThroughItsHandlerAndGivesItsResult)
{
  for (const Closing& closing : kClosings) {
    SCOPED_TRACE(closing.name);
    WatchedAboutBox about;
    int result = 0;
    WhileModal([&] { result = about.DoModal(); }, closing.close);
    EXPECT_EQ(result, closing.result);
    EXPECT_EQ(about.m_handlers, closing.handler);
  }
}

// The template's rule: a dialog unit is a quarter of the font's average character width (over
// the alphabet, halved and rounded up) across and an eighth of its height down.
QRect FromDialogUnits(const QFont& font, const QRect& dlu)
{
  const QFontMetrics metrics(font);
  const int charWidth =
    (metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 + 1) / 2;
  const int charHeight = metrics.height();
  const auto across = [&](int v) { return (v * charWidth + 2) / 4; };
  const auto down = [&](int v) { return (v * charHeight + 4) / 8; };
  return {across(dlu.x()), down(dlu.y()), across(dlu.width()), down(dlu.height())};
}

QString TextOf(const QWidget* control)
{
  if (const auto* label = qobject_cast<const QLabel*>(control))
    return label->text();
  if (const auto* button = qobject_cast<const QPushButton*>(control))
    return button->text();
  return {};
}

QString AccessibleName(QWidget* control)
{
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
  return accessible ? accessible->text(QAccessible::Name) : QString();
}

TEST_F(AboutBox, IsLaidOutFromItsTemplateInTheDialogFontCentredOnTheMainWindow)
{
  WhileModal([&] { MainFrame()->SendCommand(ID_APP_ABOUT); },
             [&](QDialog* dialog) {
               const QFont font = dialog->font();
               EXPECT_EQ(font.family(), QApplication::font().family());
               EXPECT_EQ(font.pointSize(), 8);
               EXPECT_EQ(dialog->size(), FromDialogUnits(font, {0, 0, 170, 62}).size());
               EXPECT_EQ(dialog->minimumSize(), dialog->size());
               EXPECT_EQ(dialog->maximumSize(), dialog->size());
               const QPoint offCentre =
                 dialog->frameGeometry().center() - MainFrame()->GetSafeHwnd()->frameGeometry().center();
               EXPECT_LE(offCentre.manhattanLength(), 2);

               const struct {
                 const char* type;
                 QString text;
                 QString accessibleName;
                 QRect dlu;
               } expected[] = {
                 {"QLabel", "", "Orvex", {14, 14, 21, 20}},
                 {"QLabel", "Orvex, Version 1.0", "Orvex, Version 1.0", {42, 14, 114, 8}},
                 {"QLabel", "Copyright (C) 2026 Orvex authors", "Copyright (C) 2026 Orvex authors", {42, 26, 114, 8}},
                 {"QPushButton", "OK", "OK", {113, 41, 50, 14}},
               };
               const QList<QWidget*> controls = dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
               ASSERT_EQ(controls.size(), int(std::size(expected)));
               const QFontMetrics metrics(font);
               for (int i = 0; i < controls.size(); ++i) {
                 SCOPED_TRACE(i);
                 QWidget* control = controls[i];
                 EXPECT_STREQ(control->metaObject()->className(), expected[i].type);
                 EXPECT_EQ(TextOf(control), expected[i].text);
                 EXPECT_EQ(AccessibleName(control), expected[i].accessibleName);
                 EXPECT_EQ(control->geometry(), FromDialogUnits(font, expected[i].dlu));
                 EXPECT_TRUE(control->isVisible());
                 EXPECT_TRUE(dialog->rect().contains(control->geometry()));
                 EXPECT_LE(metrics.horizontalAdvance(TextOf(control)), control->width()) << "the text is cut off";
                 for (int j = 0; j < i; ++j)
                   EXPECT_FALSE(control->geometry().intersects(controls[j]->geometry())) << "overlaps control " << j;
               }

               const auto* icon = qobject_cast<QLabel*>(controls[0]);
               const QSize square = QSize(1, 1).scaled(icon->size(), Qt::KeepAspectRatio);
               EXPECT_EQ(icon->pixmap(Qt::ReturnByValue).size(), square) << "the icon is not scaled to its rectangle";
               auto* ok = qobject_cast<QPushButton*>(controls[3]);
               EXPECT_TRUE(ok->isDefault());
               EXPECT_EQ(dialog->focusWidget(), ok);
               dialog->close();
             });
}

TEST_F(AboutBox, WhileUpTheMainWindowTakesNoInput)
{
  QWidget* helpTitle = MainFrame()->m_wndMenuBar.Titles().last();
  QWindow* window = MainFrame()->GetSafeHwnd()->windowHandle();
  const QPoint help = helpTitle->mapTo(MainFrame()->GetSafeHwnd(), helpTitle->rect().center());
  // Without the box, this click opens the Help menu: the probe works.
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, help);
  ASSERT_TRUE(testing_support::waitFor([] { return QApplication::activePopupWidget() != nullptr; }));
  QApplication::activePopupWidget()->close();

  WhileModal([&] { MainFrame()->SendCommand(ID_APP_ABOUT); },
             [&](QDialog* dialog) {
               QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, help);
               QCoreApplication::processEvents();
               EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the main window's menu opened";
               EXPECT_EQ(QApplication::activeModalWidget(), dialog);
               dialog->close();
             });
}

// Installs, for as long as it lives, the program's resources with dialog as their only template.
class ExtraDialog {
public:
  explicit ExtraDialog(const fw::DialogResource& dialog) : m_dialog(dialog), m_set(res::OrvexResources())
  {
    m_set.dialogs = std::span(&m_dialog, 1);
    fw::InstallResources(&m_set);
  }
  ~ExtraDialog() { fw::InstallResources(&res::OrvexResources()); }

private:
  fw::DialogResource m_dialog;
  fw::ResourceSet m_set;
};

TEST(DialogTemplate, AmpersandsShowAsThemselvesOnlyInTextsThatSaySo)
{
  using C = fw::DialogControlResource;
  constexpr unsigned shown = fw::WS_CHILD | fw::WS_VISIBLE;
  const C controls[] = {
    {C::Text, -1, "Fish && Chips", 0, 4, 4, 100, 8, shown | fw::SS_NOPREFIX},
    {C::Text, -1, "Fish && Chips", 0, 4, 16, 100, 8, shown},
    {C::DefaultButton, fw::IDOK, "OK", 0, 4, 28, 50, 14, shown | fw::WS_TABSTOP},
  };
  const ExtraDialog resources({1000, "Ampersands", fw::WS_POPUP | fw::WS_CAPTION | fw::DS_SHELLFONT, 0, 0, 120, 50,
                               "MS Shell Dlg", 8, 0, false, 1, controls});
  fw::CDialog dialog(1000);
  WhileModal([&] { dialog.DoModal(); },
             [](QDialog* shownDialog) {
               const QList<QLabel*> texts = shownDialog->findChildren<QLabel*>();
               ASSERT_EQ(texts.size(), 2);
               EXPECT_EQ(AccessibleName(texts[0]), QStringLiteral("Fish && Chips"));
               EXPECT_EQ(AccessibleName(texts[1]), QStringLiteral("Fish & Chips"));
               shownDialog->close();
             });
}

// Refuses to make its window.
class RefusingDialog : public fw::CDialog {
public:
  RefusingDialog() : fw::CDialog(IDD_ABOUTBOX) {}
  bool PreCreateWindow(fw::CREATESTRUCT&) override { return false; }
};

TEST(DialogTemplate, WithoutTemplateOrWindowDoModalGivesMinusOneAtOnceAndShowsNothing)
{
  fw::InstallResources(&res::OrvexResources());
  fw::CDialog missing(4321);
  RefusingDialog refusing;
  for (fw::CDialog* dialog : std::initializer_list<fw::CDialog*>{&missing, &refusing}) {
    bool shown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        shown = true;
        modal->done(QDialog::Rejected);
      }
    });
    watch.start(20);
    EXPECT_EQ(dialog->DoModal(), -1);
    EXPECT_FALSE(shown);
  }
}

} // namespace
