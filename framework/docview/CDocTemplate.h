#pragma once
// Document templates bind a resource number (menu, icon, document string) to the classes of
// a document, its frame and its view, and make all three through their run-time records.
#include "framework/core/CCmdTarget.h"

#include <QString>
#include <vector>

namespace fw {

class CDocument;
class CFrameWnd;
class DocumentHost;

class CDocTemplate : public CCmdTarget {
public:
  // The fields of the document string, in order.
  enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

  CDocTemplate(unsigned nIDResource, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
               const CRuntimeClass* viewClass);
  ~CDocTemplate() override;

  unsigned GetResourceId() const { return m_nIDResource; }
  QString GetDocString(DocStringIndex index) const;

  // Opens path as a new document in a new frame (an empty path: a new document); null on failure.
  virtual CDocument* OpenDocumentFile(const QString& path, bool makeVisible = true);
  CDocument* CreateNewDocument();
  // A new frame with a view on doc (other null: a first frame), or null.
  CFrameWnd* CreateNewFrame(CDocument* doc, CFrameWnd* other);
  void InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, bool makeVisible = true);

  // The host of its documents and views (null until the template is added to a manager).
  DocumentHost* GetDocumentHost() const { return m_pHost; }
  void SetDocumentHost(DocumentHost* host) { m_pHost = host; }

  void RemoveDocument(CDocument* doc);
  const std::vector<CDocument*>& Documents() const { return m_docList; }

private:
  unsigned m_nIDResource;
  const CRuntimeClass* m_pDocClass;
  const CRuntimeClass* m_pFrameClass;
  const CRuntimeClass* m_pViewClass;
  DocumentHost* m_pHost = nullptr;
  std::vector<CDocument*> m_docList;
};

class CMultiDocTemplate : public CDocTemplate {
public:
  using CDocTemplate::CDocTemplate;
};

} // namespace fw
