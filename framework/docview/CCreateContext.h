#pragma once
// What a new frame needs to make its view: the view's class, its document and the template.
namespace fw {

struct CRuntimeClass;
class CDocument;
class CDocTemplate;

struct CCreateContext {
  const CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
};

} // namespace fw
