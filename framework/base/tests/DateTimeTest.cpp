/*
 * Tests the date and time conversions, where a date counts days from 30 December 1899 and the
 * fraction of a day is the time. Cases cover exact serials, a round trip of every day of four
 * centuries, and refusal of invalid parts. They also cover rounding near midnight, dates before
 * the epoch, calendar rules, month arithmetic and its limits, the framework clock and the range of
 * years 1 to 9999.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <vector>

#include "framework/base/DateFormat.h"
#include "framework/base/DateTime.h"
#include "framework/base/Exception.h"
#include "framework/base/tests/ScopedSettings.h"

namespace {

// 1900 is no leap year, so 1 March 1900 is 2 + 31 + 28 = 61.
TEST(DateTimeTest, DaysCountFromThirtiethDecember1899) {
  struct Case {
    int year, month, day;
    double serial;
  } cases[] = {
      {1899, 12, 30, 0},  {1899, 12, 31, 1},  {1900, 1, 1, 2},     {1899, 12, 29, -1},
      {1900, 3, 1, 61},   {2000, 2, 29, 36585}, {2026, 12, 9, 46365}, {1, 1, 1, -693593},
      {9999, 12, 31, 2958465},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.serial) << c.year << "-" << c.month << "-" << c.day;
    int y, m, d;
    DecodeDate(c.serial, y, m, d);
    // The parts are packed into one number so a failure prints the whole date at once.
    EXPECT_EQ(y * 10000 + m * 100 + d, c.year * 10000 + c.month * 100 + c.day) << c.serial;
  }
}

// Four hundred years make a full cycle of the leap rules, including 1900 without a leap day and
// 2000 with one. ASSERT stops at the first wrong day instead of reporting thousands.
TEST(DateTimeTest, EveryDayOfFourHundredYearsRoundTrips) {
  TDateTime serial = EncodeDate(1900, 1, 1);
  for (int year = 1900; year < 2300; ++year)
    for (int month = 1; month <= 12; ++month)
      for (int day = 1; day <= DaysInAMonth(year, month); ++day, ++serial) {
        ASSERT_EQ(EncodeDate(year, month, day), serial);
        int y, m, d;
        DecodeDate(serial, y, m, d);
        ASSERT_TRUE(y == year && m == month && d == day) << serial;
      }
}

TEST(DateTimeTest, InvalidPartsRaiseTheConversionError) {
  TDateTime v = 123;
  EXPECT_FALSE(TryEncodeDate(1900, 2, 29, v));
  EXPECT_FALSE(TryEncodeDate(2023, 13, 1, v));
  EXPECT_FALSE(TryEncodeDate(0, 1, 1, v));
  EXPECT_FALSE(TryEncodeDate(10000, 1, 1, v));
  EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, v));
  EXPECT_FALSE(TryEncodeTime(0, 60, 0, 0, v));
  EXPECT_FALSE(TryEncodeTime(0, 0, 0, 1000, v));
  // The failed Try calls leave v at 123, untouched.
  EXPECT_EQ(v, 123);
  try {
    EncodeDate(2023, 2, 29);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Invalid argument to date encode");
  }
  EXPECT_THROW(EncodeTime(25, 0, 0, 0), EConvertError);
}

TEST(DateTimeTest, TimesAndTheirRounding) {
  EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
  int h, m, s, ms;
  DecodeTime(EncodeTime(13, 45, 30, 250), h, m, s, ms);
  EXPECT_EQ((std::vector<int>{h, m, s, ms}), (std::vector<int>{13, 45, 30, 250}));
  // A value a hair below midnight is midnight of the next day.
  TDateTime almost = 1 - 0.0000001 / MSecsPerDay * 1000;
  int y, mo, d;
  DecodeDate(almost, y, mo, d);
  DecodeTime(almost, h, m, s, ms);
  // Day 31 is 31 December 1899, serial 1: the value rounds up to the next day's midnight.
  EXPECT_EQ(d, 31);
  EXPECT_EQ(h + m + s + ms, 0);
  // Before 1899 the fraction still adds the time.
  DecodeDate(-1.25, y, mo, d);
  DecodeTime(-1.25, h, m, s, ms);
  // -1.25 is 29 December 1899 at 06:00, because the fraction counts forward from the day.
  // ComposeDateTime therefore subtracts the time from a negative date: -1 and 0.25 give -1.25.
  EXPECT_EQ(d, 29);
  EXPECT_EQ(h, 6);
  EXPECT_EQ(ComposeDateTime(-1, 0.25), -1.25);
  EXPECT_EQ(ComposeDateTime(2, 0.25), 2.25);
}

TEST(DateTimeTest, CalendarRules) {
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_FALSE(IsLeapYear(2026));
  EXPECT_EQ(DaysInAMonth(2024, 2), 29);
  EXPECT_EQ(DaysInAMonth(2026, 2), 28);
  EXPECT_EQ(DaysInAMonth(2026, 4), 30);
  EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 9)), 4);  // a Wednesday
  // With 4 for a Wednesday the week runs from 1 on Sunday to 7 on Saturday.
  EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 30)), 7);
  EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 24)), 1);
  EXPECT_EQ(DayOfWeek(EncodeDate(1066, 10, 14)), 1);  // proleptic calendar throughout
}

TEST(DateTimeTest, MonthArithmeticCutsTheDay) {
  struct Case {
    TDateTime from;
    int months;
    TDateTime expected;
  } cases[] = {
      {EncodeDate(2026, 1, 31), 1, EncodeDate(2026, 2, 28)},
      {EncodeDate(2024, 1, 31), 1, EncodeDate(2024, 2, 29)},
      {EncodeDate(2026, 3, 31), -1, EncodeDate(2026, 2, 28)},
      {EncodeDate(2026, 11, 15), 2, EncodeDate(2027, 1, 15)},
      {EncodeDate(2026, 1, 15), -13, EncodeDate(2024, 12, 15)},
      {EncodeDate(2026, 5, 10) + 0.75, 12, EncodeDate(2027, 5, 10) + 0.75},
  };
  // A day past the end of the target month is cut to that month's last day, and the time fraction
  // is kept.
  for (const Case& c : cases) EXPECT_EQ(IncMonth(c.from, c.months), c.expected) << c.from << " " << c.months;
}

TEST(DateTimeTest, MonthArithmeticBeyondTheCalendarRaises) {
  EXPECT_EQ(IncMonth(EncodeDate(1, 2, 28), -1), EncodeDate(1, 1, 28));
  EXPECT_THROW(IncMonth(EncodeDate(1, 1, 31), -1), EConvertError);
  EXPECT_THROW(IncMonth(EncodeDate(1, 1, 31), -13), EConvertError);  // once read a month 0
  EXPECT_THROW(IncMonth(EncodeDate(9999, 12, 31), 1), EConvertError);
  // Month counts at the limits of int must raise rather than wrap around into a valid month.
  EXPECT_THROW(IncMonth(EncodeDate(2026, 1, 1), std::numeric_limits<int>::max()), EConvertError);
  EXPECT_THROW(IncMonth(EncodeDate(2026, 1, 1), std::numeric_limits<int>::min()), EConvertError);
}

TEST(DateTimeTest, NowComesFromTheFrameworkClock) {
  ScopedClock clock(0, EncodeDate(2026, 12, 9) + EncodeTime(15, 5, 9, 0));
  EXPECT_EQ(Date(), EncodeDate(2026, 12, 9));
  EXPECT_NEAR(Time(), EncodeTime(15, 5, 9, 0), 1e-9);
  EXPECT_EQ(CurrentYear(), 2026);
  // 15:05:09 plus nine hours is 00:05:09 on the next day.
  clock->advance(9 * 3600 * 1000);  // past midnight
  EXPECT_EQ(Date(), EncodeDate(2026, 12, 10));
}

TEST(DateTimeTest, TheSystemClockGivesTodayInTheLocalZone) {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  // localtime_r gives years from 1900 and months from 0, hence the offsets.
  localtime_r(&t, &local);
  TDateTime expected = EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  TDateTime today = Date();
  // The day may turn between the two readings.
  EXPECT_TRUE(today == expected || today == expected + 1) << today << " " << expected;
}

// A value outside the years 1 to 9999 has no date: it is refused as NaN is, never turned into a day
// of an impossible year; the first and last days that exist still format.
TEST(DateTimeTest, AValueOutsideTheYearsOneTo9999IsNoDate) {
  const TDateTime first = EncodeDate(1, 1, 1), last = EncodeDate(9999, 12, 31);
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd", first), "0001-01-01");
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd", last + 0.5), "9999-12-31");
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd", -1.25), "1899-12-29");
  EXPECT_TRUE(IsValidDate(first) && IsValidDate(last + 0.5));
  // The list holds the day before the first, the day after the last, a large negative value, NaN
  // and both infinities.
  for (const TDateTime bad : {first - 1, last + 1, -2147483648.0 - 693594, std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    EXPECT_FALSE(IsValidDate(bad)) << bad;
    EXPECT_THROW(FormatDateTime("yyyy-mm-dd", bad), EConvertError) << bad;
    int y, m, d;
    EXPECT_THROW(DecodeDate(bad, y, m, d), EConvertError) << bad;
  }
}

}  // namespace
