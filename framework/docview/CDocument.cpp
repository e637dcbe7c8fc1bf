/*
 * Keeps a document's path, title, modified flag and views, and carries it through opening, saving
 * and closing. The OpenedFile is held after loading because a save whose Serialize stores nothing
 * copies from it. Save and Save As both write through OnSaveDocument, and the modified flag is
 * cleared only when that succeeds. Adding or removing a view or setting the title runs
 * UpdateFrameCounts, which refreshes the captions of the frames. Closing ends with the object
 * deleting itself, so a caller must not touch the document afterwards.
 */
#include "framework/docview/CDocument.h"

#include "framework/core/OpenedFile.h"
#include "framework/core/SafeFileWriter.h"
#include "framework/core/StandardIds.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/docview/CArchive.h"
#include "framework/docview/CDocTemplate.h"
#include "framework/docview/CView.h"
#include "framework/docview/DocumentHost.h"
#include "framework/frames/CFrameWnd.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace fw {

FW_IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

// clang-format off
FW_BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
  OnCommand(cmd::FileClose, &ThisClass::OnFileClose),
  OnCommand(cmd::FileSave, &ThisClass::OnFileSave),
  OnCommand(cmd::FileSaveAs, &ThisClass::OnFileSaveAs),
FW_END_MESSAGE_MAP()
// clang-format on

CDocument::CDocument() = default;

// Views are not owned and may outlive the document, so their pointers back to it are cleared.
// Leaving the template's list keeps the template from deleting the document a second time.
CDocument::~CDocument()
{
  for (CView* view : m_views)
    view->m_pDocument = nullptr;
  if (m_pDocTemplate)
    m_pDocTemplate->RemoveDocument(this);
}

bool CDocument::OnNewDocument()
{
  SetModifiedFlag(false);
  return true;
}

// error is an errno value, with 0 for an open that worked. Only 0 together with regularFile gives
// the empty string that means success; a folder that opened arrives as 0 and false and gets the
// folder message.
QString DescribeOpenFailure(const QString& path, int error, bool regularFile)
{
  const QString name = QDir::toNativeSeparators(path);
  if (error == 0 && regularFile)
    return QString();
  if (error == 0 && QFileInfo(path).isDir())
    return QStringLiteral("Cannot open \"%1\".\nIt is a folder, not a file.").arg(name);
  if (error == 0)
    return QStringLiteral("Cannot open \"%1\".\nIt is not a regular file.").arg(name);
  switch (error) {
  case ENOENT:
  case ENOTDIR:
    return QStringLiteral("Cannot open \"%1\".\nThe file was not found.").arg(name);
  case EACCES:
  case EPERM:
    return QStringLiteral("Cannot open \"%1\".\nAccess to the file was denied.").arg(name);
  default:
    // Other codes use the C library's text, which comes in the local 8-bit encoding.
    return QStringLiteral("Cannot open \"%1\".\n%2.").arg(name, QString::fromLocal8Bit(std::strerror(error)));
  }
}

bool CDocument::OnOpenDocument(const QString& path)
{
  auto opened = std::make_unique<OpenedFile>(path);
  const QString failure = DescribeOpenFailure(path, opened->Error(), opened->IsOpen());
  if (!failure.isEmpty()) {
    AfxMessageBox(failure, MB_OK);
    return false;
  }
  QFile file;
  // DontCloseHandle leaves the descriptor open when this local QFile goes, since the OpenedFile is
  // kept for later reads.
  file.open(opened->Descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle);
  CArchive archive(&file, CArchive::load);
  Serialize(archive);
  SetModifiedFlag(false);
  // Stored only after the load, so while Serialize runs GetFileDescriptor does not return this
  // file yet; Serialize has to read through the archive.
  m_pOpenedFile = std::move(opened);
  return true;
}

int CDocument::GetFileDescriptor() const
{
  return m_pOpenedFile ? m_pOpenedFile->Descriptor() : -1;
}

void CDocument::OnCloseDocument()
{
  // Destroying a document's last frame would otherwise close the document again.
  const std::vector<CView*> views = m_views;
  // The frames are collected before the first is destroyed, because that may change the views.
  // Each is listed once, so a frame holding two views of this document is not destroyed twice.
  std::vector<CFrameWnd*> frames;
  for (CView* view : views)
    if (CFrameWnd* frame = view->GetParentFrame();
        frame && std::find(frames.begin(), frames.end(), frame) == frames.end())
      frames.push_back(frame);
  for (CFrameWnd* frame : frames)
    frame->DestroyWindow();
  // The document must have been made with new, and no member may be used from here on.
  delete this;
}

void CDocument::Serialize(CArchive&) {}

