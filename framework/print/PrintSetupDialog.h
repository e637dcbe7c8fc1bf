#pragma once
// The print setup dialog: the printer (a CUPS queue, or a PDF file to write), the paper's size
// and the orientation, kept in the printer on OK for the runs to come. It is the print dialog
// without what belongs to one run (pages, copies, the run's options) and with the paper in view.
// Qt lists no paper sources on this platform, so there is no source to choose.
class QPrinter;
class QWidget;

namespace fw {

// False, with printer unchanged, when the user cancels.
bool RunPrintSetupDialog(QPrinter& printer, QWidget* parent);

} // namespace fw
