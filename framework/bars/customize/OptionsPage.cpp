/*
 * Builds a page of two check boxes that start from the current CustomizeOptions values and write
 * each change back as soon as it is made.
 */
#include "framework/bars/customize/OptionsPage.h"

#include "framework/bars/customize/CustomizeOptions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace fw {

OptionsPage::OptionsPage(CMDIFrameWnd& frame, QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("OptionsPage"));
  auto* layout = new QVBoxLayout(this);
  auto* other = new QGroupBox(QStringLiteral("Other"), this);
  auto* otherLayout = new QVBoxLayout(other);
  auto* large = new QCheckBox(QStringLiteral("&Large icons"), other);
  large->setObjectName(QStringLiteral("largeIcons"));
  // Set before toggled is connected, so opening the page does not apply the option again.
  large->setChecked(CustomizeOptions::LargeIcons());
  // Changing the icon size also needs the frame, which is held by reference and so must outlive
  // the page; the tips option needs no frame.
  connect(large, &QCheckBox::toggled, this, [&frame](bool on) { CustomizeOptions::SetLargeIcons(on, frame); });
  auto* tips = new QCheckBox(QStringLiteral("Show Screen&Tips on toolbars"), other);
  tips->setObjectName(QStringLiteral("screenTips"));
  tips->setChecked(CustomizeOptions::ShowScreenTips());
  connect(tips, &QCheckBox::toggled, this, [](bool on) { CustomizeOptions::SetShowScreenTips(on); });
  otherLayout->addWidget(large);
  otherLayout->addWidget(tips);
  layout->addWidget(other);
  layout->addStretch();
}

} // namespace fw
