#pragma once
// The page loop of print runs and previews, through the view's printing hooks.
class QPagedPaintDevice;

namespace fw {

class CDC;
class CPrintInfo;
class PageSource;

// Draws the run's pages onto dc, whose painter is active on device: for each page the view's page
// preparation, then its page printing, until the preparation ends the run or the page range does.
void PrintPages(PageSource& view, CDC& dc, CPrintInfo& info, QPagedPaintDevice& device);

// One print run of view: its print preparation (false there: nothing happens), its begin hook,
// the job on the chosen printer named after the document's title, the pages, the job's end and
// the view's end hook. True when the job reached the printer: a CUPS queue's only once CUPS took
// it; a PDF file only once it is wholly written, and until then the file at its place stays as it was.
bool RunPrintJob(PageSource& view, CPrintInfo& info);

} // namespace fw
