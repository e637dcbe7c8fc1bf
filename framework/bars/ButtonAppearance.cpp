/*
 * Reads the look of a toolbar button into a ButtonAppearance and writes one back. Text, image and
 * user image index are kept on the QAction, while the style is kept on the tool button that the
 * bar made for it. An action shown on two bars therefore shares the first three but can differ in
 * style.
 */
#include "framework/bars/ButtonAppearance.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

namespace fw {
namespace {

const char* const kUserImage = "fwUserImage";

Qt::ToolButtonStyle toolButtonStyle(ButtonAppearance::Style style)
{
  switch (style) {
  case ButtonAppearance::Style::TextOnly:
    return Qt::ToolButtonTextOnly;
  case ButtonAppearance::Style::ImageAndText:
    return Qt::ToolButtonTextBesideIcon;
  case ButtonAppearance::Style::ImageOnly:
    break;
  }
  return Qt::ToolButtonIconOnly;
}

} // namespace

ButtonAppearance AppearanceOf(const QToolBar& bar, const QAction& action)
{
  ButtonAppearance appearance;
  const auto* button = qobject_cast<const QToolButton*>(bar.widgetForAction(const_cast<QAction*>(&action)));
  const Qt::ToolButtonStyle style = button ? button->toolButtonStyle() : bar.toolButtonStyle();
  // Styles other than text only and icon only, such as text under the icon, read as ImageAndText
  // and are written back as text beside the icon.
  appearance.style = style == Qt::ToolButtonTextOnly ? ButtonAppearance::Style::TextOnly
                     : style == Qt::ToolButtonIconOnly ? ButtonAppearance::Style::ImageOnly
                                                       : ButtonAppearance::Style::ImageAndText;
  appearance.text = action.iconText();
  const QVariant userImage = action.property(kUserImage);
  appearance.userImage = userImage.isValid() ? userImage.toInt() : -1;
  appearance.image = action.icon().pixmap(bar.iconSize()).toImage();
  return appearance;
}

void ApplyButtonAppearance(QToolBar& bar, QAction& action, const ButtonAppearance& appearance)
{
  action.setIconText(appearance.text);
  // A null image leaves the action's present icon in place.
  if (!appearance.image.isNull())
    action.setIcon(QIcon(QPixmap::fromImage(appearance.image)));
  // Setting an invalid QVariant removes the dynamic property, so AppearanceOf reads -1 again.
  action.setProperty(kUserImage, appearance.userImage >= 0 ? QVariant(appearance.userImage) : QVariant());
  if (auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(&action)))
    button->setToolButtonStyle(toolButtonStyle(appearance.style));
}

} // namespace fw
