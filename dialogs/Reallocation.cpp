/*
 * Reallocates dummy-matter fee transactions directly on the record files. OpenFiles must run
 * first: it opens the standard files and the run's own slots, and records each one this object
 * opened in opened_, which the destructor closes. DummyList builds 20-character entries from
 * matter records. ReallocateEntry parses one entry, filters its fee transactions through taken
 * against the range SetRange stored, and hands each one to reallocate. Inside one record-file
 * transaction, reallocate rewrites the transaction, deletes the other matters' records under its
 * sequence number and writes new receptors from the split rows, optionally posting each change to
 * the ledger.
 */
#include "dialogs/Reallocation.h"

#include <algorithm>

#include "core/Globals.h"
#include "core/PackedDecimal.h"
#include "core/RecordFiles.h"
#include "dialogs/Allocation.h"
#include "framework/base/Exception.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"

namespace {

using allocation::CumulativeShares;

// Standard files (their numbers are their slots) and the slots of the files the run opens on keys
// of its own.
constexpr uint8_t kFeesBySequence = 240;
constexpr uint8_t kFeeHistory = 241;
constexpr uint8_t kFeeSplit = 242;
constexpr uint8_t kEmployeeRates = 244;
constexpr uint8_t kGroupRates = 245;
// The key path OpenFiles sets on both sequence-keyed files, so GetEqualRecord on them looks up by
// the fee::Sequence value.
constexpr int kSequenceKey = 5;

// A field of a record buffer (0-based offset, the 4-byte record number included).
struct Field {
  int offset;
  int size;
  // Decimal places of a packed amount, which amount and putAmount hand to the packed-decimal
  // converters; text fields leave it 0.
  int decimals = 0;
};

// The fee transaction (80 bytes).
namespace fee {
// Offsets count the leading 4-byte record number, so Client at 4 is the first stored byte; this is
// why buffers are written back as substr(4).
constexpr Field Client{4, 7}, Suffix{11, 7}, Type{18, 1}, Date{19, 6}, SubType{25, 1}, ActEmp{26, 4};
constexpr Field EntryDate{30, 6}, Mark{36, 1}, Group{37, 2}, FixedFee{39, 1}, ActHrs{40, 4, 2}, ActAmt{44, 6, 2};
constexpr Field BilEmp{50, 4}, BilHrs{54, 4, 2}, BilAmt{58, 6, 2}, Invoice{64, 8}, Sequence{72, 8};
constexpr int Length = 80;
}  // namespace fee

// The matter.
namespace matter {
constexpr Field Client{4, 7}, Suffix{11, 7}, AltFormat{38, 3}, Status2{118, 1}, RateCode{119, 2};
}

// The fee split row.
namespace split {
constexpr Field DummyClient{4, 7}, DummyCase{11, 7}, ReceptorClient{18, 7}, ReceptorCase{25, 7};
// Percentages carry four decimals; splitRows sums each column and checks the totals with
// allocation::IsWholeSplit.
constexpr Field FeePercent{32, 4, 4}, CostPercent{36, 4, 4};
}  // namespace split

// The ledger's account record (127 bytes): the fee transaction's first 64 bytes, then the billed
// amounts the interface leaves at zero, the invoice and the sequence.
namespace ledger {
constexpr int Length = 127;
constexpr Field Invoice{100, 8}, Sequence{108, 8};
// Six zeroed 6-byte amounts fill bytes 64 to 99 (64 + 6 × 6 = 100), which is where Invoice begins.
constexpr int FirstAmount = 64, AmountCount = 6, AmountSize = 6;
}  // namespace ledger

// put cuts the value to the field's size and pads it with spaces, so "AB" put into a 4-byte field
// becomes "AB  ".
AnsiString text(const AnsiString& record, Field f) { return record.substr(f.offset, f.size); }

void put(AnsiString& record, Field f, const AnsiString& value) {
  AnsiString padded = value.substr(0, f.size);
  padded.resize(f.size, ' ');
  record.replace(f.offset, f.size, padded);
}

void putAmount(AnsiString& record, Field f, int64_t scaled) {
  record.replace(f.offset, f.size, IntegerToPacked(scaled, f.size, f.decimals));
}

// The whole number of a packed field; unreadable digits stop the run.
int64_t amount(const AnsiString& record, Field f) {
  const AnsiString bytes = text(record, f);
  if (!PackedToNumber(bytes, f.decimals))
    throw EAbort("The transaction of " + Trim(text(record, fee::Client)) + "-" + Trim(text(record, fee::Suffix)) +
                 " with sequence number " + Trim(text(record, fee::Sequence)) + " holds an amount that cannot be read.");
  return PackedToInteger(bytes, f.decimals);
}

// A space-filled buffer sized to the file's record length, which the record-file calls fill.
AnsiString recordOf(uint8_t fileNo) {
  uint16_t length = 0;
  GetRecordLength(fileNo, length);
  return AnsiString(length, ' ');
}

}  // namespace

