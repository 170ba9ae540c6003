// Record reads in key order, physical order and by rank.
#include "platform/recmgr/RecordFile.h"
#include "platform/recmgr/RecordFileStatements.h"

namespace qn::recmgr {
namespace {

// A row of a count and the layout version.
int64_t takeCount(Statement& row, uint32_t& count) {
  // Column 0 holds the count and column 1 the layout version that readRow hands to sawLayout.
  count = static_cast<uint32_t>(row.integer(0));
  return row.integer(1);
}

}  // namespace

// Columns follow selectRecord. The stamp is cleared first, so a row without an image answers stamp
// 0 and no image; an image string already held is refilled in place.
int64_t RecordFile::takeRecord(Statement& row, StoredRecord& record) {
  record.position = static_cast<uint32_t>(row.integer(0));
  row.blobInto(1, record.bytes);
  record.stamp = 0;
  if (row.isNull(2)) {
    record.image.reset();
  } else {
    if (!record.image) record.image.emplace();
    row.blobInto(2, *record.image);
    record.stamp = row.integer(3);
  }
  return row.integer(4);
}

Status RecordFile::seek(const KeySpec& key, KeySeek how, std::string_view image, int64_t stamp,
                        StoredRecord& record) {
  // Each seek kind and key column caches its own statement. The stamp is bound only for next and
  // previous on a non-unique key, the only SQL here that reads ?2. A missing row answers
  // keyNotFound for equal and endOfFile otherwise.
  return readRow(
      statementId(seekBase + static_cast<uint32_t>(how), key.column), [&] { return seekSql(tables_, key, how); },
      [&](Statement& st) {
        if (how == KeySeek::first || how == KeySeek::last) return;
        st.bind(1, image);
        if (!key.unique() && (how == KeySeek::next || how == KeySeek::previous))
          st.bind(2, stamp);
      },
      [&](Statement& row) { return takeRecord(row, record); },
      how == KeySeek::equal ? status::keyNotFound : status::endOfFile);
}

Status RecordFile::step(PhysicalStep how, uint32_t from, StoredRecord& record) {
  // Next and previous compare strictly with `from`, so a position no longer in the file still
  // serves as a place to step from.
  return readRow(
      statementId(stepBase + static_cast<uint32_t>(how)), [&] { return stepSql(tables_, how); },
      [&](Statement& st) {
        if (how == PhysicalStep::next || how == PhysicalStep::previous) st.bind(1, from);
      },
      [&](Statement& row) { return takeRecord(row, record); }, status::endOfFile);
}

Status RecordFile::seekAhead(const KeySpec& key, KeySeek how, std::string_view image, int64_t stamp, uint32_t limit,
                             ReadBatch& batch) {
  return readRows(
      statementId(seekAheadBase + static_cast<uint32_t>(how), key.column),
      [&] { return seekSql(tables_, key, how, true); },
      [&](Statement& st) {
        st.bind(1, image);
        if (!key.unique()) st.bind(2, stamp);
      },
      limit, batch);
}

Status RecordFile::stepAhead(PhysicalStep how, uint32_t from, uint32_t limit, ReadBatch& batch) {
  return readRows(
      statementId(stepAheadBase + static_cast<uint32_t>(how)), [&] { return stepSql(tables_, how, true); },
      [&](Statement& st) { st.bind(1, from); }, limit, batch);
}

Status RecordFile::searchAround(const KeySpec& key, std::string_view image, uint32_t beforeLimit,
                                uint32_t fromLimit, ReadBatch& around, size_t& place, bool& reachesStart) {
  if (!readsAhead()) return status::ioError;
  place = 0;
  reachesStart = false;
  // With nothing wanted before the image this is a plain read-ahead; greaterOrEqual compares
  // images alone, so stamp 0 goes unread.
  if (beforeLimit == 0) return seekAhead(key, KeySeek::greaterOrEqual, image, 0, fromLimit, around);
  const Status s = readRows(
      statementId(aroundKind, key.column), [&] { return aroundSql(tables_, key); },
      [&](Statement& st) {
        st.bind(1, image);
        st.bind(2, int64_t{beforeLimit});
      },
      beforeLimit + fromLimit, around);
  if (s != status::ok) return s;
  const std::vector<StoredRecord>& records = around.records;
  while (place < records.size() && records[place].image && std::string_view(*records[place].image) < image) ++place;
  if (place < records.size()) {
    // Fewer than beforeLimit records before the place means the run began at the path's first
    // entry: 2 < 3 in the example.
    reachesStart = place < beforeLimit;
    return status::ok;
  }
  // Everything read lies before the image and the walk ended, so nothing is at or after it.
  if (around.reachesEnd) return status::endOfFile;
  // The records before the place took all the bytes a read may hold: the place starts a run alone.
  place = 0;
  // This runs as a statement of its own, reading from the image alone, and reachesStart stays
  // false.
  return seekAhead(key, KeySeek::greaterOrEqual, image, 0, fromLimit, around);
}

Status RecordFile::readAt(uint32_t position, const KeySpec* key, StoredRecord& record) {
  // Without a row no record stands at the position; a record with no image in `key` reads back a
  // null image.
  return readRow(
      statementId(readAtKind, key ? key->column : 0), [&] { return readAtSql(tables_, key); },
      [&](Statement& st) { st.bind(1, position); }, [&](Statement& row) { return takeRecord(row, record); },
      status::invalidRecordAddress);
}

Status RecordFile::readAtRank(const KeySpec* key, uint32_t rank, StoredRecord& record) {
  // The rank is the OFFSET, so rank 0 is the path's first entry.
  return readRow(
      statementId(rankReadKind, key ? key->column : 0), [&] { return readAtRankSql(tables_, key); },
      [&](Statement& st) { st.bind(1, rank); }, [&](Statement& row) { return takeRecord(row, record); },
      status::endOfFile);
}

// A count always answers a row: without one the file is damaged.
Status RecordFile::count(const KeySpec* key, uint32_t& entries) {
  return readRow(
      statementId(countEntriesKind, key ? key->column : 0), [&] { return countSql(tables_, key); },
      noParameters, [&](Statement& row) { return takeCount(row, entries); }, status::ioError);
}

Status RecordFile::rankOf(const KeySpec& key, std::string_view image, int64_t stamp, uint32_t& rank) {
  // Counts the entries strictly before the place, so the place need not be a record's own.
  return readRow(
      statementId(rankOfPlaceKind, key.column), [&] { return rankOfPlaceSql(tables_, key); },
      [&](Statement& st) {
        st.bind(1, image);
        if (!key.unique()) st.bind(2, stamp);
      },
      [&](Statement& row) { return takeCount(row, rank); }, status::ioError);
}

Status RecordFile::rankOf(uint32_t position, uint32_t& rank) {
  bool found = false;
  const Status s = readRow(
      statementId(rankOfPositionKind), [&] { return rankOfPositionSql(tables_); },
      [&](Statement& st) { st.bind(1, position); },
      [&](Statement& row) {
        // Column 2 tells whether a record stands at the position; the count of smaller positions
        // comes either way. With positions 2, 5 and 9, position 5 gives rank 1 and position 6
        // gives invalidRecordAddress.
        found = row.integer(2) != 0;
        return takeCount(row, rank);
      },
      status::ioError);
  return s == status::ok && !found ? status::invalidRecordAddress : s;
}

}  // namespace qn::recmgr