void CDocument::SetPathName(const QString& path, bool addToRecentFiles)
{
  const QFileInfo info(path);
  // Made absolute, so a later change of the working directory does not matter: "img/a.bmp" opened
  // in /work is kept as "/work/img/a.bmp", with the title "a.bmp".
  m_strPathName = info.absoluteFilePath();
  SetTitle(info.fileName());
  if (addToRecentFiles)
    if (DocumentHost* host = GetDocumentHost())
      host->AddToRecentFileList(m_strPathName);
}

DocumentHost* CDocument::GetDocumentHost() const
{
  return m_pDocTemplate ? m_pDocTemplate->GetDocumentHost() : nullptr;
}

void CDocument::SetTitle(const QString& title)
{
  m_strTitle = title;
  UpdateFrameCounts();
}

void CDocument::AddView(CView* view)
{
  m_views.push_back(view);
  view->m_pDocument = this;
  UpdateFrameCounts();
}

void CDocument::RemoveView(CView* view)
{
  // Erased before the frames are renumbered, so that a frame left alone loses its number.
  std::erase(m_views, view);
  view->m_pDocument = nullptr;
  UpdateFrameCounts();
}

void CDocument::UpdateFrameCounts()
{
  std::vector<CFrameWnd*> frames;
  for (CView* view : m_views)
    if (CFrameWnd* frame = view->GetParentFrame();
        frame && std::find(frames.begin(), frames.end(), frame) == frames.end())
      frames.push_back(frame);
  for (size_t i = 0; i < frames.size(); ++i) {
    // Numbers follow the order in which the frames first appear among the views. Three views in
    // two frames give 1 and 2; a lone frame gets 0.
    frames[i]->m_nWindow = frames.size() > 1 ? int(i + 1) : 0;
    frames[i]->OnUpdateFrameTitle();
  }
}

void CDocument::OnFileClose()
{
  OnCloseDocument();
}

void CDocument::OnFileSave()
{
  // An unchanged document is already on disk as it is: rewriting it could only lose data.
  if (!IsModified() && !m_strPathName.isEmpty())
    return;
  // An untitled document goes to Save As even when unmodified. A failed write leaves the flag set,
  // so the next Save tries again.
  if (m_strPathName.isEmpty())
    OnFileSaveAs();
  else if (OnSaveDocument(m_strPathName))
    SetModifiedFlag(false);
}

void CDocument::OnFileSaveAs()
{
  const QString path = DoPromptSaveFileName();
  if (!path.isEmpty())
    DoSave(path);
}

bool CDocument::DoSave(const QString& path)
{
  // After a failed write the document keeps its former path, title and modified flag.
  if (!OnSaveDocument(path))
    return false;
  SetModifiedFlag(false);
  SetPathName(path);
  return true;
}

QString CDocument::DoPromptSaveFileName()
{
  const DocumentHost* host = GetDocumentHost();
  const CWnd* main = host ? host->GetMainWnd() : nullptr;
  QFileDialog dialog(main ? main->GetSafeHwnd() : nullptr, QStringLiteral("Save As"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (m_pDocTemplate) {
    const QString name = m_pDocTemplate->GetDocString(CDocTemplate::filterName);
    const QString ext = m_pDocTemplate->GetDocString(CDocTemplate::filterExt);
    if (!name.isEmpty())
      dialog.setNameFilter(name);
    // Qt's default suffix is given here without the dot: ".bmp" is passed as "bmp".
    if (ext.startsWith(QLatin1Char('.')))
      dialog.setDefaultSuffix(ext.mid(1));
  }
  if (!m_strPathName.isEmpty()) {
    dialog.setDirectory(QFileInfo(m_strPathName).absolutePath());
    dialog.selectFile(QFileInfo(m_strPathName).fileName());
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return QString();
  return dialog.selectedFiles().constFirst();
}

QString CDocument::GetReadFailure()
{
  return {};
}

bool CDocument::OnSaveDocument(const QString& path)
{
  // Serialize writes to memory first, so the target file is not touched until the content is
  // complete.
  QByteArray content;
  {
    QBuffer buffer(&content);
    buffer.open(QIODevice::WriteOnly);
    CArchive archive(&buffer, CArchive::store);
    Serialize(archive);
  }
  // Empty content alone does not mean a copy: a document that was never opened from a file is
  // written out as an empty file.
  const bool copyOfOpened = content.isEmpty() && m_pOpenedFile;
  // If the file was written to since it was opened, this shortcut is skipped and the outcome is
  // left to CopyFileAtomically, whose error text is then shown.
  if (copyOfOpened && m_pOpenedFile->IsAt(path) && !m_pOpenedFile->ChangedSinceOpened())
    return true; // saving the opened file onto itself leaves it as it is
  QString error;
  const bool saved =
    copyOfOpened ? CopyFileAtomically(*m_pOpenedFile, path, &error) : WriteFileAtomically(path, content, &error);
  if (!saved)
    AfxMessageBox(QStringLiteral("Cannot save \"%1\".\n%2").arg(QDir::toNativeSeparators(path), error), MB_OK);
  return saved;
}

} // namespace fw
