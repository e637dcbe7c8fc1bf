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
  m_pBmpReader = CheckedBmpReader::New();
  m_pBmpReader->SetFileName(QFile::encodeName(path).constData());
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
