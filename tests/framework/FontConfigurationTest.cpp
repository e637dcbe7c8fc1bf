// The font configuration the program loads for itself: the fonts, matches and user files
// fontconfig's own start would give, and that start wherever the program's cannot be made.
// Each case begins from an unloaded fontconfig; nothing in this program draws text with Qt.
#include "framework/app/FontConfiguration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

struct FontsSeen {
  std::set<std::string> files;
  std::vector<std::string> matches;
  bool operator==(const FontsSeen&) const = default;
};

// What text would get from the current configuration: every font, and the font each request finds.
FontsSeen fontsSeen()
{
  FontsSeen seen;
  FcPattern* all = FcPatternCreate();
  FcObjectSet* fileOnly = FcObjectSetBuild(FC_FILE, nullptr);
  if (FcFontSet* fonts = FcFontList(nullptr, all, fileOnly)) {
    for (int i = 0; i < fonts->nfont; ++i) {
      FcChar8* file = nullptr;
      if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
        seen.files.insert(reinterpret_cast<const char*>(file));
    }
    FcFontSetDestroy(fonts);
  }
  FcObjectSetDestroy(fileOnly);
  FcPatternDestroy(all);
  for (const char* request : {"sans-serif", "serif:bold", "monospace:italic", "Sans Serif:pixelsize=13"}) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(request));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    seen.matches.push_back(match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch
                             ? reinterpret_cast<const char*>(file)
                             : std::string("(none)"));
    if (match)
      FcPatternDestroy(match);
    FcPatternDestroy(pattern);
  }
  return seen;
}

// A configuration file of the user's own for the length of a case.
class UsersConfiguration {
public:
  // No text: the file named does not exist.
  explicit UsersConfiguration(const char* text)
  {
    QFile file(m_dir.filePath(QStringLiteral("fonts.conf")));
    if (text && file.open(QIODevice::WriteOnly))
      file.write(QByteArray(text).replace("DIR", QFile::encodeName(m_dir.path())));
    setenv("FONTCONFIG_FILE", QFile::encodeName(file.fileName()).constData(), 1);
    FcFini();
  }
  ~UsersConfiguration()
  {
    unsetenv("FONTCONFIG_FILE");
    FcFini();
  }
  UsersConfiguration(const UsersConfiguration&) = delete;
  UsersConfiguration& operator=(const UsersConfiguration&) = delete;

  // A font of the system's, copied into the user's font folder.
  std::string AddFont(const std::string& systemFont) const
  {
    const QString copy =
      m_dir.filePath(QStringLiteral("fonts/") + QFileInfo(QString::fromStdString(systemFont)).fileName());
    QDir().mkpath(QFileInfo(copy).path());
    QFile::copy(QString::fromStdString(systemFont), copy);
    return QFile::encodeName(copy).toStdString();
  }

private:
  QTemporaryDir m_dir;
};

std::string someSystemFont()
{
  FcFini();
  FcInit();
  const FontsSeen system = fontsSeen();
  FcFini();
  return system.files.empty() ? std::string() : *system.files.begin();
}

TEST(FontConfiguration, GivesTheFontsAndMatchesOfFontconfigsOwnStart)
{
  FcFini();
  ASSERT_TRUE(fw::LoadFontConfiguration());
  const FontsSeen loaded = fontsSeen();
  FcFini();
  ASSERT_TRUE(FcInit());
  const FontsSeen ownStart = fontsSeen();
  FcFini();
  EXPECT_FALSE(loaded.files.empty());
  EXPECT_EQ(loaded.files, ownStart.files);
  EXPECT_EQ(loaded.matches, ownStart.matches);
}

TEST(FontConfiguration, TakesTheUsersOwnConfigurationFile)
{
  const std::string systemFont = someSystemFont();
  ASSERT_FALSE(systemFont.empty());
  const UsersConfiguration users("<?xml version=\"1.0\"?><fontconfig><dir>DIR/fonts</dir>"
                                 "<cachedir>DIR/cache</cachedir></fontconfig>");
  const std::string font = users.AddFont(systemFont);
  ASSERT_TRUE(fw::LoadFontConfiguration());
  EXPECT_EQ(fontsSeen().files, std::set<std::string>{font});
}

TEST(FontConfiguration, LeavesAConfigurationItCannotMakeToFontconfigsOwnStart)
{
  const std::string systemFont = someSystemFont();
  ASSERT_FALSE(systemFont.empty());
  const struct {
    const char* what;
    const char* text;
    bool onlyTheUsersFont; // else fontconfig's fallback, the system's fonts
  } cases[] = {
    {"no such file", nullptr, false},
    {"not a configuration", "<fontconfig><dir>DIR/fonts", false},
    {"no cache folder", "<?xml version=\"1.0\"?><fontconfig><dir>DIR/fonts</dir></fontconfig>", true},
  };
  for (const auto& c : cases) {
    const UsersConfiguration users(c.text);
    const std::string font = users.AddFont(systemFont);
    EXPECT_FALSE(fw::LoadFontConfiguration()) << c.what;
    // What Qt's first text then asks for.
    ASSERT_TRUE(FcInit()) << c.what;
    const FontsSeen seen = fontsSeen();
    if (c.onlyTheUsersFont)
      EXPECT_EQ(seen.files, std::set<std::string>{font}) << c.what;
    else
      EXPECT_TRUE(seen.files.count(systemFont)) << c.what;
  }
}

} // namespace
