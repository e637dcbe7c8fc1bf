/*
 * Runs the MDI main window: it holds the child frames in a QMdiArea, routes commands, and keeps
 * the menu and caption in step with the active child. Loading the frame stores its resource number
 * first, and creation then builds the area, menu and accelerators from it. Routing, caption and
 * menu all ask MDIGetActive, so they agree on which child counts. Menu choices pass through
 * SendCommand, while bar buttons are refreshed when the event loop goes idle. Settings, recent
 * files and documents are reached through the current FrameHost, which may be null.
 */
#include "framework/frames/CMDIFrameWnd.h"

#include "framework/core/Resources.h"
#include "framework/core/StandardIds.h"
#include "framework/dialogs/MessageBatch.h"
#include "framework/docview/CDocTemplate.h"
#include "framework/docview/CDocument.h"
#include "framework/docview/CView.h"
#include "framework/frames/CMDIChildWnd.h"
#include "framework/frames/FrameHost.h"
#include "framework/frames/FramePersonalization.h"
#include "framework/frames/WindowArrangement.h"
#include "framework/menus/MenuPersonalization.h"
#include "framework/status/StatusBar.h"
#include "framework/toolbars/ToolBar.h"
#include "framework/window/FrameWidgets.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

namespace fw {
namespace {

// Property that marks the menu items RefreshRecentFileItems made itself, so that its next call can
// tell them from the menu's own.
const char* const kRecentFileEntry = "fwRecentFileEntry";

// The user's settings the frame follows, or null while no host is up.
FramePersonalization* personalization()
{
  FrameHost* host = FrameHost::Current();
  return host ? &host->GetPersonalization() : nullptr;
}

// Keeps only URLs that name local files, in their given order; a drag of one file and one web link
// yields one path. Null or URL-free data yields an empty list.
QStringList localFiles(const QMimeData* mime)
{
  QStringList paths;
  if (mime && mime->hasUrls())
    for (const QUrl& url : mime->urls())
      if (url.isLocalFile())
        paths.append(url.toLocalFile());
  return paths;
}

} // namespace

FW_IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)

// clang-format off
FW_BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
  OnCommand(cmd::WindowNew, &ThisClass::OnWindowNew),
  OnCommand(cmd::WindowCascade, &ThisClass::OnWindowCascade),
  OnCommand(cmd::WindowTileHorz, &ThisClass::OnWindowTile),
  OnCommand(cmd::WindowArrange, &ThisClass::OnWindowArrange),
  OnCommandRange(cmd::ViewToolbar, cmd::ViewStatusBar, &ThisClass::OnBarCheck),
  OnUpdateCommandRange(cmd::ViewToolbar, cmd::ViewStatusBar, &ThisClass::OnUpdateControlBarMenu),
  OnCommandRange(cmd::FirstMdiChild, cmd::FirstMdiChild + CMDIFrameWnd::kMaxWindowMenuEntries - 1,
                 &ThisClass::OnActivateChild),
FW_END_MESSAGE_MAP()
// clang-format on

MainFrameWidget::MainFrameWidget(CMDIFrameWnd* owner) : m_owner(owner) {}

void MainFrameWidget::closeEvent(QCloseEvent* event)
{
  // Qt must not close the window here: OnClose destroys it, which has to wait until the widget has
  // left its own event handler.
  event->ignore();
  m_owner->PostClose();
}

QMenu* MainFrameWidget::createPopupMenu()
{
  // QMainWindow asks for this menu when the user right-clicks a tool bar or dock area; the frame
  // supplies its own in place of Qt's list of bars.
  return m_owner->CreateBarContextMenu();
}

void MainFrameWidget::dragEnterEvent(QDragEnterEvent* event)
{
  // One local file among the dragged items is enough; dropEvent filters out the rest again.
  if (!localFiles(event->mimeData()).isEmpty())
    event->acceptProposedAction();
}

