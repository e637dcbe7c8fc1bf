/*
 * Shows the menu and toolbar options as check boxes that write straight through to
 * MenuPersonalization and CustomizeOptions, so the page keeps no state of its own and has nothing
 * to apply on closing. Each box is set from the stored value before its toggled signal is
 * connected; in the other order, opening the page could write settings back.
 */
#include "framework/customize/OptionsPage.h"

#include "framework/customize/CustomizeOptions.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/menus/MenuPersonalization.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace fw {

// Everything happens here, and the connections do the rest. The frame is captured by reference for
// the large icons handler and must outlive the page.
OptionsPage::OptionsPage(CMDIFrameWnd& frame, QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("OptionsPage"));
  auto* layout = new QVBoxLayout(this);
  // The handlers below capture this reference to the shared instance, not a copy, so they change
  // the settings the menus use.
  MenuPersonalization& personal = MenuPersonalization::Instance();
  auto* menus = new QGroupBox(QStringLiteral("Personalized Menus and Toolbars"), this);
  auto* menusLayout = new QVBoxLayout(menus);
  auto* recent = new QCheckBox(QStringLiteral("Menus show recently used commands &first"), menus);
  recent->setObjectName(QStringLiteral("recentlyUsedFirst"));
  recent->setChecked(personal.RecentlyUsedMenus());
  connect(recent, &QCheckBox::toggled, this, [&personal](bool on) { personal.SetRecentlyUsedMenus(on); });
  auto* delay = new QCheckBox(QStringLiteral("Show full menus after a short &delay"), menus);
  delay->setObjectName(QStringLiteral("fullMenusAfterDelay"));
  delay->setChecked(personal.ShowAllMenusAfterDelay());
  connect(delay, &QCheckBox::toggled, this, [&personal](bool on) { personal.SetShowAllMenusAfterDelay(on); });
  auto* reset = new QPushButton(QStringLiteral("&Reset menu and toolbar usage data"), menus);
  reset->setObjectName(QStringLiteral("resetUsage"));
  connect(reset, &QPushButton::clicked, this, [&personal] {
    // Any answer but Yes, closing the box included, leaves the usage data alone.
    if (AfxMessageBox(
          QStringLiteral("This deletes the record of the commands you have used in this application, so that "
                         "the menus show their basic commands again. It does not undo the changes you made "
                         "yourself. Are you sure you want to do this?"),
          MB_YESNO | MB_ICONQUESTION) == IDYES)
      personal.ResetUsageData();
  });
  menusLayout->addWidget(recent);
  menusLayout->addWidget(delay);
  // Aligned left, the button keeps its own width instead of stretching across the group.
  menusLayout->addWidget(reset, 0, Qt::AlignLeft);
  layout->addWidget(menus);
  auto* other = new QGroupBox(QStringLiteral("Other"), this);
  auto* otherLayout = new QVBoxLayout(other);
  auto* large = new QCheckBox(QStringLiteral("&Large icons"), other);
  large->setObjectName(QStringLiteral("largeIcons"));
  large->setChecked(CustomizeOptions::LargeIcons());
  // This setter takes the frame as well as the value, unlike the other options here.
  connect(large, &QCheckBox::toggled, this, [&frame](bool on) { CustomizeOptions::SetLargeIcons(on, frame); });
  auto* tips = new QCheckBox(QStringLiteral("Show Screen&Tips on toolbars"), other);
  tips->setObjectName(QStringLiteral("screenTips"));
  tips->setChecked(CustomizeOptions::ShowScreenTips());
  connect(tips, &QCheckBox::toggled, this, [](bool on) { CustomizeOptions::SetShowScreenTips(on); });
  auto* keys = new QCheckBox(QStringLiteral("Show shortcut &keys in ScreenTips"), other);
  keys->setObjectName(QStringLiteral("shortcutKeysInTips"));
  keys->setChecked(CustomizeOptions::ShowShortcutKeysInTips());
  // Sets the starting state by hand, because toggled reports later changes only. If tips are off
  // when the page opens, this box is disabled from the start.
  keys->setEnabled(tips->isChecked());
  connect(keys, &QCheckBox::toggled, this, [](bool on) { CustomizeOptions::SetShowShortcutKeysInTips(on); });
  // Keys are shown within tips, so the box follows the tips box. Disabling it does not clear its
  // check mark: with keys on, turning tips off and on again brings the box back still checked, and
  // the stored key setting is not touched.
  connect(tips, &QCheckBox::toggled, keys, &QCheckBox::setEnabled);
  otherLayout->addWidget(large);
  otherLayout->addWidget(tips);
  otherLayout->addWidget(keys);
  layout->addWidget(other);
  layout->addStretch();
}

} // namespace fw
