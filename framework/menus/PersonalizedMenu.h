#pragma once
// A popup menu that shows only the items MenuPersonalization lets it show, with an expand item
// (a double chevron) at its bottom while any is hidden. Clicking the expand item, choosing it
// with the keyboard, or resting on it while "show full menus after a short delay" is on, shows
// the whole menu in place; the formerly hidden items are then painted by a replaceable painter,
// so that each look can draw them on its own background. An expanded menu stays expanded, with
// every submenu opened from it, until its top-level menu closes.
#include <QMenu>
#include <QTimer>
#include <functional>

namespace fw {

class PersonalizedMenu : public QMenu {
  Q_OBJECT
public:
  PersonalizedMenu(const QString& title, QWidget* parent);

  // Marks action as an item that may be hidden while unused (command items of resources).
  static void SetPersonalized(QAction* action, unsigned id);

  // Hides and shows the items as the menu is about to open; called after the items are final.
  void Personalize();
  void Expand();
  bool IsExpanded() const;
  // The expand item, or null while the menu has none; and the name it is read out by.
  QAction* ExpandAction() const { return m_pExpand; }
  static QString ExpandItemName();
  // Brings the items of this menu and of its submenus up to date without opening it, as opening
  // does, for those who read a closed menu (screen readers): emits updateRequested, then hides
  // and shows the items.
  void RequestUpdate();
  // Whether action is shown only because the menu is expanded.
  static bool IsRarelyUsed(const QAction* action);

  // Paints the background that marks a rarely used item; the default tints it a little darker.
  using RarelyUsedItemPainter = std::function<void(QPainter&, const QRect&, const QMenu&)>;
  static void SetRarelyUsedItemPainter(RarelyUsedItemPainter painter);

  // Process-wide: whether opening a popup menu moves the keyboard focus to the menu bar; the
  // menu bar reads it.
  static void SetForceMenuFocus(bool on);
  static bool ForcesMenuFocus();

  static constexpr int kExpandDelayMs = 600;

signals:
  // Whoever fills the items brings them up to date here, as before the menu opens.
  void updateRequested();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  PersonalizedMenu* RootMenu();
  // Whether the item would be shown now (submenus: whether any of their items would).
  bool WouldShow(const QAction* action) const;
  void ApplyItemVisibility(bool full);
  void HideRedundantSeparators();
  void PlaceExpandItem(bool needed);
  void KeepOnScreen();
  void OnHovered(QAction* action);

  QAction* m_pExpand = nullptr;
  QTimer m_expandTimer;
  bool m_bExpanded = false; // meaningful on the top-level menu only
};

} // namespace fw
