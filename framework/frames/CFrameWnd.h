#pragma once
// A frame window: made from a resource number (title, menu, accelerators, icon), it holds the
// views of one or more documents and tracks the active one. Frames delete themselves once
// their window is destroyed.
#include "framework/window/CWnd.h"

namespace fw {

class CDocument;
class CView;
struct CCreateContext;

class CFrameWnd : public CWnd {
  FW_DECLARE_DYNAMIC(CFrameWnd)
public:
  CFrameWnd() = default;

  virtual bool LoadFrame(unsigned nIDResource, unsigned style, CWnd* parent, CCreateContext* context);
  virtual void InitialUpdateFrame(CDocument* doc, bool makeVisible);
  virtual void ActivateFrame(int nCmdShow = -1);
  virtual void OnUpdateFrameTitle();
  // The close box or the Close command: closes the document with its last frame.
  virtual void OnClose();

  CView* GetActiveView() const { return m_pActiveView; }
  void SetActiveView(CView* view) { m_pActiveView = view; }
  virtual CDocument* GetActiveDocument() const;
  unsigned GetResourceId() const { return m_nIDResource; }

  int OnCreate(CREATESTRUCT* cs) override;
  void OnDestroy() override;
  void PostNcDestroy() override;

  // Asks for OnClose from the event loop, outside the widget's own event handling.
  void PostClose();

  // The window's number among its document's frames, 0 when it is the only one.
  int m_nWindow = 0;

protected:
  virtual bool OnCreateClient(CREATESTRUCT* cs, CCreateContext* context);
  CView* CreateView(CCreateContext* context);
  // Puts a new view into the frame's client area.
  virtual void PlaceView(CView* view);
  unsigned m_nIDResource = 0;

private:
  CView* m_pActiveView = nullptr;
};

} // namespace fw
