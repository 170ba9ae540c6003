// Field values: each type's native form, its conversions to and from text, numbers and dates,
// and the refusals.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "framework/base/DateFormat.h"
#include "framework/base/DateTime.h"
#include "framework/db/BinaryFields.h"
#include "framework/db/BlobField.h"
#include "framework/db/BooleanField.h"
#include "framework/db/DateTimeFields.h"
#include "framework/db/NumericFields.h"
#include "framework/db/StringField.h"
#include "framework/db/tests/DbTestSupport.h"

using namespace dbtest;

namespace {

// One record of every type, in edit state.
class FieldValues : public ::testing::Test {
 protected:
  // The sizes given here are what later tests rely on: S holds 8 characters, FIX 6, BY 4 and VB 6
  // bytes, and BCD has 2 decimals with a precision of 10. Open then Append leaves a fresh record
  // ready for writing.
  void SetUp() override {
    auto& d = ds.FieldDefs();
    d.Add("S", ftString, 8);
    d.Add("FIX", ftFixedChar, 6);
    d.Add("SI", ftSmallint);
    d.Add("I", ftInteger);
    d.Add("W", ftWord);
    d.Add("AI", ftAutoInc);
    d.Add("B", ftBoolean);
    d.Add("F", ftFloat);
    d.Add("C", ftCurrency);
    d.Add("BCD", ftBCD, 2).Precision = 10;
    d.Add("D", ftDate);
    d.Add("T", ftTime);
    d.Add("DT", ftDateTime);
    d.Add("BY", ftBytes, 4);
    d.Add("VB", ftVarBytes, 6);
    d.Add("M", ftMemo);
    ds.Open();
    ds.Append();
  }
  // FieldByName throws for an unknown name (see FieldList below), so a misspelt name fails the
  // test with an exception rather than a null dereference.
  TField* F(const char* name) { return ds.FieldByName(name); }

