#pragma once
// The stream a document's Serialize step reads from or writes to.
class QIODevice;

namespace fw {

class CArchive {
public:
  enum Mode { load, store };
  CArchive(QIODevice* file, Mode mode) : m_pFile(file), m_mode(mode) {}

  bool IsLoading() const { return m_mode == load; }
  bool IsStoring() const { return m_mode == store; }
  QIODevice* GetFile() const { return m_pFile; }

private:
  QIODevice* m_pFile;
  Mode m_mode;
};

} // namespace fw
