#include "framework/menus/MenuTitleButton.h"

#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleOptionMenuItem>
#include <QStylePainter>

namespace fw {

MenuTitleButton::MenuTitleButton(QMenu* popup, QWidget* parent) : QToolButton(parent), m_popup(popup)
{
  setText(popup->title());
  // The bar opens popups by their mnemonics itself, for the whole main window; the button's own
  // mnemonic would only work while the bar's window is the active one.
  setShortcut(QKeySequence());
  setAutoRaise(true);
  setFocusPolicy(Qt::NoFocus);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  setAttribute(Qt::WA_Hover);
  setObjectName(QStringLiteral("MenuTitle_") + PlainTitle());
}

QString MenuTitleButton::PlainTitle() const
{
  return WithoutMnemonics(text());
}

QString MenuTitleButton::WithoutMnemonics(const QString& title)
{
  QString plain;
  for (int i = 0; i < title.size(); ++i) {
    if (title[i] == QLatin1Char('&') && i + 1 < title.size())
      ++i;
    plain += title[i];
  }
  return plain;
}

QChar MenuTitleButton::Mnemonic() const
{
  const QString title = text();
  for (int i = 0; i + 1 < title.size(); ++i) {
    if (title[i] != QLatin1Char('&'))
      continue;
    if (title[i + 1] != QLatin1Char('&'))
      return title[i + 1].toUpper();
    ++i;
  }
  return QChar();
}

void MenuTitleButton::SetVertical(bool vertical)
{
  if (m_vertical == vertical)
    return;
  m_vertical = vertical;
  updateGeometry();
  update();
}

void MenuTitleButton::SetHot(bool hot)
{
  if (std::exchange(m_hot, hot) != hot)
    update();
}

void MenuTitleButton::SetOpen(bool open)
{
  if (std::exchange(m_open, open) != open)
    update();
}

void MenuTitleButton::SetMnemonicShown(bool shown)
{
  if (std::exchange(m_mnemonicShown, shown) != shown)
    update();
}

QSize MenuTitleButton::HorizontalSize() const
{
  if (m_horizontalSize && m_sizedText == text())
    return *m_horizontalSize;
  QStyleOptionMenuItem option;
  option.initFrom(this);
  option.text = text();
  option.menuItemType = QStyleOptionMenuItem::Normal;
  const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic | Qt::TextSingleLine, text());
  const int spacing = style()->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, this);
  const QSize item = style()->sizeFromContents(QStyle::CT_MenuBarItem, &option, textSize, this);
  m_sizedText = text();
  m_horizontalSize = QSize(item.width() + spacing + 4, item.height() + 2);
  return *m_horizontalSize;
}

bool MenuTitleButton::event(QEvent* event)
{
  switch (event->type()) {
  case QEvent::FontChange:
  case QEvent::StyleChange:
  case QEvent::ScreenChangeInternal:
    m_horizontalSize.reset();
    break;
  default:
    break;
  }
  return QToolButton::event(event);
}

QSize MenuTitleButton::sizeHint() const
{
  const QSize size = HorizontalSize();
  return m_vertical ? size.transposed() : size;
}

void MenuTitleButton::paintEvent(QPaintEvent*)
{
  QStylePainter painter(this);
  QStyleOptionMenuItem option;
  option.initFrom(this);
  option.menuItemType = QStyleOptionMenuItem::Normal;
  option.text = text();
  option.state &= ~(QStyle::State_Selected | QStyle::State_Sunken | QStyle::State_MouseOver);
  // Where the pointer is now: a popup that held the pointer leaves underMouse() stale when it closes.
  const bool hover = isEnabled() && rect().contains(mapFromGlobal(QCursor::pos()));
  if (m_hot || m_open || hover)
    option.state |= QStyle::State_Selected;
  // Some styles highlight only a pressed item; the keyboard's title must show in every style.
  if (m_open || m_hot)
    option.state |= QStyle::State_Sunken;
  if (m_hot)
    option.state |= QStyle::State_HasFocus;
  if (hover)
    option.state |= QStyle::State_MouseOver;
  // Titles lie on the bar's own background, which the style may shade.
  option.palette.setBrush(QPalette::Window, Qt::transparent);
  if (m_vertical) {
    // Read from top to bottom, as the text of a bar docked at a side.
    painter.translate(width(), 0);
    painter.rotate(90);
  }
  option.rect = QRect(QPoint(0, 0), m_vertical ? size().transposed() : size());
  option.menuRect = option.rect;
  if (m_mnemonicShown) {
    // The style decides the underline; draw the text ourselves with it when the keyboard is in.
    QStyleOptionMenuItem panel = option;
    panel.text.clear();
    painter.drawControl(QStyle::CE_MenuBarItem, panel);
    const bool highlighted = option.state & QStyle::State_Selected && option.state & QStyle::State_Sunken;
    style()->drawItemText(&painter, option.rect, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine,
                          option.palette, isEnabled(), option.text,
                          highlighted ? QPalette::HighlightedText : QPalette::ButtonText);
    return;
  }
  painter.drawControl(QStyle::CE_MenuBarItem, option);
}

void MenuTitleButton::mousePressEvent(QMouseEvent* event)
{
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  if (m_onPressed)
    m_onPressed();
}

void MenuTitleButton::mouseReleaseEvent(QMouseEvent* event)
{
  event->accept();
}

void MenuTitleButton::enterEvent(QEvent* event)
{
  QToolButton::enterEvent(event);
  // The pointer has left every other title, even one that never saw it come (a title shown
  // again under a resting pointer): each one paints its hover afresh from where the pointer is.
  if (QWidget* bar = parentWidget())
    for (MenuTitleButton* title : bar->findChildren<MenuTitleButton*>(QString(), Qt::FindDirectChildrenOnly))
      title->update();
}

void MenuTitleButton::leaveEvent(QEvent* event)
{
  QToolButton::leaveEvent(event);
  update();
}

} // namespace fw