bool LedgerInterface::Posts(char kind) const {
  // The flag of a kind stands at its place in this pattern, 24 characters on, in the record.
  static const AnsiString kinds = "F   C       BPAR";
  const auto place = kinds.find(kind);
  // Settings begins at character 10 of the control record, so a 0-based place p maps to index p +
  // 15. For example, 'F' (place 0) reads index 15, 'C' (place 4) reads 19 and 'T' reads 26. A kind
  // missing from the pattern, or an index past the end of Settings, does not post.
  const std::size_t at = kind == 'T' ? 35 - 9 : place == AnsiString::npos ? AnsiString::npos : place + 24 - 9;
  return at != AnsiString::npos && at < Settings.size() && Settings[at] == 'Y';
}

struct DummyReallocation::Matter {
  AnsiString client, suffix;
  bool dummy = false;
  bool hasRateCode = false;
  AnsiString rateCode;
  // Read from byte 91 of the format row keyed by the entry's format code plus "2".
  bool tenthsFormat = false;  // the alternate statement format bills tenths at a rate
};

// What the new receptor transactions of one dummy transaction are made from.
struct DummyReallocation::Dummy {
  AnsiString type, date, subType, employee, group, sequence;
  int64_t hours = 0;  // the dummy's billable hours
  // For an unrated fee, reallocate zeroes this value so that insertReceptors prices the fee from
  // the rate files.
  int64_t kept = 0;   // the actual amount the receptors keep
};

DummyReallocation::DummyReallocation(std::optional<LedgerInterface> ledger) : ledger_(std::move(ledger)) {}

void DummyReallocation::SetRange(const AnsiString& startDate, const AnsiString& endDate) {
  // Both ends are compared as text with the YYMMDD date in taken, inclusive, so SetRange must come
  // before ReallocateEntry.
  start_ = startDate;
  end_ = endDate;
}

DummyReallocation::~DummyReallocation() {
  // Only files this object opened are closed; files that were already open when OpenFiles ran stay
  // open.
  for (uint8_t fileNo : opened_) {
    try {
      CloseRecordFile(fileNo);
    } catch (const std::exception&) {
      // A file that cannot be closed is closed with the others at the end of the program.
    }
  }
}

void DummyReallocation::OpenFiles() {
  if (RecordFileDir.empty()) RecordFileDir = DataDir;
  for (uint8_t fileNo : {StandardFileNo::Client, StandardFileNo::Matter, StandardFileNo::Format, StandardFileNo::Fee}) {
    // An already-open file is used as it is and is not added to opened_, so the destructor leaves
    // it alone.
    if (IsRecordFileOpen(fileNo)) continue;
    OpenStandardFile(fileNo);
    if (!IsRecordFileOpen(fileNo)) throw EAbort("Unable to open " + StandardFileEntry(fileNo) + ".");
    opened_.push_back(fileNo);
  }
  struct Own {
    uint8_t fileNo;
    const char* entry;
    int key;
  };
  for (const Own& own : {Own{kFeesBySequence, "Fee.qf;FE", kSequenceKey}, Own{kFeeHistory, "HFee.qf;HF", kSequenceKey},
                         Own{kFeeSplit, "FSplit.qf;FS", 1}}) {
    if (IsRecordFileOpen(own.fileNo)) continue;
    OpenRecordFile(own.fileNo, RecordFileDir + "\\" + own.entry, 0);
    opened_.push_back(own.fileNo);
    SetKeyPath(own.fileNo, own.key);
  }
}

