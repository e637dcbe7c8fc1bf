/*
 * Builds one title button per popup and hands the list to a navigator, its child, which handles
 * the keys and mouse. SetPopups replaces the whole set at each call. A change of orientation is
 * passed on to the titles of the moment.
 */
#include "framework/menus/MenuBarWidget.h"

#include "framework/menus/MenuBarNavigator.h"
#include "framework/menus/MenuTitleButton.h"

#include <QMainWindow>
#include <QMenu>
#include <QWidgetAction>

namespace fw {

MenuBarWidget::MenuBarWidget(QMainWindow* window)
  : CaptionedToolBar(window), m_pNavigator(new MenuBarNavigator(this, window))
{
  setMovable(true);
  setFloatable(true);
  setAllowedAreas(Qt::AllToolBarAreas);
  SetClosable(false); // the menu bar is always shown
  connect(this, &QToolBar::orientationChanged, this, [this](Qt::Orientation orientation) {
    for (MenuTitleButton* title : m_titles)
      title->SetVertical(orientation == Qt::Vertical);
  });
}

void MenuBarWidget::SetPopups(const QList<QMenu*>& popups)
{
  // The navigator must let go first: it closes an open popup and reaches the old popups through
  // their titles to disconnect from them, so the titles must still exist.
  m_pNavigator->SetTitles({});
  // Deleting a widget action deletes its title with it.
  qDeleteAll(m_titleActions);
  m_titleActions.clear();
  m_titles.clear();
  for (QMenu* popup : popups) {
    auto* title = new MenuTitleButton(popup, this);
    title->SetVertical(orientation() == Qt::Vertical);
    auto* action = new QWidgetAction(this);
    action->setDefaultWidget(title);
    addAction(action);
    m_titles.append(title);
    m_titleActions.append(action);
  }
  m_pNavigator->SetTitles(m_titles);
}

} // namespace fw
