/*
 * Checks the order and length of the recent file list, the moment an entry reaches the profile,
 * and the menu texts made from it. The fixture clears the settings before each of its tests,
 * because profiles built from the same key and application name share what is stored. Stored
 * values are therefore read through a freshly built profile and not through the list that wrote
 * them. Path shortening is a plain function and is tested without a profile.
 */
#include "framework/app/CRecentFileList.h"
#include "framework/profile/Profile.h"
#include "framework/window/CWaitCursor.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RecentFileListTest : public ::testing::Test {
protected:
  // Cleared before a test and not after it, so entries left by a run that broke off cannot leak
  // into the next.
  void SetUp() override { fw::Profile(kKey, kApp).Settings().clear(); }
  static inline const QString kKey = QStringLiteral("Recent Test");
  static inline const QString kApp = QStringLiteral("RecentApp");
};

TEST_F(RecentFileListTest, KeepsTheNewestFourAndMovesAReopenedFileToTheTop)
{
  fw::Profile profile(kKey, kApp);
  fw::CRecentFileList list(profile, 4);
  for (const char* name : {"/p/1.bmp", "/p/2.bmp", "/p/3.bmp", "/p/4.bmp", "/p/5.bmp"})
    list.Add(QString::fromLatin1(name));
  EXPECT_EQ(list.Files(), (QStringList{"/p/5.bmp", "/p/4.bmp", "/p/3.bmp", "/p/2.bmp"}));

  // The file stood third in 5, 4, 3, 2. It moves to the front, the others keep their order, and
  // the length stays four because no second entry is made.
  list.Add(QStringLiteral("/p/3.bmp"));
  EXPECT_EQ(list.Files(), (QStringList{"/p/3.bmp", "/p/5.bmp", "/p/4.bmp", "/p/2.bmp"}));

  // Index 0 is the newest file, so 1 takes out /p/5.bmp and the later ones close up.
  list.Remove(1);
  EXPECT_EQ(list.Files(), (QStringList{"/p/3.bmp", "/p/4.bmp", "/p/2.bmp"}));

  // What the profile holds comes back in a new run.
  fw::Profile again(kKey, kApp);
  fw::CRecentFileList reread(again, 4);
  reread.ReadList();
  EXPECT_EQ(reread.Files(), list.Files());
  // Three files remain, so the entry a fourth one would use must not linger, or a removed file
  // would come back.
  EXPECT_FALSE(again.Settings().contains(QStringLiteral("Recent File List/File4")));
}

// A file opened is shown before its entry goes to the disk: the list has it at once, the profile
// once the last wait is over; a list gone meanwhile writes nothing and breaks nothing.
TEST_F(RecentFileListTest, AnEntryAddedWhileAWaitLastsReachesTheProfileWhenTheLastWaitEnds)
{
  const QString entry = QStringLiteral("Recent File List/File1");
  fw::Profile profile(kKey, kApp);
  fw::CRecentFileList list(profile, 4);
  // Waits nest: this one is still open when the inner object ends, so the end of the inner wait
  // must not trigger the write.
  fw::CWaitCursor::Begin();
  {
    const fw::CWaitCursor open;
    list.Add(QStringLiteral("/p/1.bmp"));
    EXPECT_EQ(list.Files(), QStringList{QStringLiteral("/p/1.bmp")});
  }
  EXPECT_FALSE(fw::Profile(kKey, kApp).Settings().contains(entry)) << "written while a wait lasted";
  fw::CWaitCursor::End();
  EXPECT_EQ(fw::Profile(kKey, kApp).Settings().value(entry).toString(), QStringLiteral("/p/1.bmp"));

  list.Add(QStringLiteral("/p/2.bmp")); // no wait: at once
  EXPECT_EQ(fw::Profile(kKey, kApp).Settings().value(entry).toString(), QStringLiteral("/p/2.bmp"));

  fw::CWaitCursor::Begin();
  {
    // This list dies before the wait ends, so its pending write must die with it. File1 then still
    // names /p/2.bmp.
    fw::CRecentFileList gone(profile, 4);
    gone.Add(QStringLiteral("/p/3.bmp"));
  }
  fw::CWaitCursor::End();
  EXPECT_EQ(fw::Profile(kKey, kApp).Settings().value(entry).toString(), QStringLiteral("/p/2.bmp"));
}

TEST_F(RecentFileListTest, MenuTextsAreNumberedAndShortened)
{
  fw::Profile profile(kKey, kApp);
  fw::CRecentFileList list(profile, 4);
  // Added first, so it ends up at index 1 and gets the number 2. Its ampersand comes out doubled,
  // as a single one would mark a shortcut letter in a menu.
  list.Add(QStringLiteral("/home/user/pictures/holidays/2026/summer/beach & sea.bmp"));
  list.Add(QStringLiteral("/work/here/a.bmp"));
  EXPECT_EQ(list.GetDisplayName(0, QStringLiteral("/work/here")), QStringLiteral("&1 a.bmp"));
  const QString shortened = list.GetDisplayName(1, QStringLiteral("/work/here"));
  EXPECT_TRUE(shortened.startsWith(QStringLiteral("&2 /.../"))) << qPrintable(shortened);
  EXPECT_TRUE(shortened.endsWith(QStringLiteral("beach && sea.bmp"))) << qPrintable(shortened);
}

TEST(AbbreviatePath, DropsMiddleFoldersThenFallsBackToTheName)
{
  EXPECT_EQ(fw::AbbreviatePath("/a/b.bmp", "/x", 30), QStringLiteral("/a/b.bmp"));
  // The full path has 28 characters. Keeping "three" would still need 24, while
  // "/.../four/five.bmp" has 18 and fits in 20.
  EXPECT_EQ(fw::AbbreviatePath("/one/two/three/four/five.bmp", "/x", 20), QStringLiteral("/.../four/five.bmp"));
  // The name alone has 32 characters, over the limit of 20, yet it is given whole and never cut.
  EXPECT_EQ(fw::AbbreviatePath("/one/a-very-long-file-name-indeed.bmp", "/x", 20),
            QStringLiteral("a-very-long-file-name-indeed.bmp"));
}

} // namespace
