/*
 * Shortens a popup menu by toggling the visibility of its actions and keeps the bookkeeping in
 * dynamic properties on those actions. Personalize() runs three steps that depend on each other:
 * items are judged first, separators are then fitted to what remains visible, and the expand item
 * is placed last. Expand() repeats these steps with everything shown, and leaves a flag on the
 * top-level menu that submenus consult when they are personalized. Painting and input handling
 * then rely on the marks and on the expand item.
 */
#include "framework/menus/PersonalizedMenu.h"

#include "framework/menus/MenuFactory.h"
#include "framework/menus/MenuPersonalization.h"
#include "framework/menus/MenuShadow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace fw {
namespace {

const char* const kPersonalized = "fwPersonalized";
// Set on items (and separators) this menu hid, so that it shows again only what it hid itself.
const char* const kHiddenHere = "fwHiddenByPersonalization";
// Set while the menu is full, on items the short menu would leave out; paintEvent tints these.
const char* const kRarelyUsed = "fwRarelyUsed";

bool hiddenHere(const QAction* action)
{
  return action->property(kHiddenHere).toBool();
}

// An item that is already invisible gets no mark when asked to hide, so a later request to show it
// leaves it hidden, as whoever hid it wanted.
void setShown(QAction* action, bool shown)
{
  if (!shown && action->isVisible()) {
    action->setVisible(false);
    action->setProperty(kHiddenHere, true);
  } else if (shown && hiddenHere(action)) {
    action->setVisible(true);
    action->setProperty(kHiddenHere, false);
  }
}

// One painter serves all menus; returning a reference lets SetRarelyUsedItemPainter replace it. It
// must not be empty, since paintEvent calls it without a test.
PersonalizedMenu::RarelyUsedItemPainter& rarelyUsedPainter()
{
  static PersonalizedMenu::RarelyUsedItemPainter painter = [](QPainter& p, const QRect& rect, const QMenu&) {
    // Multiplying keeps the text as it is and darkens the background a little, on any look.
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    // White (255) becomes 236, while black text stays 0.
    p.fillRect(rect, QColor(236, 236, 236));
  };
  return painter;
}

// Two downward chevrons, one above the other, centred in rect.
void paintDoubleChevron(QPainter& p, const QRect& rect, const QColor& colour)
{
  const QPointF c = QRectF(rect).center();
  QPainterPath path;
  // The strokes span c.y - 4 to c.y and c.y to c.y + 4, so the pair fills an 8 by 8 square around
  // the centre.
  for (const qreal dy : {-3.0, 1.0}) {
    path.moveTo(c.x() - 4, c.y() + dy - 1);
    path.lineTo(c.x(), c.y() + dy + 3);
    path.lineTo(c.x() + 4, c.y() + dy - 1);
  }
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour, 1.6));
  p.drawPath(path);
}

bool& forceMenuFocus()
{
  static bool on = true;
  return on;
}

} // namespace

void PersonalizedMenu::SetForceMenuFocus(bool on)
{
  forceMenuFocus() = on;
}

bool PersonalizedMenu::ForcesMenuFocus()
{
  return forceMenuFocus();
}

PersonalizedMenu::PersonalizedMenu(const QString& title, QWidget* parent) : QMenu(title, parent)
{
  MenuShadow::Attach(this);
  m_expandTimer.setSingleShot(true);
  m_expandTimer.setInterval(kExpandDelayMs);
  connect(&m_expandTimer, &QTimer::timeout, this, [this] {
    // The highlight may have moved on since the timer started.
    if (m_pExpand && activeAction() == m_pExpand)
      Expand();
  });
  connect(this, &QMenu::hovered, this, &PersonalizedMenu::OnHovered);
  connect(this, &QMenu::aboutToHide, this, [this] {
    m_expandTimer.stop();
    // A closing submenu clears just its own flag; the one IsExpanded() reads is on the top-level
    // menu and lasts until that menu hides.
    m_bExpanded = false;
  });
}

void PersonalizedMenu::SetPersonalized(QAction* action, unsigned id)
{
  action->setProperty(kPersonalized, id != 0 && !MenuPersonalization::IsStandardCommand(id));
}

