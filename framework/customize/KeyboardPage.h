#pragma once
// The Keyboard page of the customization dialog: choose a category and a command of the menus,
// see its keys, type a new key (the command that has it already is named), and Assign, Remove
// or Reset All. Changes go to the keyboard manager at once, so the frame's keys follow them.
#include "framework/menus/MenuCommandCatalog.h"

#include <QWidget>

class QComboBox;
class QKeySequenceEdit;
class QLabel;
class QListWidget;
class QPushButton;

namespace fw {

class KeyboardManager;

class KeyboardPage : public QWidget {
  Q_OBJECT
public:
  KeyboardPage(KeyboardManager& manager, unsigned tableId, MenuCommandCatalog catalog, QWidget* parent = nullptr);

  QComboBox* CategoryBox() const { return m_pCategories; }
  QListWidget* CommandList() const { return m_pCommands; }
  QListWidget* KeyList() const { return m_pKeys; }
  QKeySequenceEdit* NewKeyEdit() const { return m_pNewKey; }
  QLabel* AssignedToLabel() const { return m_pAssignedTo; }
  QPushButton* AssignButton() const { return m_pAssign; }
  QPushButton* RemoveButton() const { return m_pRemove; }
  QPushButton* ResetAllButton() const { return m_pResetAll; }
  // Selects command id in the current category (in "All Commands" when the category lacks it).
  bool SelectCommand(unsigned id);

private:
  unsigned SelectedCommand() const;
  void ShowCategory(int index);
  void ShowCommand();
  void ShowNewKey();
  void Assign();
  void Remove();
  void ResetAll();

  KeyboardManager& m_manager;
  unsigned m_nTable;
  MenuCommandCatalog m_catalog;
  QComboBox* m_pCategories;
  QListWidget* m_pCommands;
  QLabel* m_pDescription;
  QListWidget* m_pKeys;
  QKeySequenceEdit* m_pNewKey;
  QLabel* m_pAssignedTo;
  QPushButton* m_pAssign;
  QPushButton* m_pRemove;
  QPushButton* m_pResetAll;
};

} // namespace fw
