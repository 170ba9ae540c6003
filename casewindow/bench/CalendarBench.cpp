// The calendar search on a file of 100,000 items (single, two- and three-attorney groups over six
// attorneys and 400 matters, dates spread over five years), each case against a direct walk of the
// same key range through the record manager's call object (get-greater-or-equal, then get-next),
// reading the same records and, where the search folds groups by their number, the same group
// reads on key 5. The search fills its rows' texts and paints nothing; its question every 1000 rows
// is answered Yes.
//   - by_date: one year by date (key 1);
//   - by_attorney: every item of one attorney (key 4), groups folded;
//   - by_client: every item of one client's matters (key 2);
//   - month_window: one attorney's 42 days (key 4, the month view's window).
// Prints, after the table:
//   ratio calendar_search_<case> <search rows/s / walked records/s>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "casewindow/calendar/CalendarSearch.h"
#include "core/FileDates.h"
#include "datagrid/datasets/DcTbTable.h"
#include "dialogs/bench/ScratchMachine.h"
#include "dialogs/bench/SeededDataFolder.h"
#include "framework/base/DateTime.h"
#include "framework/base/FormatText.h"
#include "framework/ui/kernel/MessageBoxService.h"
#include "framework/ui/bench/WidgetBenchmarks.h"
#include "recordmgr/EngineError.h"
#include "recordmgr/WinBtr.h"

