/*
 * Converts between bytes and QString so that ill-formed UTF-8 survives the round trip, and shows
 * such names readably. Decoding measures each sequence first, then either decodes it whole or
 * escapes a single byte; encoding turns escapes back into bytes and writes everything else as
 * UTF-8. Both directions can work in chunks, carrying an unfinished sequence or surrogate in the
 * ConverterState. The codec takes effect only once it is installed as the locale's.
 */
#include "framework/core/FileNames.h"

#include <QTextCodec>

namespace fw {
namespace {

constexpr char16_t kEscapeBase = 0xDC00; // byte b becomes U+DC00 + b, for b in 0x80..0xFF
constexpr int kUtf8Mib = 106;

bool isEscapedByte(char16_t unit)
{
  return unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF;
}

bool isContinuation(unsigned char b)
{
  return (b & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at bytes[i] (Unicode's table of well-formed byte
// sequences), 0 when it is ill-formed, or -1 when the bytes end before a well-formed start does.
int sequenceLength(const unsigned char* bytes, int i, int n)
{
  const unsigned char lead = bytes[i];
  int length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead < 0x80)
    return 1;
  // C0 and C1 are no valid leads: they could only encode values below 0x80, which fit in one byte.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // The second byte's lower limit rules out overlong forms: E0 80 80 would be a second spelling
    // of U+0000 and could not be encoded back to the same bytes.
    low = lead == 0xE0 ? 0xA0 : 0x80;
    // ED A0 and above would decode to surrogates, which would clash with the escapes; ED B2 80,
    // for instance, is U+DC80.
    high = lead == 0xED ? 0x9F : 0xBF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    low = lead == 0xF0 ? 0x90 : 0x80;
    // F4 8F BF BF is U+10FFFF, the last code point.
    high = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    return 0;
  }
  for (int k = 1; k < length; ++k) {
    // Reached only while the bytes so far are well-formed: E2 82 at the end gives -1, but E2 41
    // gives 0.
    if (i + k >= n)
      return -1;
    const unsigned char b = bytes[i + k];
    if (k == 1 ? (b < low || b > high) : !isContinuation(b))
      return 0;
  }
  return length;
}

char32_t decodeSequence(const unsigned char* s, int length)
{
  switch (length) {
  case 1:
    return s[0];
  case 2:
    // For example C3 A9 gives 0x03 << 6 | 0x29, which is U+00E9.
    return char32_t(s[0] & 0x1F) << 6 | (s[1] & 0x3F);
  case 3:
    return char32_t(s[0] & 0x0F) << 12 | char32_t(s[1] & 0x3F) << 6 | (s[2] & 0x3F);
  default:
    return char32_t(s[0] & 0x07) << 18 | char32_t(s[1] & 0x3F) << 12 | char32_t(s[2] & 0x3F) << 6 | (s[3] & 0x3F);
  }
}

void appendUtf8(QByteArray& out, char32_t cp)
{
  if (cp < 0x80) {
    out.append(char(cp));
  } else if (cp < 0x800) {
    out.append(char(0xC0 | cp >> 6));
    out.append(char(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.append(char(0xE0 | cp >> 12));
    out.append(char(0x80 | (cp >> 6 & 0x3F)));
    out.append(char(0x80 | (cp & 0x3F)));
  } else {
    out.append(char(0xF0 | cp >> 18));
    out.append(char(0x80 | (cp >> 12 & 0x3F)));
    out.append(char(0x80 | (cp >> 6 & 0x3F)));
    out.append(char(0x80 | (cp & 0x3F)));
  }
}

class ByteExactUtf8Codec : public QTextCodec {
public:
  QByteArray name() const override { return QByteArrayLiteral("UTF-8 (byte-exact file names)"); }
  // Not UTF-8's number: code that recognises UTF-8 by it would take Qt's own codec's path.
  int mibEnum() const override { return 0x7FFF0000 | kUtf8Mib; }

protected:
  QString convertToUnicode(const char* in, int length, ConverterState* state) const override
  {
    // A sequence cut by the end of the last chunk comes first.
    QByteArray pending;
    if (state && state->remainingChars > 0) {
      for (int k = 0; k < state->remainingChars; ++k)
        pending.append(char(state->state_data[k]));
      state->remainingChars = 0;
    }
    pending.append(in, length);
    const auto* bytes = reinterpret_cast<const unsigned char*>(pending.constData());
    const int n = int(pending.size());
    QString out;
    out.reserve(n);
    for (int i = 0; i < n;) {
      const int sequence = sequenceLength(bytes, i, n);
      // At most three bytes are held back, which is what state_data has room for. Without a state
      // there is no next chunk, so the cut sequence is escaped byte by byte below.
      if (sequence < 0 && state) {
        state->remainingChars = n - i;
        for (int k = 0; k < n - i; ++k)
          state->state_data[k] = bytes[i + k];
        break;
      }
      // Only one byte is escaped before measuring starts again, so a valid character after a bad
      // byte is kept: E2 41 becomes U+DCE2 and then A.
      if (sequence <= 0) {
        out.append(QChar(char16_t(kEscapeBase + bytes[i])));
        ++i;
        continue;
      }
      const char32_t cp = decodeSequence(bytes + i, sequence);
      if (QChar::requiresSurrogates(cp)) {
        out.append(QChar(QChar::highSurrogate(cp)));
        out.append(QChar(QChar::lowSurrogate(cp)));
      } else {
        out.append(QChar(char16_t(cp)));
      }
      i += sequence;
    }
    return out;
  }

  QByteArray convertFromUnicode(const QChar* in, int length, ConverterState* state) const override
  {
    QByteArray out;
    // Three bytes a unit is the most needed, as a surrogate pair makes four bytes from two units.
    out.reserve(length * 3);
    char16_t high = 0;
    if (state && state->remainingChars > 0) {
      high = char16_t(state->state_data[0]);
      state->remainingChars = 0;
    }
    const char replacement = state && (state->flags & ConvertInvalidToNull) ? '\0' : '?';
    for (int i = 0; i < length; ++i) {
      const char16_t unit = in[i].unicode();
      if (high) {
        const char16_t lead = high;
        high = 0;
        // Decoding writes a high surrogate only together with its low one, so an escape in a
        // decoded name never follows an unpaired high surrogate and is not swallowed here.
        if (QChar::isLowSurrogate(unit)) {
          appendUtf8(out, QChar::surrogateToUcs4(lead, unit));
          continue;
        }
        // The replacement stands for the unpaired high surrogate alone; the current unit is still
        // handled below.
        out.append(replacement);
      }
      if (QChar::isHighSurrogate(unit)) {
        high = unit;
      } else if (isEscapedByte(unit)) {
        // Tested before the general low-surrogate case, which includes the escape range and would
        // replace the byte. U+DCFF gives back FF.
        out.append(char(unit - kEscapeBase));
      } else if (QChar::isLowSurrogate(unit)) {
        out.append(replacement);
      } else {
        appendUtf8(out, unit);
      }
    }
    if (high) {
      // The other half of the pair may open the next chunk.
      if (state) {
        state->remainingChars = 1;
        state->state_data[0] = high;
      } else {
        out.append(replacement);
      }
    }
    return out;
  }
};

} // namespace

void UseByteExactFileNames()
{
  QTextCodec* locale = QTextCodec::codecForLocale();
  // The installed codec reports a different number, so a second call changes nothing.
  if (locale && locale->mibEnum() == kUtf8Mib)
    QTextCodec::setCodecForLocale(new ByteExactUtf8Codec); // Qt deletes its codecs at exit
}

QString DisplayFileName(const QString& name)
{
  QString shown;
  shown.reserve(name.size());
  for (const QChar c : name) {
    // Escaped bytes are 80 or above, so the number has two digits: U+DCE9 is shown as \xE9.
    if (isEscapedByte(c.unicode()))
      shown += QStringLiteral("\\x") + QString::number(c.unicode() - kEscapeBase, 16).toUpper();
    else
      shown += c;
  }
  return shown;
}

} // namespace fw