// Entry layout: client (7), suffix (7), format code (3, "###" when blank), status (1) and rate
// code (2), which are the positions ReallocateEntry reads back.
std::vector<AnsiString> DummyReallocation::DummyList(const AnsiString& client, const AnsiString& suffix) {
  std::vector<AnsiString> entries;
  AnsiString record = recordOf(StandardFileNo::Matter);
  auto entryOf = [&] {
    const AnsiString format = Trim(text(record, matter::AltFormat));
    return text(record, matter::Client) + text(record, matter::Suffix) + Format("%-3s", {format.empty() ? AnsiString("###") : format}) +
           text(record, matter::Status2) + Format("%-2s", {text(record, matter::RateCode)});
  };
  if (!Trim(suffix).empty()) {
    // The key is the client left-aligned in 7 and the trimmed suffix right-aligned in 7. The
    // single-matter lookup does not skip status "R".
    if (GetEqualRecord(StandardFileNo::Matter, Format("%-7s%7s", {client, Trim(suffix)}), record, false)) entries.push_back(entryOf());
    return entries;
  }
  const AnsiString code = Format("%-7s", {client});
  bool eof = false;
  for (bool found = FindRecord(StandardFileNo::Matter, Format("%-14s", {client}), record, eof, 3);
       found && !eof && text(record, matter::Client) == code; GetNextRecord(StandardFileNo::Matter, record, eof, 0)) {
    // Status "R" matters are left out of the client's list.
    if (text(record, matter::Status2) != "R") entries.push_back(entryOf());
  }
  return entries;
}

int DummyReallocation::ReallocateEntry(const AnsiString& entry) {
  Matter m;
  m.client = entry.substr(0, 7);
  m.suffix = entry.substr(7, 7);
  m.dummy = entry.substr(17, 1) == "D";
  m.rateCode = entry.substr(18, 2);
  m.hasRateCode = !Trim(m.rateCode).empty();
  AnsiString formatRow = recordOf(StandardFileNo::Format);
  // A miss on the format row, or a row of 91 bytes or fewer, leaves tenthsFormat false.
  m.tenthsFormat = GetEqualRecord(StandardFileNo::Format, entry.substr(14, 3) + "2", formatRow, false) && formatRow.size() > 91 &&
                   formatRow[91] == 'Y';

  // The result is discarded: the call is made only so that an uneven split raises EUnevenSplit
  // before any transaction is written.
  if (m.dummy) splitRows(m);
  int count = 0;
  AnsiString record = recordOf(StandardFileNo::Fee);
  bool eof = false;
  for (bool found = FindRecord(StandardFileNo::Fee, m.client + m.suffix + AnsiString(6, ' '), record, eof, 3);
       found && !eof && text(record, fee::Client) == m.client && text(record, fee::Suffix) == m.suffix;
       GetNextRecord(StandardFileNo::Fee, record, eof, 0)) {
    // taken also opens lookups on the sequence files, which have positions of their own, so the
    // Fee file's scan position is kept.
    if (!taken(record, m)) continue;
    ++count;
    reallocate(record, m);
  }
  return count;
}

bool DummyReallocation::taken(const AnsiString& record, const Matter& m) {
  // Only unbilled transactions inside the range that carry a sequence number are candidates.
  if (!Trim(text(record, fee::Invoice)).empty()) return false;
  const AnsiString date = text(record, fee::Date);
  if (date < start_ || date > end_) return false;
  // Receptors are told apart from other matters' transactions only by the shared number.
  const AnsiString sequence = text(record, fee::Sequence);
  if (Trim(sequence).empty()) return false;
  // Outside a dummy only the transactions still marked as a dummy's are converted.
  if (!m.dummy && text(record, fee::Mark) != "D") return false;
  AnsiString found = recordOf(kFeeHistory);
  // A record under this sequence in the fee history file excludes the transaction.
  if (GetEqualRecord(kFeeHistory, sequence, found, false)) return false;
  found = recordOf(kFeesBySequence);
  bool eof = false;
  for (bool hit = GetEqualRecord(kFeesBySequence, sequence, found, false); hit && !eof && text(found, fee::Sequence) == sequence;
       GetNextRecord(kFeesBySequence, found, eof, 0)) {
    const bool otherMatter = text(found, fee::Client) != m.client || text(found, fee::Suffix) != m.suffix;
    // If any other matter's record under the same sequence has been invoiced, the transaction is
    // left alone; this matter's own billed records do not block it.
    if (otherMatter && !Trim(text(found, fee::Invoice)).empty()) return false;
  }
  return true;
}

