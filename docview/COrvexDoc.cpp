#include "docview/COrvexDoc.h"

#include "docview/reader/CheckedBmpReader.h"
#include "framework/dialogs/MessageBox.h"

#include <QFile>

FW_IMPLEMENT_DYNCREATE(COrvexDoc, fw::CDocument)

bool COrvexDoc::OnNewDocument()
{
  fw::AfxMessageBox(QStringLiteral("The application could not create new files."), fw::MB_OK);
  return false;
}

bool COrvexDoc::OnOpenDocument(const QString& path)
{
  if (!fw::CDocument::OnOpenDocument(path))
    return false;
  // VTK's reader would crash on or mis-draw many files; the checking reader takes its place.
  CheckedBmpReader* reader = CheckedBmpReader::New();
  reader->SetFileName(QFile::encodeName(path).constData());
  // It reads the file the base open opened, so that the picture shown and a copy made by Save As
  // are of the same file, whatever becomes of its name in between.
  reader->SetFileDescriptor(GetFileDescriptor());
  m_pBmpReader = reader;
  return true;
}

void COrvexDoc::OnCloseDocument()
{
  if (m_pBmpReader) {
    m_pBmpReader->Delete();
    m_pBmpReader = nullptr;
  }
  fw::CDocument::OnCloseDocument();
}

QString COrvexDoc::GetReadFailure()
{
  auto* reader = CheckedBmpReader::SafeDownCast(m_pBmpReader);
  if (!reader)
    return {};
  reader->Update();
  return QString::fromStdString(reader->GetRefusal());
}

void COrvexDoc::Serialize(fw::CArchive&) {}
