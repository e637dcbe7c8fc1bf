#pragma once
// What a print run and a preview draw their pages through: the printing hooks of a view, in the
// order a run calls them (see PrintJob.h). A view is one; the print service knows no more of it.
namespace fw {

class CDC;
class CPrintInfo;

class PageSource {
public:
  // Starts every run and preview: false declines it.
  virtual bool OnPreparePrinting(CPrintInfo* pInfo) = 0;
  virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) = 0;
  // Readies each page; clearing the info's continue flag ends the run before the page.
  virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) = 0;
  virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo) = 0;
  virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) = 0;

protected:
  ~PageSource() = default;
};

} // namespace fw