void DummyReallocation::reallocate(AnsiString& record, const Matter& m) {
  Dummy d;
  d.type = text(record, fee::Type);
  d.date = text(record, fee::Date);
  d.subType = text(record, fee::SubType);
  d.employee = text(record, fee::ActEmp);
  d.group = text(record, fee::Group);
  d.sequence = text(record, fee::Sequence);
  // All the amounts are read before anything is written, so unreadable digits abort the run before
  // the transaction starts.
  d.hours = amount(record, fee::BilHrs);
  d.kept = amount(record, fee::ActAmt);
  const int64_t billed = amount(record, fee::BilAmt);
  // The actual hours are copied as they are, but unreadable digits stop the run all the same.
  amount(record, fee::ActHrs);
  const bool unratedFee = d.type == "F" && !m.hasRateCode;
  if (unratedFee) d.kept = 0;

  AnsiString rewritten = record;
  // The dummy keeps its billed amount as its actual amount, then its billed fields and billing
  // employee are cleared. A non-dummy matter's transaction instead drops its "D" mark and is
  // billed at its actual employee, hours and amount.
  if (m.dummy) {
    put(rewritten, fee::Mark, "D");
    if (billed != 0) putAmount(rewritten, fee::ActAmt, billed);
    putAmount(rewritten, fee::BilAmt, 0);
    put(rewritten, fee::BilEmp, "    ");
  } else {
    put(rewritten, fee::Mark, " ");
    put(rewritten, fee::BilEmp, text(record, fee::ActEmp));
    rewritten.replace(fee::BilHrs.offset, fee::BilHrs.size, text(record, fee::ActHrs));
    rewritten.replace(fee::BilAmt.offset, fee::BilAmt.size, text(record, fee::ActAmt));
  }
  if (unratedFee) putAmount(rewritten, fee::ActAmt, 0);

  BeginFileTransaction();
  try {
    UpdateRecord(StandardFileNo::Fee, rewritten.substr(4), record);
    // The caller's buffer takes the new contents only after UpdateRecord succeeds.
    record = rewritten;
    deleteReceptors(m.client, m.suffix, d.sequence);
    if (AfterReceptorsDeleted) AfterReceptorsDeleted();
    // For a non-dummy matter the receptors are only deleted, not rewritten.
    if (m.dummy) insertReceptors(d, m);
    EndFileTransaction();
  } catch (...) {
    // Rollback is attempted only while a transaction file is active; the original exception is
    // then rethrown.
    if (TransactionFileNumber != -1) {
      try {
        AbortFileTransaction();
      } catch (const std::exception&) {
        // The record manager rolls back what it cannot end when the program ends.
      }
    }
    throw;
  }
  // Runs only after EndFileTransaction has returned.
  if (AfterCommit) AfterCommit();
}

void DummyReallocation::deleteReceptors(const AnsiString& client, const AnsiString& suffix, const AnsiString& sequence) {
  AnsiString found = recordOf(kFeesBySequence);
  // Each delete leaves no position to go on from: the search begins again at the number.
  bool again = true;
  while (again) {
    again = false;
    bool eof = false;
    for (bool hit = GetEqualRecord(kFeesBySequence, sequence, found, true);
         hit && !eof && text(found, fee::Sequence) == sequence; GetNextRecord(kFeesBySequence, found, eof, 1)) {
      // The dummy's own record shares the sequence and is skipped. Every other record under it is
      // treated as a receptor, reversed on the ledger when its kind posts, and then deleted.
      if (text(found, fee::Client) == client && text(found, fee::Suffix) == suffix) continue;
      if (ledger_ && ledger_->Posts(found[fee::Type.offset])) appendLedger(found, true);
      DeleteRecord(kFeesBySequence);
      // A pass that finds nothing left to delete ends the loop.
      again = true;
      break;
    }
  }
}

