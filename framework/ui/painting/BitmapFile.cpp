/*
 * Reads and writes bitmap files through a QImage of 32-bit pixels. Reading takes the file header,
 * then readLayout checks the information header and settles size, depth, masks and palette size.
 * The palette and pixel bytes then come through a BoundedReader, which refuses any count past the
 * stream's end before it allocates; decodeRow turns each stored row into image pixels. Writing
 * always emits a 40-byte information header with no compression, at 24 bits or indexed, with
 * palette indices picked by PaletteIndexer.
 */
#include "framework/ui/painting/BitmapFile.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "framework/base/Exception.h"
#include "framework/base/Stream.h"

namespace qn::ui {

namespace {

constexpr int fileHeaderSize = 14;
constexpr int coreHeaderSize = 12;
constexpr int infoHeaderSize = 40;
constexpr int masksSize = 12;  // the red, green and blue masks of masked pixels
constexpr std::int64_t largestSide = 32767;
constexpr std::uint32_t plainPixels = 0;
constexpr std::uint32_t maskedPixels = 3;  // pixels packed by three colour masks

// The one message of every damaged or unreadable bitmap.
[[noreturn]] void raiseDamagedBitmap() { throw EStreamError("The bitmap data is damaged."); }

// Little-endian fields of a header already in memory.
class HeaderBytes {
 public:
  explicit HeaderBytes(const std::vector<unsigned char>& bytes) : bytes_(bytes) {}
  // Offsets are not range-checked here; callers read the bytes into the vector first.
  std::uint32_t u16(std::size_t at) const { return bytes_[at] | bytes_[at + 1] << 8; }
  std::uint32_t u32(std::size_t at) const {
    return bytes_[at] | bytes_[at + 1] << 8 | bytes_[at + 2] << 16 | static_cast<std::uint32_t>(bytes_[at + 3]) << 24;
  }
  std::int32_t s32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }

 private:
  const std::vector<unsigned char>& bytes_;
};

// Reads from the stream only what the bytes still there can give.
class BoundedReader {
 public:
  // The byte budget is fixed at construction as Size less Position, so every later read counts
  // against what the stream held then; a negative difference becomes 0.
  explicit BoundedReader(TStream& stream) : stream_(stream), left_(std::max<std::int64_t>(0, stream.Size() - stream.Position())) {}
  void read(std::vector<unsigned char>& into, std::int64_t count) {
    // A negative or oversized count raises before the vector grows, so a header claiming an
    // enormous size causes no allocation; a short read raises too.
    if (count < 0 || count > left_) raiseDamagedBitmap();
    const std::size_t start = into.size();
    into.resize(start + static_cast<std::size_t>(count));
    if (count > 0 && stream_.Read(into.data() + start, count) != count) raiseDamagedBitmap();
    left_ -= count;
  }
  void skip(std::int64_t count) {
    std::vector<unsigned char> ignored;
    read(ignored, count);
  }

 private:
  TStream& stream_;
  std::int64_t left_;
};

struct Layout {
  std::int64_t width = 0;
  std::int64_t height = 0;
  bool topDown = false;
  int bitCount = 0;
  std::uint32_t compression = plainPixels;
  std::int64_t paletteEntries = 0;
  int paletteEntrySize = 4;
  std::array<std::uint32_t, 3> masks{0x7C00, 0x03E0, 0x001F};  // red, green, blue
  std::int32_t pixelsPerMetreX = 0;
  std::int32_t pixelsPerMetreY = 0;

