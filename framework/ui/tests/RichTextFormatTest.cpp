/*
 * Checks RtfWriter and RtfReader against each other and against RTF from other writers. Each
 * content case varies character or paragraph attributes. It must read back equal to what was
 * written, and write again to the same bytes. A large document in one repeated format bounds the
 * written size. Fixed RTF strings then check the tab-stop cap, unicode and fallback skipping,
 * dropped destinations, other writers' font and colour tables, default attributes, and the
 * conversions between points and pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "framework/ui/richtext/RtfReader.h"
#include "framework/ui/richtext/RtfWriter.h"

namespace {

using namespace qn::ui;

// Sets only the name and the size in half points, so 20 is 10 points; all other attributes keep
// their defaults.
CharacterAttributes font(const char* name, int halfPoints) {
  CharacterAttributes a;
  a.name = name;
  a.halfPoints = halfPoints;
  return a;
}

struct RoundTripCase {
  const char* name;
  RichTextContent content;
};

// One paragraph with one run; the paragraph attributes are taken by value and moved in.
RichTextContent single(const CharacterAttributes& character, const std::string& text, ParagraphAttributes paragraph = {}) {
  RichTextContent content;
  content.paragraphs[0].attributes = std::move(paragraph);
  appendText(content.paragraphs[0], character, text);
  return content;
}

// Built in a function because the cases need statements to set fields; each call builds a fresh
// list.
std::vector<RoundTripCase> roundTripCases() {
  std::vector<RoundTripCase> cases;
  CharacterAttributes courier = font("Courier New", 18);
  // Charset and pitch are written in the font table entry, as the kept-parts tests show, so these
  // two cases check those fields.
  courier.charset = 0;
  courier.pitch = FontPitch::Fixed;
  cases.push_back({"fixed-pitch font and size", single(courier, "fixed")});
  CharacterAttributes symbol = font("Symbol", 24);
  symbol.charset = 2;
  symbol.pitch = FontPitch::Variable;
  cases.push_back({"charset and variable pitch", single(symbol, "abc")});
  CharacterAttributes red = font("Arial", 20);
  red.automaticColor = false;
  red.color = clRed;
  cases.push_back({"colour", single(red, "red")});
  CharacterAttributes black = font("Arial", 20);
  black.automaticColor = false;
  black.color = clBlack;
  // Explicit black must stay distinct from the automatic colour after a round trip.
  cases.push_back({"black is not automatic", single(black, "black")});
  CharacterAttributes styled = font("Times New Roman", 28);
  styled.bold = styled.italic = styled.underline = styled.strikeOut = true;
  cases.push_back({"bold italic underline strike-out", single(styled, "all")});
  CharacterAttributes guarded = font("Arial", 20);
  guarded.protectedText = true;
  cases.push_back({"protected", single(guarded, "keep")});
  cases.push_back({"Windows-1252 e acute", single(font("Arial", 20), "caf\xC3\xA9")});
  cases.push_back({"euro sign", single(font("Arial", 20), "5 \xE2\x82\xAC")});
  cases.push_back({"outside Windows-1252", single(font("Arial", 20), "\xE4\xB8\xAD \xF0\x9F\x98\x80")});
  // Backslash and braces must be escaped in the written text. The literal is split after \xA8 so
  // that the hex escape does not swallow the e.
  cases.push_back({"escapes, tab and line break", single(font("Arial", 20), "a\\b{c}\td\xE2\x80\xA8" "e")});
  // The name holds a semicolon and braces, which would end the name or open a group in a font
  // table entry unless escaped.
  cases.push_back({"font name with escapes", single(font("Caf\xE9; {x}", 20), "x")});

  ParagraphAttributes centred;
  centred.alignment = ParagraphAlignment::Centre;
  cases.push_back({"centred", single(font("Arial", 20), "mid", centred)});
  ParagraphAttributes indented;
  indented.alignment = ParagraphAlignment::Right;
  // Indents are in twentieths of a point, and a negative first indent makes a hanging first line.
  indented.firstIndent = -360;
  indented.leftIndent = 720;
  indented.rightIndent = 1440;
  indented.tabs = {720, 1440, 2880};
  cases.push_back({"right, indents and tabs", single(font("Arial", 20), "x\ty", indented)});
  ParagraphAttributes bulleted;
  bulleted.bullet = true;
  bulleted.leftIndent = 360;
  cases.push_back({"bullet", single(font("Arial", 20), "item", bulleted)});
  // Rules 1 to 5 with the spacing each carries. The reader test below shows \sl-300\slmult0
  // reading as rule 4 with 300, and \sl240\slmult1 as rule 0.
  for (auto [rule, spacing] : std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {3, 300}, {4, 280}, {5, 25}}) {
    ParagraphAttributes spaced;
    spaced.spaceBefore = 120;
    spaced.spaceAfter = 240;
    spaced.lineSpacingRule = rule;
    spaced.lineSpacing = spacing;
    cases.push_back({"spacing rules", single(font("Arial", 20), "spaced", spaced)});
  }

  RichTextContent mixed;
  CharacterAttributes bold = font("Arial", 20);
  bold.bold = true;
  appendText(mixed.paragraphs[0], font("Arial", 20), "plain ");
  appendText(mixed.paragraphs[0], bold, "bold");
  // Aggregate initialisation, so a RichParagraph's first two members are its attributes and its
  // runs, in that order.
  mixed.paragraphs.push_back({centred, {}});
  appendText(mixed.paragraphs[1], red, "second");
  // A final paragraph with no runs must survive the round trip.
  mixed.paragraphs.push_back({});
  cases.push_back({"several paragraphs, the last empty", mixed});

  // Formatting written once carries on: paragraphs and runs that repeat it, text after them that
  // starts with a blank or a digit, a return to the defaults, bullets one after another.
  RichTextContent repeated;
  // The default first paragraph is removed so that every paragraph comes from the list below.
  repeated.paragraphs.clear();
  for (const auto& [attributes, character, text] :
       std::vector<std::tuple<ParagraphAttributes, CharacterAttributes, std::string>>{
           {indented, bold, "one"}, {indented, bold, " two"}, {indented, red, "3"}, {{}, red, "4"},
           {{}, font("Arial", 20), ""}, {bulleted, font("Arial", 20), "a"}, {bulleted, font("Arial", 20), "b"},
           {centred, font("Arial", 20), "\tc"}}) {
    repeated.paragraphs.push_back({attributes, {}});
    appendText(repeated.paragraphs.back(), character, text);
  }
  cases.push_back({"repeated formatting", repeated});
  return cases;
}

TEST(RichTextFormat, EachAttributeSetReadsBackEqual) {
  for (const RoundTripCase& c : roundTripCases()) {
    std::string written = RtfWriter().write(c.content);
    auto read = RtfReader().read(written);
    ASSERT_TRUE(read.has_value()) << c.name << "\n" << written;
    // The written RTF is printed on failure, so the writer's output can be seen beside the
    // mismatch.
    EXPECT_EQ(*read, c.content) << c.name << "\n" << written;
  }
}

TEST(RichTextFormat, WrittenTextWritesAgainByteForByte) {
  for (const RoundTripCase& c : roundTripCases()) {
    std::string written = RtfWriter().write(c.content);
    auto read = RtfReader().read(written);
    ASSERT_TRUE(read.has_value()) << c.name;
    // A second write from the read content must match the first byte for byte, so the written form
    // depends only on the content.
    EXPECT_EQ(RtfWriter().write(*read), written) << c.name;
  }
}

// Many short paragraphs in one rich formatting: each attribute is written where it changes, not
// again for every paragraph and run.
TEST(RichTextFormat, TheWrittenTextStaysWithinASmallMultipleOfTheText) {
  ParagraphAttributes busy;
  busy.alignment = ParagraphAlignment::Right;
  busy.leftIndent = 720;
  busy.spaceBefore = 120;
  busy.lineSpacingRule = 1;
  // A full set of tab stops, 360 apart, makes each paragraph's format long if it were repeated.
  for (int tab = 1; tab <= maxTabStops; ++tab) busy.tabs.push_back(tab * 360);
  CharacterAttributes styled = font("Times New Roman", 28);
  styled.bold = styled.italic = true;
  RichTextContent content;
  content.paragraphs.clear();
  size_t textBytes = 0;
  for (int i = 0; i < 20000; ++i) {
    content.paragraphs.push_back({busy, {}});
    appendText(content.paragraphs.back(), styled, "line " + std::to_string(i));
    textBytes += 5 + std::to_string(i).size() + 2;
  }
  const std::string written = RtfWriter().write(content);
  // Staying under twice the text is only possible if the format words are written once, not per
  // paragraph.
  EXPECT_LT(written.size(), 2 * textBytes);
  auto read = RtfReader().read(written);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, content);
}

TEST(RichTextFormat, MoreThanThirtyTwoTabStopsKeepTheFirstThirtyTwo) {
  std::string rtf = "{\\rtf1\\pard";
  // Forty stops 100 apart; only the first 32 are kept, so the last kept is 32 × 100 = 3200.
  for (int i = 1; i <= 40; ++i) rtf += "\\tx" + std::to_string(i * 100);
  rtf += " x}";
  auto read = RtfReader().read(rtf);
  ASSERT_TRUE(read);
  const std::vector<int>& tabs = read->paragraphs[0].attributes.tabs;
  ASSERT_EQ(tabs.size(), 32u);
  EXPECT_EQ(tabs.back(), 3200);
}

struct ReadCase {
  const char* name;
  const char* rtf;
  const char* plain;  // Windows-1252
};

const ReadCase readCases[] = {
    {"unicode with its fallback skipped", "{\\rtf1 a\\u8364\\'80 b}", "a\x80 b"},
    {"\\uc2 skips two fallbacks", "{\\rtf1\\uc2 \\u233 xyz}", "\xE9z"},
    {"negative unicode", "{\\rtf1 \\u-3913?}", "?"},
    {"surrogate pair", "{\\rtf1 \\u-10179?\\u-8704?}", "?"},
    {"lone surrogate shows a replacement", "{\\rtf1 \\u-10179?x}", "?x"},
    {"file line ends are no text", "{\\rtf1 a\r\nb\\par c}", "ab\r\nc"},
    {"\\line is a line break", "{\\rtf1 a\\line b}", "a\r\nb"},
    {"pictures and objects are dropped",
     "{\\rtf1 a{\\pict\\wmetafile8 0102ff}b{\\object\\objemb{\\*\\objdata 01}{\\result c}}d}", "abd"},
    {"binary data is skipped", "{\\rtf1 a{\\pict\\bin3 {}}}b}", "ab"},
    {"ignorable destinations are dropped", "{\\rtf1{\\*\\generator x;}{\\*\\unknown y}z}", "z"},
    {"unknown words are skipped", "{\\rtf1\\frobnicate42 x\\zz y}", "xy"},
    {"bullet text is no text", "{\\rtf1{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}item}", "item"},
    {"list text is no text", "{\\rtf1{\\listtext 1.\\tab}item}", "item"},
    {"info and style sheet are dropped", "{\\rtf1{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}x}", "x"},
    {"field result is shown", "{\\rtf1{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}}", "link"},
    {"escaped characters", "{\\rtf1 \\\\\\{\\}\\~}", "\\{}\xA0"},
    {"text after the last brace is ignored", "{\\rtf1 a}junk{", "a"},
};

TEST(RichTextFormat, ReadsTextAsTheControlShowsIt) {
  for (const ReadCase& c : readCases) {
    auto read = RtfReader().read(c.rtf);
    ASSERT_TRUE(read.has_value()) << c.name;
    // plainText() gives Windows-1252 bytes with CR LF paragraph ends, matching the expected
    // strings.
    EXPECT_EQ(read->plainText(), c.plain) << c.name;
  }
}

TEST(RichTextFormat, ReadsAttributesOfOtherWriters) {
  const char* rtf =
      "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0\\froman Times;}{\\f1\\fswiss\\fprq2\\fcharset0 Arial{\\*\\panose 0};}}"
      "{\\colortbl\\red1\\green2\\blue3;\\red255\\green0\\blue0;}"
      "\\pard\\qj\\sl-300\\slmult0 plain\\cf1 red\\cf0 first\\par"
      "\\pard\\qc\\sl240\\slmult1\\b\\ul bold\\ulnone\\b0 x\\par"
      "\\pard\\ls1\\fs30 listed}";
  auto read = RtfReader().read(rtf);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->paragraphs.size(), 3u);
  const RichParagraph& first = read->paragraphs[0];
  // Justified (\qj) reads as left alignment.
  EXPECT_EQ(first.attributes.alignment, ParagraphAlignment::Left);
  // A negative \sl with \slmult0 is an exact 300 twips and reads as rule 4; \sl240 with \slmult1
  // is single spacing and reads as rule 0.
  EXPECT_EQ(first.attributes.lineSpacingRule, 4);
  EXPECT_EQ(first.attributes.lineSpacing, 300);
  ASSERT_EQ(first.runs.size(), 3u);
  EXPECT_EQ(first.runs[0].attributes.name, "Arial");  // \deff1 before any \f
  EXPECT_EQ(first.runs[0].attributes.pitch, FontPitch::Variable);
  EXPECT_TRUE(first.runs[0].attributes.automaticColor);
  EXPECT_FALSE(first.runs[1].attributes.automaticColor);
  EXPECT_EQ(first.runs[1].attributes.color, clRed);
  // The table's first entry is a real colour here, so \cf0 is that colour.
  EXPECT_EQ(first.runs[2].attributes.color, 0x030201);
  const RichParagraph& second = read->paragraphs[1];
  EXPECT_EQ(second.attributes.alignment, ParagraphAlignment::Centre);
  EXPECT_EQ(second.attributes.lineSpacingRule, 0);
  EXPECT_TRUE(second.runs[0].attributes.bold);
  EXPECT_TRUE(second.runs[0].attributes.underline);
  EXPECT_FALSE(second.runs[1].attributes.bold);
  // \ls1 alone marks the paragraph as a bullet, even with no list table present; \fs30 is 30 half
  // points.
  EXPECT_TRUE(read->paragraphs[2].attributes.bullet);
  EXPECT_EQ(read->paragraphs[2].runs[0].attributes.halfPoints, 30);
}

TEST(RichTextFormat, TextBeforeAnyFormattingTakesTheDefaults) {
  CharacterAttributes defaults;
  defaults.name = "Courier New";
  defaults.halfPoints = 17;
  // The reader's defaults apply before any font word and again after \plain; the middle run adds
  // bold on top of them.
  auto read = RtfReader(defaults).read("{\\rtf1 x\\b y\\plain z}");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->paragraphs[0].runs.size(), 3u);
  EXPECT_EQ(read->paragraphs[0].runs[0].attributes, defaults);
  EXPECT_EQ(read->paragraphs[0].runs[2].attributes, defaults);
}

TEST(RichTextFormat, HeightsAndSizesConvertAtTheResolution) {
  CharacterAttributes twelvePoints;
  twelvePoints.halfPoints = 24;
  // Pixels are points × resolution / 72. For example, 12 points at 96 is 16, at 120 is 20, and at
  // 300 is 50.
  EXPECT_EQ(pixelHeight(twelvePoints, 96), 16);
  EXPECT_EQ(pixelHeight(twelvePoints, 120), 20);
  EXPECT_EQ(pixelHeight(twelvePoints, 300), 50);
  EXPECT_EQ(halfPointsForHeight(16, 96), 24);
  EXPECT_EQ(halfPointsForHeight(13, 96), 20);  // 9.75 points: 19.5 half points rounds up
  // A resolution of zero answers 0 instead of dividing by it.
  EXPECT_EQ(halfPointsForHeight(13, 0), 0);
}

}  // namespace