std::vector<AnsiString> DummyReallocation::splitRows(const Matter& m) {
  std::vector<AnsiString> rows;
  AnsiString row = recordOf(kFeeSplit);
  // The key is built from trimmed values in the same "%-7s%7s" form that DummyList uses for
  // matters.
  const AnsiString dummyKey = Format("%-7s%7s", {Trim(m.client), Trim(m.suffix)});
  bool eof = false;
  int64_t feeTotal = 0, costTotal = 0;
  for (bool found = FindRecord(kFeeSplit, dummyKey, row, eof, 3);
       found && !eof && text(row, split::DummyClient) + text(row, split::DummyCase) == dummyKey;
       GetNextRecord(kFeeSplit, row, eof, 0)) {
    rows.push_back(row);
    feeTotal += amount(row, split::FeePercent);
    costTotal += amount(row, split::CostPercent);
  }
  // A dummy without split rows is not an error: insertReceptors then writes nothing.
  if (!rows.empty() && !allocation::IsWholeSplit(feeTotal, costTotal)) {
    const AnsiString dummy = Trim(m.client) + "-" + Trim(m.suffix);
    throw EUnevenSplit("The transactions of " + dummy + " are not reallocated: " +
                       allocation::SplitTotalsText(dummy, feeTotal, costTotal) + ", not 100 %.");
  }
  return rows;
}

void DummyReallocation::insertReceptors(const Dummy& d, const Matter& m) {
  // Read again inside the transaction: another workstation may have changed the split meanwhile.
  const std::vector<AnsiString> rows = splitRows(m);
  if (rows.empty()) return;

  const bool isFee = d.type == "F";
  std::vector<int64_t> fractions;
  // Fees are split by the fee percentage column, and every other type by the cost percentage
  // column.
  for (const AnsiString& r : rows) fractions.push_back(amount(r, isFee ? split::FeePercent : split::CostPercent));

  // A fee without a kept amount is priced from the rate files: a fixed fee, or its hours at the rate.
  int64_t actual = d.kept;
  bool fixedFee = false;
  if (actual == 0 && isFee) {
    const allocation::HourlyRate rate{lookedUpRate(d, m, fixedFee), 100};
    // With a fixed fee the rate's value is the whole amount; otherwise it is priced per hour
    // against the dummy's billable hours.
    actual = fixedFee ? rate.cents : allocation::AmountForHours(d.hours, rate);
  }
  // The hours are rounded as the format bills them, but the amounts are shares of the dummy's
  // amount: pricing each receptor's rounded hours would bill more (or less) than the dummy holds.
  const bool tenths = isFee && m.tenthsFormat;
  const std::vector<int64_t> hours =
      CumulativeShares(d.hours, fractions, tenths ? allocation::Tenths : allocation::Hundredths);
  // Both splits go through CumulativeShares, so the receptors' shares come from one total rather
  // than being priced separately.
  const std::vector<int64_t> amounts = CumulativeShares(actual, fractions);

  for (std::size_t i = 0; i < rows.size(); ++i) {
    AnsiString r(fee::Length, ' ');
    // The record-number bytes are zeroed, and the insert is given only the bytes after them.
    r.replace(0, 4, AnsiString(4, '\0'));
    put(r, fee::Client, text(rows[i], split::ReceptorClient));
    put(r, fee::Suffix, Format("%7s", {Trim(text(rows[i], split::ReceptorCase))}));
    put(r, fee::Type, d.type);
    put(r, fee::Date, d.date);
    put(r, fee::SubType, d.subType);
    put(r, fee::ActEmp, d.employee);
    put(r, fee::EntryDate, SystemDateText);
    put(r, fee::Mark, "R");
    put(r, fee::Group, d.group);
    put(r, fee::FixedFee, fixedFee ? "F" : " ");
    // Each receptor carries the dummy's whole hours and amount as actuals, and only its billed
    // fields hold its share.
    putAmount(r, fee::ActHrs, d.hours);
    putAmount(r, fee::ActAmt, actual);
    put(r, fee::BilEmp, d.employee);
    putAmount(r, fee::BilHrs, hours[i]);
    putAmount(r, fee::BilAmt, amounts[i]);
    put(r, fee::Invoice, AnsiString(8, ' '));
    // The shared sequence is how the next run's taken and deleteReceptors find these receptors
    // again.
    put(r, fee::Sequence, d.sequence);
    InsertRecord(kFeesBySequence, r.substr(4));
    if (ledger_ && ledger_->Posts(d.type[0])) appendLedger(r, false);
  }
}