bool PersonalizedMenu::IsRarelyUsed(const QAction* action)
{
  return action->property(kRarelyUsed).toBool();
}

void PersonalizedMenu::SetRarelyUsedItemPainter(RarelyUsedItemPainter painter)
{
  rarelyUsedPainter() = std::move(painter);
}

PersonalizedMenu* PersonalizedMenu::RootMenu()
{
  // Climbs the widget parents, so a submenu shares the expanded state only if its parent widget is
  // the menu it belongs to.
  PersonalizedMenu* root = this;
  while (auto* parent = qobject_cast<PersonalizedMenu*>(root->parentWidget()))
    root = parent;
  return root;
}

bool PersonalizedMenu::IsExpanded() const
{
  return const_cast<PersonalizedMenu*>(this)->RootMenu()->m_bExpanded;
}

void PersonalizedMenu::Personalize()
{
  const bool full = !MenuPersonalization::Instance().MenusArePersonalized() || IsExpanded();
  ApplyItemVisibility(full);
  HideRedundantSeparators();
  const QList<QAction*> items = actions();
  // Separators are left out of the test: one hidden as redundant is marked too, but expanding
  // would reveal nothing for it.
  PlaceExpandItem(!full && std::any_of(items.begin(), items.end(), [this](const QAction* a) {
    return a != m_pExpand && !a->isSeparator() && hiddenHere(a);
  }));
}

QString PersonalizedMenu::ExpandItemName()
{
  return QStringLiteral("Show All Commands");
}

void PersonalizedMenu::RequestUpdate()
{
  // Handlers may change the items, so they run before visibility is decided.
  emit updateRequested();
  Personalize();
  for (QAction* action : actions())
    if (auto* submenu = qobject_cast<PersonalizedMenu*>(action->menu()))
      submenu->RequestUpdate();
}

void PersonalizedMenu::Expand()
{
  m_expandTimer.stop();
  // Set on the root, so that submenus opened later are personalized as full ones.
  RootMenu()->m_bExpanded = true;
  ApplyItemVisibility(true);
  HideRedundantSeparators();
  PlaceExpandItem(false);
  resize(sizeHint());
  KeepOnScreen();
  update();
}

bool PersonalizedMenu::WouldShow(const QAction* action) const
{
  if (auto* submenu = qobject_cast<PersonalizedMenu*>(action->menu())) {
    // A submenu is hidden only when every item in it is one that personalization hides.
    bool anyItem = false;
    for (const QAction* item : submenu->actions()) {
      if (item->isSeparator() || item == submenu->m_pExpand)
        continue;
      anyItem = true;
      if (submenu->WouldShow(item))
        return true;
    }
    // An empty submenu stays visible, as nothing in it was judged unused.
    return !anyItem;
  }
  // Items the menu does not manage, and items someone else hid, are not personalization's to judge.
  if (!action->property(kPersonalized).toBool() || (!action->isVisible() && !hiddenHere(action)))
    return true;
  return MenuPersonalization::Instance().ShowsInShortMenu(CommandOf(action));
}

void PersonalizedMenu::ApplyItemVisibility(bool full)
{
  for (QAction* action : actions()) {
    // Submenus of this class are managed even without the mark, because their own items decide for
    // them.
    const bool managed = action->property(kPersonalized).toBool() || qobject_cast<PersonalizedMenu*>(action->menu());
    if (action == m_pExpand || action->isSeparator() || !managed)
      continue;
    // Judged even for a full menu, because the answer also decides which items are marked as
    // rarely used.
    const bool inShortMenu = WouldShow(action);
    action->setProperty(kRarelyUsed, full && !inShortMenu);
    setShown(action, full || inShortMenu);
  }
}