void MainFrameWidget::dropEvent(QDropEvent* event)
{
  const QStringList paths = localFiles(event->mimeData());
  if (paths.isEmpty())
    return;
  event->acceptProposedAction();
  m_owner->OnDropFiles(paths);
}

QWidget* CMDIFrameWnd::MakeWidget(const CREATESTRUCT& cs)
{
  auto* window = new MainFrameWidget(this);
  // Only the size of a valid rectangle is used; its position is not applied here.
  window->resize(cs.rect.isValid() ? cs.rect.size() : QSize(1024, 768));
  return window;
}

QMainWindow* CMDIFrameWnd::MainWindow() const
{
  // The unchecked cast relies on MakeWidget having made the window as a MainFrameWidget. Before
  // creation the result is null.
  return static_cast<QMainWindow*>(GetSafeHwnd());
}

bool CMDIFrameWnd::LoadFrame(unsigned nIDResource, unsigned style, CWnd* parent, CCreateContext* context)
{
  if (!CFrameWnd::LoadFrame(nIDResource, style, parent, context))
    return false;
  // The caption is set again once the frame is complete. With no child active yet, it is the
  // program's title alone.
  OnUpdateFrameTitle();
  return true;
}

int CMDIFrameWnd::OnCreate(CREATESTRUCT* cs)
{
  // Calls CWnd's version and skips CFrameWnd's, which would create a view directly in this frame;
  // here the MDI area fills the client area and views live in child frames.
  if (CWnd::OnCreate(cs) == -1)
    return -1;
  m_pMdiArea = new QMdiArea(MainWindow());
  m_pMdiArea->setObjectName(QStringLiteral("MdiClient"));
  // When the active child goes, the one active before it takes over; in creation order, a child
  // that was never shown (a failed open) would hand activation to the first child instead.
  m_pMdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
  MainWindow()->setCentralWidget(m_pMdiArea);
  // Native, the viewport clips the child frames in it to the area (a frame dragged partly out of
  // it must not cover the status bar); the area itself and the main window's centre need not be.
  m_pMdiArea->viewport()->setAttribute(Qt::WA_DontCreateNativeAncestors);
  m_pMdiArea->viewport()->setAttribute(Qt::WA_NativeWindow);
  // The area reports no active window whenever the main window itself is not active (a dialog
  // is, or another program); the child the user last activated stays the active one here.
  QObject::connect(m_pMdiArea, &QMdiArea::subWindowActivated, m_pMdiArea, [this] { OnMDIActivate(MDIGetActive()); });
  // CFrameWnd::LoadFrame stores m_nIDResource before it creates the window, so the number is
  // already valid here.
  ShowMenu(m_nIDResource);
  InstallAccelerators(m_nIDResource);
  // "Idle" is the moment the event loop is about to wait for the next event.
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, m_pMdiArea,
                   [this] { OnIdleUpdateCmdUI(); });
  return 0;
}