  MemoryDataSet ds{nullptr};
};

// FIX gets the plain string class but keeps ftFixedChar as its data type. S reports a size one
// more than its 8 characters and VB two more than its 6 bytes. Numeric fields are right-justified
// and strings left-justified.
TEST_F(FieldValues, DefaultFieldsHaveTheClassOfTheirType) {
  const std::pair<const char*, const char*> classes[] = {
      {"S", "TStringField"},    {"FIX", "TStringField"},   {"SI", "TSmallintField"},
      {"I", "TIntegerField"},   {"W", "TWordField"},       {"AI", "TAutoIncField"},
      {"B", "TBooleanField"},   {"F", "TFloatField"},      {"C", "TCurrencyField"},
      {"BCD", "TBCDField"},     {"D", "TDateField"},       {"T", "TTimeField"},
      {"DT", "TDateTimeField"}, {"BY", "TBytesField"},     {"VB", "TVarBytesField"},
      {"M", "TMemoField"}};
  for (auto [field, cls] : classes) EXPECT_EQ(F(field)->ClassName(), cls) << field;
  EXPECT_TRUE(F("D")->InheritsFrom("TDateTimeField"));
  EXPECT_EQ(F("FIX")->DataType(), ftFixedChar);
  EXPECT_EQ(F("S")->DataSize(), 9);
  EXPECT_EQ(F("VB")->DataSize(), 8);
  EXPECT_EQ(F("BCD")->DataSize(), 34);
  EXPECT_EQ(F("I")->Alignment(), taRightJustify);
  EXPECT_EQ(F("S")->Alignment(), taLeftJustify);
}

// One text case: the text passed to SetText and the AsString expected back.
struct TextCase {
  const char* field;
  const char* typed;
  const char* asString;
};

// Worked cases: "longer than eight" keeps its first 8 characters, "longer t". The fixed-char field
// drops the trailing blanks of "ab    ", " 42" is accepted despite its leading blank, and "1e3"
// reads back as "1000". Currency always shows two decimals ("2.50"), and the 2-decimal BCD rounds
// 12.345 to 12.35 but prints -0.5 without padding.
TEST_F(FieldValues, TextRoundTrips) {
  const TextCase cases[] = {
      {"S", "abc", "abc"},
      {"S", "longer than eight", "longer t"},  // cut to the size
      {"FIX", "ab    ", "ab"},
      {"SI", "-32768", "-32768"},
      {"I", " 42", "42"},
      {"W", "65535", "65535"},
      {"B", "t", "True"},
      {"B", "FALSE", "False"},
      {"F", "1.5", "1.5"},
      {"F", "1e3", "1000"},
      {"C", "2.5", "2.50"},
      {"BCD", "12.345", "12.35"},
      {"BCD", "-0.5", "-0.5"},
      {"D", "2/29/2024", "2/29/2024"},
      {"T", "1:02:03 PM", "1:02:03 PM"},
      {"DT", "12/31/1899 6:00:00 AM", "12/31/1899 6:00:00 AM"},
  };
  for (const TextCase& c : cases) {
    F(c.field)->SetText(c.typed);
    EXPECT_EQ(F(c.field)->AsString(), c.asString) << c.field << " <- " << c.typed;
  }
}

// Each case first stores a good value, then tries a bad one: 40000 is too big for a smallint, -1
// is below the word range, "1,5" uses a comma, 2/30 is no date and 25:00 is no time. The field
// must throw and keep its previous text.
TEST_F(FieldValues, BadTextIsRefusedAndLeavesTheValue) {
  struct Bad {
    const char* field;
    const char* good;
    const char* bad;
  };
  const Bad cases[] = {{"I", "1", "12x"},       {"SI", "1", "40000"},
                       {"W", "1", "-1"},        {"F", "1", "1,5"},
                       {"B", "T", "maybe"},     {"D", "1/2/2023", "2/30/2023"},
                       {"T", "1:00", "25:00"}};
  for (auto [field, good, text] : cases) {
    F(field)->SetAsString(good);
    AnsiString before = F(field)->AsString();
    EXPECT_THROW(F(field)->SetAsString(text), Exception) << field << " <- " << text;
    EXPECT_EQ(F(field)->AsString(), before) << field;
  }
}

// For each of five types an empty string makes the field null, null reads as a null variant and as
// "", and Clear does the same; a null integer field still answers 0 from AsInteger.
TEST_F(FieldValues, EmptyTextAndClearMakeNull) {
  for (auto [name, text] : {std::pair{"S", "x"}, {"I", "1"}, {"F", "1"}, {"D", "1/2/2023"},
                             {"B", "T"}}) {
    F(name)->SetAsString(text);
    EXPECT_FALSE(F(name)->IsNull()) << name;
    F(name)->SetAsString("");
    EXPECT_TRUE(F(name)->IsNull()) << name;
    EXPECT_TRUE(F(name)->AsVariant().IsNull()) << name;
    EXPECT_EQ(F(name)->AsString(), "") << name;
  }
  F("I")->SetAsInteger(3);
  F("I")->Clear();
  EXPECT_TRUE(F("I")->IsNull());
  EXPECT_EQ(F("I")->AsInteger(), 0);
}

// The date field discards the added half day and the time field discards the date, while the
// datetime field keeps the exact value.
TEST_F(FieldValues, DatesKeepTheirDayAndTime) {
  // Before 30 December 1899 the day counts back while the fraction still adds the time.
  TDateTime moment = EncodeDate(1850, 7, 4) - 0.75;  // 4 July 1850, 6 p.m.
  F("DT")->SetAsDateTime(moment);
  EXPECT_DOUBLE_EQ(F("DT")->AsDateTime(), moment);
  EXPECT_EQ(F("DT")->AsString(), "7/4/1850 6:00:00 PM");
  F("D")->SetAsDateTime(EncodeDate(2024, 2, 29) + 0.5);
  EXPECT_DOUBLE_EQ(F("D")->AsDateTime(), EncodeDate(2024, 2, 29));
  F("T")->SetAsDateTime(EncodeDate(2024, 2, 29) + EncodeTime(13, 2, 3, 4));
  EXPECT_DOUBLE_EQ(F("T")->AsDateTime(), EncodeTime(13, 2, 3, 4));

  // The native forms: a day number from 1 January 0001, milliseconds of the day.
  int32_t day = 0, ms = 0;
  // 1 January 0001 is stored as day 1, and the TDateTime 0 is stored as DateDelta.
  F("D")->SetAsDateTime(EncodeDate(1, 1, 1));
  ASSERT_TRUE(F("D")->GetData(&day));
  EXPECT_EQ(day, 1);
  F("D")->SetAsDateTime(0);
  F("D")->GetData(&day);
  EXPECT_EQ(day, DateDelta);
  F("T")->SetAsDateTime(EncodeTime(0, 0, 1, 500));
  F("T")->GetData(&ms);
  EXPECT_EQ(ms, 1500);
  double stamp = 0;
  // 1.5 is one day after the zero date, at noon, so the stored value is (DateDelta + 1) days of
  // 86,400,000 ms plus 43,200,000 ms.
  F("DT")->SetAsDateTime(1.5);
  F("DT")->GetData(&stamp);
  EXPECT_DOUBLE_EQ(stamp, (DateDelta + 1) * 86400000.0 + 43200000.0);
}

// A stored day outside the years 1 to 9999 (a damaged record) shows as what it is,
// not as a day of an impossible year.
TEST_F(FieldValues, ADamagedStoredDateShowsAsInvalid) {
  // Tried: both ends of int32, -5 and 0 (below day 1), and 3652060, one past the day the next
  // check shows as 12/31/9999. AsString and DisplayText must both show InvalidDateText.
  for (const int32_t day : {std::numeric_limits<int32_t>::min(), -5, 0, 3652060, std::numeric_limits<int32_t>::max()}) {
    F("D")->SetData(&day);
    EXPECT_EQ(F("D")->AsString(), InvalidDateText) << day;
    EXPECT_EQ(F("D")->DisplayText(), InvalidDateText) << day;
  }
  const int32_t lastDay = 3652059;
  F("D")->SetData(&lastDay);
  EXPECT_EQ(F("D")->AsString(), "12/31/9999");
}

// Float values are rounded, not cut: 2.6 into a smallint gives 3, and 2.5 read as an integer gives
// 3. The BCD keeps two decimals, so 1234.5678 becomes 1234.57, and 123456789 is refused because
// its nine integer digits exceed the 8 that precision 10 leaves beside 2 decimals. A string field
// holds -12 as text and reads it back as an integer, and true reads as 1.
TEST_F(FieldValues, NumbersAcrossTypes) {
  F("SI")->SetAsFloat(2.6);
  EXPECT_EQ(F("SI")->AsInteger(), 3);
  F("F")->SetAsInteger(7);
  EXPECT_EQ(F("F")->AsString(), "7");
  F("F")->SetAsFloat(2.5);
  EXPECT_EQ(F("F")->AsInteger(), 3);
  F("BCD")->SetAsFloat(1234.5678);
  EXPECT_DOUBLE_EQ(F("BCD")->AsFloat(), 1234.57);
  EXPECT_THROW(F("BCD")->SetAsFloat(123456789.0), EDatabaseError);  // 10 digits, 2 decimals
  F("S")->SetAsInteger(-12);
  EXPECT_EQ(F("S")->AsInteger(), -12);
  F("B")->SetAsBoolean(true);
  EXPECT_EQ(F("B")->AsInteger(), 1);
  EXPECT_TRUE(F("B")->AsVariant().AsBoolean());
}

// The refusal names both the field and the requested type.
TEST_F(FieldValues, UnsupportedAccessNamesTheType) {
  try {
    F("D")->AsBoolean();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Cannot access field 'D' as type Boolean");
  }
}

// DisplayFormat changes only DisplayText, and Text keeps the plain form until an EditFormat is set
// (then "1234.500"). A negative currency shows in parentheses with a sign-free amount but edits as
// "-3.00". The date's display format leaves Text in short-date form. With display values "Yes;No"
// the text "n" is read as false and shown as "No". Binary and memo fields show a type placeholder
// instead of their content.
TEST_F(FieldValues, DisplayAndEditTexts) {
  auto* f = static_cast<TFloatField*>(F("F"));
  f->SetAsFloat(1234.5);
  f->SetDisplayFormat("#,##0.00");
  EXPECT_EQ(f->DisplayText(), "1,234.50");
  EXPECT_EQ(f->Text(), "1234.5");
  f->SetEditFormat("0.000");
  EXPECT_EQ(f->Text(), "1234.500");
  auto* c = static_cast<TFloatField*>(F("C"));
  c->SetAsFloat(-3);
  EXPECT_EQ(c->DisplayText(), "($3.00)");
  EXPECT_EQ(c->Text(), "-3.00");
  auto* d = static_cast<TDateTimeField*>(F("D"));
  d->SetAsDateTime(EncodeDate(2024, 3, 5));
  d->SetDisplayFormat("dd mmm yyyy");
  EXPECT_EQ(d->DisplayText(), "05 Mar 2024");
  EXPECT_EQ(d->Text(), "3/5/2024");
  auto* b = static_cast<TBooleanField*>(F("B"));
  b->SetDisplayValues("Yes;No");
  b->SetText("n");
  EXPECT_EQ(b->DisplayText(), "No");
  EXPECT_EQ(F("BY")->DisplayText(), "(Bytes)");
  EXPECT_EQ(F("M")->DisplayText(), "(Memo)");
}

// The handlers replace the built-in conversion. SetText goes through OnSetText, which stores
// "hi!". OnGetText is called with display true for DisplayText and false for Text.
TEST_F(FieldValues, TextEventsReplaceTheConversion) {
  TField* f = F("S");
  f->OnGetText = [](TField* sender, AnsiString& text, bool display) {
    text = (display ? "shown:" : "edited:") + sender->AsString();
  };
  f->OnSetText = [](TField* sender, const AnsiString& text) { sender->SetAsString(text + "!"); };
  f->SetText("hi");
  EXPECT_EQ(f->AsString(), "hi!");
  EXPECT_EQ(f->DisplayText(), "shown:hi!");
  EXPECT_EQ(f->Text(), "edited:hi!");
}

// The range is inclusive: 10 passes, and 11 is refused with both bounds in the message while the
// field keeps 10.
TEST_F(FieldValues, RangeOfAnIntegerField) {
  auto* f = static_cast<TIntegerField*>(F("I"));
  f->SetRange(1, 10);
  f->SetAsInteger(10);
  try {
    f->SetAsInteger(11);
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "11 is not a valid value for field 'I'. The allowed range is 1 to 10");
  }
  EXPECT_EQ(f->AsInteger(), 10);
}