namespace {

constexpr int kItems = 100000;
constexpr const char* kAttorneys[] = {"AB", "CD", "EF", "GH", "IJ", "KL"};

std::filesystem::path scratch;
std::string data;

std::string fileDate(int day) {
  AnsiString text;
  DateToFileDate(true, text, EncodeDate(2021, 1, 1) + day);
  return text;
}

struct Member {
  int item;
  int position;  // 0 .. size-1
  int size;
};

void makeFolder() {
  data = qn::bench::seedEmptyDataFolder(scratch, "calendar", {"Cal.qf", "YTable.qf"});
  std::vector<Member> members;
  for (int i = 0; i < kItems; ++i)
    for (int p = 0, size = i % 3 + 1; p < size; ++p) members.push_back({i, p, size});
  qn::bench::fillTable(data, "Cal.qf", "CALENDAR", static_cast<int>(members.size()) + 1, [&](const auto& put, int n) {
    if (n == 1) {
      put("Date", "++++++");
      put("Time", "++++");
      put("JoinPrefix", "++++++++");
      put("JoinSuffix", "+++++");
      return;
    }
    const Member& m = members[n - 2];
    const int matter = (m.item * 7) % 400;
    put("Client", Format("%-7s", {"C" + std::to_string(matter / 4)}));
    put("Case", Format("%7d", {matter % 4 + 1}));
    put("Atty", Format("%-4s", {kAttorneys[(m.item + m.position) % 6]}));
    put("Date", fileDate(static_cast<int>((static_cast<long long>(m.item) * 7919) % 1826)));
    put("Time", Format("%.2d%.2d", {8 + m.item % 10, (m.item % 4) * 15}));
    put("JoinPrefix", Format("%8d", {m.item + 1}));
    put("JoinSuffix", Format("%5d", {m.size == 1 ? 1 : m.size + m.position}));
    put("itemcode1", "HR");
    put("ItemDesc1", "Hearing on the motion number " + std::to_string(m.item));
    put("PlaceName", "Courtroom " + std::to_string(m.item % 9));
  });
}

// The record manager is loaded through the recording library, which keeps every call in one
// growing log. Emptied before each case, the log stays within the room it already has: grown, it
// is copied whole, into whichever case happens to be running then.
void forgetRecordedCalls() {
  static const auto clear = [] {
    void* recording = dlopen("librecwbtrv.so", RTLD_NOW | RTLD_NOLOAD);
    return recording ? reinterpret_cast<void (*)()>(dlsym(recording, "RECWBTRV_CLEAR")) : nullptr;
  }();
  if (clear) clear();
}

struct Case {
  const char* name;
  CalendarCriteria criteria;
};

std::vector<Case> cases() {
  CalendarCriteria byDate;
  byDate.From = fileDate(365);
  byDate.To = fileDate(729);
  CalendarCriteria byAttorney;
  byAttorney.Attorney = "CD";
  CalendarCriteria byClient;
  byClient.Client = "C17";
  CalendarCriteria month;
  month.Attorney = "EF";
  month.From = fileDate(400);
  month.To = fileDate(441);
  return {{"by_date", byDate}, {"by_attorney", byAttorney}, {"by_client", byClient}, {"month_window", month}};
}

TdcTbTable& calendar() {
  static TdcTbTable* table = [] {
    auto* t = new TdcTbTable(nullptr);
    t->SetDatabaseName(data.c_str());
    t->SetTableName("Cal.qf;RES:CALENDAR");
    t->SetIndexName("1");
    t->Open();
    return t;
  }();
  return *table;
}

void search(benchmark::State& state, const CalendarCriteria& criteria) {
  CalendarSearch search(calendar());
  const ItemColours colours{{"HR", '2'}};
  forgetRecordedCalls();
  int64_t rows = 0;
  for (auto _ : state) {
    search.Run(criteria, colours);
    rows += static_cast<int64_t>(search.Rows.size());
  }
  if (rows == 0) state.SkipWithError("the search found nothing");
  state.SetItemsProcessed(rows);
}

std::string keyText(const VariantArray& values) {
  std::string key;
  for (const Variant& v : values) key += v.AsString();
  return key;
}

// The records of key k from start to end, walked on the call object; each group member (position
// above 1) read again with its whole group on key 5 when the search would.
void walk(benchmark::State& state, const CalendarCriteria& criteria) {
  const CalendarRange range = ChooseCalendarRange(criteria);
  const int key = std::stoi(range.Index);
  const std::string start = keyText(range.ReadStart), end = keyText(range.ReadEnd);
  const bool groupReads = key == 3 || key == 4;
  TWinBtr btr;
  btr.Open((data + "/Cal.qf").c_str(), nullptr, 0);
  TWinBtr groups;
  groups.Open((data + "/Cal.qf").c_str(), nullptr, 0);
  forgetRecordedCalls();
  int64_t read = 0;
  for (auto _ : state) {
    std::vector<std::string> pending;
    try {
      std::vector<char> first(start.begin(), start.end());
      first.resize(64, '\0');
      for (btr.GetByKey(9, first.data(), static_cast<uint16_t>(first.size()), static_cast<uint8_t>(key));;
           btr.GetNext()) {
        if (std::memcmp(btr.KeyBuffer, end.data(), end.size()) > 0) break;
        ++read;
        const char* record = reinterpret_cast<const char*>(btr.DataBuffer);
        if (groupReads && std::atoi(std::string(record + 40, 5).c_str()) > 1) pending.emplace_back(record + 32, 8);
      }
    } catch (const EKorvoEOFError&) {
    }
    for (const std::string& group : pending) {
      const std::string from = group + "    2";
      try {
        for (groups.GetByKey(9, from.data(), static_cast<uint16_t>(from.size()), 5);; groups.GetNext()) {
          if (std::memcmp(groups.KeyBuffer, group.data(), 8) != 0) break;
          ++read;
        }
      } catch (const EKorvoEOFError&) {
      }
    }
  }
  state.SetItemsProcessed(read);
}

}  // namespace

int main(int argc, char** argv) {
  return qn::bench::runInScratchMachine("calendar-bench", scratch, [&] {
    makeFolder();
    qn::ui::setMessageBoxPresenter([](const MessageBoxRequest&) { return mrYes; });
    for (const Case& c : cases()) {
      const CalendarCriteria criteria = c.criteria;
      benchmark::RegisterBenchmark((std::string("calendar_search_") + c.name).c_str(),
                                   [criteria](benchmark::State& s) { search(s, criteria); })
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark((std::string("calendar_walk_") + c.name).c_str(),
                                   [criteria](benchmark::State& s) { walk(s, criteria); })
          ->Unit(benchmark::kMillisecond);
    }
    return qn::ui::runWidgetBenchmarks(argc, argv, [](const qn::testing::RatioReporter& reporter) {
      for (const Case& c : cases()) {
        const std::string name = std::string("calendar_search_") + c.name;
        reporter.printRatio("ratio", name.c_str(), name, std::string("calendar_walk_") + c.name);
      }
      calendar().Close();
    });
  });
}
