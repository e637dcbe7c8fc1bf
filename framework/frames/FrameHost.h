#pragma once
// What the frames ask of the program whose windows they are: its place in their command route,
// which of them is the main window and what ends with it, the documents that files dropped on the
// main frame open as and that close with it, the recent files its menu lists, the profile, keys,
// tooltip settings and context menus its bars use, and the saved workspace it loads and leaves. The application object makes
// itself the host for its lifetime; without a host, a frame routes to no application and keeps
// its resources' keys and layout.
#include <QString>
#include <QStringList>

namespace fw {

class CCmdTarget;
class CDocManager;
class CDocument;
class CFrameWnd;
class CWnd;
class ContextMenuManager;
class KeyboardManager;
class Profile;
class TooltipManager;

class FrameHost {
public:
  // The target after the active child frame in the main frame's command route.
  virtual CCmdTarget* GetCommandTarget() = 0;
  // Null until the main window is made, and once it is gone.
  virtual CWnd* GetMainWnd() const = 0;
  // The main window's object is being deleted: the program ends with it.
  virtual void OnMainWndDestroyed() = 0;
  virtual CDocument* OpenDocumentFile(const QString& path) = 0;
  virtual void CloseAllDocuments() = 0;
  // The recent files as the File menu shows them, most recent first.
  virtual QStringList GetRecentFileNames(const QString& currentDir) const = 0;
  virtual CDocManager* GetDocManager() const = 0;
  // The profile the frame's bars keep their settings in, or null.
  virtual Profile* GetProfile() = 0;
  // The user's shortcut keys, or null when the resources' keys hold.
  virtual KeyboardManager* GetKeyboardManager() const = 0;
  // The tooltip settings and the context menus the bars show, or null for the defaults and none.
  virtual TooltipManager* GetTooltipManager() const = 0;
  virtual ContextMenuManager* GetContextMenuManager() const = 0;
  // The main frame has loaded, and is closing: its workspace comes from the profile and goes back.
  virtual void LoadState(CFrameWnd* frame) = 0;
  virtual void SaveState(CFrameWnd* frame) = 0;

  // The host now, or null.
  static FrameHost* Current() { return s_pCurrent; }
  static void SetCurrent(FrameHost* host) { s_pCurrent = host; }

protected:
  ~FrameHost() = default;

private:
  static inline FrameHost* s_pCurrent = nullptr;
};

} // namespace fw
