/*
 * Builds the tab's controls from the current options and the registered context menus. Changes
 * take effect through the signal handlers at once, with no separate apply step. The two resets
 * differ: the frame's clears saved deletions and the bar's added commands and then reloads the
 * menus, while a context menu's just removes its saved deletions.
 */
#include "framework/bars/customize/MenuPage.h"

#include "framework/app/CWinAppEx.h"
#include "framework/bars/MenuBar.h"
#include "framework/bars/MenuBarCommands.h"
#include "framework/bars/MenuItemEdits.h"
#include "framework/bars/customize/CustomizeOptions.h"
#include "framework/frames/CMDIFrameWnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace fw {
namespace {

ContextMenuManager* contextMenuManager()
{
  // Null when there is no application or it is not a CWinAppEx; the callers check for that.
  auto* app = dynamic_cast<CWinAppEx*>(AfxGetApp());
  return app ? app->GetContextMenuManager() : nullptr;
}

} // namespace

void ResetFrameMenus(CMDIFrameWnd& frame)
{
  ContextMenuManager* contextMenus = contextMenuManager();
  // The context menus' numbers are passed as exceptions because their deletions are saved in the
  // same group. Without a manager the list is empty and every menu's deletions are removed.
  ResetAllMenuItems(contextMenus ? contextMenus->MenuIds() : QList<unsigned>{});
  if (MenuBar* bar = frame.GetMenuBar(); bar && bar->Commands())
    bar->Commands()->RemoveAll();
  // Comes last, so that the menus are built after the deletions and added commands are gone.
  frame.ReloadMenu();
}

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
  ContextMenuManager* contextMenus = contextMenuManager();
  // The lambda refers to the frame itself, not to the constructor's parameter, so the frame must
  // outlive the page.
  connect(reset, &QPushButton::clicked, this, [&frame] { ResetFrameMenus(frame); });
  layout->addWidget(frameMenus);

  auto* context = new QGroupBox(QStringLiteral("Context Menus"), this);
  auto* contextLayout = new QHBoxLayout(context);
  m_pContextMenus = new QComboBox(context);
  m_pContextMenus->setObjectName(QStringLiteral("contextMenus"));
  if (contextMenus)
    m_pContextMenus->addItems(contextMenus->MenuNames());
  auto* resetContext = new QPushButton(QStringLiteral("R&eset"), context);
  resetContext->setObjectName(QStringLiteral("resetContextMenu"));
  // The names are read once, when the page is made; with none there is nothing to reset.
  resetContext->setEnabled(m_pContextMenus->count() > 0);
  connect(resetContext, &QPushButton::clicked, this, [this, contextMenus] {
    if (contextMenus)
      ResetMenuItems(contextMenus->GetMenuByName(m_pContextMenus->currentText()));
  });
  contextLayout->addWidget(new QLabel(QStringLiteral("Context menus:"), context));
  contextLayout->addWidget(m_pContextMenus, 1);
  contextLayout->addWidget(resetContext);
  layout->addWidget(context);

  auto* looks = new QFormLayout;
  m_pAnimations = new QComboBox(this);
  // The order must match the MenuAnimation values, because the index is cast to and from them: a
  // new entry needs the same place in both.
  m_pAnimations->addItems({QStringLiteral("(None)"), QStringLiteral("Unfold"), QStringLiteral("Slide"), QStringLiteral("Fade")});
  // Set before the signal is connected, so showing the stored choice does not write it back. The
  // shadow box below follows the same order.
  m_pAnimations->setCurrentIndex(int(CustomizeOptions::GetMenuAnimation()));
  connect(m_pAnimations, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [](int index) { CustomizeOptions::SetMenuAnimation(CustomizeOptions::MenuAnimation(index)); });
  // The combo box is already a child of the page. Left out of the layout but not hidden, it would
  // appear over the page's top left corner.
  if (offerAnimations)
    looks->addRow(QStringLiteral("Menu a&nimations:"), m_pAnimations);
  else
    m_pAnimations->hide();
  m_pShadows = new QCheckBox(QStringLiteral("Menu &shadows"), this);
  m_pShadows->setChecked(CustomizeOptions::MenuShadows());
  m_pShadows->setVisible(offerShadows);
  connect(m_pShadows, &QCheckBox::toggled, this, [](bool on) { CustomizeOptions::SetMenuShadows(on); });
  // The row is added even when shadows are not offered; the hidden box then simply does not show.
  looks->addRow(m_pShadows);
  layout->addLayout(looks);
  layout->addStretch();
}

} // namespace fw
