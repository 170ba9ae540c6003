/*
 * Turns the dialog's criteria into SQL condition lines and splices them into a statement held line
 * by line. ClauseWriter walks the criteria once, adding connective lines and condition lines to
 * one FilterClause, and stops at the first field or value it cannot use, with Error set.
 * findKeyword is the shared scanner for the statement: it follows quotes, "--" comments and
 * parenthesis depth, so InsertFilterClause and ReadFilterTableReferences react only to top-level
 * keywords. InsertFilterClause edits the caller's TStrings in place, so it finds every keyword
 * position before changing any line.
 */
#include "datagrid/filter/FilterSqlBuilder.h"

#include <cctype>
#include <cstdio>
#include <optional>

#include "datagrid/filter/FieldOperators.h"
#include "datagrid/filter/FilterTypedValues.h"
#include "datagrid/filter/FilterValueSyntax.h"
#include "datagrid/StringHelpers.h"
#include "framework/base/Strings.h"
#include "framework/base/StringUtils.h"
#include "framework/base/TextCase.h"

namespace {

// Types whose column keeps its case: they are not compared as text.
bool comparesAsText(TFieldType type) {
  // Numeric, boolean and date/time types give false and go through typedLiteral; every other type
  // is compared as text and may be wrapped in Upper().
  switch (type) {
    case ftSmallint: case ftInteger: case ftWord: case ftBoolean: case ftFloat: case ftCurrency: case ftBCD:
    case ftDate: case ftTime: case ftDateTime: case ftAutoInc: case ftLargeint:
      return false;
    default:
      return true;
  }
}

// Doubling keeps the text inside one SQL literal: through quoted, it's becomes 'it''s'.
AnsiString doubledQuotes(const AnsiString& text) { return StrReplaceChar(text, '\'', "''"); }
AnsiString quoted(const AnsiString& text) { return "'" + doubledQuotes(text) + "'"; }

// A LIKE pattern's wildcards are the builder's own: in the typed text "%" and "_" stand for
// themselves, marked with the escape character, as is the escape character itself.
constexpr char kLikeEscape = '\\';
// For example 50%_off becomes 50\%\_off, so LIKE matches those characters literally; the % the
// caller adds around the result stays a wildcard.
AnsiString likeLiteral(const AnsiString& text) {
  AnsiString out;
  for (const char c : text) {
    if (c == '%' || c == '_' || c == kLikeEscape) out += kLikeEscape;
    out += c;
  }
  return out;
}
AnsiString likeCondition(const AnsiString& column, const AnsiString& pattern) {
  return column + " like " + quoted(pattern) + " escape " + quoted(AnsiString(1, kLikeEscape));
}

// A column name between double quotes, a double quote inside it doubled.
AnsiString quotedName(const AnsiString& name) { return "\"" + StrReplaceChar(name, '"', "\"\"") + "\""; }

// Integer values come from strtoll, so "%.0f" prints them whole without an exponent; other numbers
// keep up to 15 significant digits, so 0.1 prints as 0.1.
AnsiString numberText(double value, bool integer) {
  char text[64];
  if (integer)
    std::snprintf(text, sizeof text, "%.0f", value);
  else
    std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

// Holds references to the descriptions and settings, so it must not outlive them;
// BuildFilterClause uses a temporary writer for each call.
class ClauseWriter {
 public:
  ClauseWriter(const std::vector<TdcDBFieldInfo>& descriptions, const FilterSqlSettings& settings)
      : descriptions_(descriptions), settings_(settings) {}

  // The first missing description or unreadable value returns at once with Error set and the lines
  // written so far; later criteria are not read.
  FilterClause Build(const std::vector<TdcFieldInfo>& criteria) {
    for (const TdcFieldInfo& criterion : criteria) {
      if (criterion.MatchType == fdMatchEnd || criterion.MatchType == fdMatchNone) continue;
      const TdcDBFieldInfo* description = find(criterion.FieldName);
      if (!description) return fail("TdcFilterDialog: Field not found (" + criterion.FieldName + ")");
      const bool ok = criterion.MatchType == fdMatchRange ? range(criterion, *description) : value(criterion, *description);
      if (!ok) return std::move(clause_);
    }
    return std::move(clause_);
  }

 private:
  const TdcDBFieldInfo* find(const AnsiString& name) const {
    for (const TdcDBFieldInfo& d : descriptions_)
      if (StrEqualNoCase(d.FieldName, name)) return &d;
    return nullptr;
  }
  FilterClause fail(const AnsiString& error) {
    clause_.Error = error;
    return std::move(clause_);
  }
  bool refuse(const AnsiString& text) {
    clause_.Error = "TdcFilterDialog: Invalid value (" + text + ")";
    return false;
  }

  // The table prefix appears only when the description has a table name: table C and field Last
  // Name give C."Last Name", or Upper(C."Last Name") when compared without case.
  AnsiString column(const TdcDBFieldInfo& d, bool upper) const {
    AnsiString name = (d.TableName.empty() ? AnsiString() : d.TableName + ".") + quotedName(d.OriginalFieldName);
    return upper ? "Upper(" + name + ")" : name;
  }

  // A number, date, time or date-time literal read from the text; nullopt when it does not read.
  std::optional<AnsiString> typedLiteral(const AnsiString& text, const TdcDBFieldInfo& d) const {
    const FilterValueKind kind = FilterValueKindOf(d.DataType);
    // A boolean accepts TRUE or FALSE in any case, with blanks around, and writes it unquoted in
    // capitals; any other text must read as an integer, so 1 gives 1 and yes gives nullopt.
    if (kind == FilterValueKind::Boolean) {
      const AnsiString word = UpperCase(Trim(text));
      if (word == "TRUE" || word == "FALSE") return word;
      double number = 0;
      if (!ReadFilterValue(FilterValueKind::Integer, text, number)) return std::nullopt;
      return numberText(number, true);
    }
    double value = 0;
    if (!ReadFilterValue(kind, text, value)) return std::nullopt;
    if (kind == FilterValueKind::Integer || kind == FilterValueKind::Float)
      return numberText(value, kind == FilterValueKind::Integer);
    AnsiString formatted = FormatFilterSqlDate(value, d.DataType, settings_.DateMode);
    // The event may replace the text FormatFilterSqlDate made; quoting comes after it, so the
    // event's single quotes are doubled too.
    if (settings_.OnEncodeDateTime) settings_.OnEncodeDateTime(value, d.DataType, d.FieldName, formatted);
    return quoted(formatted);
  }

  void connective(const char* line) {
    if (line) clause_.Lines.push_back(line);
  }

  // For example, Mode Or with tokens Paris and Rome, fdMatchAny and no case give the line
  // (Upper("City") like '%PARIS%' escape '\' or Upper("City") like '%ROME%' escape '\').
  bool value(const TdcFieldInfo& c, const TdcDBFieldInfo& d) {
    const bool first = clause_.Lines.empty();
    // NonMatching negates the whole line that follows: "  not" when it is first, "  and not" after
    // earlier lines; a plain criterion gets " and" unless it is first.
    connective(c.NonMatching ? (first ? "  not" : "  and not") : (first ? nullptr : " and"));
    const FilterValueKind kind = FilterValueKindOf(d.DataType);
    const bool upper = !c.CaseSensitive && comparesAsText(d.DataType);
    const AnsiString col = column(d, upper);
    const FilterValueTokens tokens = SplitFilterValue(c.FilterValue, settings_.Operators);
    AnsiString line = "(";
    for (size_t i = 0; i < tokens.Tokens.size(); ++i) {
      if (i) line += tokens.Mode == FilterValueMode::Or ? " or " : " and ";
      const AnsiString& token = tokens.Tokens[i];
      // The null word is checked before the type, so it works for every field type and never
      // becomes a literal.
      if (StrEqualNoCase(token, settings_.Operators.NullChar())) {
        line += col + " is NULL";
        continue;
      }
      if (comparesAsText(d.DataType)) {
        AnsiString text = upper ? AnsiUpperCase(token) : token;
        // fdMatchAny puts % on both sides of the escaped token; every other non-exact match type
        // adds only a trailing %.
        if (c.MatchType == fdMatchExact) {
          line += col + "=" + quoted(text);
        } else {
          const AnsiString literal = likeLiteral(text);
          line += likeCondition(col, c.MatchType == fdMatchAny ? "%" + literal + "%" : literal + "%");
        }
        continue;
      }
      const std::optional<AnsiString> literal = typedLiteral(token, d);
      // The connective line is already written here, but this criterion's condition line is not.
      if (!literal) return refuse(token);
      const bool padded = kind == FilterValueKind::Time || kind == FilterValueKind::DateTime;
      line += (padded ? "   " : "") + col + "=" + *literal;
    }
    clause_.Lines.push_back(line + ")");
    return true;
  }

  // Writes the >= bound and the <= bound on lines of their own, " and" between them and " and"
  // before them when earlier lines exist.
  bool range(const TdcFieldInfo& c, const TdcDBFieldInfo& d) {
    if (c.MinValue.empty() && c.MaxValue.empty()) return true;
    if (!clause_.Lines.empty()) clause_.Lines.push_back(" and");
    const bool text = comparesAsText(d.DataType);
    const bool upper = !c.CaseSensitive && text;
    const AnsiString col = column(d, upper);
    auto bound = [&](AnsiString value, bool isMax) -> std::optional<AnsiString> {
      if (!text) return typedLiteral(value, d);
      if (upper) value = AnsiUpperCase(value);
      // Padding comes after uppercasing, so the pad character keeps its own case: Size 5, max sm,
      // no case and pad z give 'SMzzz'.
      if (isMax && static_cast<int>(value.size()) < d.Size) value.append(d.Size - value.size(), settings_.UpperRangePadChar);
      return quoted(value);
    };
    if (!c.MinValue.empty()) {
      const std::optional<AnsiString> min = bound(c.MinValue, false);
      // A bad lower bound leaves only this range's connective; a bad upper bound leaves the lower
      // bound's line in place.
      if (!min) return refuse(c.MinValue);
      clause_.Lines.push_back("   " + col + " >= " + *min);
    }
    if (!c.MaxValue.empty()) {
      const std::optional<AnsiString> max = bound(c.MaxValue, true);
      if (!max) return refuse(c.MaxValue);
      if (!c.MinValue.empty()) clause_.Lines.push_back(" and");
      clause_.Lines.push_back("   " + col + " <= " + *max);
    }
    return true;
  }

  const std::vector<TdcDBFieldInfo>& descriptions_;
  const FilterSqlSettings& settings_;
  // Grows over every criterion Build reads and is moved out when Build returns.
  FilterClause clause_;
};

// Where a keyword of the statement stands: outside quotes, comments and parentheses.
struct KeywordPlace {
  size_t line = 0;
  size_t column = 0;
  size_t length = 0;
};

// Goes through unsigned char so bytes above 127 are valid input to isalnum.
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The first of the words at the top level of the statement, from line/column on.
std::optional<KeywordPlace> findKeyword(const TStrings& sql, std::initializer_list<const char*> words, size_t fromLine,
                                        size_t fromColumn) {
  // The scan always starts at the first line, so the quote and depth state is right at the start
  // position; words before it are only stepped over.
  int depth = 0;
  char quote = 0;
  for (size_t l = 0; l < static_cast<size_t>(sql.Count()); ++l) {
    const AnsiString& line = sql[static_cast<int>(l)];
    for (size_t i = 0; i < line.size(); ++i) {
      const char c = line[i];
      // A doubled quote closes the literal and at once reopens it, so 'it''s' ends in the right
      // place; the quote state carries over line ends.
      if (quote) {
        if (c == quote) quote = 0;
        continue;
      }
      if (c == '\'' || c == '"') {
        quote = c;
      } else if (c == '-' && i + 1 < line.size() && line[i + 1] == '-') {
        break;  // the rest of the line is a comment
      } else if (c == '(') {
        // Keywords inside parentheses, such as a subquery's WHERE, have depth above zero and are
        // ignored.
        ++depth;
      } else if (c == ')') {
        --depth;
      } else if (isWordChar(c) && (i == 0 || !isWordChar(line[i - 1]))) {
        size_t end = i;
        while (end < line.size() && isWordChar(line[end])) ++end;
        const bool reached = l > fromLine || (l == fromLine && i >= fromColumn);
        if (depth == 0 && reached) {
          const AnsiString word = UpperCase(line.substr(i, end - i));
          for (const char* w : words)
            if (word == w) return KeywordPlace{l, i, end - i};
        }
        // Jumps to the word's last character so the loop's increment lands after it.
        i = end - 1;
      }
    }
  }
  return std::nullopt;
}

}  // namespace

FilterClause BuildFilterClause(const std::vector<TdcFieldInfo>& Criteria,
                               const std::vector<TdcDBFieldInfo>& Descriptions, const FilterSqlSettings& Settings) {
  return ClauseWriter(Descriptions, Settings).Build(Criteria);
}

void InsertFilterClause(TStrings& Sql, const std::vector<AnsiString>& Clause) {
  // Searching from where->column + 1 steps past the WHERE word itself; without a WHERE the tail
  // keyword is looked for from the start.
  const std::optional<KeywordPlace> where = findKeyword(Sql, {"WHERE"}, 0, 0);
  const std::optional<KeywordPlace> end =
      where ? findKeyword(Sql, {"GROUP", "HAVING", "UNION", "PLAN", "ORDER", "FOR"}, where->line, where->column + 1)
            : findKeyword(Sql, {"GROUP", "HAVING", "UNION", "PLAN", "ORDER", "FOR"}, 0, 0);
  std::vector<AnsiString> added;
  // The old condition is closed by ")" and joined by "And"; its opening "(" is put after WHERE
  // last.
  if (where) added = {")", "And"};
  else added = {"Where"};
  added.insert(added.end(), Clause.begin(), Clause.end());

  int at = Sql.Count();
  if (end) {
    const int line = static_cast<int>(end->line);
    const AnsiString text = Sql[line];
    const AnsiString head = TrimRight(text.substr(0, end->column));
    // A keyword that begins its line gets the new lines before it; otherwise the line is split
    // there. E.g. select * from T where A=1 order by B becomes select * from T where ( A=1, ")",
    // "And", the clause, order by B.
    if (Trim(head).empty()) {
      at = line;
    } else {
      Sql.Put(line, head);
      Sql.Insert(line + 1, text.substr(end->column));
      at = line + 1;
    }
  }
  for (size_t i = 0; i < added.size(); ++i) Sql.Insert(at + static_cast<int>(i), added[i]);
  // Every insert above lands after the WHERE's line and a split only trims blanks after it, so
  // where->line and its column still point at the WHERE word.
  if (where) {
    const int line = static_cast<int>(where->line);
    AnsiString text = Sql[line];
    text.insert(where->column + where->length, " (");
    Sql.Put(line, text);
  }
}

std::vector<FilterTableReference> ReadFilterTableReferences(const TStrings& Sql) {
  std::vector<FilterTableReference> tables;
  const std::optional<KeywordPlace> from = findKeyword(Sql, {"FROM"}, 0, 0);
  if (!from) return tables;
  const std::optional<KeywordPlace> end =
      findKeyword(Sql, {"WHERE", "GROUP", "HAVING", "UNION", "PLAN", "ORDER", "FOR"}, from->line, from->column + 1);
  AnsiString text;
  for (size_t l = from->line; l < static_cast<size_t>(Sql.Count()); ++l) {
    AnsiString line = Sql[static_cast<int>(l)];
    // The end is cut before FROM so that both cuts work on a shared line, since the end lies to
    // the right of FROM.
    if (end && l == end->line) line = line.substr(0, end->column);
    if (l == from->line) line = line.substr(from->column + from->length);
    // The blank keeps a word at a line's end from running into the next line's first word.
    text += line + " ";
    if (end && l == end->line) break;
  }
  // Words of the references: names, quoted names, ',' and the join words between them.
  std::vector<std::pair<AnsiString, bool>> words;  // text, quoted
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '"') {
      const size_t close = text.find('"', i + 1);
      const size_t stop = close == AnsiString::npos ? text.size() : close;
      words.emplace_back(text.substr(i + 1, stop - i - 1), true);
      i = stop + 1;
    } else if (c == ',') {
      words.emplace_back(",", false);
      ++i;
    } else if (isWordChar(c) || c == '.') {
      size_t stop = i;
      while (stop < text.size() && (isWordChar(text[stop]) || text[stop] == '.')) ++stop;
      words.emplace_back(text.substr(i, stop - i), false);
      i = stop;
    } else {
      ++i;
    }
  }
  bool expectName = true;
  bool inCondition = false;  // after ON, up to the next table
  for (const auto& [word, quotedWord] : words) {
    // A quoted word never matches a keyword, so a table quoted as "Order" is still read as a name.
    const AnsiString upper = quotedWord ? AnsiString() : UpperCase(word);
    if (upper == "," || upper == "JOIN") {
      expectName = true;
      inCondition = false;
    } else if (upper == "ON") {
      inCondition = true;
    } else if (inCondition || upper == "AS" || upper == "INNER" || upper == "LEFT" || upper == "RIGHT" ||
               upper == "OUTER" || upper == "FULL" || upper == "CROSS" || upper == "NATURAL") {
      continue;
    } else if (expectName) {
      tables.push_back({word, ""});
      expectName = false;
    } else if (!tables.empty() && tables.back().Alias.empty()) {
      tables.back().Alias = word;
    }
  }
  return tables;
}

AnsiString FormatFilterSqlDate(TDateTime Value, TFieldType FieldType, TdcQueryFormatDateMode Mode) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
  DecodeDate(Value, year, month, day);
  // Milliseconds are dropped and only minutes and seconds are zero-padded: hour 9, minute 5,
  // second 7 give 9:05:07.
  DecodeTime(Value, hour, minute, second, ms);
  char date[32], time[32];
  switch (Mode) {
    case qfdDayMonthYear: std::snprintf(date, sizeof date, "%d/%d/%d", day, month, year); break;
    case qfdYearMonthDay: std::snprintf(date, sizeof date, "%d/%d/%d", year, month, day); break;
    default: std::snprintf(date, sizeof date, "%d/%d/%d", month, day, year); break;
  }
  std::snprintf(time, sizeof time, "%d:%02d:%02d", hour, minute, second);
  if (FieldType == ftTime) return time;
  if (FieldType == ftDateTime) return AnsiString(date) + " " + time;
  // ftDate and every type other than ftTime and ftDateTime get the date alone.
  return date;
}
