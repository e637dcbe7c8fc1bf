#pragma once
// The image editor of the button appearance dialog: the image magnified on a canvas, its drawing
// tools, a palette of sixteen colours with "Other Colour..." for any other, and a preview at the
// size the button shows it. The result is the edited image when the dialog is accepted.
#include "framework/customize/ImageEditorCanvas.h"

#include <QDialog>

class QLabel;

namespace fw {

class ImageEditorDialog : public QDialog {
  Q_OBJECT
public:
  explicit ImageEditorDialog(const QImage& image, QWidget* parent = nullptr);

  QImage Image() const { return m_pCanvas->Image(); }
  ImageEditorCanvas* Canvas() const { return m_pCanvas; }

private:
  QWidget* MakeTools();
  QWidget* MakePalette();
  void ShowColour(const QColor& colour);
  void ShowPreview(const QImage& image);

  ImageEditorCanvas* m_pCanvas;
  QLabel* m_pCurrentColour = nullptr;
  QLabel* m_pPreview = nullptr;
};

} // namespace fw
