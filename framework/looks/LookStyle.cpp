/*
 * Draws the widgets of a look by overriding the entry points of Qt's style and painting from one
 * table of colours. Qt calls drawPrimitive, drawControl or drawComplexControl; these pick out the
 * elements a look changes, pass them to the Draw functions and leave the rest to Fusion. Nearly
 * all backgrounds end in FillGradient, which paints nothing for an empty gradient, so a look can
 * leave a part out. Menu geometry is shared between gutterWidth, sizeFromContents, pixelMetric,
 * the menu panel and DrawMenuItem, and these must change together. polish and unpolish are a pair:
 * what one sets on a widget the other takes back.
 */
#include "framework/looks/LookStyle.h"

#include "framework/looks/Glyphs.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolBar>

namespace fw {
namespace {

// The icon column of popup menus.
int gutterWidth(int maxIconWidth)
{
  // Room for at least a 16 pixel icon with 4 pixels on either side: 0 or 16 gives 24, and 20 gives
  // 28.
  return std::max(maxIconWidth, 16) + 8;
}

// An invalid colour in the table means "not set", and this turns it into the colour that then
// applies.
QColor orFallback(const QColor& colour, const QColor& fallback)
{
  return colour.isValid() ? colour : fallback;
}

// Looks at the direct parent only, so a button nested deeper inside a toolbar's child widget does
// not count.
bool inToolBar(const QWidget* widget)
{
  return widget && qobject_cast<const QToolBar*>(widget->parentWidget());
}

} // namespace

// Spaces the colours evenly from 0 to 1: three colours land at 0, 0.5 and 1. A single colour gets
// position 0, which also keeps the division away from zero, and an empty list gives no stops.
QGradientStops Stops(std::initializer_list<QColor> colours)
{
  QGradientStops stops;
  const qsizetype last = qsizetype(colours.size()) - 1;
  qsizetype i = 0;
  for (const QColor& c : colours)
    stops.append({last > 0 ? qreal(i++) / qreal(last) : 0.0, c});
  return stops;
}

// The gradient is stretched over r itself, so the caller's rectangle decides the shading. To paint
// part of a bar in step with the rest, pass the whole bar and let the painter's clip cut it down.
void FillGradient(QPainter* p, const QRectF& r, const QGradientStops& stops, Qt::Orientation direction, qreal radius)
{
  if (stops.isEmpty() || r.isEmpty())
    return;
  QBrush brush(stops.first().second);
  if (stops.size() > 1) {
    QLinearGradient gradient(r.topLeft(), direction == Qt::Vertical ? r.bottomLeft() : r.topRight());
    gradient.setStops(stops);
    brush = QBrush(gradient);
  }
  // Square fills skip the pen, brush and antialiasing changes, so the painter's state needs no
  // saving here.
  if (radius <= 0) {
    p->fillRect(r, brush);
    return;
  }
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  p->setPen(Qt::NoPen);
  p->setBrush(brush);
  p->drawRoundedRect(r, radius, radius);
  p->restore();
}

bool IsMenuBarPane(const QWidget* widget)
{
  // A widget without the property yields an invalid variant, which reads as false; a null widget
  // is false too.
  return widget && widget->property("fwMenuBar").toBool();
}

// The proxy style takes ownership of the Fusion style made here. The colours are copied, so the
// caller's table need not outlive this object.
LookStyle::LookStyle(VisualManagerKind kind, const LookColours& colours)
  : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), m_kind(kind), m_colours(colours)
{
}

TooltipLook LookStyle::Tooltip() const
{
  return {m_colours.tooltip, m_colours.tooltipBorder, m_colours.tooltipText};
}

