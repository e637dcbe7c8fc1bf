#pragma once
// The image document: owns the bitmap reader of one opened file. It holds no pixels itself; its
// views connect the reader to their scenes, and the first render reads the file.
#include "framework/docview/CDocument.h"

class vtkBMPReader;

class COrvexDoc : public fw::CDocument {
  FW_DECLARE_DYNCREATE(COrvexDoc)
public:
  COrvexDoc() = default;
  ~COrvexDoc() override = default;

  bool OnNewDocument() override;
  bool OnOpenDocument(const QString& path) override;
  void OnCloseDocument() override;
  void Serialize(fw::CArchive& ar) override;
  // Reads the file now (the views' first render then uses what was read) and tells why the
  // reader refused it.
  QString GetReadFailure() override;

  // The reader, from a successful open until the close; one reference, owned here.
  vtkBMPReader* m_pBmpReader = nullptr;
};
