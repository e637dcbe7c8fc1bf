/*
 * Builds the editor window around a canvas that holds the image, the tool and the colour; the
 * dialog sets these and shows the results. Palette clicks, "Other Colour..." and colours picked on
 * the canvas all pass through ShowColour, which keeps the canvas and the current swatch the same.
 * Edits come back as ImageChanged and redraw the preview. ShowColour needs the label that
 * MakePalette creates, so the palette has to be built before the first call.
 */
#include "framework/customize/ImageEditorDialog.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace fw {
namespace {

using Tool = ImageEditorCanvas::Tool;

// clang-format off
const struct {
  Tool tool;
  const char* label;
} kTools[] = {
  {Tool::Pencil, "&Pencil"},
  {Tool::Fill, "&Fill"},
  {Tool::Line, "&Line"},
  {Tool::Rectangle, "&Rectangle"},
  {Tool::Ellipse, "E&llipse"},
  {Tool::PickColour, "Pic&k Colour"},
  {Tool::Erase, "&Erase"},
};
// clang-format on

// The sixteen colours of the standard palette, in its order.
const QRgb kPalette[] = {
  0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
  0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

QPixmap swatch(const QColor& colour, QSize size)
{
  QPixmap pixmap(size);
  pixmap.fill(colour);
  QPainter p(&pixmap);
  p.setPen(Qt::darkGray);
  // An outline reaches one pixel past its rectangle, so the rectangle is shrunk by one to keep the
  // right and bottom edges inside the pixmap.
  p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
  return pixmap;
}

} // namespace

ImageEditorDialog::ImageEditorDialog(const QImage& image, QWidget* parent)
  : QDialog(parent), m_pCanvas(new ImageEditorCanvas(image))
{
  setWindowTitle(QStringLiteral("Edit Image"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  m_pPreview = new QLabel;
  m_pPreview->setMinimumSize(64, 40);
  auto* preview = new QGroupBox(QStringLiteral("Preview"));
  (new QVBoxLayout(preview))->addWidget(m_pPreview);

  auto* side = new QVBoxLayout;
  side->addWidget(MakeTools());
  side->addWidget(MakePalette());
  side->addWidget(preview);
  side->addStretch();

  auto* body = new QHBoxLayout;
  body->addWidget(m_pCanvas, 0, Qt::AlignTop);
  body->addLayout(side);
  auto* layout = new QVBoxLayout(this);
  // The widgets were made without a parent; joining the dialog's own layout makes the dialog their
  // owner.
  layout->addLayout(body);
  layout->addWidget(buttons);

  connect(m_pCanvas, &ImageEditorCanvas::ImageChanged, this, &ImageEditorDialog::ShowPreview);
  connect(m_pCanvas, &ImageEditorCanvas::ColourPicked, this, &ImageEditorDialog::ShowColour);
  // The canvas signals only changes made with the mouse, so the first colour and preview are shown
  // by hand.
  ShowColour(m_pCanvas->Colour());
  ShowPreview(m_pCanvas->Image());
}

QWidget* ImageEditorDialog::MakeTools()
{
  auto* box = new QGroupBox(QStringLiteral("Tools"));
  auto* grid = new QGridLayout(box);
  // A button group is exclusive by default, so checking one tool unchecks the one before.
  auto* group = new QButtonGroup(box);
  int placed = 0;
  for (const auto& entry : kTools) {
    auto* button = new QToolButton;
    button->setText(QString::fromUtf8(entry.label));
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const Tool tool = entry.tool;
    // Toggled also fires for the button being switched off; only the one switched on may set the
    // tool.
    connect(button, &QToolButton::toggled, this, [this, tool](bool on) {
      if (on)
        m_pCanvas->SetTool(tool);
    });
    group->addButton(button);
    // Two columns: the sixth button, placed = 5, goes to row 2, column 1.
    grid->addWidget(button, placed / 2, placed % 2);
    // Checks the first entry, Pencil, which is also the canvas's starting tool, and counts the
    // button just placed. The connection is already made, so this calls SetTool too.
    button->setChecked(placed++ == 0);
  }
  return box;
}

QWidget* ImageEditorDialog::MakePalette()
{
  auto* box = new QGroupBox(QStringLiteral("Colours"));
  auto* grid = new QGridLayout(box);
  grid->setSpacing(2);
  int index = 0;
  for (const QRgb rgb : kPalette) {
    auto* button = new QToolButton;
    const QColor colour = QColor::fromRgba(rgb);
    button->setIcon(swatch(colour, QSize(14, 14)));
    button->setToolTip(colour.name());
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, [this, colour] { ShowColour(colour); });
    // Eight to a row: index 10 goes to row 1, column 2. Sixteen colours fill rows 0 and 1, which
    // is why the widgets below start at row 2.
    grid->addWidget(button, index / 8, index % 8);
    ++index;
  }
  m_pCurrentColour = new QLabel;
  auto* other = new QPushButton(QStringLiteral("&Other Colour..."));
  connect(other, &QPushButton::clicked, this, [this] {
    const QColor chosen = QColorDialog::getColor(m_pCanvas->Colour(), this, QStringLiteral("Other Colour"));
    // A cancelled colour dialog returns an invalid colour, and the current one then stays.
    if (chosen.isValid())
      ShowColour(chosen);
  });
  grid->addWidget(new QLabel(QStringLiteral("Current:")), 2, 0, 1, 3);
  grid->addWidget(m_pCurrentColour, 2, 3, 1, 1);
  grid->addWidget(other, 3, 0, 1, 8);
  return box;
}

void ImageEditorDialog::ShowColour(const QColor& colour)
{
  // SetColour emits nothing, so a ColourPicked that leads here does not set off another.
  m_pCanvas->SetColour(colour);
  m_pCurrentColour->setPixmap(swatch(colour, QSize(20, 14)));
}

void ImageEditorDialog::ShowPreview(const QImage& image)
{
  // The button's size, then twice it, side by side.
  QPixmap both(image.width() * 3 + 8, image.height() * 2);
  both.fill(palette().color(QPalette::Button));
  QPainter p(&both);
  // The small copy is centred against the height of the large one. A 16 by 15 image gives a pixmap
  // of 56 by 30 (16, a gap of 8, then 32), with the small copy at y = 7.
  p.drawImage(0, (both.height() - image.height()) / 2, image);
  p.drawImage(QRect(image.width() + 8, 0, image.width() * 2, image.height() * 2), image);
  // Painting ends before the label takes the pixmap, so it is not copied while a painter is still
  // active on it.
  p.end();
  m_pPreview->setPixmap(both);
}

} // namespace fw