QPalette LookStyle::standardPalette() const
{
  const LookColours& c = m_colours;
  QPalette pal(c.face, c.face);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    pal.setColor(role, c.text);
  // List and edit backgrounds are white on a light face. On a dark face, lightness 128 or less,
  // they are a lighter shade of it, so that light text stays readable.
  pal.setColor(QPalette::Base, c.face.lightness() > 128 ? QColor(Qt::white) : c.face.lighter(160));
  pal.setColor(QPalette::AlternateBase, c.face.lighter(108));
  pal.setColor(QPalette::Highlight, c.selection);
  pal.setColor(QPalette::HighlightedText, c.selectionText);
  // A palette role holds one colour, so the tooltip's gradient is represented by its first stop.
  pal.setColor(QPalette::ToolTipBase, c.tooltip.isEmpty() ? c.face : c.tooltip.first().second);
  pal.setColor(QPalette::ToolTipText, c.tooltipText);
  // Disabled text is halfway between face and text, channel by channel: a face of 240 and a text
  // of 0 give 120.
  const QColor grey = QColor::fromRgbF((c.face.redF() + c.text.redF()) / 2, (c.face.greenF() + c.text.greenF()) / 2,
                                       (c.face.blueF() + c.text.blueF()) / 2);
  // This has to follow the first loop, because setColor without a group writes every group and
  // would overwrite the grey.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    pal.setColor(QPalette::Disabled, role, grey);
  return pal;
}

// The base style goes first, so that the changes below are made on top of what it sets up.
void LookStyle::polish(QWidget* widget)
{
  QProxyStyle::polish(widget);
  if (auto* area = qobject_cast<QMdiArea*>(widget))
    area->setBackground(m_colours.mdiBackground);
  // The filter lets eventFilter paint the dock area; unpolish removes it again, or this style
  // would go on painting the window after another one took over.
  if (qobject_cast<QMainWindow*>(widget))
    widget->installEventFilter(this);
  if (qobject_cast<QStatusBar*>(widget)) {
    // The panes' text must stand out from the status bar's own colours, dark ones included.
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, m_colours.statusText);
    widget->setPalette(pal);
  }
  // This reaches direct children of the pane only. A widget with no parent is fine, as
  // IsMenuBarPane accepts null.
  if (IsMenuBarPane(widget->parentWidget())) {
    // A title that draws its own text takes it from the palette; it must read on the bar.
    QPalette pal = widget->palette();
    pal.setColor(QPalette::ButtonText, m_colours.menuBarText);
    pal.setColor(QPalette::HighlightedText, orFallback(m_colours.hotText, m_colours.menuBarText));
    widget->setPalette(pal);
  }
}

void LookStyle::unpolish(QWidget* widget)
{
  if (qobject_cast<QMainWindow*>(widget))
    widget->removeEventFilter(this);
  // A default palette clears the colours that polish set, and the widget goes back to inheriting
  // its own.
  if (qobject_cast<QStatusBar*>(widget) || IsMenuBarPane(widget->parentWidget()))
    widget->setPalette(QPalette());
  QProxyStyle::unpolish(widget);
}

bool LookStyle::eventFilter(QObject* watched, QEvent* event)
{
  if (event->type() == QEvent::Paint) {
    // The cast relies on polish, which installs this filter on main windows and on nothing else.
    auto* window = static_cast<QWidget*>(watched);
    // The painter must be gone before the window paints itself, since a widget can have only one
    // active painter. It ends with this block, and the event then travels on to the window.
    QPainter p(window);
    FillGradient(&p, window->rect(), m_colours.dock, Qt::Horizontal);
  }
  return QProxyStyle::eventFilter(watched, event);
}

// Any state other than Hot and Pressed falls through to the checked colours, so a new state needs
// its own branch here.
void LookStyle::DrawButtonFace(QPainter* p, const QRect& r, ButtonState state) const
{
  DrawFace(p, r,
           state == ButtonState::Hot       ? m_colours.hot
           : state == ButtonState::Pressed ? m_colours.pressed
                                           : m_colours.checked);
}

void LookStyle::DrawFace(QPainter* p, const QRect& r, const ButtonColours& c) const
{
  // Half a pixel in on each side puts a one pixel border on pixel centres: a 20 pixel wide face
  // runs from 0.5 to 19.5, and the antialiased outline stays sharp and inside r.
  const QRectF box = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
  FillGradient(p, box, c.fill, Qt::Vertical, m_colours.radius);
  if (!c.border.isValid())
    return;
  p->save();
  p->setRenderHint(QPainter::Antialiasing, m_colours.radius > 0);
  p->setPen(c.border);
  p->setBrush(Qt::NoBrush);
  p->drawRoundedRect(box, m_colours.radius, m_colours.radius);
  p->restore();
}