// A 3-byte value in the 4-byte fixed field is padded with one zero byte. The variable field keeps
// exactly its 2 bytes, including a leading zero byte.
TEST_F(FieldValues, BinaryBytes) {
  F("BY")->SetAsString(AnsiString("\x01\x00\x02", 3));
  EXPECT_EQ(F("BY")->AsString(), AnsiString("\x01\x00\x02\x00", 4));
  F("VB")->SetAsString(AnsiString("\x00\x07", 2));
  EXPECT_EQ(F("VB")->AsString(), AnsiString("\x00\x07", 2));
}

// Integer fields accept digits and a minus sign but not a point, float fields also accept a point
// and an exponent letter, and string fields accept any character.
TEST_F(FieldValues, ValidCharacters) {
  EXPECT_TRUE(F("I")->IsValidChar('7'));
  EXPECT_TRUE(F("I")->IsValidChar('-'));
  EXPECT_FALSE(F("I")->IsValidChar('.'));
  EXPECT_TRUE(F("F")->IsValidChar('.'));
  EXPECT_TRUE(F("F")->IsValidChar('E'));
  EXPECT_FALSE(F("F")->IsValidChar('x'));
  EXPECT_TRUE(F("S")->IsValidChar('x'));
}

// A read-only field refuses SetAsString with this message, and CanModify reports false.
TEST_F(FieldValues, ReadOnlyFieldRefusesWrites) {
  F("S")->SetReadOnly(true);
  try {
    F("S")->SetAsString("x");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Field 'S' cannot be modified");
  }
  EXPECT_FALSE(F("S")->CanModify());
}

