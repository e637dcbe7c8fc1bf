#pragma once
// The document manager: owns the templates and opens files through them, from File Open's
// dialog, the command line, drops and the shell.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace fw {

class CDocTemplate;
class CDocument;
class DocumentHost;

class CDocManager {
public:
  // host serves the templates, documents and views of this manager; it outlives them.
  explicit CDocManager(DocumentHost* host);
  ~CDocManager();

  void AddDocTemplate(CDocTemplate* docTemplate); // takes ownership, and gives it the host
  const std::vector<std::unique_ptr<CDocTemplate>>& Templates() const { return m_templates; }

  void OnFileNew();
  void OnFileOpen();
  // Opens path, or brings forward the document that already shows it; null when it failed.
  CDocument* OpenDocumentFile(const QString& path);
  // The File Open dialog's answer, or empty when the user cancelled.
  QString DoPromptFileName();
  QString FileDialogFilter() const;

  std::vector<CDocument*> Documents() const;
  void CloseAllDocuments();

private:
  DocumentHost* m_pHost;
  std::vector<std::unique_ptr<CDocTemplate>> m_templates;
};

} // namespace fw
