/*
 * Checks that RtfReader refuses damaged rich text instead of guessing at it. It also checks that a
 * TRichEdit keeps its text when such input fails to load, and accepts the same bytes once it is
 * switched to plain text. Further checks show that the nesting and 32-bit number limits sit
 * exactly where the table puts them, and that random damage neither crashes nor hangs. The
 * damageCases table drives the first two tests. The fuzz test builds inputs from a written sample,
 * from a list of RTF fragments and from raw bytes, and checks that any input that reads writes the
 * same bytes after a second read.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>

#include "framework/base/MemoryStream.h"
#include "framework/ui/richtext/RichEdit.h"
#include "framework/ui/richtext/RichTextToPlainText.h"
#include "framework/ui/richtext/RtfReader.h"
#include "framework/ui/richtext/RtfWriter.h"
#include "framework/ui/testing/QtTestApplication.h"

namespace {

using namespace qn::ui;

// The name is streamed with every failed expectation so the failing entry can be found. rtf is a
// std::string so that entries can be built at run time, as nested() does.
struct DamageCase {
  const char* name;
  std::string rtf;
};

// Opens depth groups in all (the header's brace plus depth - 1 more) and closes each one. For
// example, nested(3) is {\rtf1{{x}}}. depth must be at least 1, since depth - 1 is used as a
// count.
std::string nested(int depth) { return "{\\rtf1" + std::string(depth - 1, '{') + "x" + std::string(depth, '}'); }

// Every entry must be refused by read. The depth entry uses maxGroupDepth + 1 so it stays one past
// the limit whatever the limit is. The dropped-group unicode entry shows that range checks still
// apply inside an ignorable destination.
const DamageCase damageCases[] = {
    {"no header", "{\\rtf"},
    {"plain text", "just words"},
    {"header word misspelt", "{\\rft1 x}"},
    {"a group left open", "{\\rtf1 {\\b x}"},
    {"truncated hex", "{\\rtf1 a\\'8"},
    {"truncated hex before brace", "{\\rtf1 a\\'8}"},
    {"hex that is not hex", "{\\rtf1 a\\'zz}"},
    {"number beyond 32 bits", "{\\rtf1\\fs4294967296 x}"},
    {"negative number beyond 32 bits", "{\\rtf1\\li-2147483649 x}"},
    {"unicode above 16 bits", "{\\rtf1\\u65536 x}"},
    {"unicode below -32768", "{\\rtf1\\u-32769 x}"},
    {"unicode out of range in a dropped group", "{\\rtf1{\\*\\x\\u70000}}"},
    {"too deep", nested(RtfReader::maxGroupDepth + 1)},
    {"backslash at the end", "{\\rtf1 x\\"},
    {"binary beyond the end", "{\\rtf1{\\pict\\bin100 ab}}"},
    {"empty", ""},
};

TEST(RichTextDamage, EachDamagedTextAnswersFailure) {
  for (const DamageCase& c : damageCases) {
    // An empty optional is how read answers failure.
    EXPECT_FALSE(RtfReader().read(c.rtf).has_value()) << c.name;
  }
}

TEST(RichTextDamage, ARichEditKeepsItsTextForEachDamagedInputAndThenTakesItAsPlainText) {
  // The test application is set up before any TRichEdit is built.
  qn::ui::testing::qtApplication();
  TRichEdit edit(nullptr);
  for (const DamageCase& c : damageCases) {
    // Each round starts in rich mode with a known text, so a failed load can be shown to leave
    // that text untouched.
    edit.SetPlainText(false);
    edit.SetText("kept\r\nas it was");
    MemoryStream stream;
    stream.WriteBuffer(c.rtf.data(), static_cast<int64_t>(c.rtf.size()));
    // The stream is rewound after writing so that the load sees the bytes just written.
    stream.SetPosition(0);
    EXPECT_FALSE(edit.loadFromStream(stream)) << c.name;
    EXPECT_EQ(edit.Text(), "kept\r\nas it was") << c.name;
    // Rewound again because the failed load may have moved the position.
    stream.SetPosition(0);
    // In plain-text mode the same bytes must load. The control's text must then equal what
    // fromPlainText makes of them, so the damaged RTF shows as literal characters.
    edit.SetPlainText(true);
    EXPECT_TRUE(edit.loadFromStream(stream)) << c.name;
    EXPECT_EQ(edit.Text(), RichTextContent::fromPlainText(c.rtf, CharacterAttributes{}).plainText()) << c.name;
  }
}

TEST(RichTextDamage, NestingUpToTheLimitReads) {
  // The limit is inclusive: maxGroupDepth groups read and yield the single x, and one more group
  // is refused.
  auto read = RtfReader().read(nested(RtfReader::maxGroupDepth));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->plainText(), "x");
}

TEST(RichTextDamage, ExtremeNumbersWithinThirtyTwoBitsRead) {
  // Each value sits on a 32-bit signed edge, one step inside the values that damageCases refuses.
  EXPECT_TRUE(RtfReader().read("{\\rtf1\\li2147483647\\ri-2147483648\\sl-2147483648 x}"));
}

TEST(RichTextDamage, DamagedTextConvertsAsPlainText) {
  // Text that does not read as RTF comes back as it stands. In the second case, each lone CR or LF
  // becomes CR LF, while an existing CR LF stays one break.
  EXPECT_EQ(RichTextToPlainText("{\\rtf1 {\\b x}"), "{\\rtf1 {\\b x}");
  EXPECT_EQ(RichTextToPlainText("one\rtwo\nthree\r\nfour"), "one\r\ntwo\r\nthree\r\nfour");
  // \par becomes CR LF and \'e9 becomes the single byte E9, so the result is single-byte text.
  EXPECT_EQ(RichTextToPlainText("{\\rtf1 one\\par two\\'e9}"), "one\r\ntwo\xE9");
}

// Reads random and randomly damaged rich texts for a fixed time; none may crash or hang, and what
// reads must write and read again to the same content. The seed is printed so a failure can be
// replayed with RICH_TEXT_FUZZ_SEED.
TEST(RichTextDamage, FuzzedTextsNeverCrash) {
  unsigned seed = std::random_device{}();
  // strtoul reads the seed as decimal; text that is not a number gives 0.
  if (const char* fixed = std::getenv("RICH_TEXT_FUZZ_SEED")) seed = static_cast<unsigned>(std::strtoul(fixed, nullptr, 10));
  double seconds = 10.0;
  // A value that does not parse gives 0 seconds, so the loop makes no texts at all.
  if (const char* limit = std::getenv("RICH_TEXT_FUZZ_SECONDS")) seconds = std::strtod(limit, nullptr);
  std::printf("rich-text fuzz seed %u\n", seed);
  // Also stores the seed in the gtest report, next to the printed line.
  RecordProperty("seed", std::to_string(seed));
  // mt19937 is fully specified by the standard, so the same seed gives the same sequence on every
  // platform. This is what makes a printed seed replayable.
  std::mt19937 random(seed);

  // Fragments aimed at the reader's edge cases: unbalanced braces, a lone backslash, truncated
  // hex, oversized numbers and unicode, binary lengths, nested table words and ignorable
  // destinations.
  const std::vector<std::string> pieces = {
      "{", "}", "\\", "\\par ", "\\b", "\\b0", "\\i", "\\ul", "\\strike", "\\protect", "\\fs24", "\\f0", "\\f1",
      "\\cf1", "\\cf9", "\\ql", "\\qc", "\\qr", "\\qj", "\\li720", "\\ri-5", "\\fi-360", "\\sb120", "\\sl-240",
      "\\slmult1", "\\tx720", "\\'e9", "\\'8", "\\u8364?", "\\u-10179?", "\\uc0", "\\uc3", "{\\*\\pn\\pnlvlblt}",
      "{\\pntext x}", "{\\*\\foo bar}", "{\\pict\\bin4 ab}}", "\\line", "\\tab", "text ", "\xE9", "\r\n", "\\~",
      "{\\fonttbl{\\f0 Arial;}{\\f1\\fprq1 Courier;}}", "{\\colortbl;\\red255\\green0\\blue0;}", "\\plain",
      "\\pard", "\\ls1", "99999999999", "-", ";", "\\bin", "\\u70000", "\\intbl", "\\itap2", "\\itap99", "\\cell",
      "\\nestcell", "\\row", "\\nestrow", "\\trowd", "\\trgaph50", "\\trleft-20", "\\cellx500",
      "{\\*\\nesttableprops\\trowd\\cellx100\\nestrow}", "{\\nonesttables x\\par}"};
  // Builds a well-formed sample, a bold paragraph and a bulleted one with a tab, and writes it
  // once. Case 0 then damages copies of it, so the damage lands inside RTF the writer really
  // produces.
  CharacterAttributes bold;
  bold.bold = true;
  RichTextContent sample;
  // A new RichTextContent already holds one paragraph, so paragraphs[0] exists before any
  // push_back.
  appendText(sample.paragraphs[0], bold, "sample \xE2\x82\xAC text");
  sample.paragraphs.push_back({});
  sample.paragraphs[1].attributes.bullet = true;
  appendText(sample.paragraphs[1], CharacterAttributes{}, "second\tline");
  const std::string valid = RtfWriter().write(sample);

  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  long texts = 0;
  long read = 0;
  // The loop runs to a deadline rather than for a fixed count. A seed therefore replays the same
  // sequence, though not always to the same length.
  while (std::chrono::steady_clock::now() < deadline) {
    std::string rtf;
    switch (random() % 3) {
      case 0: {  // a well-formed text damaged in a few places
        rtf = valid;
        int damages = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < damages; ++i) {
          // at ranges over 0 to size inclusive so that an insert can append at the end. Erase and
          // overwrite need an existing byte, hence their at < size checks. erase stops at the
          // string's end when its count runs past it.
          size_t at = random() % (rtf.size() + 1);
          switch (random() % 3) {
            case 0: rtf.insert(at, pieces[random() % pieces.size()]); break;
            case 1: if (at < rtf.size()) rtf.erase(at, 1 + random() % 8); break;
            // Any byte value may be stored here, including zero.
            default: if (at < rtf.size()) rtf[at] = static_cast<char>(random() % 256); break;
          }
        }
        break;
      }
      case 1: {  // pieces strung together behind a header
        rtf = "{\\rtf1 ";
        // 0 to 59 fragments. The closing brace is added only half the time, so unclosed outer
        // groups occur often.
        int count = static_cast<int>(random() % 60);
        for (int i = 0; i < count; ++i) rtf += pieces[random() % pieces.size()];
        if (random() % 2) rtf += "}";
        break;
      }
      default: {  // random bytes
        // Half the byte strings carry the header, so the reader gets past its header check into
        // the random body.
        rtf = random() % 2 ? "{\\rtf" : "";
        size_t length = random() % 200;
        for (size_t i = 0; i < length; ++i) rtf += static_cast<char>(random() % 256);
        break;
      }
    }
    ++texts;
    auto content = RtfReader().read(rtf);
    // A refused text only has to return without crashing; only texts that read go on to the round
    // trip.
    if (!content) continue;
    ++read;
    // The fuzzed input may hold parts the content drops, so it is not compared. The check is that
    // reading the writer's own output and writing again gives the same bytes.
    std::string written = RtfWriter().write(*content);
    auto again = RtfReader().read(written);
    ASSERT_TRUE(again.has_value()) << "seed " << seed << " text " << texts;
    ASSERT_EQ(RtfWriter().write(*again), written) << "seed " << seed << " text " << texts << "\n" << rtf;
  }
  std::printf("rich-text fuzz: %ld texts, %ld read\n", texts, read);
  // Some texts must read, or the round trip is never tested. Some must be refused, or the damage
  // has no effect.
  EXPECT_GT(read, 0);
  EXPECT_LT(read, texts);
}

}  // namespace
