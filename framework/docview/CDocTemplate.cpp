/*
 * Builds a document with its frame and view for one resource number, and takes the unfinished set
 * down again when a step fails. OpenDocumentFile fixes the order: document, frame and view,
 * content, path, and last the initial update. The document list ties the lifetimes together:
 * CreateNewDocument adds to it, and a document's destructor takes itself off through
 * RemoveDocument.
 */
#include "framework/docview/CDocTemplate.h"

#include "framework/core/Resources.h"
#include "framework/docview/CCreateContext.h"
#include "framework/docview/CDocument.h"
#include "framework/docview/CView.h"
#include "framework/docview/DocumentHost.h"
#include "framework/frames/CFrameWnd.h"

#include <algorithm>

namespace fw {

CDocTemplate::CDocTemplate(unsigned nIDResource, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                           const CRuntimeClass* viewClass)
  : m_nIDResource(nIDResource), m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass)
{
}

// Each delete shrinks the list through RemoveDocument, which is what ends the loop.
CDocTemplate::~CDocTemplate()
{
  // Documents still open at the end go with their template.
  while (!m_docList.empty())
    delete m_docList.back();
}

QString CDocTemplate::GetDocString(DocStringIndex index) const
{
  // A field past the end comes back as an empty string, so callers test for empty.
  return SplitFields(LoadStringOrEmpty(m_nIDResource)).value(index);
}

CDocument* CDocTemplate::CreateNewDocument()
{
  auto* doc = CreateObjectAs<CDocument>(m_pDocClass);
  if (!doc)
    return nullptr;
  // The destructor finds the list through this pointer, so it is set before anything can delete
  // the document.
  doc->SetDocTemplate(this);
  m_docList.push_back(doc);
  return doc;
}

void CDocTemplate::RemoveDocument(CDocument* doc)
{
  std::erase(m_docList, doc);
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* doc, CFrameWnd*)
{
  auto* frame = CreateObjectAs<CFrameWnd>(m_pFrameClass);
  if (!frame)
    return nullptr;
  CCreateContext context;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pCurrentDoc = doc;
  context.m_pNewDocTemplate = this;
  // The context is a local variable, so the frame may use its address only during this call.
  if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, m_pHost ? m_pHost->GetMainWnd() : nullptr,
                        &context)) {
    delete frame; // a frame whose window was never made does not delete itself
    return nullptr;
  }
  return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, bool makeVisible)
{
  frame->InitialUpdateFrame(doc, makeVisible);
}

CDocument* CDocTemplate::OpenDocumentFile(const QString& path, bool makeVisible)
{
  CDocument* doc = CreateNewDocument();
  if (!doc)
    return nullptr;
  CFrameWnd* frame = CreateNewFrame(doc, nullptr);
  if (!frame) {
    delete doc;
    return nullptr;
  }
  // The frame and view exist by now, but they get their initial update only after the content has
  // loaded.
  const bool ok = path.isEmpty() ? doc->OnNewDocument() : doc->OnOpenDocument(path);
  if (!ok) {
    // The frame was never shown; it and the document go without a trace.
    frame->DestroyWindow();
    delete doc;
    return nullptr;
  }
  // Set only after a successful load, since SetPathName also adds the path to the recent files.
  if (!path.isEmpty())
    doc->SetPathName(path);
  InitialUpdateFrame(frame, doc, makeVisible);
  return doc;
}

} // namespace fw
