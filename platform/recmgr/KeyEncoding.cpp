/*
 * Turns key values into byte strings whose plain bytewise order is the key's order. Each segment
 * gets an order-keeping image chosen by its type, and the image is complemented when the segment
 * is descending. fromRecord gathers the segment bytes out of a record and hands them to
 * fromKeyValue, except for a nullable key whose every byte is its null value. integerFromImage
 * reads an integer segment back out of its image.
 */
#include "platform/recmgr/KeyEncoding.h"

#include <cstring>

#include "framework/base/PackedDecimalBytes.h"
#include "framework/base/TextCase.h"

namespace qn::recmgr {
namespace {

// Big-endian bytes of a little-endian field, so byte order is numeric order.
void appendReversed(const uint8_t* v, size_t n, std::string& out) {
  for (size_t i = n; i-- > 0;) out.push_back(static_cast<char>(v[i]));
}

// Flipping the top bit of the big-endian two's complement puts negatives first. For 2 bytes, -1
// (FF FF) becomes 7F FF, 0 becomes 80 00 and 1 becomes 80 01.
void appendSigned(const uint8_t* v, size_t n, std::string& out) {
  size_t start = out.size();
  appendReversed(v, n, out);
  out[start] = static_cast<char>(static_cast<uint8_t>(out[start]) ^ 0x80);
}

// A positive value gets its sign bit set, so it sorts above every negative. A negative value has
// every bit inverted, so a larger magnitude sorts lower. For 4 bytes, 1.0f (3F800000) becomes
// BF800000 and -1.0f (BF800000) becomes 407FFFFF.
void appendFloat(const uint8_t* v, size_t n, std::string& out) {
  uint64_t bits = 0;
  for (size_t i = 0; i < n; ++i) bits |= static_cast<uint64_t>(v[i]) << (8 * i);
  const uint64_t sign = uint64_t{1} << (8 * n - 1);
  // A shift by 64 is undefined, so the 8-byte mask is spelled out.
  const uint64_t mask = n == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * n)) - 1;
  if (bits == sign) bits = 0;  // -0 orders as +0
  bits = (bits & sign) ? (~bits & mask) : (bits | sign);
  for (size_t i = n; i-- > 0;) out.push_back(static_cast<char>(bits >> (8 * i)));
}

// Packed decimal: two digits a byte, the sign in the last nibble (read as every layer reads it).
// Image: a sign byte (0 negative, 1 otherwise), then the digits, complemented when negative, so
// that -0 equals +0 and larger magnitudes sort further from zero.
void appendDecimal(const uint8_t* v, size_t n, std::string& out) {
  const size_t digits = 2 * n - 1;
  // Even digit indexes are the high nibble of their byte.
  auto digit = [&](size_t i) { return static_cast<uint8_t>(i % 2 == 0 ? v[i / 2] >> 4 : v[i / 2] & 0x0F); };
  bool negative = packedSignNegative(v[n - 1]);
  bool zero = true;
  for (size_t i = 0; i < digits; ++i) zero = zero && digit(i) == 0;
  if (zero) negative = false;
  out.push_back(negative ? 0 : 1);
  uint8_t pending = 0;
  for (size_t i = 0; i < digits; ++i) {
    // For 2 bytes holding the digits 1, 2, 3, a positive value gives 01 12 30. A negative one
    // gives 00 ED C0.
    uint8_t d = negative ? static_cast<uint8_t>(15 - digit(i)) : digit(i);
    if (i % 2 == 0) {
      pending = static_cast<uint8_t>(d << 4);
    } else {
      out.push_back(static_cast<char>(pending | d));
    }
  }
  out.push_back(static_cast<char>(pending));  // digits are odd in number: the last half byte
}

}  // namespace

