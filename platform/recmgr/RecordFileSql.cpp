/*
 * Builds the SQL a record file runs from its FileSpec and the table names in Tables. Each key has
 * an image column and a stamp column named by its column number. A key path orders by image, then
 * by stamp on a non-unique key, and skips null images. Every read also selects the header's
 * layoutVersion, so each row brings back the layout it was read under. Reads take the image,
 * position or rank at ?1, a stamp or count at ?2 and the read-ahead limit at ?3; writes take
 * position and bytes first, then two parameters per key.
 */
#include "platform/recmgr/RecordFileSql.h"

namespace qn::recmgr {
namespace {

// A scalar subquery, so the version comes from the same read as the rows.
std::string layoutColumn(const Tables& t) { return "(SELECT layoutVersion FROM " + t.header + " WHERE id = 1)"; }

// Both columns share one direction, so equal images run in stamp order going forward and in
// reverse going backward.
std::string orderBy(const KeySpec& key, bool descending) {
  const char* dir = descending ? " DESC" : "";
  std::string order = " ORDER BY " + imageColumn(key) + dir;
  if (!key.unique()) order += ", " + stampColumn(key) + dir;
  return order;
}

// Entries of a key path before a place (image ?1, stamp ?2).
std::string beforePlace(const KeySpec& key) {
  // Row values compare lexicographically: before place (B, 7) lie (A, 9) and (B, 3), but not (B,
  // 7) itself.
  return key.unique() ? imageColumn(key) + " < ?1"
                      : "(" + imageColumn(key) + ", " + stampColumn(key) + ") < (?1, ?2)";
}

std::string afterPlace(const KeySpec& key) {
  return key.unique() ? imageColumn(key) + " > ?1"
                      : "(" + imageColumn(key) + ", " + stampColumn(key) + ") > (?1, ?2)";
}

// "SELECT position, bytes, <image>, <stamp>, <layout> FROM records".
std::string selectRecord(const Tables& t, const KeySpec* key) {
  return "SELECT position, bytes, " +
         (key ? imageColumn(*key) + ", " + stampColumn(*key) : std::string("NULL, 0")) + ", " + layoutColumn(t) +
         " FROM " + t.records;
}

std::string selectCount(const Tables& t) { return "SELECT count(*), " + layoutColumn(t) + " FROM " + t.records; }

// Every key read carries this condition, so its WHERE implies a nullable key's partial index
// condition, which SQLite requires before it uses that index.
std::string notNull(const KeySpec& key) { return imageColumn(key) + " IS NOT NULL"; }

// limitOf spells ?3 literally, so the build fails if readAheadLimit moves to another parameter
// number.
static_assert(readAheadLimit == 3);
const char* limitOf(bool readAhead) { return readAhead ? " LIMIT ?3" : " LIMIT 1"; }

}  // namespace

Tables Tables::inSchema(const std::string& schema) { return {schema + ".records", schema + ".header"}; }

// Column 2 gives k2 and s2: the names follow the key's column, not its place in spec.keys.
std::string imageColumn(const KeySpec& key) { return "k" + std::to_string(key.column); }
std::string stampColumn(const KeySpec& key) { return "s" + std::to_string(key.column); }

std::string indexName(const KeySpec& key) { return "key" + std::to_string(key.column); }

std::string keyColumns(const FileSpec& spec) {
  std::string cols;
  for (const KeySpec& k : spec.keys) cols += ", " + imageColumn(k) + ", " + stampColumn(k);
  return cols;
}

std::string indexSql(const KeySpec& k) {
  // A unique key indexes its image alone, which rejects repeats; a non-unique key indexes image
  // and stamp, as orderBy reads them. A nullable key's index leaves null images out.
  return std::string("CREATE ") + (k.unique() ? "UNIQUE " : "") + "INDEX " + indexName(k) + " ON records(" + imageColumn(k) + (k.unique() ? "" : ", " + stampColumn(k)) + ")" +
         (k.nullable() ? " WHERE " + notNull(k) : "");
}

std::string schemaSql(const FileSpec& spec) {
  // CHECK (id = 1) allows a single header row; position INTEGER PRIMARY KEY makes the position the
  // rowid.
  std::string sql =
      "CREATE TABLE header(id INTEGER PRIMARY KEY CHECK (id = 1), format TEXT NOT NULL, version INTEGER NOT NULL,"
      " recordLength INTEGER NOT NULL, pageSize INTEGER NOT NULL, fileFlags INTEGER NOT NULL, owner BLOB NOT NULL,"
      " keys BLOB NOT NULL, collatingSequences BLOB NOT NULL, recordCount INTEGER NOT NULL,"
      " nextPosition INTEGER NOT NULL, nextStamp INTEGER NOT NULL, layoutVersion INTEGER NOT NULL);"
      "CREATE TABLE records(position INTEGER PRIMARY KEY, bytes BLOB NOT NULL";
  for (const KeySpec& k : spec.keys) sql += ", " + imageColumn(k) + " BLOB, " + stampColumn(k) + " INTEGER";
  sql += ");";
  for (const KeySpec& k : spec.keys) sql += indexSql(k) + ";";
  return sql;
}

std::string seekSql(const Tables& t, const KeySpec& key, KeySeek how, bool readAhead) {
  const std::string k = imageColumn(key);
  // Walks toward lower images descend, so the LIMIT takes the nearest first: with images A, B, D,
  // less than D answers B. On a non-unique key the stamps descend too.
  std::string sql = selectRecord(t, &key) + " WHERE " + notNull(key);
  bool descending = false;
  switch (how) {
    case KeySeek::equal: sql += " AND " + k + " = ?1"; break;
    case KeySeek::greater: sql += " AND " + k + " > ?1"; break;
    case KeySeek::greaterOrEqual: sql += " AND " + k + " >= ?1"; break;
    case KeySeek::less: sql += " AND " + k + " < ?1"; descending = true; break;
    case KeySeek::lessOrEqual: sql += " AND " + k + " <= ?1"; descending = true; break;
    case KeySeek::first: break;
    case KeySeek::last: descending = true; break;
    case KeySeek::next: sql += " AND " + afterPlace(key); break;
    case KeySeek::previous:
      sql += " AND " + beforePlace(key);
      descending = true;
      break;
  }
  return sql + orderBy(key, descending) + limitOf(readAhead);
}

std::string stepSql(const Tables& t, PhysicalStep how, bool readAhead) {
  const std::string select = selectRecord(t, nullptr);
  const char* limit = limitOf(readAhead);
  switch (how) {
    case PhysicalStep::first: return select + " ORDER BY position" + limit;
    case PhysicalStep::last: return select + " ORDER BY position DESC" + limit;
    case PhysicalStep::next: return select + " WHERE position > ?1 ORDER BY position" + limit;
    case PhysicalStep::previous: return select + " WHERE position < ?1 ORDER BY position DESC" + limit;
  }
  return {};
}

// There is no notNull filter, so a record is found by position even without an image in `key`.
std::string readAtSql(const Tables& t, const KeySpec* key) { return selectRecord(t, key) + " WHERE position = ?1"; }

std::string readAtRankSql(const Tables& t, const KeySpec* key) {
  return key ? selectRecord(t, key) + " WHERE " + notNull(*key) + orderBy(*key, false) + " LIMIT 1 OFFSET ?1"
             : selectRecord(t, nullptr) + " ORDER BY position LIMIT 1 OFFSET ?1";
}

// One statement reads both sides under one shared lock, with no transaction to begin and end:
// its records run in the path's order from the farthest of up to ?2 entries before image ?1,
// which a subquery finds in the key's index alone (a run the other way would find each record
// in the file from the top again). With fewer entries before, the run starts at the first.
std::string aroundSql(const Tables& t, const KeySpec& key) {
  const std::string k = imageColumn(key),
                    before = " FROM " + t.records + " WHERE " + notNull(key) + " AND " + k + " < ?1" + orderBy(key, true);
  std::string from;
  if (key.unique()) {
    // For a unique key the start is the ?2-th entry below ?1 counting down (OFFSET ?2 - 1); with
    // fewer entries than that it is the smallest image. With images A to E and ?1 D, ?2 = 2 starts
    // at B and ?2 = 5 starts at A.
    from = k + " >= coalesce((SELECT " + k + before + " LIMIT 1 OFFSET ?2 - 1), (SELECT min(" + k + ") FROM " +
           t.records + " WHERE " + notNull(key) + "))";
  } else {
    // A stamp below every stamp stands in for the image's own where nothing lies before it.
    const std::string place = k + ", " + stampColumn(key);
    // The places read below ?1 and the sentinel are ordered ascending and the first is kept: the
    // farthest place read before ?1.
    from = "(" + place + ") >= (SELECT " + place + " FROM (SELECT " + place + " FROM (SELECT " + place + before +
           " LIMIT ?2) UNION ALL SELECT ?1, -9223372036854775808)" + orderBy(key, false) + " LIMIT 1)";
  }
  // On a unique key with no entries the start is NULL, and no row matches.
  return selectRecord(t, &key) + " WHERE " + notNull(key) + " AND " + from + orderBy(key, false) + " LIMIT ?3";
}

std::string countSql(const Tables& t, const KeySpec* key) {
  return selectCount(t) + (key ? " WHERE " + notNull(*key) : std::string());
}

std::string rankOfPlaceSql(const Tables& t, const KeySpec& key) {
  // Counts the entries strictly before the place, which is its 0-based rank: (B, 7) after (A, 1)
  // and (B, 3) has rank 2.
  return selectCount(t) + " WHERE " + notNull(key) + " AND " + beforePlace(key);
}

std::string rankOfPositionSql(const Tables& t) {
  // The count comes back even for a position with no record, and rankOf decides from the EXISTS
  // column.
  return "SELECT count(*), " + layoutColumn(t) + ", EXISTS(SELECT 1 FROM " + t.records +
         " WHERE position = ?1) FROM " + t.records + " WHERE position < ?1";
}

std::string greatestImageSql(const Tables& t, const KeySpec& key) {
  // With a descending first segment the lowest image is taken; otherwise the highest.
  const bool descending = key.segments.front().has(segmentFlag::descending);
  return "SELECT " + imageColumn(key) + " FROM " + t.records + " WHERE " + notNull(key) + " ORDER BY " +
         imageColumn(key) + (descending ? "" : " DESC") + " LIMIT 1";
}

std::string insertSql(const Tables& t, const FileSpec& spec) {
  // Key i's image goes in ?(3 + 2i) and its stamp in ?(4 + 2i): with two keys, ?3 and ?4, then ?5
  // and ?6.
  std::string sql = "INSERT INTO " + t.records + "(position, bytes" + keyColumns(spec) + ") VALUES(?1, ?2";
  for (size_t i = 0; i < spec.keys.size(); ++i)
    sql += ", ?" + std::to_string(3 + 2 * i) + ", ?" + std::to_string(4 + 2 * i);
  return sql + ")";
}

std::string updateSql(const Tables& t, const FileSpec& spec) {
  std::string sql = "UPDATE " + t.records + " SET bytes = ?2";
  for (size_t i = 0; i < spec.keys.size(); ++i)
    sql += ", " + imageColumn(spec.keys[i]) + " = ?" + std::to_string(3 + 2 * i) + ", " + stampColumn(spec.keys[i]) +
           " = ?" + std::to_string(4 + 2 * i);
  return sql + " WHERE position = ?1";
}

}  // namespace qn::recmgr
