/*
 * Moves panes between docked, collapsed and slid out. Track connects a pane's signals; Collapse
 * records it in m_collapsed with a tab and a slider, then hides and floats it; SlideOut shows it
 * over the client area and starts the pointer timer, whose ticks send it back; DockBack drops the
 * record and docks it again. An entry in m_collapsed is what makes a pane collapsed, so the other
 * methods ask Find first and do nothing, or take the docked case, when there is none.
 */
#include "framework/docking/AutoHidePanes.h"

#include "framework/docking/AutoHideStrip.h"
#include "framework/docking/DockSite.h"
#include "framework/docking/DockablePane.h"
#include "framework/docking/PaneSlider.h"

#include <QAction>
#include <QChildEvent>
#include <QCursor>
#include <QDataStream>
#include <QGuiApplication>

#include <algorithm>

namespace fw {
namespace {

constexpr int kPointerPollMs = 100;
constexpr quint32 kStateMagic = 0x41484950; // marks our own state, so foreign bytes are ignored
constexpr int kMinimumExtent = 60;

// False for a null or hidden widget. The comparison is made in global coordinates because pane and
// tab lie in different windows.
bool PointerOn(const QWidget* widget, const QPoint& global)
{
  return widget && widget->isVisible() && QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).contains(global);
}

} // namespace

AutoHidePanes::AutoHidePanes(QMainWindow* frame) : m_frame(frame), m_frameObject(frame)
{
  // The timer is only set up here; SlideOut starts it and WatchPointer stops it, so nothing polls
  // while no pane is out.
  m_pointerWatch.setInterval(kPointerPollMs);
  connect(&m_pointerWatch, &QTimer::timeout, this, &AutoHidePanes::WatchPointer);
  frame->installEventFilter(this);
}

bool AutoHidePanes::eventFilter(QObject* watched, QEvent* event)
{
  if (watched != m_frameObject)
    return false;
  switch (event->type()) {
  case QEvent::ChildPolished:
    // Panes made after auto-hide was enabled are looked after once they are complete (polished).
    if (auto* pane = qobject_cast<DockablePane*>(static_cast<QChildEvent*>(event)->child()))
      Track(pane);
    break;
  case QEvent::Move:
  case QEvent::Resize:
  case QEvent::Hide:
    // A slid-out pane lies over the client area as it was; once that changes it goes back.
    for (Collapsed& c : m_collapsed)
      c.slider->SlideOut();
    break;
  default:
    break;
  }
  // The events are only observed; the frame still handles them itself.
  return false;
}

AutoHidePanes::~AutoHidePanes() = default;

void AutoHidePanes::Enable(unsigned mask)
{
  m_mask = mask;
  if (!m_frame)
    return;
  for (DockablePane* pane : m_frame->findChildren<DockablePane*>(QString(), Qt::FindDirectChildrenOnly))
    Track(pane);
  // Track returns early for panes it already knows, so their pins are brought in line with the new
  // mask here.
  for (const auto& pane : m_tracked)
    if (pane)
      UpdatePin(pane);
}

void AutoHidePanes::Track(DockablePane* pane)
{
  if (std::any_of(m_tracked.begin(), m_tracked.end(), [pane](const auto& p) { return p == pane; }))
    return;
  m_tracked.emplace_back(pane);
  connect(pane, &DockablePane::pinClicked, this, [this, pane] { OnPin(pane); });
  connect(pane, &QDockWidget::dockLocationChanged, this, [this, pane] { UpdatePin(pane); });
  connect(pane, &QDockWidget::topLevelChanged, this, [this, pane](bool floating) {
    // Docked by the user (a double click or a drag) while collapsed: it is no longer hidden.
    if (!floating && IsCollapsed(pane))
      Forget(pane);
    UpdatePin(pane);
  });
  // By the time destroyed is emitted the object is no longer a DockablePane, so the entry is
  // looked up by its plain QObject address.
  connect(pane, &QObject::destroyed, this, [this, object = static_cast<const QObject*>(pane)] { Forget(object); });
  // A closed pane leaves its strip: shown again, it is docked where it was.
  connect(pane, &DockablePane::closing, this, [this, pane] {
    if (IsCollapsed(pane))
      DockBack(pane);
  });
  // Shown from a pane list while collapsed: it slides out rather than float loose.
  connect(pane->toggleViewAction(), &QAction::triggered, this, [this, pane](bool shown) {
    if (shown && IsCollapsed(pane))
      SlideOut(pane);
  });
  UpdatePin(pane);
}

