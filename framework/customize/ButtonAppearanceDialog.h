#pragma once
// The button appearance dialog: image only, text only, or image and text; the command's own
// image or one of the user images, shown as a grid; New... draws a new user image and Edit...
// changes the chosen one in the image editor (both kept in the user images); and the button's
// text. Without registered user images only the command's own image is offered.
#include "framework/toolbars/ButtonAppearance.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace fw {

class ImageEditorDialog;
class UserImages;

class ButtonAppearanceDialog : public QDialog {
  Q_OBJECT
public:
  // images may be null (no collection registered); defaultImage is the command's own.
  ButtonAppearanceDialog(const ButtonAppearance& current, const QImage& defaultImage, UserImages* images,
                         QWidget* parent = nullptr);

  ButtonAppearance Result() const;

  QRadioButton* StyleButton(ButtonAppearance::Style style) const;
  QRadioButton* DefaultImageButton() const { return m_pDefaultImage; }
  QRadioButton* UserImageButton() const { return m_pUserImage; }
  QListWidget* UserImageGrid() const { return m_pGrid; }
  QPushButton* NewImageButton() const { return m_pNew; }
  QLineEdit* TextEdit() const { return m_pText; }

private:
  // Runs the image editor on image: what it hands back, or nothing when it was cancelled.
  std::optional<QImage> EditImage(const QImage& image);
  QWidget* MakeImageChoice();
  QWidget* MakeStyleChoice();
  void FillGrid();
  void NewImage();
  void EditSelectedImage();
  void UpdateButtons();

  UserImages* m_pImages;
  QImage m_defaultImage;
  QList<QRadioButton*> m_styles;
  QRadioButton* m_pDefaultImage = nullptr;
  QRadioButton* m_pUserImage = nullptr;
  QListWidget* m_pGrid = nullptr;
  QPushButton* m_pNew = nullptr;
  QPushButton* m_pEdit = nullptr;
  QLineEdit* m_pText = nullptr;
};

} // namespace fw
