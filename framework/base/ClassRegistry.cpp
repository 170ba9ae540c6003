/*
 * Keeps one process-wide list of class info and factory pairs, guarded by a single mutex.
 * Registration, lookup and listing each hold the lock for their whole work. Lookup walks the list
 * and compares names without regard to case. Creation copies the factory out under the lock and
 * calls it after the lock is released, so a constructor that registers or looks up classes itself
 * does not block on the non-recursive mutex.
 */
#include "framework/base/ClassRegistry.h"

#include <strings.h>

#include <mutex>
#include <vector>

#include "framework/base/ComponentError.h"

namespace {

struct RegisteredClass {
  const TClassInfo* cls;
  ComponentFactory factory;
};

std::mutex registryMutex;
std::vector<RegisteredClass> registered;

// The caller must hold registryMutex. The returned pointer points into the vector, which push_back
// may reallocate, so it is good only while that lock is held.
const RegisteredClass* find(const AnsiString& name) {
  for (const RegisteredClass& entry : registered)
    if (strcasecmp(entry.cls->name, name.c_str()) == 0) return &entry;
  return nullptr;
}

}  // namespace

void RegisterComponentClass(const TClassInfo* cls, ComponentFactory factory) {
  std::lock_guard lock(registryMutex);
  if (const RegisteredClass* existing = find(cls->name)) {
    // The same class registered again is a no-op.
    if (existing->cls == cls) return;
    throw EComponentError(AnsiString("A different class named ") + cls->name + " is already registered");
  }
  registered.push_back({cls, factory});
}

const TClassInfo* FindRegisteredClass(const AnsiString& ClassName) {
  std::lock_guard lock(registryMutex);
  const RegisteredClass* entry = find(ClassName);
  return entry ? entry->cls : nullptr;
}

std::vector<const TClassInfo*> RegisteredClasses() {
  std::lock_guard lock(registryMutex);
  std::vector<const TClassInfo*> classes;
  for (const RegisteredClass& entry : registered) classes.push_back(entry.cls);
  return classes;
}

TComponent* ConstructComponentByClassName(const AnsiString& ClassName, TComponent* AOwner) {
  ComponentFactory factory;
  {
    std::lock_guard lock(registryMutex);
    const RegisteredClass* entry = find(ClassName);
    if (!entry) throw EComponentError("Class " + ClassName + " is not registered");
    // Only the factory is taken out of the lock; the entry pointer is not used once the lock is
    // released.
    factory = entry->factory;
  }
  return factory(AOwner);
}

TComponent* CreateComponentByClassName(const AnsiString& ClassName, TComponent* AOwner) {
  TComponent* component = ConstructComponentByClassName(ClassName, AOwner);
  try {
    component->AfterConstruction();
  } catch (...) {
    // The half-made component is deleted before the exception goes on, so the caller never
    // receives it.
    delete component;
    throw;
  }
  return component;
}