// The gradient runs across the bar, top to bottom for a horizontal one, so that it looks the same
// at any length.
void LookStyle::DrawBarPanel(QPainter* p, const QRect& r, bool horizontal) const
{
  const Qt::Orientation across = horizontal ? Qt::Vertical : Qt::Horizontal;
  const qreal radius = m_colours.roundedBars ? 3.0 : 0.0;
  const QRectF bar = m_colours.roundedBars ? QRectF(r).adjusted(1, 1, -1, -1) : QRectF(r);
  FillGradient(p, bar, m_colours.toolBar, across, radius);
  if (!m_colours.toolBarBorder.isValid())
    return;
  // A shadow along the bottom and the far end, as if the bar stood out of the dock area.
  p->save();
  p->setPen(m_colours.toolBarBorder);
  if (horizontal) {
    // Both lines stop short of the corners by the radius, otherwise they would stick out past the
    // rounded ends.
    p->drawLine(QPointF(bar.left() + radius, bar.bottom()), QPointF(bar.right() - radius, bar.bottom()));
    p->drawLine(QPointF(bar.right(), bar.top() + radius), QPointF(bar.right(), bar.bottom() - radius));
  } else {
    p->drawLine(QPointF(bar.right(), bar.top() + radius), QPointF(bar.right(), bar.bottom() - radius));
    p->drawLine(QPointF(bar.left() + radius, bar.bottom()), QPointF(bar.right() - radius, bar.bottom()));
  }
  p->restore();
}

// Dots are 4 pixels apart, with 6 pixels of the bar's thickness kept free. A horizontal bar 26
// pixels high gets (26 - 6) / 4 = 5 dots, starting at 12 - 10 + 1 = 3 from the top. A bar too thin
// for one dot gets none, since the loop then does not run.
void LookStyle::DrawGrip(QPainter* p, const QRect& r, bool horizontal) const
{
  // A column of small raised dots across the bar.
  const int count = ((horizontal ? r.height() : r.width()) - 6) / 4;
  const QPoint start = horizontal ? QPoint(r.center().x() - 1, r.center().y() - count * 2 + 1)
                                  : QPoint(r.center().x() - count * 2 + 1, r.center().y() - 1);
  for (int i = 0; i < count; ++i) {
    const QPoint at = start + (horizontal ? QPoint(0, i * 4) : QPoint(i * 4, 0));
    // The light square goes first, one pixel right and down; the dark one then covers the pixel
    // they share and leaves the light as a lit edge.
    p->fillRect(QRect(at + QPoint(1, 1), QSize(2, 2)), m_colours.gripperLight);
    p->fillRect(QRect(at, QSize(2, 2)), m_colours.gripper);
  }
}

void LookStyle::DrawMenuFrame(QPainter* p, const QRect& r) const
{
  p->save();
  p->setPen(m_colours.menuBorder);
  p->setBrush(Qt::NoBrush);
  // An outline drawn with a one pixel pen reaches one pixel beyond the rectangle's width and
  // height, hence the smaller rectangle.
  p->drawRect(r.adjusted(0, 0, -1, -1));
  p->restore();
}

void LookStyle::DrawMenuHighlight(QPainter* p, const QRect& r) const
{
  DrawFace(p, r, m_colours.menuHighlight);
}

