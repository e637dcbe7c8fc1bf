/*
 * Lists a catalogue's commands by category and edits the keys that one KeyboardManager table gives
 * the selected command. A selection runs down a chain: ShowCategory fills the commands,
 * ShowCommand lists the keys and description, and ShowNewKey judges the typed key against the
 * table. Assign, Remove and ResetAll change the manager and leave the key list alone; it is
 * refilled when TableChanged arrives for this table. Command id 0 means that nothing is selected.
 */
#include "framework/customize/KeyboardPage.h"

#include "framework/core/Resources.h"
#include "framework/menus/KeyboardManager.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace fw {
namespace {

constexpr int kCommandRole = Qt::UserRole;
constexpr int kKeyRole = Qt::UserRole + 1;

QLabel* buddyLabel(const QString& text, QWidget* buddy)
{
  auto* label = new QLabel(text);
  label->setBuddy(buddy);
  return label;
}

void reserveLines(QLabel* label, int lines)
{
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setFixedHeight(label->fontMetrics().lineSpacing() * lines);
}

} // namespace

// The manager is held by reference and has to outlive the page. The child widgets are made without
// a parent and become the page's when its layouts take them.
KeyboardPage::KeyboardPage(KeyboardManager& manager, unsigned tableId, MenuCommandCatalog catalog, QWidget* parent)
  : QWidget(parent), m_manager(manager), m_nTable(tableId), m_catalog(std::move(catalog)), m_pCategories(new QComboBox),
    m_pCommands(new QListWidget), m_pDescription(new QLabel), m_pKeys(new QListWidget), m_pNewKey(new QKeySequenceEdit),
    m_pAssignedTo(new QLabel), m_pAssign(new QPushButton(QStringLiteral("&Assign"))),
    m_pRemove(new QPushButton(QStringLiteral("&Remove"))), m_pResetAll(new QPushButton(QStringLiteral("Reset A&ll")))
{
  setObjectName(QStringLiteral("KeyboardPage"));
  for (const CommandCategory& category : m_catalog.Categories())
    m_pCategories->addItem(category.name);
  // Texts that change with the selection keep the room of two lines, so that nothing moves.
  for (QLabel* label : {m_pDescription, m_pAssignedTo})
    reserveLines(label, 2);

  auto* left = new QVBoxLayout;
  left->addWidget(buddyLabel(QStringLiteral("&Category:"), m_pCategories));
  left->addWidget(m_pCategories);
  left->addWidget(buddyLabel(QStringLiteral("C&ommands:"), m_pCommands));
  left->addWidget(m_pCommands, 1);

  auto* right = new QGridLayout;
  right->addWidget(buddyLabel(QStringLiteral("Current &Keys:"), m_pKeys), 0, 0);
  right->addWidget(m_pKeys, 1, 0);
  right->addWidget(buddyLabel(QStringLiteral("Press &New Shortcut Key:"), m_pNewKey), 2, 0);
  right->addWidget(m_pNewKey, 3, 0);
  right->addWidget(m_pAssignedTo, 4, 0);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {m_pAssign, m_pRemove, m_pResetAll})
    buttons->addWidget(button);
  buttons->addStretch();
  // The buttons span rows 1 to 4 of the second column, beside the key list and the new key field.
  right->addLayout(buttons, 1, 1, 4, 1);
  right->setRowStretch(1, 1);

  auto* lists = new QHBoxLayout;
  lists->addLayout(left, 1);
  lists->addLayout(right, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(lists, 1);
  layout->addWidget(new QLabel(QStringLiteral("Description:")));
  layout->addWidget(m_pDescription);

  // Connected after the categories are added, so filling the combo box does not set off
  // ShowCategory; the call at the end of the constructor does the first fill.
  connect(m_pCategories, qOverload<int>(&QComboBox::currentIndexChanged), this, &KeyboardPage::ShowCategory);
  connect(m_pCommands, &QListWidget::currentRowChanged, this, &KeyboardPage::ShowCommand);
  connect(m_pKeys, &QListWidget::currentRowChanged, this, [this] { m_pRemove->setEnabled(m_pKeys->currentItem()); });
  connect(m_pNewKey, &QKeySequenceEdit::keySequenceChanged, this, &KeyboardPage::ShowNewKey);
  connect(m_pAssign, &QPushButton::clicked, this, &KeyboardPage::Assign);
  connect(m_pRemove, &QPushButton::clicked, this, &KeyboardPage::Remove);
  connect(m_pResetAll, &QPushButton::clicked, this, &KeyboardPage::ResetAll);
  // The manager can report other tables as well, and those leave the page as it is.
  connect(&m_manager, &KeyboardManager::TableChanged, this, [this](unsigned table) {
    if (table == m_nTable)
      ShowCommand();
  });
  ShowCategory(0);
}