// The pointer leads into m_collapsed and is valid only until an entry is added or erased.
AutoHidePanes::Collapsed* AutoHidePanes::Find(const DockablePane* pane)
{
  auto it = std::find_if(m_collapsed.begin(), m_collapsed.end(), [pane](const Collapsed& c) { return c.pane == pane; });
  return it == m_collapsed.end() ? nullptr : &*it;
}

const AutoHidePanes::Collapsed* AutoHidePanes::Find(const DockablePane* pane) const
{
  return const_cast<AutoHidePanes*>(this)->Find(pane);
}

bool AutoHidePanes::IsCollapsed(const DockablePane* pane) const
{
  return Find(pane) != nullptr;
}

// The slider's words run the other way from this class's: its SlideIn brings the pane into view
// and its SlideOut takes it away, so IsIn means that the pane is slid out.
bool AutoHidePanes::IsSlidOut(const DockablePane* pane) const
{
  const Collapsed* c = Find(pane);
  return c && c->slider->IsIn();
}

AutoHideTab* AutoHidePanes::TabOf(const DockablePane* pane) const
{
  const Collapsed* c = Find(pane);
  return c ? c->tab : nullptr;
}

AutoHideStrip* AutoHidePanes::StripAt(DockSide side) const
{
  return m_strips[static_cast<std::size_t>(side)];
}

AutoHideStrip* AutoHidePanes::Strip(DockSide side)
{
  auto& strip = m_strips[static_cast<std::size_t>(side)];
  if (!strip)
    strip = new AutoHideStrip(m_frame, side);
  return strip;
}

// A collapsed pane shows its pin whatever the mask says, so it can still be docked back after its
// side was disabled. A docked one shows it only at an enabled side.
void AutoHidePanes::UpdatePin(DockablePane* pane)
{
  if (!m_frame)
    return;
  const bool collapsed = IsCollapsed(pane);
  const std::optional<DockSide> side = SideOfDockArea(m_frame->dockWidgetArea(pane));
  const bool docked = !pane->isFloating() && side && (m_mask & AlignmentOf(*side));
  pane->SetPinVisible(collapsed || docked);
  pane->SetPinChecked(collapsed);
}

void AutoHidePanes::OnPin(DockablePane* pane)
{
  if (IsCollapsed(pane))
    DockBack(pane);
  else
    Collapse(pane);
}

bool AutoHidePanes::Collapse(DockablePane* pane)
{
  if (!m_frame)
    return false;
  const std::optional<DockSide> side = SideOfDockArea(m_frame->dockWidgetArea(pane));
  if (IsCollapsed(pane) || pane->isFloating() || !side || !(m_mask & AlignmentOf(*side)))
    return false;
  // The size is taken while the pane is still docked, since floating may change it; SlideRect
  // later uses it for the width or height of the slid-out pane.
  Collapsed entry{
    pane, *side, pane->size(), Strip(*side)->AddTab(pane->windowTitle()), std::make_unique<PaneSlider>(pane), pane};
  connect(entry.tab, &AutoHideTab::rested, this, [this, pane] { SlideOut(pane); });
  connect(entry.tab, &QAbstractButton::clicked, this, [this, pane] { SlideOut(pane); });
  // Recorded before the pane floats, so that the topLevelChanged handler already finds it
  // collapsed and leaves its pin visible.
  m_collapsed.push_back(std::move(entry));
  // Hidden before it floats, so it never shows as a loose window.
  pane->hide();
  pane->setFloating(true);
  UpdatePin(pane);
  return true;
}

QRect AutoHidePanes::SlideRect(const DockablePane& pane, DockSide side, QSize dockedSize) const
{
  const QRect site = DockSiteRect(*m_frame);
  const int room = IsVertical(side) ? site.width() : site.height();
  const int wanted = IsVertical(side) ? dockedSize.width() : dockedSize.height();
  // Floating, the pane has a frame of its own and may need a little more than it had docked.
  const QSize least = pane.minimumSize().expandedTo(pane.minimumSizeHint());
  // Across a site 1000 wide, a docked width of 900 is cut to 800, four fifths, and one of 20 is
  // raised to 60. The pane's own minimum is applied afterwards and may exceed the four fifths.
  const int extent = std::clamp(wanted, std::min(kMinimumExtent, room), room * 4 / 5);
  return BandAlong(site, side, std::max(extent, IsVertical(side) ? least.width() : least.height()));
}

