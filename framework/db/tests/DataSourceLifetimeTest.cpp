// Data sources, datasets and links may be freed in any order; whatever stays reads inactive.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/db/DataSource.h"
#include "framework/db/tests/DbTestSupport.h"

using namespace dbtest;

namespace {

// Deletes a heap source while two links still point at it; first is made active and its log is
// cleared, so the only entry it may record afterwards is the one caused by the delete.
TEST(DataSourceLifetime, FreedBeforeItsLinksLeavesThemInactive) {
  auto ds = People();
  Fill(*ds, 3);
  LoggingLink first, second;
  auto* source = new TDataSource(nullptr);
  source->SetDataSet(ds.get());
  first.SetDataSource(source);
  // second gets a four-record buffer, so a link with a window wider than one is detached too.
  second.SetBufferCount(4);
  second.SetDataSource(source);
  ASSERT_TRUE(first.Active());
  first.log.clear();

  // The delete has to reach every attached link: afterwards both DataSource() calls must return
  // null, and first reports no records.
  delete source;
  EXPECT_EQ(first.DataSource(), nullptr);
  EXPECT_EQ(second.DataSource(), nullptr);
  EXPECT_FALSE(first.Active());
  EXPECT_EQ(first.log, std::vector<std::string>{"active 0"});
  EXPECT_EQ(first.RecordCount(), 0);

  // The dataset goes on without the source.
  ds->Next();
  // The dataset keeps its own cursor: one Next moves it to the record with id 2 even though no
  // source watches it any more.
  EXPECT_EQ(CurrentId(*ds), 2);
}

// The source is owned by a TComponent on the stack, so it is destroyed with form at the closing
// brace, and the link must see that as a detach.
TEST(DataSourceLifetime, OwnedSourceGoesWithItsOwner) {
  auto ds = People();
  Fill(*ds, 3);
  LoggingLink link;
  {
    TComponent form(nullptr);
    auto* source = new TDataSource(&form);
    source->SetDataSet(ds.get());
    link.SetDataSource(source);
  }
  EXPECT_EQ(link.DataSource(), nullptr);
  EXPECT_FALSE(link.Active());
}

// The reverse order: the dataset from People() dies at the end of the inner block while the source
// lives on, so the source must forget it, drop to dsInactive and deactivate its link.
TEST(DataSourceLifetime, DatasetFreedBeforeItsSource) {
  TDataSource source(nullptr);
  LoggingLink link;
  link.SetDataSource(&source);
  {
    auto ds = People();
    Fill(*ds, 2);
    source.SetDataSet(ds.get());
    ASSERT_TRUE(link.Active());
  }
  EXPECT_EQ(source.DataSet(), nullptr);
  EXPECT_EQ(source.State(), dsInactive);
  EXPECT_FALSE(link.Active());
}

// big widens the source's window to 8 records; once big is destroyed, small must see one record at
// slot 0 again after moving to Last and back to First.
TEST(DataSourceLifetime, LinkFreedFirstNoLongerCountsForTheWindow) {
  auto ds = People();
  Fill(*ds, 10);
  TDataSource source(nullptr);
  source.SetDataSet(ds.get());
  LoggingLink small;
  small.SetDataSource(&source);
  {
    LoggingLink big;
    big.SetBufferCount(8);
    big.SetDataSource(&source);
    EXPECT_EQ(big.RecordCount(), 8);
  }
  ds->Last();
  ds->First();
  EXPECT_EQ(small.RecordCount(), 1);
  EXPECT_EQ(small.ActiveRecord(), 0);
}

// While disabled, the link goes inactive and a Next is not reported to it (its log stays empty);
// OnStateChange fires once on disable and once on enable, hence 2.
TEST(DataSourceLifetime, DisabledSourceMakesItsLinksInactive) {
  auto ds = People();
  Fill(*ds, 2);
  TDataSource source(nullptr);
  source.SetDataSet(ds.get());
  LoggingLink link;
  link.SetDataSource(&source);
  int stateChanges = 0;
  source.OnStateChange = [&](TComponent*) { ++stateChanges; };
  source.SetEnabled(false);
  EXPECT_FALSE(link.Active());
  EXPECT_EQ(source.State(), dsInactive);
  link.log.clear();
  ds->Next();
  EXPECT_TRUE(link.log.empty());
  source.SetEnabled(true);
  EXPECT_TRUE(link.Active());
  EXPECT_EQ(stateChanges, 2);
}

// detail already follows masterSource, so making master follow detailSource would close a loop;
// the refusal has to come as an EDatabaseError with the message below.
TEST(DataSourceLifetime, CircularLinksAreRefused) {
  MemoryDataSet master(nullptr), detail(nullptr);
  DefinePeople(master);
  DefinePeople(detail);
  TDataSource masterSource(nullptr), detailSource(nullptr);
  masterSource.SetDataSet(&master);
  detailSource.SetDataSet(&detail);
  detail.SetMasterSource(&masterSource);
  try {
    master.SetMasterSource(&detailSource);
    FAIL() << "a dataset became its own master";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Circular datalinks are not allowed");
  }
  // A source whose dataset would follow the source itself.
  EXPECT_THROW(masterSource.SetDataSet(&detail), EDatabaseError);
  EXPECT_EQ(masterSource.DataSet(), &master);
}

}  // namespace

