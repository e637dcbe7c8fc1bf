// File names are bytes: whatever bytes a name holds, it comes back the same from a QString.
#include "framework/core/FileNames.h"

#include <QFile>
#include <QTextCodec>
#include <QTextDecoder>
#include <QTextEncoder>
#include <gtest/gtest.h>

namespace {

class FileNames : public ::testing::Test {
protected:
  // Runs once, ahead of the first test of the suite. It takes effect for the whole process, as the
  // tests see it through QFile and the locale's codec.
  static void SetUpTestSuite() { fw::UseByteExactFileNames(); }
};

TEST_F(FileNames, EveryNameRoundTripsAndValidUtf8ReadsAsUtf8)
{
  const struct {
    const char* what;
    QByteArray bytes;
    bool utf8;
  } cases[] = {
    {"plain", "photo.bmp", true},
    {"accents and a character beyond 16 bits", "\xc3\xbc\xe2\x82\xac\xf0\x9f\x98\x80.bmp", true},
    {"a lone 0xFF", "bad\xff.bmp", false},
    {"a lone continuation byte", "a\x80z", false},
    {"a sequence cut short", "a\xe2\x82", false},
    {"an overlong slash", "a\xc0\xafz", false},
    {"an encoded surrogate", "a\xed\xb3\xbfz", false},
    {"past the last code point", "a\xf4\x90\x80\x80z", false},
    {"what Latin-1 writes", "caf\xe9.bmp", false},
  };
  for (const auto& c : cases) {
    const QString name = QFile::decodeName(c.bytes);
    EXPECT_EQ(QFile::encodeName(name), c.bytes) << c.what;
    if (c.utf8)
      EXPECT_EQ(name, QString::fromUtf8(c.bytes)) << c.what;
    else
      EXPECT_FALSE(name.contains(QChar(0xFFFD))) << c.what;
  }
}

TEST_F(FileNames, ASequenceSplitAcrossChunksDecodesAsAWhole)
{
  // Streams (QTextStream on the locale's codec) decode in chunks.
  const QByteArray bytes = "x\xe2\x82\xac\xff\xf0\x9f\x98\x80y";
  const QString whole = QFile::decodeName(bytes);
  // The ends are included, so one of the pieces is empty at 0 and at 10. A cut at 2 parts the
  // three bytes of the euro sign.
  for (int cut = 0; cut <= bytes.size(); ++cut) {
    // In order: the second piece must see what the first left pending.
    std::unique_ptr<QTextDecoder> decoder(QTextCodec::codecForLocale()->makeDecoder());
    QString pieces = decoder->toUnicode(bytes.left(cut));
    pieces += decoder->toUnicode(bytes.mid(cut));
    EXPECT_EQ(pieces, whole) << "bytes cut at " << cut;
    std::unique_ptr<QTextEncoder> encoder(QTextCodec::codecForLocale()->makeEncoder());
    // Here cut counts UTF-16 units, and one cut falls between the halves of a surrogate pair,
    // which the encoder has to hold over. Past the end of the text, left gives all of it and mid
    // nothing.
    QByteArray encoded = encoder->fromUnicode(whole.left(cut));
    encoded += encoder->fromUnicode(whole.mid(cut));
    EXPECT_EQ(encoded, bytes) << "text cut at " << cut;
  }
}

TEST_F(FileNames, ShowsBytesThatAreNotUtf8Escaped)
{
  // Each stray byte is shown as a backslash, an x and two capital hex digits, while valid UTF-8
  // stays readable as it is.
  EXPECT_EQ(fw::DisplayFileName(QFile::decodeName("/tmp/bad\xff\x80.bmp")), QStringLiteral("/tmp/bad\\xFF\\x80.bmp"));
  EXPECT_EQ(fw::DisplayFileName(QString::fromUtf8("/tmp/\xc3\xbc.bmp")), QString::fromUtf8("/tmp/\xc3\xbc.bmp"));
}

} // namespace