void AutoHidePanes::SlideOut(DockablePane* pane)
{
  Collapsed* c = Find(pane);
  // Resting on a tab and then clicking it asks twice; the second request ends here.
  if (!m_frame || !c || c->slider->IsIn())
    return;
  // Time counted during an earlier showing must not shorten this one.
  c->awayMs = 0;
  c->slider->SlideIn(SlideRect(*pane, c->side, c->dockedSize), c->side);
  m_pointerWatch.start();
}

void AutoHidePanes::SlideBack(DockablePane* pane)
{
  if (Collapsed* c = Find(pane))
    c->slider->SlideOut();
}

// Runs every 100 ms while a pane is out. With a linger of 500 ms, the fifth tick in a row with the
// pointer away sends the pane back; a single tick on the pane or its tab, or with a mouse button
// down, starts the count again.
void AutoHidePanes::WatchPointer()
{
  const QPoint pointer = QCursor::pos();
  bool anyOut = false;
  for (Collapsed& c : m_collapsed) {
    if (!c.pane || !c.slider->IsIn())
      continue;
    // A held button means the user works in the pane (or drags its caption): it stays.
    const bool near =
      PointerOn(c.pane, pointer) || PointerOn(c.tab, pointer) || QGuiApplication::mouseButtons() != Qt::NoButton;
    c.awayMs = near ? 0 : c.awayMs + kPointerPollMs;
    if (c.awayMs >= kLingerMs)
      c.slider->SlideOut();
    else
      anyOut = true;
  }
  // Once no pane is left out the polling ends, until SlideOut starts it again.
  if (!anyOut)
    m_pointerWatch.stop();
}

// Drops the collapsed state without touching the pane itself, which may be half destroyed. The
// slider is stopped first, and the tab is removed while the entry still names it. Does nothing for
// a pane that is not collapsed.
void AutoHidePanes::Forget(const QObject* pane)
{
  auto it =
    std::find_if(m_collapsed.begin(), m_collapsed.end(), [pane](const Collapsed& c) { return c.object == pane; });
  if (it == m_collapsed.end())
    return;
  it->slider->Stop();
  if (AutoHideStrip* strip = StripAt(it->side))
    strip->RemoveTab(it->tab);
  m_collapsed.erase(it);
}

void AutoHidePanes::DockBack(DockablePane* pane)
{
  const Collapsed* c = Find(pane);
  if (!m_frame || !c)
    return;
  // Copied because Forget erases the entry that c points to.
  const DockSide side = c->side;
  // Comes before the pane is docked, so that the topLevelChanged handler no longer finds it
  // collapsed and only updates the pin.
  Forget(pane);
  pane->setFloating(false);
  if (m_frame->dockWidgetArea(pane) != DockAreaOf(side))
    m_frame->addDockWidget(DockAreaOf(side), pane);
  pane->show();
  UpdatePin(pane);
}

QByteArray AutoHidePanes::SaveState() const
{
  QByteArray state;
  QDataStream out(&state, QIODevice::WriteOnly);
  // The layout is the mark and the number of entries, then name, side and docked size for each;
  // RestoreState reads them in the same order. A pane is found again by its object name, so that
  // must be unique and stay the same between runs.
  out << kStateMagic << quint32(m_collapsed.size());
  for (const Collapsed& c : m_collapsed)
    out << (c.pane ? c.pane->objectName() : QString()) << qint32(c.side) << c.dockedSize;
  return state;
}

// Enable must have set the mask before: at a side it does not include, Collapse refuses and the
// pane stays docked there.
void AutoHidePanes::RestoreState(const QByteArray& state)
{
  QDataStream in(state);
  quint32 magic = 0, count = 0;
  in >> magic >> count;
  if (!m_frame || magic != kStateMagic)
    return;
  // The stream's status ends the loop as soon as the data runs out, however large the count read.
  for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
    QString name;
    qint32 side = 0;
    QSize size;
    in >> name >> side >> size;
    auto* pane = m_frame->findChild<DockablePane*>(name, Qt::FindDirectChildrenOnly);
    // The side becomes an index into the four strips, so only 0 to 3 is accepted. An entry cut
    // short, an unknown name or a pane already collapsed is skipped.
    if (in.status() != QDataStream::Ok || !pane || side < 0 || side > 3 || IsCollapsed(pane))
      continue;
    Track(pane);
    // Collapse takes only docked panes, and a restored layout leaves this one floating; it is
    // docked at the saved side first.
    pane->setFloating(false);
    m_frame->addDockWidget(DockAreaOf(DockSide(side)), pane);
    // Collapse has just recorded the pane's present size, so the saved one replaces it.
    if (Collapse(pane))
      Find(pane)->dockedSize = size;
  }
}

} // namespace fw
