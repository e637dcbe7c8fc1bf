/*
 * Builds a button's appearance from three inputs: a style, an image source and a text. The
 * constructor makes the widgets first and then sets them from the current appearance, because each
 * change of a radio button runs UpdateButtons, which touches widgets of both groups. New and
 * edited images go straight into the shared collection, whatever the dialog's own outcome; style,
 * text and the chosen row take effect when the caller reads Result. The collection is borrowed,
 * may be null and must outlive the dialog.
 */
#include "framework/customize/ButtonAppearanceDialog.h"

#include "framework/customize/ImageEditorDialog.h"
#include "framework/toolbars/UserImages.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace fw {
namespace {

// The order matters: the radio buttons are appended in this order and StyleButton looks them up by
// the number of the style, so row n must hold the style whose value is n.
const struct {
  ButtonAppearance::Style style;
  const char* label;
} kStyles[] = {
  {ButtonAppearance::Style::ImageOnly, "&Image only"},
  {ButtonAppearance::Style::TextOnly, "&Text only"},
  {ButtonAppearance::Style::ImageAndText, "Image &and text"},
};

// A blank image to draw a new one on: clear, of the collection's size.
QImage blankImage(QSize size)
{
  QImage image(size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

} // namespace

ButtonAppearanceDialog::ButtonAppearanceDialog(const ButtonAppearance& current, const QImage& defaultImage,
                                               UserImages* images, QWidget* parent)
  : QDialog(parent), m_pImages(images), m_defaultImage(defaultImage)
{
  setWindowTitle(QStringLiteral("Button Appearance"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  m_pText = new QLineEdit(current.text);
  auto* text = new QFormLayout;
  text->addRow(QStringLiteral("Button te&xt:"), m_pText);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeStyleChoice());
  layout->addWidget(MakeImageChoice());
  layout->addLayout(text);
  layout->addWidget(buttons);

  // Both groups must exist by now, since checking a style button emits toggled and so runs
  // UpdateButtons.
  StyleButton(current.style)->setChecked(true);
  // An index that no longer fits the collection falls back to the default image. With 3 images, 0
  // to 2 are accepted, while -1 and 3 are not.
  const bool userImage = m_pImages && current.userImage >= 0 && current.userImage < m_pImages->Count();
  (userImage ? m_pUserImage : m_pDefaultImage)->setChecked(true);
  if (userImage)
    m_pGrid->setCurrentRow(current.userImage);
  // Run once more at the end, because the earlier runs came before the image choice and the grid
  // row were settled.
  UpdateButtons();
}

QWidget* ButtonAppearanceDialog::MakeStyleChoice()
{
  auto* box = new QGroupBox(QStringLiteral("Show"));
  auto* row = new QHBoxLayout(box);
  auto* group = new QButtonGroup(box);
  for (const auto& entry : kStyles) {
    auto* radio = new QRadioButton(QString::fromUtf8(entry.label));
    group->addButton(radio);
    row->addWidget(radio);
    m_styles.append(radio);
    connect(radio, &QRadioButton::toggled, this, &ButtonAppearanceDialog::UpdateButtons);
  }
  return box;
}

QWidget* ButtonAppearanceDialog::MakeImageChoice()
{
  auto* box = new QGroupBox(QStringLiteral("Image"));
  auto* grid = new QGridLayout(box);
  m_pDefaultImage = new QRadioButton(QStringLiteral("&Default image"));
  auto* preview = new QLabel;
  preview->setPixmap(QPixmap::fromImage(m_defaultImage));
  m_pUserImage = new QRadioButton(QStringLiteral("&User-defined image"));
  m_pGrid = new QListWidget;
  m_pGrid->setViewMode(QListView::IconMode);
  m_pGrid->setIconSize(m_pImages ? m_pImages->ImageSize() : QSize(16, 16));
  // Each cell leaves 10 pixels around the icon, so 16 x 16 images get cells of 26 x 26.
  m_pGrid->setGridSize(m_pGrid->iconSize() + QSize(10, 10));
  m_pGrid->setMovement(QListView::Static);
  m_pGrid->setResizeMode(QListView::Adjust);
  m_pGrid->setMinimumHeight(90);
  m_pNew = new QPushButton(QStringLiteral("&New..."));
  m_pEdit = new QPushButton(QStringLiteral("&Edit..."));
  m_pUserImage->setEnabled(m_pImages != nullptr);
  // Filled before the signals are connected, so that the first fill cannot switch the choice to
  // the user image.
  FillGrid();

  grid->addWidget(m_pDefaultImage, 0, 0);
  grid->addWidget(preview, 0, 1, Qt::AlignLeft);
  grid->addWidget(m_pUserImage, 1, 0, 1, 2);
  grid->addWidget(m_pGrid, 2, 0, 1, 2);
  auto* side = new QVBoxLayout;
  side->addWidget(m_pNew);
  side->addWidget(m_pEdit);
  side->addStretch();
  grid->addLayout(side, 2, 2);
  grid->setColumnStretch(1, 1);

  connect(m_pUserImage, &QRadioButton::toggled, this, &ButtonAppearanceDialog::UpdateButtons);
  // Picking an image in the grid also picks the user-image option. Row -1, reported when the grid
  // loses its current item, leaves the option as it is but still updates the Edit button.
  connect(m_pGrid, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0)
      m_pUserImage->setChecked(true);
    UpdateButtons();
  });
  connect(m_pNew, &QPushButton::clicked, this, &ButtonAppearanceDialog::NewImage);
  connect(m_pEdit, &QPushButton::clicked, this, &ButtonAppearanceDialog::EditSelectedImage);
  return box;
}

QRadioButton* ButtonAppearanceDialog::StyleButton(ButtonAppearance::Style style) const
{
  return m_styles.value(int(style));
}

// Rebuilds the icons from the collection and restores the current row, which has to be read before
// clear() drops it. The row is capped to the last item: row 2 becomes 1 when two images are left,
// and -1 when there are none.
void ButtonAppearanceDialog::FillGrid()
{
  const int row = m_pGrid->currentRow();
  m_pGrid->clear();
  for (int i = 0; m_pImages && i < m_pImages->Count(); ++i)
    new QListWidgetItem(QIcon(QPixmap::fromImage(m_pImages->Image(i))), QString(), m_pGrid);
  m_pGrid->setCurrentRow(std::min(row, m_pGrid->count() - 1));
}

std::optional<QImage> ButtonAppearanceDialog::EditImage(const QImage& image)
{
  ImageEditorDialog editor(image, this);
  if (editor.exec() != QDialog::Accepted)
    return std::nullopt;
  return editor.Image();
}

void ButtonAppearanceDialog::NewImage()
{
  if (!m_pImages)
    return;
  const std::optional<QImage> drawn = EditImage(blankImage(m_pImages->ImageSize()));
  if (!drawn)
    return;
  // Grid rows and collection indexes run in step, so the index handed back is also the row to
  // select once the grid has been refilled.
  const int index = m_pImages->AddImage(*drawn);
  FillGrid();
  m_pGrid->setCurrentRow(index);
}

void ButtonAppearanceDialog::EditSelectedImage()
{
  const int row = m_pGrid->currentRow();
  if (!m_pImages || row < 0)
    return;
  const std::optional<QImage> edited = EditImage(m_pImages->Image(row));
  if (!edited)
    return;
  m_pImages->SetImage(row, *edited);
  FillGrid();
  m_pGrid->setCurrentRow(row);
}

// Needs all the widgets of both groups. The user-image controls also need a collection, and Edit
// needs a current row to work on.
void ButtonAppearanceDialog::UpdateButtons()
{
  // The image choice means nothing for a button that shows only its text.
  const bool image = !StyleButton(ButtonAppearance::Style::TextOnly)->isChecked();
  const bool userImages = image && m_pImages;
  m_pDefaultImage->setEnabled(image);
  m_pUserImage->setEnabled(userImages);
  m_pGrid->setEnabled(userImages);
  m_pNew->setEnabled(userImages);
  m_pEdit->setEnabled(userImages && m_pGrid->currentRow() >= 0);
}

ButtonAppearance ButtonAppearanceDialog::Result() const
{
  ButtonAppearance result;
  for (const auto& entry : kStyles)
    if (StyleButton(entry.style)->isChecked())
      result.style = entry.style;
  result.text = m_pText->text();
  const int row = m_pGrid->currentRow();
  // The user image counts only with a row behind it. If the option is checked but no row is
  // current, the result is -1 with the default image; with row 2 current it is 2 with the image at
  // index 2.
  const bool userImage = m_pImages && m_pUserImage->isChecked() && row >= 0;
  result.userImage = userImage ? row : -1;
  result.image = userImage ? m_pImages->Image(row) : m_defaultImage;
  return result;
}

} // namespace fw
