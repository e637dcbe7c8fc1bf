#pragma once
// A document: one opened file, its views, its path and title. Documents are owned by their
// template; OnCloseDocument destroys every frame of the document and then deletes it.
#include "framework/core/CCmdTarget.h"

#include <QString>
#include <memory>
#include <vector>

namespace fw {

class CArchive;
class CDocTemplate;
class CView;
class DocumentHost;
class OpenedFile;

class CDocument : public CCmdTarget {
  FW_DECLARE_DYNAMIC(CDocument)
  FW_DECLARE_MESSAGE_MAP()
public:
  CDocument();
  ~CDocument() override;

  virtual bool OnNewDocument();
  // The base open: opens path for reading (regular files only, never blocking), runs the load
  // step, and reports in the framework's words when the file cannot be opened. The file stays
  // open until the document is deleted.
  virtual bool OnOpenDocument(const QString& path);
  virtual void OnCloseDocument();
  virtual void Serialize(CArchive& ar);
  // Writes the document to path, atomically: what Serialize stores, or, for a document that
  // stores nothing of its own, an exact copy of the file it was opened from, as it was opened
  // (refused when that file was written to since). Reports failures.
  virtual bool OnSaveDocument(const QString& path);
  // Why the opened file's content cannot be shown, in words that follow "Cannot read FILE: ", or
  // empty when it can. A document that reads its file only when first shown reads it here; the
  // base, which reads everything while it opens, has nothing to report.
  virtual QString GetReadFailure();

  void SetPathName(const QString& path, bool addToRecentFiles = true);
  const QString& GetPathName() const { return m_strPathName; }
  // The open descriptor of the file the document was opened from, for reading it again as it
  // was opened; -1 when there is none. Valid until the document is deleted.
  int GetFileDescriptor() const;
  void SetTitle(const QString& title);
  const QString& GetTitle() const { return m_strTitle; }
  bool IsModified() const { return m_bModified; }
  void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

  void AddView(CView* view);
  void RemoveView(CView* view);
  const std::vector<CView*>& Views() const { return m_views; }
  // Renumbers the frames' captions ("name:1", "name:2") when the document has several windows.
  void UpdateFrameCounts();

  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
  void SetDocTemplate(CDocTemplate* docTemplate) { m_pDocTemplate = docTemplate; }
  // Its template's host, or null.
  DocumentHost* GetDocumentHost() const;

  // The framework's File Close, Save and Save As.
  void OnFileClose();
  void OnFileSave();
  void OnFileSaveAs();
  // The Save As dialog's answer, or empty when the user cancelled.
  virtual QString DoPromptSaveFileName();
  // Saves to path and, when that worked, makes it the document's file.
  bool DoSave(const QString& path);

private:
  QString m_strPathName;
  QString m_strTitle;
  bool m_bModified = false;
  std::vector<CView*> m_views;
  CDocTemplate* m_pDocTemplate = nullptr;
  std::unique_ptr<OpenedFile> m_pOpenedFile;
};

// The framework's own wording for a file it cannot open, or empty when path opens as a regular file.
QString DescribeOpenFailure(const QString& path, int error, bool regularFile);

} // namespace fw