  // Rows are padded to whole 32-bit words. Five pixels at 24 bits make 120 bits, and (120 + 31) /
  // 32 = 4 words, which is 16 bytes.
  std::int64_t rowBytes() const { return (width * bitCount + 31) / 32 * 4; }
};

// Counts the mask's trailing zero bits; a zero mask gives 0.
int lowestBit(std::uint32_t mask) {
  int shift = 0;
  while (mask != 0 && (mask & 1) == 0) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

// A channel of a masked pixel scaled to 0..255.
unsigned channel(std::uint32_t pixel, std::uint32_t mask) {
  if (mask == 0) return 0;
  const std::uint32_t value = (pixel & mask) >> lowestBit(mask);
  const std::uint32_t most = mask >> lowestBit(mask);
  // The channel's largest value maps to 255. With mask 0x7C00 the shift is 10 and most is 31, so a
  // raw 16 gives 16 × 255 / 31 = 131.
  return static_cast<unsigned>(std::uint64_t{value} * 255 / most);
}

// header already holds the 14-byte file header. The information header's size word is read first,
// at offset 14, so it can be checked before the rest is appended. Only the 12-byte core header, or
// one of 40 to 1024 bytes, is accepted.
Layout readLayout(BoundedReader& reader, std::vector<unsigned char>& header) {
  reader.read(header, 4);
  const std::uint32_t size = HeaderBytes(header).u32(fileHeaderSize);
  if (size != coreHeaderSize && (size < infoHeaderSize || size > 1024)) raiseDamagedBitmap();
  reader.read(header, size - 4);
  const HeaderBytes at(header);
  const std::size_t info = fileHeaderSize;
  Layout layout;
  std::int64_t signedHeight;
  // The core header has 16-bit sizes and 3-byte palette entries but no palette count, so its
  // palette takes the full size for its depth. Its height is unsigned, so it is never top-down.
  if (size == coreHeaderSize) {
    layout.width = at.u16(info + 4);
    signedHeight = at.u16(info + 6);
    layout.bitCount = static_cast<int>(at.u16(info + 10));
    layout.paletteEntrySize = 3;
  } else {
    layout.width = at.s32(info + 4);
    signedHeight = at.s32(info + 8);
    layout.bitCount = static_cast<int>(at.u16(info + 14));
    layout.compression = at.u32(info + 16);
    layout.pixelsPerMetreX = at.s32(info + 24);
    layout.pixelsPerMetreY = at.s32(info + 28);
    layout.paletteEntries = at.u32(info + 32);
  }
  // A negative height marks rows stored from the top; -100 gives a height of 100 read top first.
  layout.topDown = signedHeight < 0;
  layout.height = signedHeight < 0 ? -signedHeight : signedHeight;
  if (layout.width < 1 || layout.width > largestSide || layout.height < 1 || layout.height > largestSide) raiseDamagedBitmap();
  const int bits = layout.bitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) raiseDamagedBitmap();
  if (layout.compression == maskedPixels) {
    if (bits != 16 && bits != 32) raiseDamagedBitmap();
    // A plain information header leaves the masks to the three words after it; a longer one
    // holds them, so it has room for all three.
    if (size == infoHeaderSize) reader.read(header, masksSize);
    else if (size < infoHeaderSize + masksSize) raiseDamagedBitmap();
    const HeaderBytes masks(header);
    for (std::size_t i = 0; i < 3; ++i) layout.masks[i] = masks.u32(info + infoHeaderSize + 4 * i);
  } else if (layout.compression != plainPixels) {
    raiseDamagedBitmap();
  } else if (bits == 32) {
    layout.masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
  }
  if (bits <= 8) {
    // A missing or too large palette count means the full count for the depth: 2 for 1 bit, 16 for
    // 4 bits and 256 for 8 bits.
    const std::int64_t most = std::int64_t{1} << bits;
    if (layout.paletteEntries == 0 || layout.paletteEntries > most) layout.paletteEntries = most;
  } else {
    layout.paletteEntries = 0;  // a palette beside true colour only advises; the offset skips it
  }
  return layout;
}

BitmapPixelFormat formatOfBits(int bits) {
  switch (bits) {
    case 1: return BitmapPixelFormat::monochrome;
    case 4: return BitmapPixelFormat::colours16;
    case 8: return BitmapPixelFormat::colours256;
    default: return BitmapPixelFormat::trueColour;
  }
}

// Indexed pixels are packed high bits first, so the first pixel of a 4-bit byte is its high
// nibble. An index past the palette's end gives black. 24-bit pixels are stored blue, green, red.
void decodeRow(const unsigned char* row, const Layout& layout, const std::vector<QRgb>& palette, QRgb* out) {
  const auto colourAt = [&](std::size_t index) { return index < palette.size() ? palette[index] : qRgb(0, 0, 0); };
  for (std::int64_t x = 0; x < layout.width; ++x) {
    switch (layout.bitCount) {
      case 1: out[x] = colourAt(row[x / 8] >> (7 - x % 8) & 1); break;
      case 4: out[x] = colourAt(row[x / 2] >> (x % 2 == 0 ? 4 : 0) & 0xF); break;
      case 8: out[x] = colourAt(row[x]); break;
      case 24: out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
      default: {
        // Only 16-bit and 32-bit pixels reach here; the little-endian word is split by the three
        // masks.
        const unsigned char* p = row + x * layout.bitCount / 8;
        const std::uint32_t pixel = layout.bitCount == 16 ? p[0] | p[1] << 8
                                                          : p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
        out[x] = qRgb(channel(pixel, layout.masks[0]), channel(pixel, layout.masks[1]), channel(pixel, layout.masks[2]));
      }
    }
  }
}

// writeBitmapFile uses this when an indexed image has no usable palette. Monochrome gets black and
// white, and 16 colours get the sixteen below. 256 colours add a 6×6×6 cube in steps of 51 (216
// entries), then greys of 10, 20, … 240 until there are 256 entries.
std::vector<QRgb> defaultPalette(BitmapPixelFormat format) {
  std::vector<QRgb> palette;
  if (format == BitmapPixelFormat::monochrome) return {qRgb(0, 0, 0), qRgb(255, 255, 255)};
  // The sixteen colours every display could show, in their customary order.
  for (const QRgb colour : {0x000000u, 0x800000u, 0x008000u, 0x808000u, 0x000080u, 0x800080u, 0x008080u, 0x808080u,
                            0xC0C0C0u, 0xFF0000u, 0x00FF00u, 0xFFFF00u, 0x0000FFu, 0xFF00FFu, 0x00FFFFu, 0xFFFFFFu})
    palette.push_back(0xFF000000u | colour);
  if (format == BitmapPixelFormat::colours256) {
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b) palette.push_back(qRgb(r * 51, g * 51, b * 51));
    for (int grey = 1; palette.size() < 256; ++grey) palette.push_back(qRgb(grey * 10, grey * 10, grey * 10));
  }
  return palette;
}

