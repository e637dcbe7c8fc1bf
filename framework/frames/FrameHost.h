#pragma once
// What the frames ask of the program whose windows they are: its place in their command route,
// which of them is the main window and what ends with it, the documents that files dropped on the
// main frame open as and that close with it, the recent files its menu lists, the user's settings
// that it and its bars follow, and the saved workspace it loads and leaves. The application object
// makes itself the host for its lifetime; without a host, a frame routes to no application and
// keeps its resources' keys and layout.
#include <QString>
#include <QStringList>

namespace fw {

class CCmdTarget;
class CDocManager;
class CDocument;
class CFrameWnd;
class CWnd;
class FramePersonalization;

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
  // The profile, keys, tooltip settings and context menus the frame and its bars follow.
  virtual FramePersonalization& GetPersonalization() = 0;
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
