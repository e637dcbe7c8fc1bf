// A menu bar title's size follows what it is drawn with: its text, its font and its style.
#include "framework/menus/MenuTitleButton.h"

#include <QMenu>
#include <QProxyStyle>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Adds 40 to the menu bar's item spacing and passes other metrics through, so only that metric can
// widen the title.
class WideSpacingStyle : public QProxyStyle {
public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
  {
    const int value = QProxyStyle::pixelMetric(metric, option, widget);
    return metric == PM_MenuBarItemSpacing ? value + 40 : value;
  }
};

// One title goes through the changes in turn, each measured against the size the previous one
// left.
TEST(MenuTitle, ItsSizeFollowsItsTextFontAndStyle)
{
  QMenu popup(QStringLiteral("&File"));
  QWidget bar;
  fw::MenuTitleButton title(&popup, &bar);
  WideSpacingStyle wide;
  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {
    {"a longer text", [&] { title.setText(QStringLiteral("&File and more")); }},
    {"a larger font",
     [&] {
       QFont font = title.font();
       font.setPointSizeF(font.pointSizeF() * 3);
       title.setFont(font);
     }},
    {"a style with wider spacing", [&] { title.setStyle(&wide); }},
  };
  for (const auto& c : cases) {
    // Asking for the size before the change matters: a title that remembered this answer and did
    // not drop it would fail the comparison below.
    const QSize before = title.sizeHint();
    c.change();
    EXPECT_GT(title.sizeHint().width(), before.width()) << c.what;
  }
}

} // namespace