bool KeyboardPage::SelectCommand(unsigned id)
{
  // The first pass searches the category on show, the second the last category, whose commands are
  // loaded at once through currentIndexChanged. When both fail, the last category stays on show.
  for (int pass = 0; pass < 2; ++pass) {
    for (int row = 0; row < m_pCommands->count(); ++row)
      if (m_pCommands->item(row)->data(kCommandRole).toUInt() == id) {
        m_pCommands->setCurrentRow(row);
        return true;
      }
    m_pCategories->setCurrentIndex(m_pCategories->count() - 1);
  }
  return false;
}

unsigned KeyboardPage::SelectedCommand() const
{
  const QListWidgetItem* item = m_pCommands->currentItem();
  return item ? item->data(kCommandRole).toUInt() : 0;
}

void KeyboardPage::ShowCategory(int index)
{
  m_pCommands->clear();
  // An empty combo box reports -1, and the constructor passes 0 even when there are no categories;
  // both leave the command list empty.
  if (index >= 0 && index < m_catalog.Categories().size())
    for (const MenuCommand& command : m_catalog.Categories()[index].commands) {
      auto* item = new QListWidgetItem(command.name, m_pCommands);
      item->setData(kCommandRole, command.id);
    }
  m_pCommands->setCurrentRow(m_pCommands->count() > 0 ? 0 : -1);
  // Called directly as well, because currentRowChanged stays silent when the row does not change,
  // as when one empty category follows another.
  ShowCommand();
}

void KeyboardPage::ShowCommand()
{
  const unsigned id = SelectedCommand();
  m_pKeys->clear();
  // With no command selected the list stays empty and the manager is not asked.
  for (const QKeySequence& key : id ? m_manager.KeysOf(m_nTable, id) : QList<QKeySequence>()) {
    auto* item = new QListWidgetItem(key.toString(QKeySequence::NativeText), m_pKeys);
    // The sequence itself is kept beside its native text, so Remove can hand it back without
    // parsing what is displayed.
    item->setData(kKeyRole, key);
  }
  m_pDescription->setText(id ? LoadCommandPrompt(id).prompt : QString());
  // The refilled list has no current key, so there is nothing to remove until one is picked.
  m_pRemove->setEnabled(false);
  // Whether the typed key can be assigned depends on the selected command too, so it is judged
  // again.
  ShowNewKey();
}

void KeyboardPage::ShowNewKey()
{
  const QKeySequence key = KeyboardManager::SingleKey(m_pNewKey->keySequence());
  // A holder of 0 covers both no key typed and a key without a command; the text below tells them
  // apart by key.isEmpty().
  const unsigned holder = key.isEmpty() ? 0 : m_manager.CommandOfKey(m_nTable, key);
  m_pAssignedTo->setText(holder          ? QStringLiteral("Currently assigned to: %1").arg(m_catalog.NameOf(holder))
                         : key.isEmpty() ? QString()
                                         : QStringLiteral("Currently assigned to: [unassigned]"));
  // A key held by another command can still be assigned, but not one that the selected command
  // already has.
  m_pAssign->setEnabled(!key.isEmpty() && SelectedCommand() != 0 && holder != SelectedCommand());
}

void KeyboardPage::Assign()
{
  const unsigned id = SelectedCommand();
  // An id that the catalogue does not list stops here, before the table is touched.
  if (!m_catalog.Contains(id))
    return;
  m_manager.AssignKey(m_nTable, id, m_pNewKey->keySequence());
  // Clearing the field emits keySequenceChanged, so ShowNewKey empties the "assigned to" text and
  // disables the button.
  m_pNewKey->clear();
}

void KeyboardPage::Remove()
{
  // The key is copied out of the item before the manager runs, since a TableChanged during the
  // call refills m_pKeys and deletes the item.
  if (const QListWidgetItem* item = m_pKeys->currentItem())
    m_manager.RemoveKey(m_nTable, SelectedCommand(), item->data(kKeyRole).value<QKeySequence>());
}

void KeyboardPage::ResetAll()
{
  // Acts on the whole table, whichever command is selected.
  m_manager.ResetAll(m_nTable);
}

} // namespace fw