// The ring takes the last stop of the caption's gradient, or the face colour if the caption has
// none.
void LookStyle::DrawChildFrame(QPainter* p, const QRect& r, int width, bool active) const
{
  const QGradientStops& caption = active ? m_colours.captionActive : m_colours.captionInactive;
  const QColor ring = caption.isEmpty() ? m_colours.face : caption.last().second;
  p->save();
  p->setPen(QPen(ring, width));
  p->setBrush(Qt::NoBrush);
  // A pen paints half its width on either side of the line. With a width of 4 the line lies 2
  // pixels in, and the ring fills exactly the outer 4.
  p->drawRect(QRectF(r).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0));
  p->setPen(m_colours.frameBorder);
  // The outline comes after the ring, which would otherwise cover it.
  p->drawRect(r.adjusted(0, 0, -1, -1));
  p->restore();
}

// Pressed wins over hot. With neither, nothing is painted and the title bar shows through.
void LookStyle::DrawCaptionButton(QPainter* p, const QRect& r, bool hot, bool pressed) const
{
  if (pressed)
    DrawButtonFace(p, r, ButtonState::Pressed);
  else if (hot)
    DrawButtonFace(p, r, ButtonState::Hot);
}

void LookStyle::DrawMenuBarBackground(QPainter* p, const QRect& r) const
{
  // It runs like the dock area around it, so that the two meet without a seam.
  FillGradient(p, r, m_colours.menuBar, Qt::Horizontal);
}

// Draws a dark line with a light one beside it, moved one pixel right and down, so that the pair
// looks engraved.
void LookStyle::DrawSeparator(QPainter* p, const QRect& r, bool vertical) const
{
  p->save();
  if (vertical) {
    const int x = r.center().x();
    p->setPen(m_colours.gripper);
    p->drawLine(x, r.top() + 3, x, r.bottom() - 3);
    p->setPen(m_colours.gripperLight);
    p->drawLine(x + 1, r.top() + 4, x + 1, r.bottom() - 2);
  } else {
    const int y = r.center().y();
    p->setPen(m_colours.gripper);
    p->drawLine(r.left() + 3, y, r.right() - 3, y);
    p->setPen(m_colours.gripperLight);
    p->drawLine(r.left() + 4, y + 1, r.right() - 2, y + 1);
  }
  p->restore();
}

void LookStyle::DrawStatusBar(QPainter* p, const QRect& r) const
{
  FillGradient(p, r, m_colours.statusBar, Qt::Vertical);
  p->save();
  p->setPen(m_colours.statusSeparator);
  p->drawLine(r.topLeft(), r.topRight());
  p->restore();
}

void LookStyle::DrawTooltipPanel(QPainter* p, const QRect& r) const
{
  FillGradient(p, r, m_colours.tooltip, Qt::Vertical);
  p->save();
  p->setPen(m_colours.tooltipBorder);
  p->drawRect(r.adjusted(0, 0, -1, -1));
  p->restore();
}

void LookStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
  switch (element) {
  case PE_PanelMenuBar:
    // The whole widget is used, not the area asked for, so that the gradient keeps its place
    // across the bar.
    DrawMenuBarBackground(painter, widget ? widget->rect() : option->rect);
    return;
  case PE_PanelToolBar:
    if (IsMenuBarPane(widget))
      DrawMenuBarBackground(painter, option->rect);
    else
      DrawBarPanel(painter, option->rect, option->state & State_Horizontal);
    return;
  case PE_IndicatorToolBarHandle:
    // The flag tells how the toolbar runs, and DrawGrip lines its dots up across that direction.
    DrawGrip(painter, option->rect, option->state & State_Horizontal);
    return;
  case PE_IndicatorToolBarSeparator:
    // A horizontal toolbar needs upright separators, so its flag is passed on as vertical.
    DrawSeparator(painter, option->rect, option->state & State_Horizontal);
    return;
  // Items begin after the frame and a margin of 1, the value pixelMetric gives for PM_MenuHMargin.
  // With a frame of 1 and the smallest gutter that is 24 + 1 + 1 = 26 pixels, just where the
  // items' own gutter ends.
  case PE_PanelMenu: {
    // The gutter runs on through the menu's margins, past the items' own share of it.
    const QRect gutter(option->rect.topLeft(), QSize(gutterWidth(0) + MenuFrameWidth() + 1, option->rect.height()));
    painter->fillRect(option->rect, m_colours.menu);
    FillGradient(painter, gutter, m_colours.menuGutter, Qt::Horizontal);
    return;
  }
  case PE_FrameMenu:
    DrawMenuFrame(painter, option->rect);
    return;
  case PE_PanelStatusBar:
    DrawStatusBar(painter, option->rect);
    return;
  // Drawing nothing keeps Fusion from framing the panes of the status bar.
  case PE_FrameStatusBarItem:
    return;
  case PE_PanelTipLabel:
    DrawTooltipPanel(painter, option->rect);
    return;
  case PE_FrameWindow: {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    // A line width below 1 is raised to 1, and an option that is not a frame option gets a width
    // of 4.
    DrawChildFrame(painter, option->rect, frame ? std::max(frame->lineWidth, 1) : 4, option->state & State_Active);
    return;
  }
  case PE_PanelButtonTool:
    // Sunken wins over on. The hover face needs an enabled button, but a button that is on keeps
    // its checked face when disabled.
    if (option->state & (State_Sunken | State_On))
      DrawButtonFace(painter, option->rect, option->state & State_Sunken ? ButtonState::Pressed : ButtonState::Checked);
    else if ((option->state & State_MouseOver) && (option->state & State_Enabled))
      DrawButtonFace(painter, option->rect, ButtonState::Hot);
    return;
  default:
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
}

void LookStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const
{
  switch (element) {
  case CE_ToolBar:
    drawPrimitive(PE_PanelToolBar, option, painter, widget);
    return;
  case CE_MenuBarEmptyArea:
    DrawMenuBarBackground(painter, widget ? widget->rect() : option->rect);
    return;
  case CE_MenuBarItem:
    DrawMenuBarItem(option, painter, widget);
    return;
  case CE_MenuItem:
    DrawMenuItem(option, painter);
    return;
  // The menu panel has already painted the background and gutter here.
  case CE_MenuEmptyArea:
    return;
  case CE_DockWidgetTitle:
    // The title keeps 6 pixels free at each end, so the text is shortened to the width less 12. An
    // option of another type goes to the base style below.
    if (const auto* dock = qstyleoption_cast<const QStyleOptionDockWidget*>(option)) {
      FillGradient(painter, option->rect, m_colours.captionActive, m_colours.captionDirection);
      painter->save();
      painter->setPen(m_colours.captionText);
      painter->drawText(option->rect.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft,
                        painter->fontMetrics().elidedText(dock->title, Qt::ElideRight, option->rect.width() - 12));
      painter->restore();
      return;
    }
    break;
  default:
    break;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

void LookStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                   const QWidget* widget) const
{
  // Only flat tool buttons are drawn here, those in a toolbar or with auto-raise; others keep
  // Fusion's raised shape.
  if (control == CC_ToolButton && (inToolBar(widget) || (option->state & State_AutoRaise))) {
    DrawToolButton(option, painter, widget);
    return;
  }
  if (control == CC_TitleBar) {
    DrawTitleBar(option, painter, widget);
    return;
  }
  QProxyStyle::drawComplexControl(control, option, painter, widget);
}

// In a real menu bar each title repaints the background at the size of the whole bar, so that its
// piece of the gradient matches its neighbours. This relies on QMenuBar clipping the painter to
// the title; unclipped, it would cover the other titles.
void LookStyle::DrawMenuBarItem(const QStyleOption* option, QPainter* p, const QWidget* widget) const
{
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  // A title of a menu bar pane lies on the pane, which shades the whole bar in one run.
  if (!widget || qobject_cast<const QMenuBar*>(widget))
    DrawMenuBarBackground(p, widget ? widget->rect() : option->rect);
  if (!item)
    return;
  const bool enabled = option->state & State_Enabled;
  const bool open = enabled && (option->state & State_Sunken);
  const bool hot = enabled && (option->state & State_Selected);
  // An open title looks pressed even while the pointer is on it. A disabled title gets no face at
  // all.
  if (open || hot)
    DrawButtonFace(p, option->rect.adjusted(0, 1, -1, -1), open ? ButtonState::Pressed : ButtonState::Hot);
  QColor text = open || hot ? orFallback(m_colours.hotText, m_colours.menuBarText) : m_colours.menuBarText;
  if (!enabled)
    text = option->palette.color(QPalette::Disabled, QPalette::WindowText);
  const int mnemonic = styleHint(SH_UnderlineShortcut, option, widget) ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
  p->save();
  p->setPen(text);
  p->drawText(option->rect, Qt::AlignCenter | mnemonic | Qt::TextSingleLine, item->text);
  p->restore();
}

// Paints one row from back to front: background, gutter, highlight, check mark, icon, text, arrow.
// In a row 200 wide with a gutter of 24, the text box starts at 30 and is 152 wide, and the
// submenu arrow starts at 183, clear of it.
void LookStyle::DrawMenuItem(const QStyleOption* option, QPainter* p) const
{
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (!item)
    return;
  const QRect r = option->rect;
  const int gutter = gutterWidth(item->maxIconWidth);
  p->fillRect(r, m_colours.menu);
  FillGradient(p, QRect(r.left(), r.top(), gutter, r.height()), m_colours.menuGutter, Qt::Horizontal);
  if (item->menuItemType == QStyleOptionMenuItem::Separator) {
    p->save();
    p->setPen(m_colours.menuSeparator);
    // The line starts level with the text, or near the left edge when the look has no gutter to
    // keep clear of.
    const int left = m_colours.menuGutter.isEmpty() ? r.left() + 2 : r.left() + gutter + 6;
    p->drawLine(left, r.center().y(), r.right() - 2, r.center().y());
    p->restore();
    return;
  }
  const bool enabled = option->state & State_Enabled;
  const bool selected = option->state & State_Selected;
  // The highlight is drawn for a disabled row too; only its text turns grey.
  if (selected)
    DrawMenuHighlight(p, r.adjusted(2, 0, -2, 0));
  const QRect iconBox(r.left() + 2, r.top() + 1, gutter - 4, r.height() - 2);
  QColor text = selected ? m_colours.menuHighlightText : m_colours.menuText;
  if (!enabled)
    text = option->palette.color(QPalette::Disabled, QPalette::Text);
  if (item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked) {
    // Without a checked fill, an item with no image shows the bare mark. The mark then lies
    // straight on the highlight of a selected row and takes the highlight's text colour, while on
    // a checked face it keeps the normal one.
    if (!m_colours.checked.fill.isEmpty() && item->icon.isNull())
      DrawButtonFace(p, iconBox.adjusted(1, 1, -1, -1), ButtonState::Checked);
    // An item with an image has no room for the mark; its framed image tells it is on.
    if (!item->icon.isNull())
      DrawButtonFace(p, iconBox.adjusted(1, 0, -1, 0), ButtonState::Checked);
    else
      DrawGlyph(p, iconBox, item->checkType == QStyleOptionMenuItem::Exclusive ? Glyph::RadioDot : Glyph::Check,
                selected && m_colours.checked.fill.isEmpty() ? text : m_colours.menuText);
  }
  if (!item->icon.isNull()) {
    // At the small icon size, whatever room the gutter has: a larger image (one made for a denser
    // screen) must not blow the icon up.
    const int side = proxy()->pixelMetric(PM_SmallIconSize, option);
    QRect iconRect(0, 0, side, side);
    iconRect.moveCenter(iconBox.center());
    item->icon.paint(p, iconRect, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
  }
  const int mnemonic = styleHint(SH_UnderlineShortcut, option) ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
  const QRect textBox(r.left() + gutter + 6, r.top(), r.width() - gutter - 6 - 18, r.height());
  p->save();
  p->setFont(item->font);
  p->setPen(text);
  // A tab parts the label from the shortcut: "Open\tCtrl+O" puts "Open" at the left and "Ctrl+O"
  // at the right of the same box.
  const QString label = item->text.section(QLatin1Char('\t'), 0, 0);
  p->drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft | mnemonic | Qt::TextSingleLine, label);
  if (const QString keys = item->text.section(QLatin1Char('\t'), 1); !keys.isEmpty())
    p->drawText(textBox, Qt::AlignVCenter | Qt::AlignRight | Qt::TextSingleLine, keys);
  p->restore();
  if (item->menuItemType == QStyleOptionMenuItem::SubMenu)
    DrawGlyph(p, QRect(r.right() - 16, r.top(), 12, r.height()), Glyph::ArrowRight, text);
}

void LookStyle::DrawToolButton(const QStyleOptionComplex* option, QPainter* p, const QWidget* widget) const
{
  const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
  if (!button)
    return;
  const bool enabled = option->state & State_Enabled;
  const bool hot = enabled && (option->state & State_MouseOver);
  const bool down = enabled && (option->state & State_Sunken);
  const bool on = option->state & State_On;
  // A checked button under the pointer uses the pressed face, so that it still reacts to hovering.
  // A checked but disabled one stays on the plain checked face.
  if (down || (on && hot))
    DrawButtonFace(p, option->rect, ButtonState::Pressed);
  else if (on)
    DrawButtonFace(p, option->rect, ButtonState::Checked);
  else if (hot)
    DrawButtonFace(p, option->rect, ButtonState::Hot);

  const bool menuPane = IsMenuBarPane(widget ? widget->parentWidget() : nullptr);
  // The label is drawn from a copy, which can take a narrower box, leaving out the menu part, and
  // its own text colours without touching the caller's option.
  QStyleOptionToolButton label = *button;
  label.rect = subControlRect(CC_ToolButton, button, SC_ToolButton, widget);
  const QColor normal = menuPane ? m_colours.menuBarText : m_colours.text;
  // The disabled group keeps its own colour, so that an unavailable button's text reads as such.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    label.palette.setColor(group, QPalette::ButtonText,
                           hot || down || on ? orFallback(m_colours.hotText, normal) : normal);
  proxy()->drawControl(CE_ToolButtonLabel, &label, p, widget);

  const QColor arrow = label.palette.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
  // A button with a separate menu part has its arrow there. One that merely has a menu gets a 7
  // pixel arrow in its bottom right corner, except on a menu bar pane, where titles carry no
  // arrow.
  if (button->subControls & SC_ToolButtonMenu) {
    const QRect menuArea = subControlRect(CC_ToolButton, button, SC_ToolButtonMenu, widget);
    DrawGlyph(p, menuArea, Glyph::ArrowDown, arrow);
  } else if ((button->features & QStyleOptionToolButton::HasMenu) && !menuPane) {
    DrawGlyph(p, QRect(option->rect.right() - 7, option->rect.bottom() - 7, 7, 7), Glyph::ArrowDown, arrow);
  }
}

