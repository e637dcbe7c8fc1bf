/*
 * Shows the catalog as two linked lists and starts command drags. Choosing a category refills the
 * command list, and the current command in turn sets the description. Each command item carries
 * its number in a data role, which both the description and the drag read. A drag begins here but
 * is then run by CustomizeMode, whose event filter has to be active to see the moves and the
 * release. Without filling from the menus the catalog is empty and so are both lists.
 */
#include "framework/customize/CommandsPage.h"

#include "framework/core/Resources.h"
#include "framework/customize/CustomizeMode.h"
#include "framework/customize/MenuPage.h"
#include "framework/toolbars/CommandImages.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>

namespace fw {
namespace {

const int kCommandRole = Qt::UserRole;

// A list whose items can be carried onto a toolbar.
class CommandList : public QListWidget {
public:
  using QListWidget::QListWidget;

protected:
  void mousePressEvent(QMouseEvent* event) override
  {
    QListWidget::mousePressEvent(event);
    // Remembers where the press fell and on which item; a press on empty space stores null, so no
    // drag can start from it.
    m_pressPos = event->pos();
    m_pressed = itemAt(event->pos());
  }
  void mouseMoveEvent(QMouseEvent* event) override
  {
    // A drag starts once the pointer has travelled the platform's drag distance, counted as
    // horizontal plus vertical: 6 right and 5 down makes 11, enough for a distance of 10. Smaller
    // moves go on to the list as usual.
    if (m_pressed && (event->buttons() & Qt::LeftButton) &&
        (event->pos() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
      CustomizeMode::Instance().BeginCommandDrag(m_pressed->data(kCommandRole).toUInt());
      // Forgotten at once, so that one press starts no more than one drag.
      m_pressed = nullptr;
      return;
    }
    QListWidget::mouseMoveEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override
  {
    m_pressed = nullptr;
    QListWidget::mouseReleaseEvent(event);
  }

private:
  QPoint m_pressPos;
  QListWidgetItem* m_pressed = nullptr;
};

} // namespace

CommandsPage::CommandsPage(const CMDIFrameWnd& frame, bool fillFromMenus, QWidget* parent)
  : QWidget(parent),
    m_catalog(fillFromMenus ? MenuCommandCatalog(FrameMenuIds(frame)).Categories() : QList<CommandCategory>{}),
    m_pCategories(new QListWidget(this)), m_pCommands(new CommandList(this)), m_pDescription(new QLabel(this))
{
  setObjectName(QStringLiteral("CommandsPage"));
  auto* layout = new QGridLayout(this);
  auto* hint = new QLabel(QStringLiteral("To add a command to a toolbar: select a category and drag the command out "
                                         "of this dialog box to a toolbar."),
                          this);
  hint->setWordWrap(true);
  layout->addWidget(hint, 0, 0, 1, 2);
  layout->addWidget(new QLabel(QStringLiteral("Categories:"), this), 1, 0);
  layout->addWidget(new QLabel(QStringLiteral("Commands:"), this), 1, 1);
  layout->addWidget(m_pCategories, 2, 0);
  layout->addWidget(m_pCommands, 2, 1);
  layout->addWidget(new QLabel(QStringLiteral("Description:"), this), 3, 0);
  m_pDescription->setWordWrap(true);
  m_pDescription->setObjectName(QStringLiteral("CommandDescription"));
  layout->addWidget(m_pDescription, 4, 0, 1, 2);
  layout->setColumnStretch(0, 1);
  layout->setColumnStretch(1, 2);
  for (const CommandCategory& category : m_catalog)
    m_pCategories->addItem(category.name);
  connect(m_pCategories, &QListWidget::currentRowChanged, this, &CommandsPage::ShowCategory);
  // The current item is null when the list has been cleared, and the description is then emptied
  // too.
  connect(m_pCommands, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* current) {
    m_pDescription->setText(current ? LoadCommandPrompt(current->data(kCommandRole).toUInt()).prompt : QString());
  });
  // Comes after the connections, so that selecting the first category fills the command list.
  m_pCategories->setCurrentRow(0);
}

void CommandsPage::ShowCategory(int index)
{
  // Cleared before the range check, so that index -1, meaning no category, leaves an empty list.
  m_pCommands->clear();
  if (index < 0 || index >= m_catalog.size())
    return;
  for (const MenuCommand& command : m_catalog[index].commands) {
    // Commands without an image keep an empty one, so that every name starts in the same column.
    QIcon image = CommandImages::Icon(command.id);
    if (image.isNull()) {
      QPixmap blank(16, 16);
      blank.fill(Qt::transparent);
      image = QIcon(blank);
    }
    auto* item = new QListWidgetItem(image, command.name, m_pCommands);
    item->setData(kCommandRole, command.id);
  }
}

} // namespace fw
