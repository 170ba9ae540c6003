/*
 * Tests for how TRightsRegistry resolves key paths and applies its access mask. A key that starts
 * with a backslash is resolved from the root, a relative key continues from the current key, and
 * an open that fails leaves the current key as it was. A key that is created is opened with full
 * access whatever the mask says, while opening an existing key, or an empty name, uses the mask.
 */
#include <gtest/gtest.h>

#include "platform/os/RegistryError.h"
#include "recordmgr/engine/RightsRegistry.h"

namespace {

TEST(RightsRegistryTest, AKeyBeginningWithABackslashStartsAtTheRootWhateverKeyIsCurrent) {
  TRightsRegistry registry(qn::os::HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(registry.OpenKey("\\SOFTWARE\\Korvo\\Btrieve", true));
  ASSERT_TRUE(registry.OpenKey("Configuration", true));  // relative: continues from the current key
  EXPECT_EQ(registry.CurrentPath(), "SOFTWARE\\Korvo\\Btrieve\\Configuration");
  ASSERT_TRUE(registry.OpenKey("\\SOFTWARE", false));
  EXPECT_EQ(registry.CurrentPath(), "SOFTWARE");
  // Configuration exists only under SOFTWARE\Korvo\Btrieve, so the open fails and the current path
  // stays SOFTWARE.
  EXPECT_FALSE(registry.OpenKey("Configuration", false));  // not under SOFTWARE itself
  EXPECT_EQ(registry.CurrentPath(), "SOFTWARE");
}

TEST(RightsRegistryTest, KeysOpenWithTheMaskAndCreatedKeysWithFullAccess) {
  TRightsRegistry registry(qn::os::HKEY_LOCAL_MACHINE);
  // The default access mask is KEY_ALL_ACCESS.
  EXPECT_EQ(registry.Access(), qn::os::KEY_ALL_ACCESS);
  registry.SetAccess(qn::os::KEY_READ);
  ASSERT_TRUE(registry.OpenKey("\\SOFTWARE\\Rights", true));
  // The write succeeds under a KEY_READ mask because the key was just created, and a created key
  // gets full access.
  registry.WriteString("Made", "with full access");
  EXPECT_EQ(registry.Access(), qn::os::KEY_READ);

  ASSERT_TRUE(registry.OpenKey("\\SOFTWARE\\Rights", false));
  EXPECT_EQ(registry.ReadString("Made"), "with full access");
  // Reopening the existing key applies the read-only mask, so writing throws RegistryError.
  EXPECT_THROW(registry.WriteString("Made", "again"), qn::os::RegistryError);

  // Create without a key opens the current key, with the mask.
  ASSERT_TRUE(registry.OpenKey("", true));
  // An empty name keeps the current path.
  EXPECT_EQ(registry.CurrentPath(), "SOFTWARE\\Rights");
  EXPECT_THROW(registry.WriteString("Made", "again"), qn::os::RegistryError);
}

}  // namespace
