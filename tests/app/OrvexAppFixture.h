#pragma once
// Runs the real start-up of the application object in the test process (no file on the command
// line), and tears it down after each test, so that tests drive Orvex as a user would.
#include "app/COrvexApp.h"
#include "docview/COrvexDoc.h"
#include "docview/COrvexView.h"
#include "frame/CMainFrame.h"

#include <QImage>
#include <QSettings>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

class OrvexAppTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  CMainFrame* MainFrame() const;
  // Opens path as the user would; null when it did not open.
  COrvexDoc* Open(const QString& path);
  COrvexView* ActiveView() const;
  int ChildCount() const;
  // The scene of view as it is on screen, once it has rendered.
  QImage GrabScene(COrvexView* view);
  // Makes the main window the active one (there is no window manager to do it); false if the
  // display server would not give it the focus.
  bool ActivateMainWindow();
  // Closes the main window as the user does (which saves the workspace), lets meanwhile change
  // the profile, then starts the application again in the same process.
  void Restart(const std::function<void(QSettings&)>& meanwhile = {});
  // Writes the quadrant test picture (see BmpWriter.h) as a bitmap in the scratch directory.
  QString QuadrantBitmap(const QString& name, int width = 160, int height = 120);
};

// Closes the message boxes that appear while it lives, remembering their texts.
class MessageBoxCatcher {
public:
  MessageBoxCatcher();
  ~MessageBoxCatcher();
  const QStringList& Texts() const { return m_texts; }

private:
  QStringList m_texts;
  class QTimer* m_timer;
};

// Offers each modal window that appears to answer until it returns true (it took that one).
void AnswerNextModal(std::function<bool(QWidget*)> answer);

namespace fw {
class ToolBar;
}
// The commands of the buttons bar shows, in order.
QList<unsigned> ToolbarCommands(const fw::ToolBar& bar);

// True when colour c is within tolerance of (r, g, b) in every channel.
bool Near(QRgb c, int r, int g, int b, int tolerance = 8);
// The bounding box of the pixels that are not the scene's background colour.
QRect ImageBounds(const QImage& scene);