void CMDIFrameWnd::ShowMenu(unsigned menuId)
{
  m_menus.Show(menuId);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const
{
  if (!m_pMdiArea)
    return nullptr;
  // Uses currentSubWindow, not activeSubWindow, because the latter is null while the main window
  // is inactive. A subwindow that is not a ChildFrameWidget counts as no child.
  auto* child = dynamic_cast<ChildFrameWidget*>(m_pMdiArea->currentSubWindow());
  return child ? child->Owner() : nullptr;
}

QList<CMDIChildWnd*> CMDIFrameWnd::ChildFrames() const
{
  QList<CMDIChildWnd*> frames;
  if (m_pMdiArea)
    for (QMdiSubWindow* sub : m_pMdiArea->subWindowList())
      if (auto* child = dynamic_cast<ChildFrameWidget*>(sub))
        frames.append(child->Owner());
  return frames;
}

CDocument* CMDIFrameWnd::GetActiveDocument() const
{
  CMDIChildWnd* child = MDIGetActive();
  return child ? child->GetActiveDocument() : nullptr;
}

CommandRoute CMDIFrameWnd::GetCommandRoute() const
{
  CMDIChildWnd* child = MDIGetActive();
  CView* view = child ? child->GetActiveView() : nullptr;
  CDocument* doc = view ? view->GetDocument() : nullptr;
  FrameHost* host = FrameHost::Current();
  // The order sets who is offered a command first: view, document, child frame, application, then
  // this frame. With no child active the first three are null. The cast is needed because this
  // method is const while a command target is not.
  return CommandRoute({view, doc, child, host ? host->GetCommandTarget() : nullptr, const_cast<CMDIFrameWnd*>(this)});
}

bool CMDIFrameWnd::SendCommand(unsigned id)
{
  const bool executed = GetCommandRoute().Execute(id);
  // Only commands that a target really carried out count as used, so a disabled or unhandled one
  // leaves the menu statistics alone.
  if (executed)
    MenuPersonalization::Instance().RecordUse(id);
  return executed;
}

void CMDIFrameWnd::OnMenuCommand(unsigned id)
{
  SendCommand(id);
}

void CMDIFrameWnd::UpdateCommandUI(CCmdUI& ui)
{
  GetCommandRoute().Update(ui);
}

void CMDIFrameWnd::PrepareMenu(QMenu* menu)
{
  // Both lists are rebuilt on each call, so the menu shows the files and windows of this moment
  // and not those of its last opening.
  RefreshRecentFileItems(menu);
  if (WindowListMenu::IsWindowMenu(menu))
    m_windowList.Refresh(menu);
}

bool CMDIFrameWnd::EnableWindowsDialog(unsigned id, unsigned textId, bool, bool showHelp)
{
  // The item is shown with the list whatever its length, so "show always" is the only behaviour.
  m_windowList.EnableWindowsDialog(id, textId, showHelp);
  return true;
}

void CMDIFrameWnd::ShowWindowsDialog()
{
  m_windowList.ShowWindowsDialog();
}

QWidget* CMDIFrameWnd::ControlBarWidget(unsigned id) const
{
  // The status bar is kept apart from m_controlBars and so needs its own test; other bars are
  // found by their control ID.
  if (m_pMessageBar && id == cmd::ViewStatusBar)
    return m_pMessageBar->GetSafeHwnd();
  for (ToolBar* bar : m_controlBars)
    if (bar->GetDlgCtrlID() == id)
      return bar->GetSafeHwnd();
  return nullptr;
}

void CMDIFrameWnd::OnBarCheck(unsigned id)
{
  // An ID in the command range may have no bar in this frame; the command then does nothing.
  if (QWidget* bar = ControlBarWidget(id))
    bar->setVisible(!bar->isVisible());
}

void CMDIFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
  QWidget* bar = ControlBarWidget(pCmdUI->m_nID);
  // A missing bar greys its menu item and also leaves it unchecked.
  pCmdUI->Enable(bar != nullptr);
  pCmdUI->SetCheck(bar && bar->isVisible() ? 1 : 0);
}

void CMDIFrameWnd::OnActivateChild(unsigned id)
{
  const QList<CMDIChildWnd*> children = ChildFrames();
  // The ID's offset is the position in ChildFrames: FirstMdiChild + 2 activates the third child.
  // The window list must number its entries in the same order. An offset past the last child is
  // ignored.
  const int index = int(id - cmd::FirstMdiChild);
  if (index >= 0 && index < children.size())
    children[index]->ActivateFrame();
}

void CMDIFrameWnd::OnMenuHighlight(unsigned id)
{
  // Window list entries stand for children and have no prompts of their own, so they share one
  // text. An ID of 0 clears the message.
  const bool childEntry = id >= cmd::FirstMdiChild && id < cmd::FirstMdiChild + kMaxWindowMenuEntries;
  SetMessageText(childEntry ? LoadStringOrEmpty(str::MdiChild) : id ? LoadCommandPrompt(id).prompt : QString());
}