void DummyReallocation::openRateFiles() {
  // The files are opened once per object, on the first fee that needs a rate.
  if (rateFilesOpen_) return;
  if (!IsRecordFileOpen(StandardFileNo::Employee)) {
    OpenStandardFile(StandardFileNo::Employee);
    if (!IsRecordFileOpen(StandardFileNo::Employee))
      throw EAbort("Unable to open " + StandardFileEntry(StandardFileNo::Employee) + ".");
    opened_.push_back(StandardFileNo::Employee);
  }
  for (auto [fileNo, entry] : {std::pair{kEmployeeRates, "Yemrt.qf;YE"}, std::pair{kGroupRates, "ygrate.qf;YG"}}) {
    if (IsRecordFileOpen(fileNo)) continue;
    OpenRecordFile(fileNo, RecordFileDir + "\\" + entry, 0);
    opened_.push_back(fileNo);
    SetKeyPath(fileNo, 1);
  }
  rateFilesOpen_ = true;
}

int64_t DummyReallocation::lookedUpRate(const Dummy& d, const Matter& m, bool& fixedFee) {
  openRateFiles();
  fixedFee = false;
  AnsiString employee = recordOf(StandardFileNo::Employee);
  AnsiString department = "  ", classCode = "  ";
  if (GetEqualRecord(StandardFileNo::Employee, Format("%-4s", {d.employee}), employee, false)) {
    department = employee.substr(53, 2);
    // With no employee record, department and class stay blank, and their keys are still tried.
    classCode = employee.substr(55, 2);
  }
  struct Key {
    uint8_t fileNo;
    AnsiString key;
  };
  std::vector<Key> keys;
  if (!Trim(d.group).empty()) {
    // The group keys are tried first, in the order employee, department, class. The rate-code keys
    // follow in the same order, and the first row found wins.
    keys.push_back({kGroupRates, Format("E%-4sG%-4s", {d.employee, d.group})});
    keys.push_back({kGroupRates, Format("D%-4sG%-4s", {department, d.group})});
    keys.push_back({kGroupRates, Format("M%-4sG%-4s", {classCode, d.group})});
  }
  keys.push_back({kEmployeeRates, Format("%-4s%-2s", {d.employee, m.rateCode})});
  keys.push_back({kGroupRates, Format("D%-4sR%-4s", {department, m.rateCode})});
  keys.push_back({kGroupRates, Format("M%-4sR%-4s", {classCode, m.rateCode})});
  AnsiString row;
  for (const Key& k : keys) {
    row = recordOf(k.fileNo);
    if (!GetEqualRecord(k.fileNo, k.key, row, false)) continue;
    // Employee-rate rows hold the rate at offset 10. Group-rate rows hold a fixed-fee flag at 14
    // and the rate at 15.
    if (k.fileNo == kEmployeeRates) return amount(row, Field{10, 5, 2});
    fixedFee = row[14] == 'F';
    return amount(row, Field{15, 5, 2});
  }
  return 0;
}

void DummyReallocation::appendLedger(const AnsiString& feeRecord, bool reversing) {
  AnsiString r(ledger::Length, ' ');
  r.replace(0, 64, feeRecord.substr(0, 64));
  r.replace(0, 4, AnsiString(4, '\0'));
  // When reversing, all four amounts are negated, so a deleted receptor billed at 120.00 posts
  // -120.00.
  for (Field f : {fee::ActHrs, fee::ActAmt, fee::BilHrs, fee::BilAmt})
    putAmount(r, f, reversing ? -amount(feeRecord, f) : amount(feeRecord, f));
  for (int i = 0; i < ledger::AmountCount; ++i)
    putAmount(r, Field{ledger::FirstAmount + i * ledger::AmountSize, ledger::AmountSize, 2}, 0);
  put(r, ledger::Invoice, text(feeRecord, fee::Invoice));
  put(r, ledger::Sequence, text(feeRecord, fee::Sequence));
  // Like the fee inserts, the record goes in without its 4-byte record number.
  InsertRecord(LedgerAccountFile, r.substr(4));
}
