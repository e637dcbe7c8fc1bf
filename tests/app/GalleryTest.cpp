// A walk through everything a user opens, in each of the nine looks: every menu and submenu,
// collapsed and expanded, the bars' and the customize mode's context menus, every dialog with
// every tab and drop-down list, the messages, the print preview, a floating toolbar and a drag
// over the docking markers. Each is checked as it shows (GalleryCamera) and photographed into
// the gallery folder that scripts/gallery.sh makes contact sheets of.
#include "BmpWriter.h"
#include "GalleryCamera.h"
#include "OrvexAppFixture.h"
#include "RealPointer.h"
#include "TestSupport.h"
#include "frame/ApplicationLooks.h"
#include "framework/customize/CustomizeDialog.h"
#include "framework/customize/CustomizeMode.h"
#include "framework/customize/MenuPage.h"
#include "framework/customize/ToolbarsPage.h"
#include "framework/docking/DockingManager.h"
#include "framework/docking/DockingMode.h"
#include "framework/menus/MenuFactory.h"
#include "framework/menus/MenuTitleButton.h"
#include "framework/menus/PersonalizedMenu.h"
#include "framework/toolbars/CaptionedToolBar.h"
#include "res/resource.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

using testing_support::waitFor;

// Calls visit with the next modal window once it is up; visit closes it. The watch stops before
// visit runs, so that the event loops visit runs cannot call it twice.
void WhenModalShows(std::function<void(QWidget*)> visit)
{
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, visit = std::move(visit)] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
      return;
    timer->stop();
    timer->deleteLater();
    visit(modal);
  });
  timer->start(20);
}

QString Plain(QString text)
{
  return text.remove(QLatin1Char('&')).remove(QStringLiteral("..."));
}

