/*
 * Assembles the tabs and ties customize mode to the dialog's lifetime: Create switches the mode on
 * and the destructor switches it off. Closing deletes the dialog, so it must be made with new and
 * not be used afterwards. The frame is held by reference and has to outlive it.
 */
#include "framework/customize/CustomizeDialog.h"

#include "framework/customize/CommandsPage.h"
#include "framework/customize/CustomizeMode.h"
#include "framework/customize/KeyboardPage.h"
#include "framework/customize/MenuPage.h"
#include "framework/customize/OptionsPage.h"
#include "framework/customize/ToolbarsPage.h"
#include "framework/dialogs/DialogPlacement.h"
#include "framework/frames/CMDIFrameWndEx.h"
#include "framework/menus/KeyboardManager.h"
#include "framework/menus/MenuCommandCatalog.h"

#include <QDialogButtonBox>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace fw {

CustomizeDialog::CustomizeDialog(CMDIFrameWndEx& frame, bool fillFromMenus, unsigned flags)
  : QDialog(frame.MainWindow()), m_frame(frame), m_nFlags(flags), m_pTabs(new QTabWidget(this))
{
  setObjectName(QStringLiteral("CustomizeDialog"));
  setWindowTitle(QStringLiteral("Customize"));
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  m_pTabs->addTab(new CommandsPage(frame, fillFromMenus, m_pTabs), QStringLiteral("&Commands"));
  // The option bits are tested one by one: flags 0x6 offers text labels and menu animations, while
  // the shadow test gives 0.
  m_pTabs->addTab(new ToolbarsPage(frame, flags & TextLabels, m_pTabs), QStringLiteral("&Toolbars"));
  // A frame without a keyboard manager gets no Keyboard tab, so code must find tabs by name, not
  // by position.
  if (KeyboardManager* keys = frame.GetKeyboardManager())
    m_pTabs->addTab(new KeyboardPage(*keys, frame.GetResourceId(), MenuCommandCatalog(FrameMenuIds(frame)), m_pTabs),
                    QStringLiteral("&Keyboard"));
  m_pTabs->addTab(new MenuPage(frame, flags & MenuAnimations, flags & MenuShadows, m_pTabs), QStringLiteral("&Menu"));
  m_pTabs->addTab(new OptionsPage(frame, m_pTabs), QStringLiteral("&Options"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  if (!(flags & NoHelp))
    buttons->addButton(QDialogButtonBox::Help);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  // The Menu tab may have shown another menu for editing.
  connect(this, &QDialog::finished, this, [this] { m_frame.ShowActiveMenu(); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pTabs);
  layout->addWidget(buttons);
  resize(460, 400);
}

// Closing the dialog and deleting it directly, for instance along with its parent window, both end
// the mode here.
CustomizeDialog::~CustomizeDialog()
{
  CustomizeMode::Leave();
}

// Has no effect when no tab has that object name and type.
void CustomizeDialog::EnableUserDefinedToolbars(bool enable)
{
  if (auto* page = qobject_cast<ToolbarsPage*>(Page(QStringLiteral("ToolbarsPage"))))
    page->EnableUserDefinedToolbars(enable);
}

// Compares object names, which the pages give themselves, not the tab captions. Null when none
// matches.
QWidget* CustomizeDialog::Page(const QString& objectName) const
{
  for (int i = 0; i < m_pTabs->count(); ++i)
    if (m_pTabs->widget(i)->objectName() == objectName)
      return m_pTabs->widget(i);
  return nullptr;
}

bool CustomizeDialog::Create()
{
  // The mode is on before the dialog appears. If showing fails, it stays on until the dialog is
  // deleted.
  CustomizeMode::Enter();
  CentreOnOwner(this);
  ActivateOnceShown(this);
  show();
  return isVisible();
}

} // namespace fw
