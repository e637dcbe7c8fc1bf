// Drop-down lists as each of the nine looks draws them: rows as tall as a line of text and as
// wide as their whole text, the list below its box and on the screen, and a click on a row
// choosing it.
#include "TestSupport.h"
#include "framework/looks/LookSettings.h"
#include "framework/looks/VisualManager.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using Kind = fw::VisualManagerKind;

struct Look {
  const char* name;
  Kind kind;
  fw::Office2007ColourStyle colours = fw::Office2007ColourStyle::Blue;
};

// The framework's own looks drop a list below the box; the Windows look follows the desktop's
// style, whose list may open over the box as a menu.
bool OwnLook(const Look& look)
{
  return look.kind != Kind::Windows;
}

const Look kLooks[] = {
  {"Windows 2000", Kind::Base},
  {"Office XP", Kind::OfficeXP},
  {"Windows XP", Kind::Windows},
  {"Office 2003", Kind::Office2003},
  {"Visual Studio 2005", Kind::VisualStudio2005},
  {"Office 2007 Blue", Kind::Office2007, fw::Office2007ColourStyle::Blue},
  {"Office 2007 Black", Kind::Office2007, fw::Office2007ColourStyle::Black},
  {"Office 2007 Silver", Kind::Office2007, fw::Office2007ColourStyle::Silver},
  {"Office 2007 Aqua", Kind::Office2007, fw::Office2007ColourStyle::Aqua},
};

TEST(LookPopups, ComboBoxRowsShowTheirWholeLineAndAClickOnARowChoosesIt)
{
  const QStringList entries{"Bitmap Files (*.bmp)", "All Files (*)", "Print to File (PDF)"};
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.name);
    fw::SetOffice2007Style(int(look.colours));
    fw::VisualManager::SetDefaultManager(look.kind);
    QWidget window;
    auto* combo = new QComboBox(&window);
    combo->addItems(entries);
    (new QVBoxLayout(&window))->addWidget(combo);
    window.move(200, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    combo->showPopup();
    QAbstractItemView* list = combo->view();
    QWidget* popup = list->window();
    ASSERT_TRUE(testing_support::waitFor([popup] { return popup->isVisible(); }));
    const QFontMetrics metrics(list->font());
    for (int row = 0; row < combo->count(); ++row) {
      const QModelIndex index = combo->model()->index(row, 0);
      const QRect r = list->visualRect(index);
      EXPECT_GE(r.height(), metrics.height()) << entries[row].toStdString();
      EXPECT_LE(r.height(), 2 * metrics.lineSpacing() + 12) << entries[row].toStdString();
      EXPECT_GE(r.width(), metrics.horizontalAdvance(entries[row])) << entries[row].toStdString();
      // A row laid out wider than the list has its text cut off at the list's edge.
      if (OwnLook(look)) {
        EXPECT_LE(r.right(), list->viewport()->rect().right()) << entries[row].toStdString();
      }
    }
    if (OwnLook(look)) {
      EXPECT_GE(popup->geometry().top(), combo->mapToGlobal(combo->rect().bottomLeft()).y())
        << "the list drops below the box";
    }
    EXPECT_TRUE(popup->screen()->geometry().contains(popup->frameGeometry()))
      << popup->frameGeometry().height() << " px tall";

    const QRect second = list->visualRect(combo->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_TRUE(testing_support::waitFor([popup] { return !popup->isVisible(); }));
    EXPECT_EQ(combo->currentIndex(), 1);
  }
}

} // namespace