void CMDIFrameWnd::OnMenuClosed()
{
  SetIdleMessage();
}

void CMDIFrameWnd::AddControlBar(ToolBar* bar)
{
  // The frame stores a bare pointer, so a bar must be removed before it is deleted: the idle
  // update calls every bar in the list.
  m_controlBars.append(bar);
}

void CMDIFrameWnd::RemoveControlBar(ToolBar* bar)
{
  m_controlBars.removeAll(bar);
}

void CMDIFrameWnd::SetMessageText(const QString& text)
{
  if (m_pMessageBar)
    m_pMessageBar->SetMessageText(text);
}

void CMDIFrameWnd::SetIdleMessage()
{
  SetMessageText(LoadStringOrEmpty(str::IdleMessage));
}

Profile* CMDIFrameWnd::GetProfile()
{
  FramePersonalization* settings = personalization();
  return settings ? settings->GetProfile() : nullptr;
}

QKeySequence CMDIFrameWnd::CommandKey(unsigned id) const
{
  // Table 0 means that no accelerators are installed. If a command has several keys, the first
  // binding is the one returned; a command without a key gives an empty sequence.
  if (m_accelerators.Table() != 0)
    for (const KeyBinding& binding : m_accelerators.Bindings())
      if (binding.command == id)
        return binding.key;
  return {};
}

const TooltipManager* CMDIFrameWnd::GetTooltipManager() const
{
  FramePersonalization* settings = personalization();
  return settings ? settings->GetTooltipManager() : nullptr;
}

KeyboardManager* CMDIFrameWnd::GetKeyboardManager() const
{
  FramePersonalization* settings = personalization();
  return settings ? settings->GetKeyboardManager() : nullptr;
}

ContextMenuManager* CMDIFrameWnd::GetContextMenuManager() const
{
  FramePersonalization* settings = personalization();
  return settings ? settings->GetContextMenuManager() : nullptr;
}

CDocManager* CMDIFrameWnd::GetDocManager() const
{
  const FrameHost* host = FrameHost::Current();
  return host ? host->GetDocManager() : nullptr;
}

void CMDIFrameWnd::OnIdleUpdateCmdUI()
{
  // Runs each time the event loop is about to wait, which is often, so the update has to stay
  // quick.
  for (ToolBar* bar : m_controlBars)
    bar->UpdateButtons();
}

void CMDIFrameWnd::RefreshRecentFileItems(QMenu* menu)
{
  QAction* placeholder = nullptr;
  // actions() returns a copy of the list, so deleting items during the loop is allowed. The mark
  // is tested before the command because the first entry made below has the placeholder's own ID,
  // FileMruFirst, and would otherwise be taken for it.
  for (QAction* action : menu->actions()) {
    if (action->property(kRecentFileEntry).toBool())
      delete action;
    else if (CommandOf(action) == cmd::FileMruFirst)
      placeholder = action;
  }
  const FrameHost* host = FrameHost::Current();
  if (!placeholder || !host)
    return;
  const QStringList names = host->GetRecentFileNames(QDir::currentPath());
  // The placeholder is hidden, not removed: it keeps marking where entries go and shows again when
  // the list is empty.
  placeholder->setVisible(names.isEmpty());
  for (int i = 0; i < names.size(); ++i) {
    auto* entry = new QAction(names[i], menu);
    // The ID carries the file's position: the third name, i = 2, gets FileMruFirst + 2.
    const unsigned id = cmd::FileMruFirst + unsigned(i);
    SetCommandOf(entry, id);
    entry->setProperty(kRecentFileEntry, true);
    QObject::connect(entry, &QAction::triggered, entry, [this, id] { SendCommand(id); });
    // Each entry goes directly before the placeholder and thus after the earlier ones, which keeps
    // the order of names.
    menu->insertAction(placeholder, entry);
  }
}