// trueColour is written at 24 bits, so writing never produces a 16-bit or 32-bit file.
int bitsOf(BitmapPixelFormat format) {
  switch (format) {
    case BitmapPixelFormat::monochrome: return 1;
    case BitmapPixelFormat::colours16: return 4;
    case BitmapPixelFormat::colours256: return 8;
    case BitmapPixelFormat::trueColour: return 24;
  }
  return 24;
}

// The palette index of each colour: the exact entry, else the nearest.
class PaletteIndexer {
 public:
  explicit PaletteIndexer(const std::vector<QRgb>& palette) : palette_(palette) {}
  // Alpha is ignored, and the nearest colour is found by squared RGB distance. On a tie the lower
  // index wins, since only a strictly smaller distance replaces the best. Each result is cached
  // per colour, so repeated pixels cost one lookup.
  unsigned indexOf(QRgb colour) {
    colour |= 0xFF000000u;
    const auto known = cache_.constFind(colour);
    if (known != cache_.constEnd()) return *known;
    unsigned best = 0;
    long bestDistance = std::numeric_limits<long>::max();
    for (std::size_t i = 0; i < palette_.size(); ++i) {
      const long dr = qRed(colour) - qRed(palette_[i]), dg = qGreen(colour) - qGreen(palette_[i]), db = qBlue(colour) - qBlue(palette_[i]);
      const long distance = dr * dr + dg * dg + db * db;
      if (distance < bestDistance) {
        bestDistance = distance;
        best = static_cast<unsigned>(i);
      }
    }
    cache_.insert(colour, best);
    return best;
  }

 private:
  const std::vector<QRgb>& palette_;
  QHash<QRgb, unsigned> cache_;
};

void put16(std::vector<unsigned char>& out, std::uint32_t value) {
  out.push_back(value & 0xFF);
  out.push_back(value >> 8 & 0xFF);
}
void put32(std::vector<unsigned char>& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

}  // namespace

BitmapFileContent readBitmapFile(TStream& stream) {
  BoundedReader reader(stream);
  std::vector<unsigned char> header;
  reader.read(header, fileHeaderSize);
  if (header[0] != 'B' || header[1] != 'M') raiseDamagedBitmap();
  // The offset at byte 10 says where the pixel rows start, counted from the file's first byte.
  const std::int64_t pixelOffset = HeaderBytes(header).u32(10);
  Layout layout = readLayout(reader, header);

  std::vector<unsigned char> paletteBytes;
  // For true colour the count is 0, so nothing is read here.
  reader.read(paletteBytes, layout.paletteEntries * layout.paletteEntrySize);
  const std::int64_t headersEnd = static_cast<std::int64_t>(header.size() + paletteBytes.size());
  // An offset of 0 is taken as "right after the palette"; one pointing into the headers is not.
  if (pixelOffset != 0) {
    if (pixelOffset < headersEnd) raiseDamagedBitmap();
    // Any gap between the end of the headers and palette and the pixel offset is skipped, and it
    // counts against the stream's bytes like any other read.
    reader.skip(pixelOffset - headersEnd);
  }
  std::vector<unsigned char> pixels;
  reader.read(pixels, layout.rowBytes() * layout.height);

  BitmapFileContent content;
  for (std::int64_t i = 0; i < layout.paletteEntries; ++i) {
    const unsigned char* entry = paletteBytes.data() + i * layout.paletteEntrySize;
    content.palette.push_back(qRgb(entry[2], entry[1], entry[0]));
  }
  content.format = formatOfBits(layout.bitCount);
  content.pixelsPerMetreX = layout.pixelsPerMetreX;
  content.pixelsPerMetreY = layout.pixelsPerMetreY;
  QImage image(static_cast<int>(layout.width), static_cast<int>(layout.height), QImage::Format_RGB32);
  if (image.isNull()) throw EOutOfMemory("There is not enough memory for the bitmap.");
  for (std::int64_t y = 0; y < layout.height; ++y) {
    // Bottom-up files store the last image row first, so image row 0 comes from file row height −
    // 1.
    const std::int64_t fileRow = layout.topDown ? y : layout.height - 1 - y;
    decodeRow(pixels.data() + fileRow * layout.rowBytes(), layout, content.palette,
              reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y))));
  }
  content.image = std::move(image);
  return content;
}

