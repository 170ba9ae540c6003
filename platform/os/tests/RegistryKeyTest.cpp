/*
 * Tests RegistryKey, which keeps keys and typed values for each root key in a hive text file under
 * registryDir. Every RegistryKey that opens the file reads it, and writes rewrite it. A test opens
 * a path with OpenKey, creating any missing levels when asked, then writes and reads string,
 * integer, bool and binary values through the current key. Key and value names compare without
 * case. Reads see the file as it stands on disk, so changes made by another RegistryKey or another
 * program show at once. A damaged hive is refused, with its file and line in the error, and is
 * left untouched. injectFault makes one chosen open, write or flush fail, to show that the failure
 * leaves the previous file in place.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "testing/TestFiles.h"
#include "platform/os/FaultInjection.h"
#include "platform/os/HiveFile.h"
#include "platform/os/MachineRoot.h"
#include "platform/os/RegistryKey.h"

namespace {
using namespace qn::os;
namespace fs = std::filesystem;

// The test reads and writes this file directly to check the stored text; another root key uses a
// separate hive.
std::string hivePath() { return registryDir() + "/HKEY_LOCAL_MACHINE.hive"; }

// Opens the host key with create set, so every missing level is made. EXPECT_TRUE only records a
// failure, so the key is returned either way.
RegistryKey hostKey() {
  RegistryKey reg(HKEY_LOCAL_MACHINE);
  EXPECT_TRUE(reg.OpenKey("\\Software\\Vantor\\Quillon\\Host", true));
  return reg;
}

TEST(RegistryKeyTest, MissingKeyAnswersFalseAndWritesNothing) {
  // With KEY_READ and create false, a missing key answers false; the last check shows that merely
  // looking made no hive file.
  RegistryKey reg(HKEY_LOCAL_MACHINE, KEY_READ);
  EXPECT_FALSE(reg.OpenKey("\\Software\\Vantor\\Quillon\\Host", false));
  EXPECT_FALSE(reg.HasCurrentKey());
  EXPECT_FALSE(reg.KeyExists("\\Software"));
  EXPECT_FALSE(fs::exists(hivePath()));

  EXPECT_FALSE(RegistryKey(0x80000005).OpenKey("\\Software", true)) << "an unknown root key";
}

TEST(RegistryKeyTest, OpenWithCreateMakesEveryLevelForEveryone) {
  RegistryKey writer(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(writer.OpenKey("\\Software\\Vantor\\Quillon\\Host", true));
  // CurrentPath drops the leading backslash and keeps each level spelled as it was written.
  EXPECT_EQ(writer.CurrentPath(), "Software\\Vantor\\Quillon\\Host");

  RegistryKey reader(HKEY_LOCAL_MACHINE, KEY_READ);
  // A reader using other letter case finds the keys, because each level compares without case.
  EXPECT_TRUE(reader.KeyExists("\\SOFTWARE\\vantor"));
  ASSERT_TRUE(reader.OpenKey("\\software\\VANTOR\\quillon\\host", false));
  EXPECT_FALSE(RegistryKey(HKEY_CURRENT_USER).KeyExists("\\Software")) << "hives are separate";
}

TEST(RegistryKeyTest, RelativePathsContinueFromTheCurrentKey) {
  RegistryKey reg(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(reg.OpenKey("\\Software", true));
  // A path without a leading backslash continues below the current key, so both levels are created
  // under Software.
  ASSERT_TRUE(reg.OpenKey("Korvo\\Btrieve", true));
  EXPECT_EQ(reg.CurrentPath(), "Software\\Korvo\\Btrieve");
  ASSERT_TRUE(reg.OpenKey("\\Software", false)) << "a leading backslash starts at the root";
  EXPECT_EQ(reg.CurrentPath(), "Software");
  EXPECT_TRUE(reg.KeyExists("Korvo"));
  // Relative names start from the current key. The second level was made under the first, not
  // directly under Software, so it is not found here.
  EXPECT_FALSE(reg.KeyExists("Btrieve"));
  reg.CloseKey();
  // After CloseKey, listing works on the root itself, whose only subkey so far is Software.
  EXPECT_EQ(reg.GetKeyNames(), std::vector<AnsiString>{"Software"}) << "with no key open, the root";
}

struct TypeCase {
  const char* stored;
  std::function<void(RegistryKey&)> write;
};

TEST(RegistryKeyTest, ReadingAValueOfAnotherTypeRaises) {
  const unsigned char bytes[] = {0x00, 0xFF, 0x10};
  std::vector<TypeCase> cases = {
      {"string", [](RegistryKey& r) { r.WriteString("Value", "12"); }},
      {"integer", [](RegistryKey& r) { r.WriteInteger("Value", 12); }},
      {"binary", [&](RegistryKey& r) { r.WriteBinaryData("Value", bytes, sizeof bytes); }},
  };
  // ReadBool is grouped with the integer readers, so a bool is read from an integer value. Each
  // stored type meets all four readers, and only the matching kind must succeed.
  std::vector<std::pair<const char*, std::function<void(RegistryKey&)>>> readers = {
      {"string", [](RegistryKey& r) { r.ReadString("VALUE"); }},
      {"integer", [](RegistryKey& r) { r.ReadInteger("VALUE"); }},
      {"integer", [](RegistryKey& r) { r.ReadBool("VALUE"); }},
      {"binary",
       [](RegistryKey& r) {
         unsigned char b[8];
         r.ReadBinaryData("VALUE", b, sizeof b);
       }},
  };
  RegistryKey reg = hostKey();
  // Every case overwrites the same value with a new type, so the stored type is whatever the last
  // write gave. Reads spell the name "VALUE", which also exercises case-insensitive lookup.
  for (const TypeCase& c : cases) {
    c.write(reg);
    for (const auto& [kind, read] : readers) {
      SCOPED_TRACE(std::string(c.stored) + " read as " + kind);
      if (std::string(kind) == c.stored) {
        EXPECT_NO_THROW(read(reg));
      } else {
        try {
          read(reg);
          ADD_FAILURE() << "no error";
        } catch (const RegistryError& e) {
          // The message quotes the name as the reader spelled it, not as it was stored.
          EXPECT_STREQ(e.what(), "Invalid data type for 'VALUE'");
        }
      }
    }
  }
}

TEST(RegistryKeyTest, ValuesKeepTheirTypeAndContent) {
  RegistryKey reg = hostKey();
  const unsigned char bytes[] = {0x00, 0xFF, 0x0A, 0x22};
  // One string carries backslashes, quotes, CR LF and a byte above 127, so the text form must
  // escape all of them and read them back unchanged.
  reg.WriteString("Text", "C:\\QN \"data\"\r\nCaf\xE9");
  reg.WriteInteger("Budget", -1);
  reg.WriteBool("Flag", true);
  reg.WriteBinaryData("Layout", bytes, sizeof bytes);

  RegistryKey other(HKEY_LOCAL_MACHINE, KEY_READ);
  ASSERT_TRUE(other.OpenKey("\\Software\\Vantor\\Quillon\\Host", false));
  EXPECT_EQ(other.ReadString("Text"), "C:\\QN \"data\"\r\nCaf\xE9");
  EXPECT_EQ(other.ReadInteger("Budget"), -1);
  EXPECT_TRUE(other.ReadBool("Flag"));
  EXPECT_EQ(other.GetDataType("Text"), RegistryDataType::String);
  EXPECT_EQ(other.GetDataType("Budget"), RegistryDataType::Integer);
  EXPECT_EQ(other.GetDataType("Layout"), RegistryDataType::Binary);
  EXPECT_EQ(other.GetDataType("Missing"), RegistryDataType::Unknown);
  // GetDataSize gives the stored byte count. ReadBinaryData returns the number of bytes copied,
  // and throws instead of truncating when the buffer is smaller.
  ASSERT_EQ(other.GetDataSize("Layout"), 4);
  unsigned char back[4];
  EXPECT_EQ(other.ReadBinaryData("Layout", back, sizeof back), 4);
  EXPECT_EQ(std::memcmp(back, bytes, 4), 0);
  EXPECT_THROW(other.ReadBinaryData("Layout", back, 3), RegistryError) << "a buffer too small";
}

TEST(RegistryKeyTest, MissingValueReadsAsEmptyTextButNotAsNumber) {
  RegistryKey reg = hostKey();
  EXPECT_FALSE(reg.ValueExists("EntryMode"));
  // A missing value reads as an empty string, but ReadInteger throws and GetDataSize gives -1.
  EXPECT_EQ(reg.ReadString("EntryMode"), "");
  EXPECT_THROW(reg.ReadInteger("EntryMode"), RegistryError);
  EXPECT_EQ(reg.GetDataSize("EntryMode"), -1);
}

TEST(RegistryKeyTest, NamesCompareWithoutCaseAndKeepTheirFirstSpelling) {
  RegistryKey reg = hostKey();
  reg.WriteString("CaFormSize", "1");
  // A second write under another spelling replaces the value's content but keeps the name as first
  // spelled.
  reg.WriteString("CAFORMSIZE", "2");
  EXPECT_EQ(reg.ReadString("caformsize"), "2");
  EXPECT_EQ(reg.GetValueNames(), std::vector<AnsiString>{"CaFormSize"});
  EXPECT_TRUE(reg.ValueExists("cAfOrMsIzE"));
  // Any spelling deletes the single value, so a second delete finds nothing and returns false.
  EXPECT_TRUE(reg.DeleteValue("CAFORMSIZE"));
  EXPECT_FALSE(reg.DeleteValue("CaFormSize"));
  EXPECT_TRUE(reg.GetValueNames().empty());
}

TEST(RegistryKeyTest, ListsSubkeysByNameAndValuesInWriteOrder) {
  RegistryKey reg(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(reg.OpenKey("\\Software\\Korvo\\Btrieve\\Aliases", true));
  for (const char* alias : {"QNWIN", "qnmngr", "Beta"}) EXPECT_TRUE(reg.CreateKey(alias));
  reg.WriteString("Zeta", "z");
  reg.WriteString("Alpha", "a");
  // Subkeys are listed sorted without case (Beta, qnmngr, QNWIN), while values keep the order in
  // which they were first written.
  EXPECT_EQ(reg.GetKeyNames(), (std::vector<AnsiString>{"Beta", "qnmngr", "QNWIN"}));
  EXPECT_EQ(reg.GetValueNames(), (std::vector<AnsiString>{"Zeta", "Alpha"}));
}

TEST(RegistryKeyTest, DeleteKeyTakesEverythingBelowIt) {
  RegistryKey reg(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(reg.OpenKey("\\Software\\Vantor\\Quillon\\Host\\H_Data", true));
  reg.WriteString("D1", "/data");
  reg.CloseKey();
  // Given a path in other letter case, DeleteKey removes the key and every key and value beneath
  // it but leaves its parent; a second delete returns false.
  EXPECT_TRUE(reg.DeleteKey("\\SOFTWARE\\Vantor\\Quillon"));
  EXPECT_FALSE(reg.KeyExists("\\Software\\Vantor\\Quillon\\Host\\H_Data"));
  EXPECT_TRUE(reg.KeyExists("\\Software\\Vantor"));
  EXPECT_FALSE(reg.DeleteKey("\\Software\\Vantor\\Quillon"));
}

TEST(RegistryKeyTest, AKeyOpenedForReadingRefusesWrites) {
  // The temporary key from hostKey writes CusNum and goes away, while the value stays in the hive
  // file.
  hostKey().WriteString("CusNum", "7");
  RegistryKey reg(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\Vantor\\Quillon\\Host"));
  // OpenKeyReadOnly makes only this open read-only; Access still reports the mask that later
  // OpenKey calls use.
  EXPECT_EQ(reg.Access(), KEY_ALL_ACCESS) << "the mask of later opens is untouched";
  EXPECT_THROW(reg.WriteString("CusNum", "8"), RegistryError);
  // On a read-only key, DeleteValue answers false instead of throwing.
  EXPECT_FALSE(reg.DeleteValue("CusNum"));

  // With KEY_READ as the mask, an ordinary OpenKey also gives a key that reads but refuses writes.
  reg.SetAccess(KEY_READ);
  ASSERT_TRUE(reg.OpenKey("\\Software\\Vantor\\Quillon\\Host", false));
  EXPECT_THROW(reg.WriteInteger("CusNum", 8), RegistryError);
  EXPECT_EQ(reg.ReadString("CusNum"), "7");
}

TEST(RegistryKeyTest, WritingIntoAKeyDeletedMeanwhileRaises) {
  RegistryKey reg = hostKey();
  // Another RegistryKey deletes the host key while reg still has it open.
  RegistryKey(HKEY_LOCAL_MACHINE).DeleteKey("\\Software\\Vantor\\Quillon\\Host");
  // Reading from the vanished key gives an empty string, as a missing value does, but the write
  // throws rather than creating the key again.
  EXPECT_EQ(reg.ReadString("CusNum"), "");
  EXPECT_THROW(reg.WriteString("CusNum", "1"), RegistryError);
  EXPECT_FALSE(reg.KeyExists("\\Software\\Vantor\\Quillon\\Host")) << "not brought back by the write";
}

TEST(RegistryKeyTest, HiveIsTextAPersonCanReadAndEdit) {
  RegistryKey reg = hostKey();
  reg.WriteString("Path", "C:\\QN \"x\"\r\nCaf\xE9");
  reg.WriteInteger("MemBudget", -1);
  const unsigned char bytes[] = {0x00, 0xFF};
  reg.WriteBinaryData("Blob", bytes, 2);
  // Checks the exact stored lines. A section header in brackets is followed by each value as a
  // quoted name, '=', a type tag (str, int or hex) and its content. Backslash, quote, CR and LF
  // inside strings are escaped with a backslash, and binary data is written as lower-case hex
  // pairs separated by spaces.
  std::string text = qn::testing::readFileText(hivePath());
  EXPECT_NE(text.find("[Software\\Vantor\\Quillon\\Host]\n"
                      "\"Path\"=str:\"C:\\\\QN \\\"x\\\"\\r\\nCaf\xC3\xA9\"\n"
                      "\"MemBudget\"=int:-1\n"
                      "\"Blob\"=hex:00 ff\n"),
            std::string::npos)
      << text;

  // As a person would write it: comments, CRLF line ends, blanks, a default value.
  qn::testing::writeFileText(hivePath(),
            "; edited by hand\r\n"
            "[Software\\Korvo\\Btrieve\\Aliases\\QNWIN]\r\n"
            "  \"PhysicalName\" = str:\"/srv/qn/data\"  \r\n"
            "\"\"=str:\"the default\"\r\n"
            "# another comment\r\n"
            "[http\\shell\\open\\command]\r\n");
  // The hand-written file uses CRLF line ends, ';' and '#' comments, spaces around names, '=' and
  // values, and an empty name for the default value; all of it must parse.
  RegistryKey edited(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(edited.OpenKey("\\Software\\Korvo\\Btrieve\\Aliases\\qnwin", false));
  EXPECT_EQ(edited.ReadString("PhysicalName"), "/srv/qn/data");
  EXPECT_EQ(edited.ReadString(""), "the default");
  EXPECT_TRUE(edited.KeyExists("\\http\\shell\\open\\command"));
  // The file names only the deepest section, yet every key along that section's path reports as
  // existing.
  EXPECT_TRUE(edited.KeyExists("\\Software\\Korvo")) << "the keys along a section's path exist";
}

// Another program replaces the hive while this one keeps reading it: each read sees the file as it
// now stands, even when the new file has the old one's size and time.
TEST(RegistryKeyTest, AHiveReplacedByAnotherProgramIsReadAsItNowStands) {
  // Replaces the first occurrence of from in a copy of text. from must be present: with find
  // returning npos, std::string::replace throws out_of_range.
  const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
  };
  struct Replacement {
    const char* what;
    std::function<std::string(const std::string&)> edit;  // the file's text afterwards; empty: gone
    AnsiString expected;                                   // what CusNum then reads
    bool damaged;
  };
  // Changing 12345 to 54321 keeps the file's length. In "a damaged hive", replacing 12345" with
  // 54321 and a space removes the closing quote and leaves the string unclosed.
  const std::vector<Replacement> replacements = {
      {"the same size", [&](const std::string& t) { return replaced(t, "12345", "54321"); }, "54321", false},
      {"a longer value", [&](const std::string& t) { return replaced(t, "12345", "7654321"); }, "7654321", false},
      {"the value gone", [&](const std::string& t) { return replaced(t, "\"CusNum\"=str:\"12345\"\n", ""); }, "", false},
      {"a damaged hive", [&](const std::string& t) { return replaced(t, "12345\"", "54321 "); }, "", true},
      {"the file gone", [](const std::string&) { return std::string(); }, "", false},
  };
  for (const Replacement& r : replacements) {
    SCOPED_TRACE(r.what);
    RegistryKey reg = hostKey();
    reg.WriteString("CusNum", "12345");
    ASSERT_EQ(reg.ReadString("CusNum"), "12345");
    // The write time is saved so that the replacement can be given the old time back, leaving the
    // content as the only difference.
    const fs::file_time_type written = fs::last_write_time(hivePath());
    const std::string text = r.edit(qn::testing::readFileText(hivePath()));
    // An empty result stands for a removed file; reads then behave as if nothing had ever been
    // written.
    if (text.empty()) {
      fs::remove(hivePath());
      EXPECT_EQ(reg.ReadString("CusNum"), "");
      EXPECT_FALSE(reg.KeyExists("\\Software"));
      continue;
    }
    qn::testing::writeFileText(hivePath(), text);
    fs::last_write_time(hivePath(), written);
    // A damaged replacement makes the read throw. The file is then removed so the next case starts
    // from a fresh hive.
    if (r.damaged) {
      EXPECT_THROW(reg.ReadString("CusNum"), RegistryError);
      fs::remove(hivePath());
      continue;
    }
    EXPECT_EQ(reg.ReadString("CusNum"), r.expected);
    RegistryKey other(HKEY_LOCAL_MACHINE, KEY_READ);
    ASSERT_TRUE(other.OpenKey("\\Software\\Vantor\\Quillon\\Host", false));
    // A second RegistryKey reading afresh sees one value or none, matching what reg read.
    EXPECT_EQ(other.GetValueNames().size(), r.expected.empty() ? 0u : 1u);
  }
}

TEST(RegistryKeyTest, EveryByteSurvivesTheTextForm) {
  std::string all;
  // All 256 byte values, including zero, are placed in one std::string.
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  RegistryKey reg = hostKey();
  // The value name uses bytes 32 to 255 and the content all 256 bytes; both must come back
  // unchanged from the text file.
  reg.WriteString(all.substr(32), all);
  reg.WriteBinaryData("Bytes", all.data(), static_cast<int>(all.size()));
  // A key name may hold brackets and quotes, which delimit sections in the file, and bytes above
  // 127. A name with CR LF makes CreateKey return false.
  ASSERT_TRUE(reg.CreateKey("Key [x] \"q\" \x81 Caf\xE9"));
  EXPECT_FALSE(reg.CreateKey("Line\r\nbreak")) << "a key name cannot hold control characters";

  RegistryKey other(HKEY_LOCAL_MACHINE, KEY_READ);
  ASSERT_TRUE(other.OpenKey("\\Software\\Vantor\\Quillon\\Host", false));
  EXPECT_EQ(other.GetValueNames(), (std::vector<AnsiString>{all.substr(32), "Bytes"}));
  EXPECT_EQ(other.ReadString(all.substr(32)), all);
  std::string bytes(256, '\0');
  EXPECT_EQ(other.ReadBinaryData("Bytes", bytes.data(), 256), 256);
  EXPECT_EQ(bytes, all);
  EXPECT_EQ(other.GetKeyNames(), std::vector<AnsiString>{"Key [x] \"q\" \x81 Caf\xE9"});
  EXPECT_TRUE(other.OpenKey("key [X] \"Q\" \x81 CAF\xE9", false));
}

TEST(RegistryKeyTest, DamagedHiveIsRefusedAndLeftAsItIs) {
  struct Damage {
    const char* what;
    std::string text;
    int line;
  };
  const std::vector<Damage> damages = {
      {"binary garbage", std::string("[Software]\n\x01\x02\x00\xff\xfe", 14), 2},
      {"an unknown type", "[Software]\n\"A\"=dword:1\n", 2},
      {"an unclosed quote", "[Software]\n\"A\"=str:\"text\n", 2},
      {"an unknown escape", "[Software]\n\"A\"=str:\"\\q\"\n", 2},
      {"an integer too large", "[Software]\n\"A\"=int:4294967296\n", 2},
      {"half a byte", "[Software]\n\"A\"=hex:0\n", 2},
      {"a value twice", "[Software]\n\"A\"=int:1\n\"a\"=int:2\n", 3},
      {"a stray line", "[Software]\nPhysicalName=/data\n", 2},
      {"an unclosed section", "[Software\n", 1},
      {"an empty key name", "[Software\\\\Vantor]\n", 1},
  };
  // Each case writes its damaged text over the hive, then tries to open a key in it; the error
  // must name the file and the line.
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    qn::testing::writeFileText(hivePath(), d.text);
    RegistryKey reg(HKEY_LOCAL_MACHINE);
    try {
      reg.OpenKey("\\Software", true);
      ADD_FAILURE() << "a damaged hive was opened";
    } catch (const RegistryError& e) {
      EXPECT_NE(std::string(e.what()).find(hivePath()), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("line " + std::to_string(d.line)), std::string::npos) << e.what();
    }
    // After the refused open, writes and listings also throw, and the file is compared byte for
    // byte to show nothing rewrote it.
    EXPECT_THROW(reg.WriteString("A", "x"), RegistryError);
    EXPECT_THROW(reg.GetKeyNames(), RegistryError);
    EXPECT_EQ(qn::testing::readFileText(hivePath()), d.text) << "the damaged hive must not be replaced";
  }
}

TEST(RegistryKeyTest, AFailedWriteLeavesTheHiveAsItWas) {
  RegistryKey reg = hostKey();
  reg.WriteString("EntryMode", "C");
  const std::string before = qn::testing::readFileText(hivePath());

  // The next hive write fails. The old file stays, the old value still reads, and no ".tmp" file
  // is left in the registry folder.
  injectFault(Fault::HiveWrite);
  EXPECT_THROW(reg.WriteString("EntryMode", "N"), RegistryError);
  EXPECT_EQ(qn::testing::readFileText(hivePath()), before);
  EXPECT_EQ(reg.ReadString("EntryMode"), "C");
  for (const auto& entry : fs::directory_iterator(registryDir()))
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << "left behind: " << entry.path();

  reg.WriteString("EntryMode", "N");
  EXPECT_EQ(reg.ReadString("EntryMode"), "N") << "the fault strikes once";
}

TEST(RegistryKeyTest, AFailedFlushRaisesAndLeavesTheHiveAsItWas) {
  RegistryKey reg = hostKey();
  reg.WriteString("EntryMode", "C");
  const std::string before = qn::testing::readFileText(hivePath());
  // Here the flush of the temporary fails; the write must throw and leave the hive text as it was.
  injectFault(Fault::TemporaryFlush);
  EXPECT_THROW(reg.WriteString("EntryMode", "N"), RegistryError);
  EXPECT_EQ(qn::testing::readFileText(hivePath()), before);
}

TEST(RegistryKeyTest, TheNextWriterRemovesTemporariesAKilledWriterLeft) {
  RegistryKey reg = hostKey();
  // The stale name has the form .tmp-<number>-<number> and is removed by the next write; the name
  // not in that form is kept.
  const std::string stale = hivePath() + ".tmp-999999-7", other = hivePath() + ".tmp-notours";
  qn::testing::writeFileText(stale, "half a hive");
  qn::testing::writeFileText(other, "kept");
  reg.WriteString("EntryMode", "C");
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(other));
  // Removes the kept file so later tests start with a clean registry folder.
  fs::remove(other);
}

TEST(RegistryKeyTest, AnInjectedOpenFailureAnswersFalse) {
  // Creates the key beforehand, so the injected fault is the only reason an open can fail.
  hostKey();
  injectFault(Fault::KeyOpen);
  RegistryKey reg(HKEY_LOCAL_MACHINE);
  EXPECT_FALSE(reg.OpenKey("\\Software\\Vantor\\Quillon\\Host", false));
  // The fault covers one open only; the next identical open succeeds.
  EXPECT_TRUE(reg.OpenKey("\\Software\\Vantor\\Quillon\\Host", false));
}

TEST(RegistryKeyTest, AnOpenFailureInjectedForTheFourthOpenFailsThatOneOnly) {
  hostKey();
  // The second argument chooses which open fails, counted from the injection: here the fourth,
  // while the opens before and after it succeed.
  injectFault(Fault::KeyOpen, 4);
  RegistryKey reg(HKEY_LOCAL_MACHINE);
  std::vector<bool> opened;
  for (int i = 0; i < 6; ++i) opened.push_back(reg.OpenKey("\\Software\\Vantor\\Quillon\\Host", false));
  EXPECT_EQ(opened, (std::vector<bool>{true, true, true, false, true, true}));
}

}  // namespace
