// The standard icons a look gives (a bar's overflow button, a child frame's menu, a message's
// symbol): Qt's own images, the same object each time they are asked for again.
#include "framework/looks/VisualManager.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

using Kind = fw::VisualManagerKind;

TEST(LookStandardIcon, IsQtsOwnImageAndIsReadOnceALook)
{
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  const QStyle::StandardPixmap icons[] = {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_TitleBarCloseButton,
                                          QStyle::SP_TitleBarNormalButton, QStyle::SP_MessageBoxWarning};
  QWidget widget;
  for (const Kind kind : {Kind::Base, Kind::OfficeXP, Kind::Office2007}) {
    fw::VisualManager::SetDefaultManager(kind);
    QStyle* look = QApplication::style();
    for (const QStyle::StandardPixmap which : icons) {
      SCOPED_TRACE(testing::Message() << "look " << int(kind) << ", icon " << int(which));
      const QIcon icon = look->standardIcon(which, nullptr, &widget);
      const QIcon own = fusion->standardIcon(which, nullptr, &widget);
      EXPECT_EQ(icon.availableSizes(), own.availableSizes());
      for (const int size : {16, 32})
        EXPECT_EQ(icon.pixmap(size).toImage(), own.pixmap(size).toImage()) << size << " px";
      EXPECT_EQ(look->standardIcon(which, nullptr, &widget).cacheKey(), icon.cacheKey()) << "read again";
    }
  }
}

} // namespace