void PersonalizedMenu::HideRedundantSeparators()
{
  const QList<QAction*> items = actions();
  // Undoes the previous pass first, since other items may be visible now.
  for (QAction* action : items)
    if (action->isSeparator())
      setShown(action, true);
  // A separator stays only between two shown items, and only the first of a run of them.
  QAction* pending = nullptr;
  bool itemBefore = false;
  for (QAction* action : items) {
    if (action == m_pExpand || !action->isVisible())
      continue;
    if (action->isSeparator()) {
      if (!itemBefore || pending)
        setShown(action, false);
      else
        pending = action;
      continue;
    }
    itemBefore = true;
    pending = nullptr;
  }
  if (pending)
    setShown(pending, false);
}

void PersonalizedMenu::PlaceExpandItem(bool needed)
{
  if (!needed) {
    // Removing does not delete the action; it is kept for reuse. A non-null m_pExpand therefore
    // does not prove that the item is in the menu.
    if (m_pExpand)
      removeAction(m_pExpand);
    return;
  }
  if (!m_pExpand) {
    // A blank item: the chevron is painted over it, so that it sits centred whatever the look.
    m_pExpand = new QAction(QStringLiteral(" "), this);
    m_pExpand->setToolTip(ExpandItemName());
  }
  // Removing and adding again moves the item back to the bottom when others were appended after
  // it.
  if (actions().isEmpty() || actions().constLast() != m_pExpand) {
    removeAction(m_pExpand);
    addAction(m_pExpand);
  }
}

void PersonalizedMenu::KeepOnScreen()
{
  const QScreen* display = screen();
  if (!display)
    return;
  const QRect available = display->availableGeometry();
  const QRect placed = geometry();
  // QRect's bottom is top + height - 1, hence the + 1: with 1079 as the last available row and a
  // height of 400, the top becomes 680. A menu taller than the screen keeps its top edge visible
  // instead.
  if (placed.bottom() > available.bottom())
    move(placed.x(), std::max(available.top(), available.bottom() - placed.height() + 1));
}

void PersonalizedMenu::OnHovered(QAction* action)
{
  if (action == m_pExpand && MenuPersonalization::Instance().ShowAllMenusAfterDelay())
    m_expandTimer.start();
  else
    m_expandTimer.stop();
}

void PersonalizedMenu::paintEvent(QPaintEvent* event)
{
  QMenu::paintEvent(event);
  QPainter p(this);
  for (QAction* action : actions()) {
    // The active item is skipped so that its highlight is not darkened.
    if (!action->isVisible() || action == activeAction() || !IsRarelyUsed(action))
      continue;
    // The painter may change the composition mode, which must not carry over to later items or the
    // chevron.
    p.save();
    rarelyUsedPainter()(p, actionGeometry(action), *this);
    p.restore();
  }
  if (m_pExpand && actions().contains(m_pExpand)) {
    const bool active = activeAction() == m_pExpand;
    paintDoubleChevron(p, actionGeometry(m_pExpand),
                       palette().color(active ? QPalette::HighlightedText : QPalette::Text));
  }
}

void PersonalizedMenu::mouseReleaseEvent(QMouseEvent* event)
{
  // Choosing the expand item expands the menu in place instead of closing it.
  if (m_pExpand && actionAt(event->pos()) == m_pExpand) {
    event->accept();
    Expand();
    return;
  }
  QMenu::mouseReleaseEvent(event);
}

void PersonalizedMenu::keyPressEvent(QKeyEvent* event)
{
  const int key = event->key();
  const bool choose = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
  if (choose && m_pExpand && activeAction() == m_pExpand) {
    event->accept();
    Expand();
    const QList<QAction*> items = actions();
    // Expand() has just set the rarely used marks, so this finds the first enabled item it
    // revealed, and the keyboard continues from there.
    const auto first = std::find_if(
      items.begin(), items.end(), [](const QAction* a) { return IsRarelyUsed(a) && a->isVisible() && a->isEnabled(); });
    if (first != items.end())
      setActiveAction(*first);
    return;
  }
  QMenu::keyPressEvent(event);
}

void PersonalizedMenu::showEvent(QShowEvent* event)
{
  QMenu::showEvent(event);
  // Items added after this menu was personalized (by other handlers of aboutToShow) go above it.
  PlaceExpandItem(m_pExpand && actions().contains(m_pExpand));
}

} // namespace fw