namespace {

// first holds 2 records and second holds 5 with the cursor on the last one. The link's log must
// show it going inactive and then active again, and its three-record window must end at the
// current record, which puts it at slot 2.
TEST(DataSourceLifetime, SwitchingBetweenOpenDatasetsRebindsTheLinks) {
  auto first = People();
  auto second = People();
  Fill(*first, 2);
  Fill(*second, 5);
  second->Last();
  TDataSource source(nullptr);
  source.SetDataSet(first.get());
  LoggingLink link;
  link.SetBufferCount(3);
  link.SetDataSource(&source);
  link.log.clear();
  source.SetDataSet(second.get());
  EXPECT_EQ(link.log, (std::vector<std::string>{"active 0", "active 1"}));
  EXPECT_EQ(link.RecordCount(), 3);
  EXPECT_EQ(link.ActiveRecord(), 2);
}

// Being fixed to its source does not stop the link from being cleared when that source is deleted.
TEST(DataSourceLifetime, FreedBeforeAFixedLinkLeavesItInactive) {
  auto ds = People();
  Fill(*ds, 2);
  LoggingLink link;
  auto* source = new TDataSource(nullptr);
  source->SetDataSet(ds.get());
  link.SetDataSource(source);
  link.SetDataSourceFixed(true);
  delete source;
  EXPECT_EQ(link.DataSource(), nullptr);
  EXPECT_FALSE(link.Active());
}

// A control's handler may free other controls (and their links or sources) while the dataset
// is still telling everyone of the same change.
class FreeingLink : public TDataLink {
 public:
  // Run at most once, on the first scroll this link hears.
  std::function<void()> onScroll;

 protected:
  void DataSetScrolled(int) override {
    // std::exchange empties onScroll before the call, so a re-entrant scroll cannot run it again.
    // The callable lives in the returned temporary, so it survives even if it frees the link or
    // its source.
    if (onScroll) std::exchange(onScroll, nullptr)();
  }
};

// During the Next notification first deletes second; third must still hear the scroll exactly
// once, with a distance of 1.
TEST(DataSourceLifetime, ALinkFreedDuringANotificationHearsNoMore) {
  auto ds = People();
  Fill(*ds, 3);
  TDataSource source(nullptr);
  source.SetDataSet(ds.get());
  FreeingLink first;
  first.SetDataSource(&source);
  auto* second = new LoggingLink;
  second->SetDataSource(&source);
  LoggingLink third;
  third.SetDataSource(&source);
  first.onScroll = [&] { delete second; };
  ds->Next();
  EXPECT_EQ(third.scrolls, std::vector<int>{1});
}

// A few links and more than the walk keeps on the stack: the one freed was told already, and
// every other is told once, also those after the freeing one.
TEST(DataSourceLifetime, AnEarlierLinkFreedDuringANotificationLeavesTheLaterOnesTold) {
  // The freeing link is attached in the middle, at i == count / 2: after others[0] and others[1]
  // when count is 5, and after others[0] to others[4] when count is 11.
  for (const int count : {5, 11}) {
    SCOPED_TRACE(count);
    auto ds = People();
    Fill(*ds, 3);
    TDataSource source(nullptr);
    source.SetDataSet(ds.get());
    std::vector<std::unique_ptr<LoggingLink>> others;
    FreeingLink freeing;
    for (int i = 0; i < count; ++i) {
      if (i == count / 2) freeing.SetDataSource(&source);
      others.push_back(std::make_unique<LoggingLink>());
      others.back()->SetDataSource(&source);
    }
    // Resetting the unique_ptr destroys the link mid-notification; the loop below skips that empty
    // slot and requires one scroll of 1 from every link that remains.
    freeing.onScroll = [&] { others[1].reset(); };
    ds->Next();
    for (size_t i = 0; i < others.size(); ++i)
      if (others[i]) EXPECT_EQ(others[i]->scrolls, std::vector<int>{1}) << i;
  }
}

// Both sources watch the same dataset. The link on firstSource deletes secondSource during the
// first scroll, so secondSource's OnDataChange must never run (heard stays 0). The second Next
// reaching id 3 shows the dataset still works after losing a source.
TEST(DataSourceLifetime, ASourceFreedDuringANotificationHearsNoMore) {
  auto ds = People();
  Fill(*ds, 3);
  TDataSource firstSource(nullptr);
  firstSource.SetDataSet(ds.get());
  auto* secondSource = new TDataSource(nullptr);
  secondSource->SetDataSet(ds.get());
  int heard = 0;
  secondSource->OnDataChange = [&](TComponent*, TField*) { ++heard; };
  FreeingLink link;
  link.SetDataSource(&firstSource);
  link.onScroll = [&] { delete secondSource; };
  ds->Next();
  EXPECT_EQ(heard, 0);
  ds->Next();
  EXPECT_EQ(CurrentId(*ds), 3);
}

}  // namespace