void writeBitmapFile(const BitmapFileContent& content, TStream& stream) {
  // Converting makes every scanline an array of QRgb, whatever the source format.
  const QImage image = content.image.convertToFormat(QImage::Format_RGB32);
  const int bits = bitsOf(content.format);
  std::vector<QRgb> palette;
  if (bits <= 8) {
    const std::size_t entries = std::size_t{1} << bits;
    // A palette longer than the format allows is replaced by the default. A shorter one is padded
    // with black to exactly 2^bits entries, so every index fits.
    palette = content.palette.empty() || content.palette.size() > entries ? defaultPalette(content.format) : content.palette;
    palette.resize(entries, qRgb(0, 0, 0));
  }
  const std::uint32_t width = static_cast<std::uint32_t>(image.width()), height = static_cast<std::uint32_t>(image.height());
  // A width of 10 at 4 bits is 40 bits, padded to 64 bits, which is 8 bytes.
  const std::uint32_t rowBytes = (width * bits + 31) / 32 * 4;
  // At 8 bits this is 14 + 40 + 256 × 4 = 1078.
  const std::uint32_t pixelOffset = fileHeaderSize + infoHeaderSize + 4 * static_cast<std::uint32_t>(palette.size());

  std::vector<unsigned char> out;
  out.reserve(pixelOffset + rowBytes * height);
  out.push_back('B');
  out.push_back('M');
  // Total file size, then one zero word for the reserved fields, then the pixel offset.
  put32(out, pixelOffset + rowBytes * height);
  put32(out, 0);
  put32(out, pixelOffset);
  put32(out, infoHeaderSize);
  put32(out, width);
  // A positive height marks the rows as bottom-up, matching the row loop below.
  put32(out, height);
  put16(out, 1);
  put16(out, static_cast<std::uint32_t>(bits));
  put32(out, plainPixels);
  put32(out, rowBytes * height);
  put32(out, static_cast<std::uint32_t>(content.pixelsPerMetreX));
  put32(out, static_cast<std::uint32_t>(content.pixelsPerMetreY));
  // Zero colours used and zero important colours; the reader takes a zero count as the full
  // palette.
  put32(out, 0);
  put32(out, 0);
  for (const QRgb colour : palette) {
    out.push_back(static_cast<unsigned char>(qBlue(colour)));
    out.push_back(static_cast<unsigned char>(qGreen(colour)));
    out.push_back(static_cast<unsigned char>(qRed(colour)));
    out.push_back(0);
  }
  PaletteIndexer indexer(palette);
  // Rows go out from the image's bottom line up. Each row is zero-filled first, so packed indices
  // can be OR-ed into it.
  for (int y = static_cast<int>(height) - 1; y >= 0; --y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    std::vector<unsigned char> row(rowBytes, 0);
    for (std::uint32_t x = 0; x < width; ++x) {
      if (bits == 24) {
        row[3 * x] = static_cast<unsigned char>(qBlue(line[x]));
        row[3 * x + 1] = static_cast<unsigned char>(qGreen(line[x]));
        row[3 * x + 2] = static_cast<unsigned char>(qRed(line[x]));
        continue;
      }
      const unsigned index = indexer.indexOf(line[x]);
      if (bits == 8) row[x] = static_cast<unsigned char>(index);
      else if (bits == 4) row[x / 2] |= static_cast<unsigned char>(index << (x % 2 == 0 ? 4 : 0));
      else row[x / 8] |= static_cast<unsigned char>(index << (7 - x % 8));
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  stream.WriteBuffer(out.data(), static_cast<std::int64_t>(out.size()));
}

}  // namespace qn::ui
