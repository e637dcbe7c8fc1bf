#include "framework/menus/MenuShadow.h"

#include "framework/toolbars/BarOptions.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace fw {

// One strip of the shadow: the screen that was behind it, darker towards the menu's edge.
class ShadowStrip : public QWidget {
public:
  explicit ShadowStrip(Qt::Orientation fade)
    : QWidget(nullptr,
              Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint),
      m_fade(fade)
  {
    setObjectName(QStringLiteral("fwMenuShadow"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  // Takes the screen behind area now, before anything of the menu covers it.
  void Prepare(const QRect& area)
  {
    QScreen* screen = QGuiApplication::screenAt(area.topLeft());
    if (!screen)
      screen = QGuiApplication::primaryScreen();
    const QRect local = area.translated(-screen->geometry().topLeft());
    m_behind = screen->grabWindow(0, local.x(), local.y(), local.width(), local.height());
    setGeometry(area);
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_behind);
    const QPointF end = m_fade == Qt::Horizontal ? QPointF(width(), 0) : QPointF(0, height());
    QLinearGradient shade(QPointF(0, 0), end);
    shade.setColorAt(0, QColor(0, 0, 0, 120));
    shade.setColorAt(1, QColor(0, 0, 0, 20));
    painter.fillRect(rect(), shade);
  }

private:
  Qt::Orientation m_fade;
  QPixmap m_behind;
};

void MenuShadow::Attach(QMenu* menu)
{
  if (menu)
    new MenuShadow(menu);
}

MenuShadow::MenuShadow(QMenu* menu)
  : QObject(menu), m_pMenu(menu), m_pRight(new ShadowStrip(Qt::Horizontal)), m_pBottom(new ShadowStrip(Qt::Vertical))
{
  m_recast.setSingleShot(true);
  m_recast.setInterval(kRecastDelayMs);
  connect(&m_recast, &QTimer::timeout, this, [this] {
    if (m_pMenu->isVisible())
      Cast();
  });
  menu->installEventFilter(this);
}

// The strips are top-level windows: they go with the menu, not with a parent.
MenuShadow::~MenuShadow()
{
  delete m_pRight;
  delete m_pBottom;
}

bool MenuShadow::eventFilter(QObject*, QEvent* event)
{
  switch (event->type()) {
  case QEvent::Show:
    Cast();
    break;
  case QEvent::Move:
  case QEvent::Resize:
    // The screen still shows the menu at its old place and size, and the old strips: the
    // shadow comes back once what lies behind has been drawn again.
    if (m_pMenu->isVisible()) {
      Remove();
      m_recast.start();
    }
    break;
  case QEvent::Hide:
    Remove();
    break;
  default:
    break;
  }
  return false;
}

void MenuShadow::Cast()
{
  Remove();
  if (!BarOptions::MenuShadows())
    return;
  const QRect menu = m_pMenu->geometry();
  m_pRight->Prepare(QRect(menu.right() + 1, menu.top() + kDepth, kDepth, menu.height()));
  m_pBottom->Prepare(QRect(menu.left() + kDepth, menu.bottom() + 1, menu.width() - kDepth, kDepth));
  m_pRight->show();
  m_pBottom->show();
}

void MenuShadow::Remove()
{
  m_recast.stop();
  m_pRight->hide();
  m_pBottom->hide();
}

} // namespace fw
