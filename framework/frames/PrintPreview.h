#pragma once
// The extended print preview. The main frame shows the view's pages in place of its bars and
// child windows (its status bar stays), with the preview's own controls: Print..., Next Page,
// Prev Page, Two Page / One Page, Zoom In, Zoom Out and Close (Esc too); a click on a page zooms
// in on it. The pages are drawn through the view's printing hooks onto the current
// printer's page layout, as a print run draws them. Closing the preview, or closing the frame or
// the view, brings back exactly the bars and windows that were shown before.
namespace fw {

class CView;

// Starts the preview of pView in the main frame that holds its child frame; false when the view's print
// preparation declines, or a preview is already shown.
bool AFXPrintPreview(CView* pView);

} // namespace fw