void KeyEncoding::appendSegment(const SegmentSpec& s, const uint8_t* v, std::string& out) const {
  const size_t start = out.size();
  const size_t n = s.length;
  auto appendText = [&](const uint8_t* text, size_t length, size_t width) {
    const uint8_t* table = nullptr;
    // A collation index beyond the stored sequences gives no table, and case folding then applies
    // if the segment asks for it.
    if (s.has(segmentFlag::alternateCollation) && s.collation < spec_.collatingSequences.size())
      table = spec_.collatingSequences[s.collation].table.data();
    const bool fold = !table && s.has(segmentFlag::caseInsensitive);
    for (size_t i = 0; i < length; ++i) {
      uint8_t c = text[i];
      if (table) c = table[c];
      if (fold) c = static_cast<uint8_t>(ansiUpperChar(static_cast<char>(c)));
      out.push_back(static_cast<char>(c));
    }
    // Pads with zeros to the segment width, so a shorter text sorts before any longer text it
    // begins. Bytes after an lstring's length or a zstring's terminator never reach the image.
    out.append(width - length, '\0');
  };

  switch (s.keyType()) {
    case KeyType::integer:
    case KeyType::autoIncrement:
      appendSigned(v, n, out);
      break;
    case KeyType::unsignedBinary:
      appendReversed(v, n, out);
      break;
    case KeyType::floating:
      appendFloat(v, n, out);
      break;
    case KeyType::date:  // day, month, year (u16)
      // Year high byte, year low byte, month, then day: date order.
      out.push_back(static_cast<char>(v[3]));
      out.push_back(static_cast<char>(v[2]));
      out.push_back(static_cast<char>(v[1]));
      out.push_back(static_cast<char>(v[0]));
      break;
    case KeyType::time:  // hundredths, second, minute, hour
      // Hour comes first, then minute, second and hundredths.
      appendReversed(v, 4, out);
      break;
    case KeyType::decimal:
      appendDecimal(v, n, out);
      break;
    case KeyType::lstring: {
      const size_t length = std::min<size_t>(v[0], n - 1);
      appendText(v + 1, length, n - 1);
      break;
    }
    case KeyType::zstring: {
      const void* zero = std::memchr(v, 0, n);
      appendText(v, zero ? static_cast<const uint8_t*>(zero) - v : n, n);
      break;
    }
    case KeyType::string:
    case KeyType::logical:
    default:
      appendText(v, n, n);
      break;
  }
  // Complements the whole segment image, padding included.
  if (s.has(segmentFlag::descending))
    for (size_t i = start; i < out.size(); ++i) out[i] = static_cast<char>(~static_cast<uint8_t>(out[i]));
}

std::string KeyEncoding::fromKeyValue(const KeySpec& key, const uint8_t* value) const {
  std::string out;
  for (const SegmentSpec& s : key.segments) {
    // The key value is the segments' bytes laid end to end, each s.length long.
    appendSegment(s, value, out);
    value += s.length;
  }
  return out;
}

std::optional<std::string> KeyEncoding::fromRecord(const KeySpec& key, std::string_view record) const {
  const std::string value = keyValue(key, record);
  if (key.nullable()) {
    bool allNull = true;
    size_t offset = 0;
    for (const SegmentSpec& s : key.segments) {
      // Returns no image only when every byte of every segment equals that segment's null value.
      for (size_t i = 0; i < s.length && allNull; ++i)
        allNull = static_cast<uint8_t>(value[offset + i]) == s.nullValue;
      offset += s.length;
    }
    if (allNull) return std::nullopt;
  }
  return fromKeyValue(key, reinterpret_cast<const uint8_t*>(value.data()));
}

std::string KeyEncoding::keyValue(const KeySpec& key, std::string_view record) {
  std::string value;
  value.reserve(key.length());
  for (const SegmentSpec& s : key.segments) {
    // Segment positions count from 1. Bytes past the end of a short record read as zero.
    const size_t from = s.position - 1u;
    for (size_t i = 0; i < s.length; ++i) value.push_back(from + i < record.size() ? record[from + i] : '\0');
  }
  return value;
}

// Undoes appendSigned: it removes the descending complement, rebuilds the big-endian value, flips
// the top bit back and sign-extends. For 2 bytes, the image 7F FF gives FFFF after the flip, which
// extends to -1.
int64_t KeyEncoding::integerFromImage(const SegmentSpec& segment, std::string_view image) {
  uint64_t bits = 0;
  const uint8_t invert = segment.has(segmentFlag::descending) ? 0xFF : 0x00;
  for (size_t i = 0; i < segment.length && i < image.size(); ++i)
    bits = (bits << 8) | static_cast<uint8_t>(static_cast<uint8_t>(image[i]) ^ invert);
  const unsigned width = 8u * segment.length;
  bits ^= uint64_t{1} << (width - 1);  // back from offset to two's complement
  if (width < 64 && (bits >> (width - 1)) & 1) bits |= ~uint64_t{0} << width;
  return static_cast<int64_t>(bits);
}

}  // namespace qn::recmgr
