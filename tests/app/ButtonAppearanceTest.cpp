// The user images file at start and the button appearance dialog: the images of
// "./UserImages.bmp" in the working directory are offered, a drawn image joins them and comes
// back at the next start, and the chosen appearance reaches the toolbar button.
#include "OrvexAppFixture.h"

#include "BmpWriter.h"
#include "TestSupport.h"
#include "framework/customize/ButtonAppearanceDialog.h"
#include "framework/customize/ImageEditorDialog.h"
#include "framework/toolbars/UserImages.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

class ButtonAppearanceTest : public OrvexAppTest {
protected:
  static QString UserImagesFile() { return QDir::current().filePath("UserImages.bmp"); }

  // Starts again with a 48 x 16 strip (three images) as the working directory's user images.
  void StartWithUserImages()
  {
    QImage strip(48, 16, QImage::Format_RGB32);
    strip.fill(qRgb(0, 128, 0));
    ASSERT_TRUE(testing_support::writeBmp(UserImagesFile(), strip));
    Restart([](QSettings& settings) { settings.remove("UserImages"); });
  }

  void TearDown() override
  {
    QFile::remove(UserImagesFile());
    OrvexAppTest::TearDown();
  }
};

TEST_F(ButtonAppearanceTest, WithoutTheFileNoUserImagesAreOffered)
{
  QFile::remove(UserImagesFile());
  Restart();
  EXPECT_FALSE(fw::UserImages::IsRegistered());
  fw::ButtonAppearanceDialog dialog(MainFrame()->m_wndToolBar.AppearanceOf(0), QImage(), nullptr);
  EXPECT_FALSE(dialog.UserImageButton()->isEnabled());
  EXPECT_FALSE(dialog.NewImageButton()->isEnabled());
  EXPECT_EQ(dialog.UserImageGrid()->count(), 0);
}

TEST_F(ButtonAppearanceTest, ADrawnImageJoinsTheUserImagesAndTheChoiceReachesTheButton)
{
  StartWithUserImages();
  ASSERT_EQ(fw::UserImages::Registered(), &MainFrame()->m_UserImages);
  ASSERT_EQ(MainFrame()->m_UserImages.Count(), 3);

  fw::ToolBar& standard = MainFrame()->m_wndToolBar;
  const QImage ownImage = standard.AppearanceOf(0).image;
  fw::ButtonAppearanceDialog dialog(standard.AppearanceOf(0), ownImage, fw::UserImages::Registered());
  dialog.show();
  EXPECT_TRUE(dialog.DefaultImageButton()->isChecked());
  EXPECT_EQ(dialog.UserImageGrid()->count(), 3);

  // New...: a red pixel drawn in the editor, accepted.
  AnswerNextModal([](QWidget* modal) {
    auto* editor = qobject_cast<fw::ImageEditorDialog*>(modal);
    if (!editor)
      return false;
    fw::ImageEditorCanvas* canvas = editor->Canvas();
    canvas->SetColour(Qt::red);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->PointOfPixel({5, 6}));
    testing_support::saveArtifact(editor->grab().toImage(), "image-editor");
    editor->accept();
    return true;
  });
  QTest::mouseClick(dialog.NewImageButton(), Qt::LeftButton);
  ASSERT_EQ(dialog.UserImageGrid()->count(), 4);
  EXPECT_EQ(dialog.UserImageGrid()->currentRow(), 3) << "the new image is chosen";
  EXPECT_TRUE(dialog.UserImageButton()->isChecked());

  dialog.StyleButton(fw::ButtonAppearance::Style::ImageAndText)->setChecked(true);
  dialog.TextEdit()->setText("Fresh");
  testing_support::saveArtifact(dialog.grab().toImage(), "button-appearance");
  const fw::ButtonAppearance chosen = dialog.Result();
  EXPECT_EQ(chosen.userImage, 3);
  EXPECT_EQ(chosen.image.pixel(5, 6), qRgb(255, 0, 0));

  standard.SetAppearance(0, chosen);
  QAction* newButton = standard.Buttons().value(0);
  auto* button = qobject_cast<QToolButton*>(standard.ButtonWidget(0));
  ASSERT_TRUE(button);
  EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
  EXPECT_EQ(newButton->iconText(), "Fresh");
  EXPECT_EQ(newButton->icon().pixmap(16, 16).toImage().pixel(5, 6), qRgb(255, 0, 0));
  EXPECT_EQ(standard.AppearanceOf(0).userImage, 3);

  // The drawing is kept for the same file at the next start, and only for it.
  Restart();
  ASSERT_EQ(MainFrame()->m_UserImages.Count(), 4);
  EXPECT_EQ(MainFrame()->m_UserImages.Image(3).pixel(5, 6), qRgb(255, 0, 0));
  Restart([](QSettings& settings) { settings.setValue("UserImages/Strip", QByteArray("\x89PNG damaged")); });
  EXPECT_EQ(MainFrame()->m_UserImages.Count(), 3) << "damaged drawings: the file's own images";
  QImage other(32, 16, QImage::Format_RGB32);
  other.fill(Qt::blue);
  ASSERT_TRUE(testing_support::writeBmp(UserImagesFile(), other));
  Restart();
  EXPECT_EQ(MainFrame()->m_UserImages.Count(), 2);
}

} // namespace