void LookStyle::DrawTitleBar(const QStyleOptionComplex* option, QPainter* p, const QWidget* widget) const
{
  const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option);
  if (!bar)
    return;
  // Either of the two state fields may mark the window as active.
  const bool active = (bar->titleBarState & State_Active) || (option->state & State_Active);
  const QGradientStops& caption = active ? m_colours.captionActive : m_colours.captionInactive;
  FillGradient(p, option->rect, caption, m_colours.captionDirection);
  const QColor text = active ? m_colours.captionText : m_colours.captionInactiveText;

  const QRect label = subControlRect(CC_TitleBar, bar, SC_TitleBarLabel, widget);
  QFont font = p->font();
  font.setBold(true);
  p->save();
  p->setFont(font);
  p->setPen(text);
  // The text is measured in the bold font it is drawn with, and the 4 pixels taken off match the
  // margin of 2 at each end.
  p->drawText(label.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
              QFontMetrics(font).elidedText(bar->text, Qt::ElideRight, label.width() - 4));
  p->restore();

  const Qt::WindowFlags flags = bar->titleBarFlags;
  const bool minimized = bar->titleBarState & Qt::WindowMinimized;
  const bool maximized = bar->titleBarState & Qt::WindowMaximized;
  // Restore stands in for the button whose state the window is in: a maximized window with both
  // hints shows minimize, restore and close. The order here does not matter, as subControlRect
  // places each button.
  const struct {
    SubControl control;
    bool shown;
    Glyph glyph;
  } buttons[] = {
    {SC_TitleBarMinButton, (flags & Qt::WindowMinimizeButtonHint) && !minimized, Glyph::Minimize},
    {SC_TitleBarMaxButton, (flags & Qt::WindowMaximizeButtonHint) && !maximized, Glyph::Maximize},
    {SC_TitleBarNormalButton,
     ((flags & Qt::WindowMinimizeButtonHint) && minimized) || ((flags & Qt::WindowMaximizeButtonHint) && maximized),
     Glyph::Restore},
    {SC_TitleBarCloseButton, bool(flags & Qt::WindowSystemMenuHint), Glyph::Close},
  };
  for (const auto& b : buttons) {
    if (!b.shown || !(bar->subControls & b.control))
      continue;
    const QRect r = subControlRect(CC_TitleBar, bar, b.control, widget);
    // The active sub-control names the button concerned, and the state flags tell whether it is
    // hovered or held, so both are needed.
    const bool underPointer = (bar->activeSubControls & b.control) && (option->state & State_MouseOver);
    const bool pressed = (bar->activeSubControls & b.control) && (option->state & State_Sunken);
    DrawCaptionButton(p, r, underPointer, pressed);
    const QColor glyph = underPointer || pressed ? orFallback(m_colours.hotText, text) : text;
    // A caption glyph colour set by the look wins in every state, even over the hover colour.
    DrawGlyph(p, r, b.glyph, orFallback(m_colours.captionGlyph, glyph));
  }
  if ((bar->subControls & SC_TitleBarSysMenu) && (flags & Qt::WindowSystemMenuHint) && !bar->icon.isNull())
    bar->icon.paint(p, subControlRect(CC_TitleBar, bar, SC_TitleBarSysMenu, widget));
}

