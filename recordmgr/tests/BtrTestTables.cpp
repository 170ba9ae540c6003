/*
 * Builds record-manager cursors on test files and reads and writes their raw record bytes.
 * openTable registers the fields before Activate and switches to the index last; failureOf turns
 * engine exceptions into the statuses tests compare.
 */
#include "recordmgr/tests/BtrTestTables.h"

#include <cstring>

#include "recordmgr/BtrieveError.h"
#include "recordmgr/btrieve/DictionaryFieldRecord.h"
#include "recordmgr/EngineError.h"

namespace btrtest {

std::unique_ptr<TBtrTable> openTable(const std::string& path, const std::vector<TestField>& fields, const char* index,
                                     uint32_t shareMode, uint32_t openMode, const uint8_t* clientId) {
  std::unique_ptr<TBtrTable> table(
      CreateCursor<TBtrTable>(nullptr, shareMode, openMode, "", path.c_str(), nullptr, clientId));
  table->SetPhysicalName(path);
  uint16_t number = 0;
  for (const TestField& field : fields) {
    DictionaryFieldRecord record{};
    // Names are space-padded to full width and copied without their terminator.
    std::memset(record.Name, ' ', sizeof record.Name);
    std::memcpy(record.Name, field.name, std::strlen(field.name));
    record.DataType = field.storedType;
    record.Offset = field.offset;
    record.Size = field.size;
    record.Decimals = field.decimals;
    // Field numbers start at 1, in the order the fields are given.
    table->AddDictionaryField(record, ++number);
  }
  table->Activate();
  table->SwitchToIndex(index, nullptr, 0, false);
  return table;
}

void insert(TBtrTable& table, const std::vector<uint8_t>& record) {
  std::vector<uint8_t> buffer(record);
  // A shorter builder record is padded with zero bytes to the table's record size.
  buffer.resize(table.GetRecordSize());
  table.InsertRecord(0, buffer.data());
}

void placeText(std::vector<uint8_t>& record, size_t offset, const std::string& text) {
  std::memcpy(record.data() + offset, text.data(), text.size());
}

int32_t int32At(const void* record, size_t offset) {
  int32_t value = 0;
  std::memcpy(&value, static_cast<const uint8_t*>(record) + offset, sizeof value);
  return value;
}

std::pair<int, std::string> failureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EBtrieveEngineError& error) {
    // A record-manager error gives its own status; end of file counts as 9, any other engine error
    // as -1.
    return {error.BtrieveStatus(), error.KeyText()};
  } catch (const EKorvoEOFError&) {
    return {9, ""};
  } catch (const EKorvoEngineError&) {
    return {-1, ""};
  }
  return {0, ""};
}

std::string textAt(const void* record, size_t offset, size_t size) {
  const char* text = static_cast<const char*>(record) + offset;
  // strnlen stops at size, so a field filled to its full width is read without going past it.
  return std::string(text, strnlen(text, size));
}

}  // namespace btrtest
