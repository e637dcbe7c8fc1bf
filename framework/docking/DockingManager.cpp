/*
 * Connects the drag watcher, the markers, the auto-hide service and Qt's own docking for one
 * frame. Alignment masks decide which sides are open, and every docking made here passes the check
 * in DockAt, whether a caller or a drag asked for it. In a drag, the start shows the markers, each
 * move updates the highlight and the preview, and the release hides them and docks the bar once Qt
 * has finished its own drag. The later steps go by whether the markers are shown, so outside smart
 * mode they do nothing.
 */
#include "framework/docking/DockingManager.h"

#include "framework/docking/AutoHidePanes.h"
#include "framework/docking/BarDragWatcher.h"
#include "framework/docking/DockSite.h"
#include "framework/docking/DockablePane.h"
#include "framework/docking/DockingMode.h"

#include <QDataStream>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace fw {
namespace {

constexpr quint32 kStateMagic = 0x444F434B; // marks our own state, so foreign bytes are ignored
constexpr quint32 kStateVersion = 1;
constexpr int kDragLostPollMs = 250;

} // namespace

DockingManager::DockingManager(QMainWindow* frame)
  : m_frame(frame), m_watcher(std::make_unique<BarDragWatcher>(frame)),
    m_autoHide(std::make_unique<AutoHidePanes>(frame))
{
  connect(m_watcher.get(), &BarDragWatcher::dragStarted, this, [this](QWidget* pane) { OnDragStarted(pane); });
  connect(m_watcher.get(), &BarDragWatcher::dragMoved, this, &DockingManager::OnDragMoved);
  connect(m_watcher.get(), &BarDragWatcher::dragReleased, this, &DockingManager::OnDragReleased);
  m_dragLost.setInterval(kDragLostPollMs);
  connect(&m_dragLost, &QTimer::timeout, this, &DockingManager::HideMarkersIfDragLost);
}

DockingManager::~DockingManager() = default;

void DockingManager::EnableDocking(unsigned mask)
{
  m_frameMask = mask & kAlignAny;
  // The allowed sides combine both masks, so a new frame mask must be handed to Qt again for the
  // panes with an alignment of their own.
  for (auto it = m_paneMasks.begin(); it != m_paneMasks.end(); ++it)
    ApplyAllowedSides(it.key());
}

void DockingManager::SetPaneAlignment(QWidget* pane, unsigned mask)
{
  // Connected at the first call only, so that each pane has one handler. The key is a bare
  // pointer: without the removal, a new widget at the same address would inherit the old mask.
  if (!m_paneMasks.contains(pane))
    connect(pane, &QObject::destroyed, this, [this, pane] { m_paneMasks.remove(pane); });
  m_paneMasks.insert(pane, mask & kAlignAny);
  ApplyAllowedSides(pane);
}

unsigned DockingManager::AllowedSides(QWidget* pane) const
{
  // A pane without an entry counts as open to every side, so the frame's mask alone decides. That
  // mask starts at 0: until EnableDocking is called no side is allowed and DockAt returns false.
  return m_paneMasks.value(pane, kAlignAny) & m_frameMask;
}

void DockingManager::ApplyAllowedSides(QWidget* pane)
{
  const unsigned sides = AllowedSides(pane);
  if (auto* bar = qobject_cast<QToolBar*>(pane))
    bar->setAllowedAreas(ToolBarAreasOf(sides));
  else if (auto* dock = qobject_cast<QDockWidget*>(pane))
    dock->setAllowedAreas(DockAreasOf(sides));
}

bool DockingManager::DockPane(QToolBar* bar, unsigned alignment)
{
  if (!m_frame || !bar)
    return false;
  // The side named by the caller comes first, then the one where the bar lies now, then the top. A
  // floating bar has no present side and goes straight to the top.
  std::optional<DockSide> side = FirstSideOf(alignment);
  if (!side && !bar->isFloating())
    side = SideOfToolBarArea(m_frame->toolBarArea(bar));
  return DockAt(bar, side.value_or(DockSide::Top));
}

bool DockingManager::DockPane(QDockWidget* pane, unsigned alignment)
{
  if (!m_frame || !pane)
    return false;
  std::optional<DockSide> side = FirstSideOf(alignment);
  if (!side && !pane->isFloating())
    side = SideOfDockArea(m_frame->dockWidgetArea(pane));
  // The pane is tracked for auto-hide even if DockAt then refuses the side.
  if (auto* dockable = qobject_cast<DockablePane*>(pane))
    m_autoHide->Track(dockable);
  return DockAt(pane, side.value_or(DockSide::Left));
}

