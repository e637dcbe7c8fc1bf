/*
 * Routes New and Open to the templates it owns. New documents are made by the first template
 * added; the others contribute their file filters and their documents. OpenDocumentFile first
 * compares the path with those of the open documents and activates a match, and only otherwise has
 * a new one made. The manager keeps no list of documents but gathers it from the templates on each
 * call.
 */
#include "framework/docview/CDocManager.h"

#include "framework/docview/CDocTemplate.h"
#include "framework/docview/CDocument.h"
#include "framework/docview/CView.h"
#include "framework/docview/DocumentHost.h"
#include "framework/frames/CFrameWnd.h"
#include "framework/window/CWaitCursor.h"

#include <QFileDialog>
#include <QFileInfo>

namespace fw {
namespace {

// Resolves links and dot segments, so that a link and its target compare equal. Qt returns an
// empty canonical path for a file that does not exist; the absolute path then takes its place.
QString canonical(const QString& path)
{
  const QFileInfo info(path);
  const QString c = info.canonicalFilePath();
  return c.isEmpty() ? info.absoluteFilePath() : c;
}

} // namespace

CDocManager::CDocManager(DocumentHost* host) : m_pHost(host) {}

// Defined here because the header only declares CDocTemplate, and deleting the templates needs the
// full type.
CDocManager::~CDocManager() = default;

void CDocManager::AddDocTemplate(CDocTemplate* docTemplate)
{
  docTemplate->SetDocumentHost(m_pHost);
  m_templates.emplace_back(docTemplate);
}

void CDocManager::OnFileNew()
{
  // The empty path is what tells the template to make a new document instead of reading a file.
  if (!m_templates.empty())
    m_templates.front()->OpenDocumentFile(QString());
}

QString CDocManager::FileDialogFilter() const
{
  QStringList filters;
  for (const auto& t : m_templates) {
    const QString name = t->GetDocString(CDocTemplate::filterName);
    const QString ext = t->GetDocString(CDocTemplate::filterExt);
    // A template lacking either field adds no filter. The name "Text" with the extension ".txt"
    // becomes "Text (*.txt)".
    if (!name.isEmpty() && !ext.isEmpty()) {
      // The name already shows its pattern, e.g. "Orvex Files (*.bmp)"; Qt reads the one in brackets.
      filters.append(name.contains(QLatin1Char('(')) ? name : QStringLiteral("%1 (*%2)").arg(name, ext));
    }
  }
  filters.append(QStringLiteral("All Files (*)"));
  return filters.join(QStringLiteral(";;"));
}

QString CDocManager::DoPromptFileName()
{
  const CWnd* main = m_pHost ? m_pHost->GetMainWnd() : nullptr;
  QFileDialog dialog(main ? main->GetSafeHwnd() : nullptr, QStringLiteral("Open"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilter(FileDialogFilter());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return QString();
  return dialog.selectedFiles().constFirst();
}

void CDocManager::OnFileOpen()
{
  const QString path = DoPromptFileName();
  if (!path.isEmpty())
    OpenDocumentFile(path);
}

CDocument* CDocManager::OpenDocumentFile(const QString& path)
{
  if (m_templates.empty())
    return nullptr;
  // Up from the moment the file is chosen; a view whose first frame reads the file keeps it up
  // until that frame is drawn (see RenderHostWindow).
  const CWaitCursor wait;
  const QString wanted = canonical(path);
  for (CDocument* doc : Documents()) {
    // An untitled document has no file to compare, so it never matches.
    if (doc->GetPathName().isEmpty() || canonical(doc->GetPathName()) != wanted)
      continue;
    // A match without a view or frame is still returned, just not activated.
    if (!doc->Views().empty())
      if (CFrameWnd* frame = doc->Views().front()->GetParentFrame())
        frame->ActivateFrame();
    return doc;
  }
  return m_templates.front()->OpenDocumentFile(path);
}

std::vector<CDocument*> CDocManager::Documents() const
{
  std::vector<CDocument*> docs;
  for (const auto& t : m_templates)
    docs.insert(docs.end(), t->Documents().begin(), t->Documents().end());
  return docs;
}

void CDocManager::CloseAllDocuments()
{
  // Documents returns a copy, which the loop needs: closing a document deletes it and takes it off
  // its template's list.
  for (CDocument* doc : Documents())
    doc->OnCloseDocument();
}

} // namespace fw