QSize LookStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                  const QWidget* widget) const
{
  if (type == CT_MenuItem) {
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
      if (item->menuItemType == QStyleOptionMenuItem::Separator)
        return {contents.width(), 7};
      // Adds what DrawMenuItem takes off for gutter, gap and arrow (gutter + 6 + 18), plus 18
      // spare. Contents of 100 by 12 with 16 pixel icons become 166 by 22, the least height.
      return {contents.width() + gutterWidth(item->maxIconWidth) + 6 + 36, std::max(contents.height() + 8, 22)};
    }
  }
  return QProxyStyle::sizeFromContents(type, option, contents, widget);
}

int LookStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const
{
  // A drop-down list drops a plain list below its box, as on the desktop these looks copy, not a
  // menu over it: a menu's rows set their text off behind the icon gutter, wider than the box
  // that is as wide as its longest entry, and a menu of a hundred entries fills the screen.
  if (hint == SH_ComboBox_Popup)
    return 0;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QIcon LookStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
  // A call with an option bypasses the cache, because the key holds nothing of what the option
  // says.
  if (option)
    return QProxyStyle::standardIcon(icon, option, widget);
  const auto key = std::make_tuple(int(icon), QApplication::isRightToLeft(),
                                   widget ? widget->devicePixelRatioF() : qApp->devicePixelRatio());
  // The cache is mutable because this method is const. Widgets with the same pixel ratio share one
  // icon, the one made for the first of them.
  auto made = m_standardIcons.find(key);
  if (made == m_standardIcons.end())
    made = m_standardIcons.emplace(key, QProxyStyle::standardIcon(icon, option, widget)).first;
  return made->second;
}

int LookStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
  switch (metric) {
  case PM_MenuPanelWidth:
    // Asks the same hook as the menu panel's gutter, so a look that overrides the frame width
    // changes both at once.
    return MenuFrameWidth();
  case PM_MenuHMargin:
  case PM_MenuVMargin:
    return 1;
  case PM_MenuBarPanelWidth:
    return 0;
  case PM_ToolBarFrameWidth:
    return 2;
  default:
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

} // namespace fw
