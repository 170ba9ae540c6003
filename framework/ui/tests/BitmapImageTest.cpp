/*
 * Tests how BitmapImage reads and writes bitmap-file bytes, and how ImageStrip cuts one bitmap
 * into equal images. Helpers pass a bitmap through a MemoryStream, paint a four-colour test
 * picture and patch little-endian header words. With these, each test builds or damages file bytes
 * by offset and compares the decoded QImage with the one it started from. Every refused load must
 * raise EStreamError with one message and leave the bitmap's previous image untouched. That is why
 * several tests paint a different picture into the target before loading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <random>

#include "framework/base/Exception.h"
#include "framework/base/MemoryStream.h"
#include "framework/ui/painting/BitmapImage.h"
#include "framework/ui/painting/ImageStrip.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "platform/os/Resources.h"

namespace {

// TColor keeps red in its lowest byte and blue in the third, so red is 0x0000FF here.
constexpr TColor black = 0x000000;
constexpr TColor red = 0x0000FF;
constexpr TColor blue = 0xFF0000;
constexpr TColor green = 0x00FF00;

// Copies exactly Size() bytes, so the string can hold zero bytes and can be compared byte for byte
// with a resource or with another save.
std::string bytesOf(const BitmapImage& bitmap) {
  MemoryStream stream;
  bitmap.SaveToStream(stream);
  return std::string(stream.Memory(), static_cast<std::size_t>(stream.Size()));
}

// Rewinds to 0 after writing because LoadFromStream reads from the current position. An empty
// string skips the write and leaves an empty stream, which is the "empty" damage case.
void load(BitmapImage& bitmap, const std::string& bytes) {
  MemoryStream stream;
  if (!bytes.empty()) stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  stream.SetPosition(0);
  bitmap.LoadFromStream(stream);
}

// A small picture with a colour in each quarter.
void paintQuarters(BitmapImage& bitmap, int width, int height) {
  bitmap.SetSize(width, height);
  Canvas& canvas = bitmap.canvas();
  const TColor colours[] = {red, green, blue, black};
  // Quarter i takes column i % 2 and row i / 2: red top-left, green top-right, blue bottom-left,
  // black bottom-right. The split uses integer division, so for 13 x 7 the left half is x 0..5,
  // green spans x 6..12 and the lower row starts at y 3. With odd sizes the right and bottom
  // quarters get the extra pixel.
  for (int i = 0; i < 4; ++i) {
    canvas.Brush.Color = colours[i];
    canvas.fillRect(Rect(i % 2 * width / 2, i / 2 * height / 2, (i % 2 + 1) * width / 2, (i / 2 + 1) * height / 2));
  }
}

// Writes the value lowest byte first, as the bitmap headers store their words, so 0x00FF0000
// becomes the bytes 00 00 FF 00. The string must already have four bytes at that offset.
void put32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> 8 * i & 0xFF);
}

class BitmapImageTest : public ::testing::Test {
 protected:
  // Creates the shared Qt application before any test paints.
  void SetUp() override { qn::ui::testing::qtApplication(); }
};

TEST_F(BitmapImageTest, ResourceBitmapDrawsItsPixelsAndSavesBackToItsBytes) {
  // The raw resource bytes are fetched separately so the re-save can be compared with them. The
  // ASSERT stops the test when the resource is absent, before the result is dereferenced.
  const auto resource = qn::os::findResource("DCDBGARROW", "BITMAP");
  ASSERT_TRUE(resource);
  BitmapImage arrow;
  arrow.LoadFromResourceName("DCDBGARROW");
  EXPECT_EQ(arrow.Width(), 10);
  EXPECT_EQ(arrow.Height(), 11);
  EXPECT_EQ(arrow.PixelFormat(), BitmapPixelFormat::colours16);
  // Saving the loaded 16-colour bitmap must reproduce the resource exactly, palette and row
  // padding included.
  EXPECT_EQ(bytesOf(arrow), std::string(*resource));

  BitmapImage target(20, 20);
  target.canvas().Brush.Color = blue;
  target.canvas().fillRect(Rect(0, 0, 20, 20));
  // Drawn at (5, 5), so arrow pixel (x, y) lands at (5 + x, 5 + y). The blue checks at (4, 4) and
  // (15, 15) lie outside the arrow's 10 x 11 area and show nothing was drawn beyond it.
  target.canvas().Draw(5, 5, arrow);
  EXPECT_EQ(target.canvas().pixel(5 + 3, 5 + 5), black);  // the arrow's point column
  EXPECT_EQ(target.canvas().pixel(5 + 7, 5 + 5), black);
  EXPECT_EQ(target.canvas().pixel(5 + 8, 5 + 5), clWhite);
  EXPECT_EQ(target.canvas().pixel(5 + 3, 5 + 0), clWhite);
  EXPECT_EQ(target.canvas().pixel(4, 4), blue);
  EXPECT_EQ(target.canvas().pixel(15, 15), blue);

  // The failed load throws and keeps the arrow already loaded, as the unchanged width shows.
  EXPECT_THROW(arrow.LoadFromResourceName("NOSUCHBITMAP"), EStreamError);
  EXPECT_EQ(arrow.Width(), 10);
}

TEST_F(BitmapImageTest, EveryPixelFormatSavesAndLoadsBackTheSamePixels) {
  // Each format goes through save, load and save again. The loaded image must equal the original's
  // pixels, and its re-save must equal the first bytes.
  for (const BitmapPixelFormat format : {BitmapPixelFormat::trueColour, BitmapPixelFormat::colours16,
                                         BitmapPixelFormat::colours256, BitmapPixelFormat::monochrome}) {
    BitmapImage original;
    paintQuarters(original, 13, 7);
    // Monochrome has only two colours, so the quarters are repainted white and black. One white
    // pixel at (9, 3) inside the black half checks that a single pixel keeps its place.
    if (format == BitmapPixelFormat::monochrome) {  // two colours only
      original.canvas().Brush.Color = clWhite;
      original.canvas().fillRect(Rect(0, 0, 6, 7));
      original.canvas().Brush.Color = black;
      original.canvas().fillRect(Rect(6, 0, 13, 7));
      original.canvas().setPixel(9, 3, clWhite);
    }
    // original.image() is read after this conversion, so the loaded picture is compared with the
    // converted one.
    original.SetPixelFormat(format);
    const std::string saved = bytesOf(original);
    BitmapImage loaded;
    load(loaded, saved);
    EXPECT_EQ(loaded.PixelFormat(), format);
    EXPECT_EQ(loaded.image(), original.image()) << static_cast<int>(format);
    EXPECT_EQ(bytesOf(loaded), saved);
  }
}

TEST_F(BitmapImageTest, TopDownAndMaskedFilesLoad) {
  BitmapImage original;
  paintQuarters(original, 6, 4);
  std::string bytes = bytesOf(original);
  // The same rows stored from the top: a negative height, the rows reversed.
  std::string topDown = bytes;
  // A 6-pixel row at three bytes per pixel is 18 bytes, padded to a multiple of four: 20. Pixels
  // start at 54, after the 14-byte file header and the 40-byte information header.
  const std::size_t rowBytes = 20, pixels = 54;
  // Offset 22 is the height word. A value of -4 marks rows stored from the top, so the four rows
  // are copied in reverse order below.
  put32(topDown, 22, static_cast<std::uint32_t>(-4));
  for (std::size_t row = 0; row < 4; ++row)
    topDown.replace(pixels + row * rowBytes, rowBytes, bytes.substr(pixels + (3 - row) * rowBytes, rowBytes));
  BitmapImage loaded;
  load(loaded, topDown);
  EXPECT_EQ(loaded.image(), original.image());

  // 32 bits per pixel with masks for the colours.
  std::string masked(54 + 12, '\0');
  // A file built by hand: headers, three 4-byte masks at 54, then 24 pixels of 4 bytes each. The
  // pixel offset at 10 is 66 = 54 + 12.
  masked[0] = 'B';
  masked[1] = 'M';
  put32(masked, 10, 66);
  // The information header is 40 bytes, with width 6 and height -4 (rows from the top). It has one
  // plane, 32 bits per pixel and compression 3, the bit-field mode that reads colour masks.
  put32(masked, 14, 40);
  put32(masked, 18, 6);
  put32(masked, 22, static_cast<std::uint32_t>(-4));
  masked[26] = 1;
  masked[28] = 32;
  put32(masked, 30, 3);
  // The masks put red in the third byte, green in the second and blue in the lowest. So each pixel
  // below is written as blue, green, red, then an unused zero byte.
  put32(masked, 54, 0x00FF0000);
  put32(masked, 58, 0x0000FF00);
  put32(masked, 62, 0x000000FF);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      const QRgb pixel = original.image().pixel(x, y);
      masked.append({static_cast<char>(qBlue(pixel)), static_cast<char>(qGreen(pixel)), static_cast<char>(qRed(pixel)), 0});
    }
  // The file size at offset 2 is patched last, once the appended pixels have fixed the length.
  put32(masked, 2, static_cast<std::uint32_t>(masked.size()));
  load(loaded, masked);
  EXPECT_EQ(loaded.image(), original.image());
  // A 32-bit masked file is expected to report the trueColour format.
  EXPECT_EQ(loaded.PixelFormat(), BitmapPixelFormat::trueColour);
}

// Masked pixels with every information-header size from the plain one to past the masks: the plain
// header leaves the masks to the words after it, one of 52 bytes or more holds them, and one in
// between has no room for them and is damaged.
TEST_F(BitmapImageTest, MaskedPixelsTakeTheirMasksFromWhereTheHeaderSizePutsThemOrAreRefused) {
  BitmapImage original;
  paintQuarters(original, 6, 4);
  for (std::uint32_t headerSize = 40; headerSize <= 56; ++headerSize) {
    SCOPED_TRACE(headerSize);
    // The masks always sit right after the first 40 header bytes, at file offset 54. What varies
    // is whether the loader reads them there.
    const std::size_t masksAt = 14 + 40;
    // Pixels start after the header or at 66, whichever is later, so the 12 mask bytes never
    // overlap them. For size 40 pixels start at 66, for 56 at 70.
    const std::size_t pixelsAt = 14 + std::max<std::size_t>(headerSize, 52);
    std::string bytes(pixelsAt, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(bytes, 10, static_cast<std::uint32_t>(pixelsAt));
    put32(bytes, 14, headerSize);
    put32(bytes, 18, 6);
    // A positive height means rows are stored bottom first, hence the loop from y = 3 down to 0.
    put32(bytes, 22, 4);
    bytes[26] = 1;
    bytes[28] = 32;
    put32(bytes, 30, 3);
    // Red in the lowest byte, blue in the third: not the order plain 32-bit pixels take.
    put32(bytes, masksAt, 0x000000FF);
    put32(bytes, masksAt + 4, 0x0000FF00);
    put32(bytes, masksAt + 8, 0x00FF0000);
    for (int y = 3; y >= 0; --y)
      for (int x = 0; x < 6; ++x) {
        const QRgb pixel = original.image().pixel(x, y);
        bytes.append({static_cast<char>(qRed(pixel)), static_cast<char>(qGreen(pixel)), static_cast<char>(qBlue(pixel)), 0});
      }
    put32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));

    BitmapImage loaded;
    // The target first holds a different 3 x 5 picture, so a refused load can be checked to have
    // kept it.
    paintQuarters(loaded, 3, 5);
    const QImage before = loaded.image().copy();
    // With size 40 the masks follow the header, and with 52 or more the header contains them.
    // Sizes 41 to 51 end inside the masks, which is the damaged case.
    if (headerSize == 40 || headerSize >= 52) {
      ASSERT_NO_THROW(load(loaded, bytes));
      EXPECT_EQ(loaded.image(), original.image());
      continue;
    }
    try {
      load(loaded, bytes);
      ADD_FAILURE() << "loaded";
    } catch (const EStreamError& e) {
      EXPECT_EQ(e.Message(), "The bitmap data is damaged.");
    }
    EXPECT_EQ(loaded.image(), before);
  }
}

TEST_F(BitmapImageTest, DamagedStreamsRaiseTheErrorAndKeepThePreviousImage) {
  BitmapImage sound;
  paintQuarters(sound, 8, 8);
  const std::string good = bytesOf(sound);
  // Returns a copy of the good file with one 32-bit word replaced at a byte offset, so each case
  // damages one header field.
  const auto with = [&](std::size_t at, std::uint32_t value) {
    std::string bytes = good;
    put32(bytes, at, value);
    return bytes;
  };
  // Header offsets: 10 is the pixel offset, 14 the information-header size, 18 the width and 22
  // the height. At 26 the planes word has the bit count above it, so 1 | 7 << 16 means one plane
  // at 7 bits. At 30 is the compression, where 1 is run-length.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"not a bitmap", "GIF89a and then some bytes that are no bitmap at all, long enough for the headers"},
      {"file header only", good.substr(0, 14)},
      {"headers only", good.substr(0, 54)},
      {"truncated pixels", good.substr(0, good.size() - 1)},
      {"width 0", with(18, 0)},
      {"height -40000", with(22, static_cast<std::uint32_t>(-40000))},
      {"width beyond 32767", with(18, 32768)},
      {"size beyond the data", with(18, 30000)},
      {"height beyond the data", with(22, 20000)},
      {"unknown bit count", with(26, 1 | 7 << 16)},
      {"run-length pixels", with(30, 1)},
      {"information header too short", with(14, 20)},
      {"pixel offset into the headers", with(10, 20)},
      {"pixel offset beyond the data", with(10, 0x7FFFFFF0)},
  };
  // Each case starts from a fresh 3 x 5 picture and a copy of its image, so a refused load is
  // compared against exactly what was there.
  for (const Case& c : cases) {
    BitmapImage bitmap;
    paintQuarters(bitmap, 3, 5);
    const QImage before = bitmap.image().copy();
    try {
      load(bitmap, c.bytes);
      // Reaching this line means the damaged bytes loaded.
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const EStreamError& e) {
      EXPECT_EQ(e.Message(), "The bitmap data is damaged.") << c.what;
    }
    EXPECT_EQ(bitmap.image(), before) << c.what;
  }
}

// Randomly damaged bitmaps for a fixed time: each either loads or raises the damaged-data error
// and keeps the previous image. QN_BITMAP_FUZZ_SEED replays a run.
TEST_F(BitmapImageTest, RandomlyDamagedStreamsNeverCrash) {
  // The seeds are saves of the quarter picture in every format plus one resource bitmap, so damage
  // reaches each pixel format's decoding.
  std::vector<std::string> samples;
  for (const BitmapPixelFormat format : {BitmapPixelFormat::trueColour, BitmapPixelFormat::colours16,
                                         BitmapPixelFormat::colours256, BitmapPixelFormat::monochrome}) {
    BitmapImage bitmap;
    paintQuarters(bitmap, 9, 5);
    bitmap.SetPixelFormat(format);
    samples.push_back(bytesOf(bitmap));
  }
  samples.push_back(std::string(*qn::os::findResource("DCDBINSERT", "BITMAP")));
  const char* given = std::getenv("QN_BITMAP_FUZZ_SEED");
  // When the variable is unset a fresh seed is drawn. The seed is printed and recorded as a test
  // property so a failing run can be replayed with the same sequence.
  const std::uint64_t seed = given ? std::stoull(given) : std::random_device{}();
  std::cout << "bitmap fuzz seed " << seed << " (QN_BITMAP_FUZZ_SEED=" << seed << " replays it)" << std::endl;
  RecordProperty("seed", std::to_string(seed));
  std::mt19937_64 random(seed);
  // The test runs for ten seconds of steady-clock time. The number of runs varies between
  // machines, but the damage sequence for a given seed does not.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int runs = 0;
  // One bitmap is reused across runs. A successful load replaces its image, and the next refused
  // load must keep that new one.
  BitmapImage bitmap;
  paintQuarters(bitmap, 4, 4);
  while (std::chrono::steady_clock::now() < end) {
    std::string bytes = samples[random() % samples.size()];
    // One to six damages per run.
    const int damages = 1 + static_cast<int>(random() % 6);
    for (int i = 0; i < damages; ++i) {
      switch (random() % 4) {
        case 0:  // a byte of the headers
          // Limited to the first 70 bytes, which cover the 54 header bytes and the 12 bytes where
          // masks can sit. A shorter string is limited to its own length.
          bytes[random() % std::min<std::size_t>(bytes.size(), 70)] = static_cast<char>(random());
          break;
        case 1:  // any byte
          bytes[random() % bytes.size()] = static_cast<char>(random());
          break;
        case 2:  // cut short
          // Keeps anywhere from 0 bytes to the whole length.
          bytes.resize(random() % (bytes.size() + 1));
          break;
        default:  // a size field set to something large or negative
          // Writes word 18 or 22, the width or the height. It is skipped below 26 bytes so the
          // write stays inside the string.
          if (bytes.size() >= 26) put32(bytes, 18 + 4 * (random() % 2), static_cast<std::uint32_t>(random()));
      }
      // Stops here because the next damage would take random() modulo an empty size.
      if (bytes.empty()) break;
    }
    const QImage before = bitmap.image().copy();
    try {
      load(bitmap, bytes);
      // A load that succeeds must give a bitmap at least one pixel wide.
      EXPECT_GE(bitmap.Width(), 1);
    } catch (const EStreamError& e) {
      ASSERT_EQ(e.Message(), "The bitmap data is damaged.") << "seed " << seed << ", run " << runs;
      ASSERT_EQ(bitmap.image(), before) << "seed " << seed << ", run " << runs;
    }
    ++runs;
  }
  std::cout << runs << " damaged bitmaps read" << std::endl;
}

TEST_F(BitmapImageTest, ImageStripDrawsOneImageByIndex) {
  // Four 5 x 5 images side by side, each a different colour square on a green mask.
  BitmapImage strip(20, 5);
  strip.canvas().Brush.Color = green;
  strip.canvas().fillRect(Rect(0, 0, 20, 5));
  const TColor colours[] = {red, blue, black, clNavy};
  for (int i = 0; i < 4; ++i) {
    strip.canvas().Brush.Color = colours[i];
    strip.canvas().fillRect(Rect(5 * i + 1, 1, 5 * i + 4, 4));
  }
  // With 5 x 5 images the 20-pixel strip holds four. addMasked is expected to return 0 for a strip
  // added to an empty list, with green as the transparent colour.
  ImageStrip images(5, 5);
  EXPECT_EQ(images.addMasked(strip, green), 0);
  EXPECT_EQ(images.Count(), 4);

  BitmapImage target(10, 10);
  target.canvas().Brush.Color = clWhite;
  target.canvas().fillRect(Rect(0, 0, 10, 10));
  // Image 3 drawn at (2, 2): its square spans 1..3 inside the image, so x and y 3..5 turn navy.
  // Its green surround stays transparent and leaves white.
  images.Draw(target.canvas(), 2, 2, 3);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool inside = x >= 3 && x < 6 && y >= 3 && y < 6;
      EXPECT_EQ(target.canvas().pixel(x, y), inside ? clNavy : clWhite) << x << "," << y;
    }
  images.Draw(target.canvas(), 0, 0, 4);  // beyond the strip: nothing
  EXPECT_EQ(target.canvas().pixel(1, 1), clWhite);

  // Greyed: the square in the shadow colour over its highlight, the mask still transparent.
  target.canvas().Brush.Color = blue;
  target.canvas().fillRect(Rect(0, 0, 10, 10));
  // The false argument draws image 0 greyed. The shadow at (1, 1) is the square's first pixel. The
  // highlight at (4, 4), one past the square's last pixel 3, shows the highlight copy lies one
  // pixel down and to the right.
  images.Draw(target.canvas(), 0, 0, 0, false);
  EXPECT_EQ(target.canvas().pixel(1, 1), qn::ui::colorToRgb(clBtnShadow));
  EXPECT_EQ(target.canvas().pixel(4, 4), qn::ui::colorToRgb(clBtnHighlight));
  EXPECT_EQ(target.canvas().pixel(0, 0), blue);
}

}  // namespace
