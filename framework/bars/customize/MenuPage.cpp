#include "framework/bars/customize/MenuPage.h"

#include "framework/bars/MenuItemEdits.h"
#include "framework/bars/customize/CustomizeOptions.h"
#include "framework/frames/CMDIFrameWnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace fw {

MenuPage::MenuPage(CMDIFrameWnd& frame, bool offerAnimations, bool offerShadows, QWidget* parent)
    : QWidget(parent)
{
  setObjectName(QStringLiteral("MenuPage"));
  auto* layout = new QVBoxLayout(this);
  auto* frameMenus = new QGroupBox(QStringLiteral("Application Frame Menus"), this);
  auto* frameLayout = new QVBoxLayout(frameMenus);
  auto* reset = new QPushButton(QStringLiteral("&Reset"), frameMenus);
  reset->setObjectName(QStringLiteral("resetMenus"));
  frameLayout->addWidget(new QLabel(QStringLiteral("Puts the menus back as the program first had them."), frameMenus));
  frameLayout->addWidget(reset, 0, Qt::AlignLeft);
  connect(reset, &QPushButton::clicked, this, [&frame] {
    ResetAllMenuItems();
    frame.ReloadMenu();
  });
  layout->addWidget(frameMenus);

  auto* looks = new QFormLayout;
  m_pAnimations = new QComboBox(this);
  m_pAnimations->addItems({QStringLiteral("(None)"), QStringLiteral("Unfold"), QStringLiteral("Slide"), QStringLiteral("Fade")});
  m_pAnimations->setCurrentIndex(int(CustomizeOptions::GetMenuAnimation()));
  connect(m_pAnimations, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [](int index) { CustomizeOptions::SetMenuAnimation(CustomizeOptions::MenuAnimation(index)); });
  if (offerAnimations)
    looks->addRow(QStringLiteral("Menu a&nimations:"), m_pAnimations);
  else
    m_pAnimations->hide();
  m_pShadows = new QCheckBox(QStringLiteral("Menu &shadows"), this);
  m_pShadows->setChecked(CustomizeOptions::MenuShadows());
  m_pShadows->setVisible(offerShadows);
  connect(m_pShadows, &QCheckBox::toggled, this, [](bool on) { CustomizeOptions::SetMenuShadows(on); });
  looks->addRow(m_pShadows);
  layout->addLayout(looks);
  layout->addStretch();
}

} // namespace fw
