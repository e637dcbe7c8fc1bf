// What start-up leaves in place, and its one failure with a message of its own.
#include "OrvexAppFixture.h"

#include "framework/app/CRecentFileList.h"
#include "framework/profile/Profile.h"

#include "framework/core/TestSeams.h"
#include "res/OrvexResources.h"
#include "res/resource.h"
#include <QDir>

namespace {

using StartupState = OrvexAppTest;

// Reads the state the fixture leaves before a document is opened; the expectations do not depend
// on each other, so one run reports each mismatch.
TEST_F(StartupState, ServicesAreReadyAndNoDocumentIsOpen)
{
  EXPECT_EQ(ChildCount(), 0);
  EXPECT_EQ(MainFrame()->CurrentMenuId(), unsigned(IDR_MAINFRAME));
  EXPECT_EQ(theApp.m_pRecentFileList->GetSize(), 4);
  EXPECT_EQ(theApp.GetContextMenuManager()->GetMenuByName("Edit"), unsigned(IDR_POPUP_EDIT));
  const fw::CMFCToolTipInfo& tips = theApp.GetTooltipManager()->Params(0);
  EXPECT_TRUE(tips.m_bVislManagerTheme);
  EXPECT_EQ(tips.m_nMaxDescrWidth, 200);
  EXPECT_EQ(theApp.GetTooltipManager()->ControlClass(15), FW_RUNTIME_CLASS(fw::CMFCToolTipCtrl));
  EXPECT_TRUE(theApp.m_bHiColorIcons);
  EXPECT_EQ(theApp.m_nAppLook, unsigned(ID_VIEW_APPLOOK_VS_2005));
  EXPECT_EQ(
    theApp.GetProfile()->FileName(),
    QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath("Local AppWizard-Generated Applications/Orvex.conf"));
}

// The menu is checked on both sides of a close: one open child gives the document menu with five
// popups, and closing it brings back the main frame's three.
TEST_F(StartupState, TheMenuBarFollowsTheActiveChildWindow)
{
  ASSERT_TRUE(Open(QuadrantBitmap("menu.bmp")));
  EXPECT_EQ(MainFrame()->CurrentMenuId(), unsigned(IDR_ORVEXTYPE));
  EXPECT_EQ(MainFrame()->MenuPopups().size(), 5);
  MainFrame()->SendCommand(ID_FILE_CLOSE);
  EXPECT_EQ(MainFrame()->CurrentMenuId(), unsigned(IDR_MAINFRAME));
  EXPECT_EQ(MainFrame()->MenuPopups().size(), 3);
}

// A plain TEST, so no fixture has started the program: resources and application name are set here
// before InitInstance runs.
TEST(StartupFailure, WithoutOleTheOnlyThingShownIsItsMessage)
{
  fw::InstallResources(&res::OrvexResources());
  theApp.m_pszAppName = QStringLiteral("Orvex");
  // Set before InitInstance, which then has to return false and leave m_pMainWnd null.
  fw::seams::SetFailing(fw::seams::Seam::OleInit, true);
  MessageBoxCatcher boxes;
  EXPECT_FALSE(theApp.InitInstance());
  // The seam is global state, so it is reset before later tests could run into the forced failure.
  fw::seams::Reset();
  EXPECT_EQ(boxes.Texts(),
            QStringList{"OLE initialization failed.  Make sure that the OLE libraries are the correct version."});
  EXPECT_EQ(theApp.m_pMainWnd, nullptr);
  theApp.CleanUpInstance();
}

} // namespace
