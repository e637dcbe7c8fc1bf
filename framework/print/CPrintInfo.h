#pragma once
// What one print run or preview knows of itself: how it was started, its page range, the page
// being drawn and whether another follows, and the printer it draws on. A view that declares no
// page count leaves the last page unknown.
class QPrinter;

namespace fw {

class CPrintInfo {
public:
  static constexpr unsigned kUnknownPage = 0xFFFF;

  void SetMinPage(unsigned page) { m_nMinPage = page; }
  void SetMaxPage(unsigned page) { m_nMaxPage = page; }
  unsigned GetMinPage() const { return m_nMinPage; }
  unsigned GetMaxPage() const { return m_nMaxPage; }
  // The pages asked for: the whole document unless the print dialog chose a range.
  unsigned GetFromPage() const { return m_nFromPage ? m_nFromPage : m_nMinPage; }
  unsigned GetToPage() const { return m_nToPage ? m_nToPage : m_nMaxPage; }
  void SetPageRange(unsigned from, unsigned to)
  {
    m_nFromPage = from;
    m_nToPage = to;
  }

  bool m_bPreview = false;         // drawn for print preview, not for paper
  bool m_bDirect = false;          // printed at once with the current printer, without asking
  bool m_bContinuePrinting = true; // the page preparation clears it to end the run
  unsigned m_nCurPage = 1;
  QPrinter* m_pPrinter = nullptr; // set by the print preparation; the application's printer

private:
  unsigned m_nMinPage = 1;
  unsigned m_nMaxPage = kUnknownPage;
  unsigned m_nFromPage = 0;
  unsigned m_nToPage = 0;
};

} // namespace fw
