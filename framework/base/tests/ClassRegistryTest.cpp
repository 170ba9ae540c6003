/*
 * Checks the class registry: registering component classes, finding and creating them by name
 * without regard to case, refusing a second class under a taken name, dropping a component whose
 * completion throws, and listing registered classes once each.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "framework/base/ClassRegistry.h"
#include "framework/base/ComponentError.h"

namespace {

class TRegistryNavButton : public TComponent {
  QN_CLASS(TRegistryNavButton, TComponent)
 public:
  using TComponent::TComponent;
  bool completed = false;
  void AfterConstruction() override { completed = true; }
};

class TRegistryFailing : public TComponent {
  QN_CLASS(TRegistryFailing, TComponent)
 public:
  using TComponent::TComponent;
  void AfterConstruction() override { throw std::runtime_error("create handler failed"); }
};

// Each test registers the classes it uses itself, so it passes whichever tests ran before; a
// repeated registration is harmless.
TEST(ClassRegistry, CreatesARegisteredClassByNameWithOwner) {
  RegisterClass<TRegistryNavButton>();
  RegisterClass<TRegistryNavButton>();  // registering twice is registering once
  EXPECT_EQ(FindRegisteredClass("tregistrynavbutton"), TRegistryNavButton::StaticClassInfo());

  TComponent owner(nullptr);
  TComponent* created = CreateComponentByClassName("TREGISTRYNAVBUTTON", &owner);
  auto* button = dynamic_cast<TRegistryNavButton*>(created);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->ClassNameIs("TRegistryNavButton"));
  // completed shows AfterConstruction ran as part of creation by name.
  EXPECT_TRUE(button->completed);
  EXPECT_EQ(button->Owner(), &owner);
}

TEST(ClassRegistry, UnknownNameIsAbsentAndCannotBeCreated) {
  EXPECT_EQ(FindRegisteredClass("TNoSuchClass"), nullptr);
  try {
    CreateComponentByClassName("TNoSuchClass", nullptr);
    FAIL() << "created an unregistered class";
  } catch (const EComponentError& e) {
    EXPECT_EQ(e.Message(), "Class TNoSuchClass is not registered");
  }
}

TEST(ClassRegistry, ADifferentClassUnderATakenNameIsRefused) {
  RegisterClass<TRegistryNavButton>();
  // A local class with its own StaticClassInfo that reuses TRegistryNavButton's name in a distinct
  // info object, so the registry sees two classes under one name.
  class TRegistryImpostor : public TComponent {
   public:
    using TComponent::TComponent;
    static const TClassInfo* StaticClassInfo() {
      static const TClassInfo info{"TRegistryNavButton", TComponent::StaticClassInfo(), nullptr};
      return &info;
    }
  };
  EXPECT_THROW(RegisterClass<TRegistryImpostor>(), EComponentError);
}

TEST(ClassRegistry, FailedCompletionDeletesTheNewComponent) {
  RegisterClass<TRegistryFailing>();
  TComponent owner(nullptr);
  EXPECT_THROW(CreateComponentByClassName("TRegistryFailing", &owner), std::runtime_error);
  // No component stays with the owner once AfterConstruction has thrown.
  EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST(ClassRegistry, ListsEachRegisteredClassOnce) {
  RegisterClass<TRegistryNavButton>();
  RegisterClass<TRegistryFailing>();
  RegisterClass<TRegistryNavButton>();
  const std::vector<const TClassInfo*> classes = RegisteredClasses();
  // Counting each info pointer checks that three registrations of two classes leave one entry
  // each.
  EXPECT_EQ(std::count(classes.begin(), classes.end(), TRegistryNavButton::StaticClassInfo()), 1);
  EXPECT_EQ(std::count(classes.begin(), classes.end(), TRegistryFailing::StaticClassInfo()), 1);
}

}  // namespace