// AI is never written, yet the second posted record reads 2 from it.
TEST_F(FieldValues, AutoIncrementNumbersNewRecords) {
  F("I")->SetAsInteger(1);
  ds.Post();
  ds.Append();
  ds.Post();
  EXPECT_EQ(F("AI")->AsInteger(), 2);
}

// Moving AMOUNT from index 2 to 0 shifts ID to index 1. FieldByName throws for a missing name
// where FindField returns null. DisplayLabel defaults to the field name; once a label is set,
// DisplayName still returns the name.
TEST(FieldList, IndexReordersAndNamesCompareWithoutCase) {
  auto ds = People();
  Fill(*ds, 1);
  TField* amount = ds->FieldByName("amount");
  EXPECT_EQ(amount->Index(), 2);
  LoggingLink link;
  amount->SetIndex(0);
  EXPECT_EQ(ds->Fields()[0], amount);
  EXPECT_EQ(ds->FieldByName("ID")->Index(), 1);
  try {
    ds->FieldByName("NOPE");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Field 'NOPE' not found");
  }
  EXPECT_EQ(ds->FindField("NOPE"), nullptr);
  EXPECT_EQ(amount->DisplayLabel(), "AMOUNT");
  amount->SetDisplayLabel("Amount due");
  EXPECT_EQ(amount->DisplayLabel(), "Amount due");
  EXPECT_EQ(amount->DisplayName(), "AMOUNT");
}

