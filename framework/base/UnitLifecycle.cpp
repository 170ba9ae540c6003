/*
 * Keeps the program's registered units and starts and stops them in dependency order. startOrder
 * checks names and predecessors, then sorts topologically, taking at each step the ready unit with
 * the smallest name. StartAll and StartOrder both use it, so the whole order is known before any
 * start routine runs. Started units are appended to started_, which StopAll and a failed StartAll
 * walk backwards through stop.
 */
#include "framework/base/UnitLifecycle.h"

#include <algorithm>
#include <map>
#include <set>

#include "framework/base/ApplicationHooks.h"

// A function-local static is built on first call, so registrations made during the static
// initialisation of other files find it constructed whatever order those files initialise in.
UnitRegistry& UnitRegistry::Program() {
  static UnitRegistry registry;
  return registry;
}

void UnitRegistry::Register(UnitDefinition unit) { units_.push_back(Unit{std::move(unit)}); }

std::vector<UnitRegistry::Unit*> UnitRegistry::startOrder() {
  std::map<AnsiString, Unit*> byName;
  for (Unit& unit : units_)
    if (!byName.emplace(unit.definition.name, &unit).second)
      throw EUnitOrderError("Two units are named " + unit.definition.name);

  std::map<Unit*, int> waitingFor;                 // predecessors not yet placed
  std::map<Unit*, std::vector<Unit*>> successors;  // who waits for a unit
  for (Unit& unit : units_) {
    waitingFor[&unit] = 0;
    for (const AnsiString& predecessor : unit.definition.predecessors) {
      auto found = byName.find(predecessor);
      if (found == byName.end())
        throw EUnitOrderError("Unit " + unit.definition.name + " needs unit " + predecessor +
                              ", which is not registered");
      ++waitingFor[&unit];
      successors[found->second].push_back(&unit);
    }
  }

  auto byUnitName = [](const Unit* a, const Unit* b) { return a->definition.name < b->definition.name; };
  // The ready set is ordered by name, so units no predecessor orders start alphabetically,
  // whatever their registration order. A predecessor named twice is counted and released twice, so
  // counts still reach 0.
  std::set<Unit*, decltype(byUnitName)> ready(byUnitName);
  for (auto& [unit, count] : waitingFor)
    if (count == 0) ready.insert(unit);
  std::vector<Unit*> order;
  while (!ready.empty()) {
    Unit* next = *ready.begin();
    ready.erase(ready.begin());
    order.push_back(next);
    for (Unit* successor : successors[next])
      if (--waitingFor[successor] == 0) ready.insert(successor);
  }
  // A unit is placed exactly when its count reaches 0, so a short order means the units still
  // waiting each wait on another waiting unit.
  if (order.size() == units_.size()) return order;

  // Every unit left waits for another unit left: following the predecessors among them from any
  // of them runs into a cycle. It is named from its first name in order, so the message is stable.
  auto waiting = [&](Unit* unit) { return waitingFor[unit] > 0; };
  Unit* unit = std::find_if(waitingFor.begin(), waitingFor.end(), [&](auto& entry) { return entry.second > 0; })->first;
  std::vector<Unit*> path;
  while (std::find(path.begin(), path.end(), unit) == path.end()) {
    path.push_back(unit);
    for (const AnsiString& predecessor : unit->definition.predecessors)
      if (waiting(byName[predecessor])) {
        unit = byName[predecessor];
        break;
      }
  }
  // With A needing B, B needing A and C needing A, a walk from C goes C, A, B and meets A again.
  // The cycle is A, B, rotated to its smallest name, giving "A needs B needs A".
  std::vector<Unit*> cycle(std::find(path.begin(), path.end(), unit), path.end());
  std::rotate(cycle.begin(), std::min_element(cycle.begin(), cycle.end(), byUnitName), cycle.end());
  AnsiString names;
  for (Unit* member : cycle) names += member->definition.name + " needs ";
  throw EUnitOrderError("Units cannot be started: their predecessors form a cycle: " + names +
                        cycle.front()->definition.name);
}

std::vector<const UnitDefinition*> UnitRegistry::StartOrder() {
  std::vector<const UnitDefinition*> definitions;
  for (const Unit* unit : startOrder()) definitions.push_back(&unit->definition);
  return definitions;
}

void UnitRegistry::StartAll() {
  std::vector<Unit*> startedNow;
  try {
    for (Unit* unit : startOrder()) {
      // Units started by an earlier call are skipped, so a second StartAll starts only units
      // registered since.
      if (unit->started) continue;
      if (unit->definition.start) unit->definition.start();
      unit->started = true;
      started_.push_back(unit);
      startedNow.push_back(unit);
    }
  } catch (...) {
    // Only this call's units are stopped, and their stop routines' exception is dropped so the
    // start exception is the one rethrown.
    stop(startedNow);
    for (Unit* unit : startedNow) started_.erase(std::find(started_.begin(), started_.end(), unit));
    throw;
  }
}

void UnitRegistry::StopAll() {
  std::vector<Unit*> units;
  // started_ is emptied before any stop routine runs, so a throwing stop still leaves no unit
  // recorded as started.
  units.swap(started_);
  if (std::exception_ptr error = stop(units)) std::rethrow_exception(error);
}

std::exception_ptr UnitRegistry::stop(const std::vector<Unit*>& units) {
  std::exception_ptr first;
  for (auto it = units.rbegin(); it != units.rend(); ++it) {
    (*it)->started = false;
    try {
      if ((*it)->definition.stop) (*it)->definition.stop();
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  return first;
}

UnitRegistration::UnitRegistration(const char* name, std::initializer_list<const char*> predecessors,
                                   std::function<void()> start, std::function<void()> stop) {
  UnitRegistry::Program().Register(
      UnitDefinition{name, std::vector<AnsiString>(predecessors.begin(), predecessors.end()), std::move(start),
                     std::move(stop)});
}

RunningUnits::RunningUnits() { UnitRegistry::Program().StartAll(); }

// A destructor is noexcept by default, so an escaping exception would call std::terminate.
RunningUnits::~RunningUnits() {
  try {
    UnitRegistry::Program().StopAll();
  } catch (...) {
    HandleApplicationException(nullptr);
  }
}