void CMDIFrameWnd::ShowMenuForEditing(unsigned menuId)
{
  // Changing between children with the same resource does not rebuild the menu, and a resource
  // without a menu leaves the present one in place.
  if (menuId != m_menus.Current() && FindMenu(menuId))
    ShowMenu(menuId);
}

void CMDIFrameWnd::ShowActiveMenu()
{
  const CMDIChildWnd* child = MDIGetActive();
  // With no child active the frame's own menu comes back.
  ShowMenuForEditing(child ? child->GetResourceId() : m_nIDResource);
}

void CMDIFrameWnd::OnMDIActivate(CMDIChildWnd*)
{
  // The child passed in is not used, since both calls look up the active child themselves. It may
  // be null when the last child has gone.
  ShowActiveMenu();
  OnUpdateFrameTitle();
}

void CMDIFrameWnd::OnUpdateFrameTitle()
{
  const QString appTitle = LoadStringOrEmpty(m_nIDResource);
  CMDIChildWnd* child = MDIGetActive();
  // The child's caption already includes its window number, so "Editor" with a second window of
  // "Notes" gives "Editor - Notes:2". A child calls this method after setting its own caption.
  const QString docTitle = child ? child->GetWindowText() : QString();
  SetWindowText(docTitle.isEmpty() ? appTitle : appTitle + QStringLiteral(" - ") + docTitle);
}

void CMDIFrameWnd::DragAcceptFiles(bool accept)
{
  if (GetSafeHwnd())
    GetSafeHwnd()->setAcceptDrops(accept);
}

void CMDIFrameWnd::OnDropFiles(const QStringList& paths)
{
  MainWindow()->activateWindow();
  const MessageBatch failures; // one message for all that cannot be opened
  if (FrameHost* host = FrameHost::Current())
    for (const QString& path : paths)
      host->OpenDocumentFile(path);
}

void CMDIFrameWnd::OnClose()
{
  FrameHost* host = FrameHost::Current();
  // Only the program's main window closes the documents; another frame of this class just destroys
  // itself. The documents go first, while their frames and views still exist.
  if (host && host->GetMainWnd() == this)
    host->CloseAllDocuments();
  DestroyWindow();
}

void CMDIFrameWnd::OnWindowNew()
{
  CMDIChildWnd* active = MDIGetActive();
  CDocument* doc = active ? active->GetActiveDocument() : nullptr;
  // The template knows which frame and view classes suit the document; without a child, document
  // or template there is nothing to copy and the command does nothing.
  CDocTemplate* docTemplate = doc ? doc->GetDocTemplate() : nullptr;
  if (!docTemplate)
    return;
  // The new frame shows the same document, not a copy. The initial update comes after creation
  // because it needs the frame's view to exist; a failed creation returns null and skips it.
  if (CFrameWnd* frame = docTemplate->CreateNewFrame(doc, active))
    docTemplate->InitialUpdateFrame(frame, doc);
}

void CMDIFrameWnd::OnWindowCascade()
{
  // Dereferences the area unchecked, as the other arranging commands do, so it may only run once
  // OnCreate has made it.
  CascadeChildWindows(*m_pMdiArea);
}

void CMDIFrameWnd::OnWindowTile()
{
  // Horizontal tiling: the windows lie one above the other, each as wide as the client area.
  TileChildWindows(*m_pMdiArea, Qt::Vertical);
}

void CMDIFrameWnd::OnWindowTileVertically()
{
  // Vertical tiling: the windows stand side by side, each as tall as the client area.
  TileChildWindows(*m_pMdiArea, Qt::Horizontal);
}

void CMDIFrameWnd::OnWindowArrange()
{
  // Affects minimized children only; open ones are arranged by the cascade and tile commands.
  ArrangeMinimizedWindows(*m_pMdiArea);
}

} // namespace fw