// Fields found by name follow the list as it changes: a field renamed, dropped or moved after
// earlier searches, and names differing only in the case of accented capitals.
TEST(FieldList, SearchesByNameFollowEveryChange) {
  // Each field is created with ds as its owner and joined to ds's list by SetDataSet, so rename,
  // detach, re-attach and delete all change what FindField finds. "Cod" and "Codes" show that only
  // whole names match.
  MemoryDataSet ds(nullptr);
  const auto field = [&ds](const char* name) {
    auto* f = new TStringField(&ds);
    f->SetFieldName(name);
    f->SetDataSet(&ds);
    return f;
  };
  TField* first = field("R\xC9SUM\xC9");
  TField* second = field("Code");
  EXPECT_EQ(ds.FindField("r\xe9sum\xe9"), first);
  EXPECT_EQ(ds.FindField("CODE"), second);
  first->SetFieldName("Summary");
  EXPECT_EQ(ds.FindField("R\xC9SUM\xC9"), nullptr);
  EXPECT_EQ(ds.FindField("summary"), first);
  second->SetDataSet(nullptr);
  EXPECT_EQ(ds.FindField("code"), nullptr);
  second->SetDataSet(&ds);
  EXPECT_EQ(ds.FindField("code"), second);
  EXPECT_EQ(ds.FindField("Cod"), nullptr);
  EXPECT_EQ(ds.FindField("Codes"), nullptr);
  delete second;
  EXPECT_EQ(ds.FindField("Code"), nullptr);
  EXPECT_EQ(ds.FindField("Summary"), first);
}

}  // namespace