QMenu* ActivePopup()
{
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

void CloseAllPopups()
{
  while (QWidget* popup = QApplication::activePopupWidget()) {
    popup->close();
    QCoreApplication::processEvents();
  }
}

class Gallery : public OrvexAppTest, public testing::WithParamInterface<unsigned> {
protected:
  GalleryCamera m_camera;

  // A menu open on the screen and each of its submenus, deepest last.
  void WalkMenu(QMenu* menu, const QString& name)
  {
    m_camera.Menu(menu, name);
    for (QAction* item : menu->actions()) {
      if (!item->isVisible() || !item->menu() || !item->isEnabled())
        continue;
      menu->setActiveAction(item);
      QMenu* sub = item->menu();
      if (!waitFor([sub] { return sub->isVisible(); })) {
        ADD_FAILURE() << qPrintable(name) << ": the submenu " << qPrintable(item->text()) << " does not open";
        continue;
      }
      WalkMenu(sub, name + QLatin1Char('-') + Plain(item->text()));
    }
  }

  // Each title of the menu bar, clicked open as a user does; personalized menus also expanded.
  void WalkMenuBar(const QString& prefix)
  {
    for (fw::MenuTitleButton* title : MainFrame()->m_wndMenuBar.Titles()) {
      QMenu* menu = title->Popup();
      QTest::mouseClick(title, Qt::LeftButton);
      const QString name = prefix + QStringLiteral("menu-") + title->PlainTitle();
      WalkMenu(menu, name);
      auto* personal = qobject_cast<fw::PersonalizedMenu*>(menu);
      if (personal && personal->ExpandAction() && personal->ExpandAction()->isVisible()) {
        personal->Expand();
        WalkMenu(menu, name + QStringLiteral("-expanded"));
      }
      CloseAllPopups();
    }
  }

  // The context menu that a right click on widget at pos brings.
  void RightClick(QWidget* widget, QPoint pos, const QString& name)
  {
    QContextMenuEvent click(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &click);
    waitFor([] { return ActivePopup() != nullptr; });
    QMenu* menu = ActivePopup();
    if (!menu) {
      ADD_FAILURE() << qPrintable(name) << ": no context menu";
      return;
    }
    WalkMenu(menu, name);
    CloseAllPopups();
  }

  // A dialog: its own picture, then each tab's, each with its drop-down lists opened.
  void WalkDialog(QWidget* dialog, const QString& name)
  {
    m_camera.Dialog(dialog, name);
    const auto lists = [&](const QString& page) {
      for (QComboBox* combo : dialog->findChildren<QComboBox*>())
        if (combo->isVisible() && combo->isEnabled() && combo->count() > 0)
          m_camera.List(combo, page + QStringLiteral("-list-") +
                                 (combo->objectName().isEmpty() ? QStringLiteral("combo") : combo->objectName()));
    };
    lists(name);
    for (QTabWidget* tabs : dialog->findChildren<QTabWidget*>()) {
      if (!tabs->isVisible())
        continue;
      const int shown = tabs->currentIndex();
      for (int i = 0; i < tabs->count(); ++i) {
        if (i == shown || !tabs->isTabEnabled(i))
          continue;
        tabs->setCurrentIndex(i);
        const QString page = name + QLatin1Char('-') + Plain(tabs->tabText(i));
        m_camera.Dialog(dialog, page);
        lists(page);
      }
      tabs->setCurrentIndex(shown);
    }
  }

  // Runs command, which shows a modal dialog; walks it and closes it.
  void WalkModal(unsigned command, const QString& name, std::function<void(QWidget*)> inside = {})
  {
    bool shown = false;
    WhenModalShows([&](QWidget* modal) {
      shown = true;
      WalkDialog(modal, name);
      if (inside)
        inside(modal);
      if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
      else
        modal->close();
    });
    MainFrame()->SendCommand(command);
    EXPECT_TRUE(shown) << qPrintable(name) << " did not show";
  }

  void WalkCustomizeMode()
  {
    ASSERT_TRUE(MainFrame()->SendCommand(ID_VIEW_CUSTOMIZE));
    fw::CustomizeDialog* dialog = nullptr;
    ASSERT_TRUE(waitFor([&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if ((dialog = qobject_cast<fw::CustomizeDialog*>(w)) && w->isVisible())
          return true;
      return false;
    }));
    QPointer<fw::CustomizeDialog> alive = dialog;
    WalkDialog(dialog, QStringLiteral("customize"));

    // The Toolbars tab's New..., which asks for the new toolbar's name.
    auto* toolbars = static_cast<fw::ToolbarsPage*>(dialog->Page("ToolbarsPage"));
    dialog->Tabs()->setCurrentWidget(toolbars);
    if (QPushButton* newToolbar = toolbars->Button(QStringLiteral("new")); newToolbar && newToolbar->isEnabled()) {
      bool asked = false;
      WhenModalShows([&](QWidget* modal) {
        asked = true;
        WalkDialog(modal, QStringLiteral("customize-new-toolbar"));
        static_cast<QDialog*>(modal)->reject();
      });
      newToolbar->click();
      EXPECT_TRUE(asked) << "New... asked for no name";
    }

    // The questions and refusals of the Toolbars and Options tabs, each answered No or Cancel:
    // deleting a toolbar, a toolbar past the limit of the user's own, resetting the usage data.
    const auto ask = [&](QPushButton* button, const QString& name) {
      bool asked = false;
      WhenModalShows([&](QWidget* modal) {
        asked = true;
        WalkDialog(modal, name);
        static_cast<QDialog*>(modal)->reject();
      });
      button->click();
      EXPECT_TRUE(asked) << qPrintable(name) << " asked nothing";
    };
    if (QPushButton* newToolbar = toolbars->Button(QStringLiteral("new")); newToolbar && newToolbar->isEnabled()) {
      const int room = MainFrame()->GetUserToolbarLimit();
      for (int i = 0; i < room; ++i)
        toolbars->NewToolbar(QStringLiteral("Gallery %1").arg(i + 1));
      ask(newToolbar, QStringLiteral("customize-toolbar-past-the-limit"));
      toolbars->List()->setCurrentRow(toolbars->List()->count() - 1);
      ask(toolbars->Button(QStringLiteral("delete")), QStringLiteral("customize-delete-toolbar"));
    }
    auto* options = dialog->Page("OptionsPage");
    dialog->Tabs()->setCurrentWidget(options);
    if (auto* resetUsage = options->findChild<QPushButton*>(QStringLiteral("resetUsage")))
      ask(resetUsage, QStringLiteral("customize-reset-usage"));

    // The Menu tab's context menu, opened for editing beside the dialog.
    auto* menuPage = static_cast<fw::MenuPage*>(dialog->Page("MenuPage"));
    dialog->Tabs()->setCurrentWidget(menuPage);
    if (auto* contextMenus = menuPage->findChild<QComboBox*>("contextMenus");
        contextMenus && contextMenus->count() > 0) {
      emit contextMenus->activated(0);
      if (QMenu* edit = menuPage->ContextMenuEditor())
        WalkMenu(edit, QStringLiteral("customize-context-menu-Edit"));
    }
    dialog->Tabs()->setCurrentIndex(0);

    fw::ToolBar& standard = MainFrame()->m_wndToolBar;
    QWidget* openButton = standard.ButtonWidget(1);
    RightClick(openButton, openButton->rect().center(), QStringLiteral("customize-button-context-menu"));

    // Button Appearance... of that menu, and the image editor that its New... opens.
    QContextMenuEvent click(QContextMenuEvent::Mouse, openButton->rect().center(),
                            openButton->mapToGlobal(openButton->rect().center()));
    QApplication::sendEvent(openButton, &click);
    ASSERT_TRUE(waitFor([] { return ActivePopup() != nullptr; }));
    QAction* appearance = nullptr;
    for (QAction* a : ActivePopup()->actions())
      if (Plain(a->text()) == QStringLiteral("Button Appearance"))
        appearance = a;
    ASSERT_TRUE(appearance);
    bool shown = false;
    WhenModalShows([&](QWidget* modal) {
      shown = true;
      WalkDialog(modal, QStringLiteral("button-appearance"));
      for (QPushButton* button : modal->findChildren<QPushButton*>())
        if (Plain(button->text()) == QStringLiteral("New") && button->isEnabled()) {
          WhenModalShows([&](QWidget* editor) {
            WalkDialog(editor, QStringLiteral("image-editor"));
            static_cast<QDialog*>(editor)->reject();
          });
          button->click();
        }
      static_cast<QDialog*>(modal)->reject();
    });
    ActivePopup()->close();
    appearance->trigger();
    EXPECT_TRUE(shown) << "Button Appearance did not show";

    // A menu item's context menu in the open File menu.
    fw::MenuTitleButton* fileTitle = MainFrame()->m_wndMenuBar.Titles().value(0);
    QTest::mouseClick(fileTitle, Qt::LeftButton);
    QMenu* file = fileTitle->Popup();
    ASSERT_TRUE(waitFor([file] { return file->isVisible(); }));
    QAction* first = nullptr;
    for (QAction* a : file->actions())
      if (!first && a->isVisible() && fw::CommandOf(a) != 0)
        first = a;
    ASSERT_TRUE(first);
    const QPoint at = file->actionGeometry(first).center();
    QContextMenuEvent onItem(QContextMenuEvent::Mouse, at, file->mapToGlobal(at));
    QApplication::sendEvent(file, &onItem);
    ASSERT_TRUE(waitFor([file] { return ActivePopup() && ActivePopup() != file; }));
    WalkMenu(ActivePopup(), QStringLiteral("customize-menu-item-context-menu"));
    CloseAllPopups();
    if (alive)
      alive->close();
    waitFor([] { return !fw::CustomizeMode::IsActive(); });
  }

  void WalkBars()
  {
    QMainWindow* window = MainFrame()->MainWindow();
    RightClick(MainFrame()->m_wndMenuBar.Bar(), QPoint(4, 4), QStringLiteral("menu-bar-context-menu"));
    QToolBar* standard = MainFrame()->m_wndToolBar.Bar();
    RightClick(standard, QPoint(4, 4), QStringLiteral("toolbar-context-menu"));
    if (QToolButton* customize = MainFrame()->m_wndToolBar.CustomizeButtonWidget(); customize && customize->menu()) {
      customize->menu()->popup(customize->mapToGlobal(QPoint(0, customize->height())));
      WalkMenu(customize->menu(), QStringLiteral("toolbar-customize-button-menu"));
      CloseAllPopups();
    }

    // The Standard toolbar dragged by its gripper over the image view: the docking markers, then
    // let go away from the frame, where it floats; then docked again by its caption.
    using namespace testing_support;
    const QPoint gripper = standard->mapToGlobal(QPoint(4, standard->height() / 2));
    const QPoint overView = MainFrame()->MdiArea()->mapToGlobal(MainFrame()->MdiArea()->rect().center());
    MovePointer(gripper);
    PressPointer();
    GlidePointer(gripper, overView);
    if (fw::GetDockingMode() == fw::DockingMode::Smart) {
      EXPECT_TRUE(waitFor([this] { return MainFrame()->GetDockingManager()->Markers().IsShown(); }))
        << "no docking markers";
    }
    m_camera.Screen(QStringLiteral("toolbar-drag-docking-markers"));
    const QPoint away(window->frameGeometry().right() + 150, window->frameGeometry().top() + 200);
    GlidePointer(overView, away);
    ReleasePointer();
    auto* bar = static_cast<fw::CaptionedToolBar*>(standard);
    EXPECT_TRUE(waitFor([bar] { return bar->isFloating() && bar->isVisible(); })) << "the toolbar does not float";
    m_camera.Screen(QStringLiteral("toolbar-floating"));
    if (bar->isFloating() && !bar->CaptionRect().isEmpty()) {
      const QRect caption = bar->CaptionRect();
      const QPoint byCaption = bar->mapToGlobal(caption.center());
      const QPoint top = window->mapToGlobal(QPoint(window->width() / 2, 40));
      MovePointer(byCaption);
      PressPointer();
      GlidePointer(byCaption, top);
      ReleasePointer();
      waitFor([bar] { return !bar->isFloating(); });
    }
  }
};

TEST_P(Gallery, EverythingAUserOpensFitsTheScreenAndItsText)
{
  // User images in the working directory, so that Button Appearance offers its image editor.
  QImage strip(48, 16, QImage::Format_RGB32);
  strip.fill(qRgb(0, 128, 0));
  ASSERT_TRUE(testing_support::writeBmp(QDir::current().filePath("UserImages.bmp"), strip));
  Restart();
  ASSERT_TRUE(MainFrame()->SendCommand(GetParam()));
  ASSERT_TRUE(ActivateMainWindow());
  m_camera.Screen(QStringLiteral("main-window"));
  WalkMenuBar(QString());
  WalkModal(ID_APP_ABOUT, QStringLiteral("about"));
  WalkModal(ID_FILE_OPEN, QStringLiteral("open"));
  WalkModal(ID_FILE_PRINT_SETUP, QStringLiteral("print-setup"));
  WalkModal(ID_FILE_NEW, QStringLiteral("file-new-refused"));
  {
    bool shown = false;
    WhenModalShows([&](QWidget* box) {
      shown = true;
      WalkDialog(box, QStringLiteral("open-failed"));
      box->close();
    });
    EXPECT_FALSE(Open(testing_support::scratchPath("missing.bmp")));
    EXPECT_TRUE(shown) << "no message for a file that is not there";
  }

  // A bitmap that cannot be read: the window that says why, over the main window.
  ASSERT_TRUE(Open(testing_support::writeScratchFile("empty.bmp", {})));
  GrabScene(ActiveView());
  QDialog* reason = nullptr;
  EXPECT_TRUE(waitFor([&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* shown = qobject_cast<QDialog*>(w); shown && shown->isVisible() && !shown->isModal())
        reason = shown;
    return reason != nullptr;
  }))
    << "no word of why the bitmap shows nothing";
  if (reason) {
    WalkDialog(reason, QStringLiteral("unreadable-bitmap"));
    reason->close();
  }
  MainFrame()->SendCommand(ID_FILE_CLOSE);
  ASSERT_TRUE(waitFor([this] { return ChildCount() == 0; }));

  // Each scene drawn and the last window active before the walk goes on: menus opened while the
  // views drew their first frames, or while the frame took the focus back, closed by themselves
  // in some runs.
  ASSERT_TRUE(Open(QuadrantBitmap("gallery.bmp")));
  GrabScene(ActiveView());
  ASSERT_TRUE(Open(QuadrantBitmap("second.bmp", 120, 160)));
  GrabScene(ActiveView());
  ASSERT_TRUE(ActivateMainWindow());
  waitFor([] { return false; }, 300);
  m_camera.Screen(QStringLiteral("documents"));
  WalkMenuBar(QStringLiteral("document-"));
  WalkModal(ID_WINDOW_MANAGER, QStringLiteral("windows"));
  WalkModal(ID_FILE_SAVE_AS, QStringLiteral("save-as"));
  WalkModal(ID_FILE_PRINT, QStringLiteral("print"), [this](QWidget* print) {
    for (QPushButton* button : print->findChildren<QPushButton*>()) {
      if (Plain(button->text()) == QStringLiteral("Options >>") && button->isVisible()) {
        button->click();
        WalkDialog(print, QStringLiteral("print-options"));
      }
      if (button->objectName() == QStringLiteral("properties") && button->isVisible() && button->isEnabled()) {
        WhenModalShows([this](QWidget* properties) {
          WalkDialog(properties, QStringLiteral("print-properties"));
          static_cast<QDialog*>(properties)->reject();
        });
        button->click();
      }
    }
  });
  WalkBars();
  WalkCustomizeMode();

  ASSERT_TRUE(MainFrame()->SendCommand(ID_FILE_PRINT_PREVIEW));
  QWidget* window = MainFrame()->GetSafeHwnd();
  EXPECT_TRUE(waitFor([window] {
    auto* preview = window->findChild<QPrintPreviewWidget*>();
    return preview && preview->isVisible();
  }));
  m_camera.Screen(QStringLiteral("print-preview"));
  if (auto* bar = window->findChild<QToolBar*>("PrintPreviewBar"))
    if (auto* close = bar->findChild<QAction*>("PreviewClose"))
      close->trigger();
  waitFor([window] { return !window->findChild<QPrintPreviewWidget*>(); });
}

std::string LookName(const testing::TestParamInfo<unsigned>& look)
{
  static const char* const names[] = {"Windows2000",     "OfficeXP",         "WindowsXP",
                                      "Office2003",      "VisualStudio2005", "Office2007Blue",
                                      "Office2007Black", "Office2007Silver", "Office2007Aqua"};
  return names[look.param - kFirstLook];
}

INSTANTIATE_TEST_SUITE_P(EveryLook, Gallery, testing::Range(kFirstLook, kLastLook + 1), LookName);

} // namespace
