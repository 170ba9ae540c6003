/*
 * Checks how UnitRegistry orders, starts and stops units. Each unit is registered by name, with
 * the names of its predecessors and with start and stop callbacks. The tests expect StartAll to
 * start each unit after its predecessors, and to choose the alphabetically smallest ready name
 * when more than one is free. StopAll stops units in reverse start order. A cycle, an unknown
 * predecessor or a duplicate name is refused before any unit starts. A failed start stops what
 * already ran, and every stop still runs when one of them throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/base/UnitLifecycle.h"

namespace {

using Log = std::vector<std::string>;

// Builds a definition whose callbacks append "start <name>" or "stop <name>" to the log. The log
// is captured by reference, so it must outlive every StartAll and StopAll call on the registry.
UnitDefinition unit(const std::string& name, std::vector<AnsiString> predecessors, Log& log) {
  return UnitDefinition{name, std::move(predecessors), [&log, name] { log.push_back("start " + name); },
                        [&log, name] { log.push_back("stop " + name); }};
}

TEST(UnitLifecycle, StartsAfterPredecessorsOnceAndStopsInReverse) {
  Log log;
  UnitRegistry units;
  // Registered in an order that C++ static initialisation might give.
  units.Register(unit("core/Settings", {"recordmgr/Sessions", "datagrid/Texts"}, log));
  units.Register(unit("platform/RecordFiles", {}, log));
  units.Register(unit("recordmgr/Sessions", {"platform/RecordFiles"}, log));
  units.Register(unit("datagrid/Texts", {}, log));

  units.StartAll();
  // Units that have already started are not started again, so this second call adds nothing to the
  // log.
  units.StartAll();  // once only
  EXPECT_EQ(log, (Log{"start datagrid/Texts", "start platform/RecordFiles", "start recordmgr/Sessions",
                      "start core/Settings"}));
  log.clear();

  // The unit registered after startup depends on a unit that is already running, so the next
  // StartAll starts only this one.
  units.Register(unit("app/Late", {"core/Settings"}, log));
  units.StartAll();
  EXPECT_EQ(log, Log{"start app/Late"});
  log.clear();

  units.StopAll();
  // The late unit stops first because it started last; the rest stop in the reverse of the first
  // start order.
  EXPECT_EQ(log, (Log{"stop app/Late", "stop core/Settings", "stop recordmgr/Sessions", "stop platform/RecordFiles",
                      "stop datagrid/Texts"}));
}

TEST(UnitLifecycle, TheStartOrderIsTheOrderStartAllTakesAndStartsNothing) {
  Log log;
  UnitRegistry units;
  units.Register(unit("z/Independent", {}, log));
  units.Register(unit("b/Needs", {"c/Needed"}, log));
  units.Register(unit("c/Needed", {}, log));
  units.Register(unit("a/Independent", {}, log));
  std::vector<std::string> order;
  for (const UnitDefinition* definition : units.StartOrder()) order.push_back(definition->name);
  // The units a, c and z are ready at once; a is taken first, then c, which frees b, and b sorts
  // before z.
  EXPECT_EQ(order, (std::vector<std::string>{"a/Independent", "c/Needed", "b/Needs", "z/Independent"}));
  // StartOrder only computes the order and calls no start callback.
  EXPECT_TRUE(log.empty());
  units.StartAll();
  EXPECT_EQ(log, (Log{"start a/Independent", "start c/Needed", "start b/Needs", "start z/Independent"}));
}

TEST(UnitLifecycle, CycleIsRefusedBeforeAnythingStartsWithTheCycleNamed) {
  Log log;
  UnitRegistry units;
  units.Register(unit("a/Free", {}, log));
  units.Register(unit("b/First", {"c/Second"}, log));
  units.Register(unit("c/Second", {"d/Third"}, log));
  units.Register(unit("d/Third", {"b/First"}, log));
  units.Register(unit("e/Waiting", {"c/Second"}, log));
  try {
    units.StartAll();
    FAIL() << "a cycle was started";
  } catch (const EUnitOrderError& e) {
    // The message names the cycle from b/First back to itself. e/Waiting only depends on the
    // cycle, so it is not named, and a/Free is not started.
    EXPECT_EQ(e.Message(),
              "Units cannot be started: their predecessors form a cycle: b/First needs c/Second needs d/Third needs "
              "b/First");
  }
  EXPECT_TRUE(log.empty());
}

TEST(UnitLifecycle, UnknownPredecessorAndDuplicateNameAreRefused) {
  Log log;
  UnitRegistry unknown;
  // The predecessor name matches no registered unit, so StartAll refuses it.
  unknown.Register(unit("core/Settings", {"recordmgr/Sesions"}, log));
  try {
    unknown.StartAll();
    FAIL();
  } catch (const EUnitOrderError& e) {
    EXPECT_EQ(e.Message(), "Unit core/Settings needs unit recordmgr/Sesions, which is not registered");
  }
  UnitRegistry duplicate;
  duplicate.Register(unit("core/Settings", {}, log));
  duplicate.Register(unit("core/Settings", {}, log));
  // A duplicate name is accepted by Register and refused only by StartAll.
  EXPECT_THROW(duplicate.StartAll(), EUnitOrderError);
  EXPECT_TRUE(log.empty());
}

TEST(UnitLifecycle, FailedStartStopsWhatStartedAndPassesTheErrorOn) {
  Log log;
  UnitRegistry units;
  units.Register(unit("a/One", {}, log));
  units.Register(unit("b/Two", {"a/One"}, log));
  // This unit's start throws and its stop callback is empty.
  units.Register(UnitDefinition{"c/Three", {"b/Two"}, [] { throw std::runtime_error("no WSID entry"); }, {}});
  EXPECT_THROW(units.StartAll(), std::runtime_error);
  // a/One and b/Two are stopped in reverse order before the start error is passed to the caller.
  EXPECT_EQ(log, (Log{"start a/One", "start b/Two", "stop b/Two", "stop a/One"}));
  log.clear();
  units.StopAll();
  // Units already stopped by the failed start are not stopped a second time.
  EXPECT_TRUE(log.empty()) << "nothing is left running";
}

TEST(UnitLifecycle, EveryStopRunsAndTheFirstErrorComesThroughAfter) {
  Log log;
  UnitRegistry units;
  units.Register(unit("a/One", {}, log));
  // b/Two has an empty start callback and a stop callback that throws.
  units.Register(UnitDefinition{"b/Two", {"a/One"}, {}, [] { throw std::runtime_error("session list busy"); }});
  units.Register(unit("c/Three", {"b/Two"}, log));
  units.StartAll();
  log.clear();
  EXPECT_THROW(units.StopAll(), std::runtime_error);
  // The stop of a/One still runs after b/Two fails, and the error is raised only once every stop
  // has been tried.
  EXPECT_EQ(log, (Log{"stop c/Three", "stop a/One"}));
}

}  // namespace