bool DockingManager::DockAt(QWidget* pane, DockSide side)
{
  // Checked before anything is changed, so a refused bar or pane stays where it is.
  if (!(AllowedSides(pane) & AlignmentOf(side)))
    return false;
  if (auto* bar = qobject_cast<QToolBar*>(pane)) {
    // removeToolBar also hides the bar, so its state is noted here and put back after the bar is
    // added again.
    const bool shown = !bar->isHidden();
    // Out of the layout first, so that the bars left at the side decide whether a new line is due.
    m_frame->removeToolBar(bar);
    if (HasDockedBarAt(*m_frame, ToolBarAreaOf(side), bar))
      m_frame->addToolBarBreak(ToolBarAreaOf(side));
    m_frame->addToolBar(ToolBarAreaOf(side), bar);
    bar->setVisible(shown);
    return true;
  }
  auto* dock = qobject_cast<QDockWidget*>(pane);
  if (!dock)
    return false;
  if (dock->isFloating())
    dock->setFloating(false);
  m_frame->addDockWidget(DockAreaOf(side), dock);
  return true;
}

void DockingManager::EnableAutoHide(unsigned mask)
{
  m_autoHide->Enable(mask & kAlignAny);
}

QRect DockingManager::PreviewRect(QWidget* pane, DockSide side) const
{
  const QRect site = DockSiteRect(*m_frame);
  int thickness = 0;
  if (auto* bar = qobject_cast<QToolBar*>(pane)) {
    const QSize hint = bar->sizeHint();
    // The shorter side of the hint is the bar's thickness in either orientation: a hint of 300 by
    // 28 gives a band of 28, also for a bar that would turn upright.
    thickness = std::min(hint.width(), hint.height());
  } else {
    const int wanted = IsVertical(side) ? pane->width() : pane->height();
    const int room = IsVertical(side) ? site.width() : site.height();
    thickness = std::clamp(wanted, std::min(room, 40), room / 3);
  }
  return BandAlong(site, side, thickness);
}

void DockingManager::OnDragStarted(QWidget* pane)
{
  if (!m_frame || GetDockingMode() != fw::DockingMode::Smart)
    return;
  // Reset for each drag, so that OnDragMoved places and raises the new markers once when the bar
  // becomes a window.
  m_markersAboveBar = false;
  m_markers.Show(DockSiteRect(*m_frame), ClientRect(*m_frame), SidesOf(AllowedSides(pane)));
  m_dragLost.start();
}

// Runs every kDragLostPollMs while the markers are up. Dragged() is null after a release and also
// once the dragged widget has been deleted.
void DockingManager::HideMarkersIfDragLost()
{
  // A drag whose release never reached the bar (the bar went away, another grab took the
  // pointer) must not leave the markers on the screen.
  if (!m_watcher->Dragged() || !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
    m_markers.Hide();
    m_dragLost.stop();
  }
}

void DockingManager::OnDragMoved(QWidget* pane, const QPoint& globalPos)
{
  if (!m_markers.IsShown())
    return;
  // Qt turns the bar into a window of its own once it leaves its line; the layout closes up
  // behind it, and the markers follow and go above it.
  if (!m_markersAboveBar && pane->isWindow()) {
    // Layout changes wait for the event loop; activating the layout now makes the geometry read on
    // the next line current.
    m_frame->layout()->activate();
    m_markers.Place(DockSiteRect(*m_frame), ClientRect(*m_frame));
    m_markers.Raise();
    m_markersAboveBar = true;
  }
  if (const std::optional<DockSide> side = m_markers.Hover(globalPos))
    m_markers.ShowPreview(PreviewRect(pane, *side));
  else
    m_markers.HidePreview();
}

void DockingManager::OnDragReleased(QWidget* pane, const QPoint& globalPos)
{
  if (!m_markers.IsShown())
    return;
  // The release position is tested afresh, as it may differ from the last move. This must come
  // before Hide, since hidden markers report no side.
  const std::optional<DockSide> side = m_markers.Hover(globalPos);
  m_markers.Hide();
  m_dragLost.stop();
  if (!side || !m_frame)
    return;
  // Qt ends its own drag first (unanimated, so nothing is still moving); then the bar goes to the marker's side.
  const bool animated = m_frame->isAnimated();
  m_frame->setAnimated(false);
  // The release signal comes before Qt handles the event, so docking waits for the next turn of
  // the event loop. The pane is held by a QPointer because it may be deleted until then; the
  // animation setting is put back even if it was.
  QTimer::singleShot(0, this, [this, pane = QPointer<QWidget>(pane), side = *side, animated] {
    if (!m_frame)
      return;
    if (pane)
      DockAt(pane, side);
    m_frame->setAnimated(animated);
  });
}

QByteArray DockingManager::SaveState() const
{
  QByteArray state;
  QDataStream out(&state, QIODevice::WriteOnly);
  // The service's state is nested as one byte array behind the two marks, so its format can change
  // without touching this frame around it.
  out << kStateMagic << kStateVersion << m_autoHide->SaveState();
  return state;
}

void DockingManager::RestoreState(const QByteArray& state)
{
  QDataStream in(state);
  quint32 magic = 0, version = 0;
  QByteArray autoHide;
  in >> magic >> version >> autoHide;
  // Everything is read into locals and checked first, so short or foreign data leaves the panes as
  // they are. An empty array fails here too, as reading it runs past the end.
  if (magic != kStateMagic || version != kStateVersion || in.status() != QDataStream::Ok)
    return;
  m_autoHide->RestoreState(autoHide);
}

} // namespace fw
