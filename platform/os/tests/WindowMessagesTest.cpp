/*
 * Tests the desktop's window registry, message bus and table of registered message names, using
 * child programs in "window" and "register" mode that append what they see to a record file, which
 * the test polls with waitForLine. Window tests start a child, look its windows up in
 * windowRegistry by class and caption, then reach them through a MessageBus. Other tests register
 * windows on the test's own bus, and each must wait for bus.fd() to become readable before
 * dispatchPending delivers anything. Several tests write datagrams straight to a window's socket,
 * or put forged entries in the registry, to check what the bus drops and what files it removes.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "ChildProgram.h"
#include "platform/os/MachineRoot.h"
#include "platform/os/MessageBus.h"
#include "platform/os/RegisteredMessages.h"
#include "platform/os/WindowRegistry.h"
#include "testing/TestDirs.h"
#include "testing/TestFiles.h"

namespace {

using namespace qn::os;
using namespace qn::os::testing;

// Sends each datagram to the socket at address as any program of the desktop could, bypassing the
// bus's own checks. Never waits: a receiver's queue holds few datagrams, so send a handful at once.
void sendDatagrams(const std::string& address, const std::vector<std::string>& datagrams) {
  // SOCK_NONBLOCK makes sendto fail at once when the receiver's queue is full, so the ASSERT_EQ
  // fails the test instead of hanging it; this is why callers send only a handful per call.
  int probe = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  ASSERT_GE(probe, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // Copying at most sizeof sun_path - 1 bytes into the zeroed address keeps its last byte as the
  // terminator; a longer address is cut there.
  std::strncpy(addr.sun_path, address.c_str(), sizeof addr.sun_path - 1);
  for (const std::string& datagram : datagrams)
    ASSERT_EQ(::sendto(probe, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&addr), sizeof addr),
              static_cast<ssize_t>(datagram.size()));
  ::close(probe);
}

// The 44 leading blanks are part of the caption, and lookups match blanks exactly, so every find
// with this caption must carry them.
const std::string caseCaption = std::string(44, ' ') + "Quillon Case Entry and Maintenance";

// Starts a child in "window" mode that registers an application window and a main window with the
// given class and caption, and appends what it receives to its own fresh record file.
struct WindowChild {
  std::string record;
  std::unique_ptr<ChildProcess> process;

  WindowChild(const std::string& className, const std::string& caption) {
    record = qn::testing::makeScratchDir("window") + "/record";
    process = startChild({"window", className, caption, record});
  }
  // Tests that kill the child themselves reset process, so only a child still held is killed here.
  ~WindowChild() {
    if (process) killChild(*process);
  }
};

TEST(WindowMessagesTest, ChildFoundByClassAndCaptionIsAskedToComeToFront) {
  WindowChild child("TCaseF", caseCaption);
  ASSERT_TRUE(child.process && child.process->waitForInputIdle(30000));

  // Blanks count, letter case does not.
  EXPECT_FALSE(windowRegistry::find("TCaseF", "Quillon Case Entry and Maintenance"));
  // Right blanks but different words also fail: the whole caption must match, not just its start.
  EXPECT_FALSE(windowRegistry::find("TCaseF", std::string(44, ' ') + "Quillon Docket Calendar Entry and Maintenance"));
  // Class names match regardless of letter case, so the lower-case spelling finds the child's main
  // window.
  auto main = windowRegistry::find("tcasef", caseCaption);
  ASSERT_TRUE(main);
  EXPECT_EQ(main->process.pid, child.process->pid());
  // The child registers its main window with the application window as owner, so owner is a
  // nonzero id that find resolves to the application window.
  ASSERT_NE(main->owner, 0u);
  auto owner = windowRegistry::find(main->owner);
  ASSERT_TRUE(owner);
  EXPECT_FALSE(owner->minimized);

  MessageBus bus;
  // The child records requests as "request <window> <kind>", so each expected line shows which
  // window got which request.
  EXPECT_TRUE(bus.request(owner->id, WindowRequest::BringToFront));
  EXPECT_TRUE(waitForLine(child.record, "request application front"));
  EXPECT_TRUE(bus.request(main->id, WindowRequest::Restore));
  EXPECT_TRUE(waitForLine(child.record, "request main restore"));
}

TEST(WindowMessagesTest, BroadcastReachesEveryProgramWithItsText) {
  WindowChild first("TCaseF", caseCaption);
  WindowChild second("TEntryF", "Quillon Case Manager Entry and Maintenance Module");
  ASSERT_TRUE(first.process && first.process->waitForInputIdle(30000));
  ASSERT_TRUE(second.process && second.process->waitForInputIdle(30000));

  MessageBus bus;
  std::vector<WindowMessage> ownReceived;
  // The handlers pair is a message handler, then a request handler left empty; 0 is the owner.
  WindowId own = bus.registerWindow("TCaseF", "mine", 0, {[&](const WindowMessage& m) { ownReceived.push_back(m); }, {}});

  // A client/case key with its blanks and a Windows-1252 byte travels by value.
  const std::string key = "ABC    Caf\xE9 Owner" + std::string(60, ' ') + "     12ALT";
  // The child resolves the same name through the shared table, so this number is the one it
  // records.
  unsigned number = registerWindowMessage("QN_Msg_JustCalledFromCase");
  ASSERT_GE(number, firstRegisteredMessage);
  // Five receivers: the application and main window of each child, plus this bus's own window,
  // which a broadcast also reaches.
  EXPECT_EQ(bus.broadcast("QN_Msg_JustCalledFromCase", own, 0, key), 5) << "two windows per child and ours";

  // Matches the child's record format: name, number, wParam, lParam, then the text; wParam is own
  // and lParam 0 as passed to broadcast.
  const std::string expected =
      "message QN_Msg_JustCalledFromCase " + std::to_string(number) + " " + std::to_string(own) + " 0 " + key;
  EXPECT_TRUE(waitForLine(first.record, expected));
  EXPECT_TRUE(waitForLine(second.record, expected));

  // Our own copy arrives on our bus's socket; poll waits up to 30 s for it, and dispatchPending
  // returns how many messages it delivered.
  pollfd p{bus.fd(), POLLIN, 0};
  ASSERT_EQ(::poll(&p, 1, 30000), 1);
  EXPECT_EQ(bus.dispatchPending(), 1);
  ASSERT_EQ(ownReceived.size(), 1u);
  EXPECT_EQ(ownReceived[0].target, own);
  EXPECT_EQ(ownReceived[0].number, number);
  EXPECT_EQ(ownReceived[0].wParam, static_cast<std::intptr_t>(own));
  EXPECT_EQ(ownReceived[0].text, key);
}

TEST(WindowMessagesTest, WindowsOfEndedProgramsAreGone) {
  WindowChild child("TCaseF", caseCaption);
  ASSERT_TRUE(child.process && child.process->waitForInputIdle(30000));
  auto main = windowRegistry::find("TCaseF", caseCaption);
  ASSERT_TRUE(main);

  // Resetting the handle after the kill keeps the WindowChild destructor from killing it again.
  killChild(*child.process);
  child.process.reset();
  EXPECT_FALSE(windowRegistry::find("TCaseF", caseCaption));
  // main is a copy taken before the kill, so its id and address stay readable after the registry
  // has dropped the entry.
  EXPECT_FALSE(windowRegistry::find(main->id));
  MessageBus bus;
  EXPECT_FALSE(bus.send(main->id, "QN_Test", 0, 0));
  EXPECT_EQ(bus.broadcast("QN_Test", 0, 0), 0);
  EXPECT_FALSE(std::filesystem::exists(main->address)) << "the ended program's socket is cleaned up";
}

TEST(WindowMessagesTest, WindowLeftByAnEndedProgramSparesTheSocketOfALaterOneWithItsId) {
  WindowChild child("TCaseF", caseCaption);
  ASSERT_TRUE(child.process && child.process->waitForInputIdle(30000));
  auto main = windowRegistry::find("TCaseF", caseCaption);
  ASSERT_TRUE(main);

  // What a program that had the child's process id before it, and ended without cleaning up,
  // left behind: its window, naming the socket address the child has bound since.
  WindowEntry left = *main;
  // A fresh id makes put add a second entry instead of replacing the child's.
  left.id = windowRegistry::allocateId();
  // Same pid with an earlier start time names a different, ended process.
  left.process.startTime = main->process.startTime - 1;
  windowRegistry::put(left);

  // The stale entry is not listed, and dropping it must leave the socket it names in place, as the
  // send below shows.
  EXPECT_EQ(windowRegistry::all().size(), 2u) << "only the child's windows are listed";
  EXPECT_FALSE(windowRegistry::find(left.id));
  MessageBus bus;
  EXPECT_TRUE(bus.send(main->id, "QN_Test_Hello", 3, 4, "still here"));
  // 3 and 4 come back as wParam and lParam, followed by the text.
  EXPECT_TRUE(waitForLine(child.record, "message QN_Test_Hello " + std::to_string(registerWindowMessage("QN_Test_Hello")) +
                                            " 3 4 still here"));
}

// Any program of the desktop can write a window entry. One whose program has ended goes, but the
// file its address names is removed only when it is a socket the bus made: a planted or damaged
// address never deletes a file of the user's.
TEST(WindowMessagesTest, AnEndedWindowsAddressRemovesNothingButASocketOfTheBus) {
  WindowChild child("TCaseF", caseCaption);
  ASSERT_TRUE(child.process && child.process->waitForInputIdle(30000));
  auto main = windowRegistry::find("TCaseF", caseCaption);
  ASSERT_TRUE(main);
  killChild(*child.process);
  child.process.reset();

  const std::string scratch = qn::testing::makeScratchDir("planted-window");
  // The live child's socket was bound in the bus folder; the window entries live in a sibling
  // "windows" folder.
  const std::string bus = std::filesystem::path(main->address).parent_path();
  const std::string linkedTarget = scratch + "/linked.doc";
  std::ofstream(linkedTarget) << "kept";
  // Named the way the bus names its sockets, but a symlink to a file outside the folder.
  const std::string link = bus + "/1-2-3.sock";
  std::filesystem::create_symlink(linkedTarget, link);
  const std::vector<std::string> planted = {
      scratch + "/letter.doc",       // anywhere the user may write
      bus + "/notes.txt",            // in the bus folder, not named as the bus names sockets
      bus + "/4-5-6.sock",           // named as a socket, but a plain file
      bus + "/../precious.ini",      // out of the folder by its parent
      link,                          // a link, whatever it points at
  };
  const std::filesystem::path entries = std::filesystem::path(bus).parent_path() / "windows";
  std::vector<std::filesystem::path> entryFiles;
  for (const std::string& address : planted) {
    // Every address but the link becomes a plain file holding "kept".
    if (address != link) std::ofstream(address) << "kept";
    WindowEntry entry = *main;
    entry.id = windowRegistry::allocateId();
    entry.address = address;
    windowRegistry::put(entry);
    // Each entry is stored as "<id>.window", and its presence is asserted so that its removal
    // later shows the cleanup ran.
    entryFiles.push_back(entries / (std::to_string(entry.id) + ".window"));
    ASSERT_TRUE(std::filesystem::exists(entryFiles.back()));
  }

  // Listing the windows drops every entry of the ended program, which is what triggers the cleanup
  // checked below.
  EXPECT_TRUE(windowRegistry::all().empty()) << "no window of the ended program is listed";
  for (const std::string& address : planted)
    EXPECT_TRUE(std::filesystem::is_symlink(address) || std::filesystem::exists(address)) << address;
  EXPECT_TRUE(std::filesystem::exists(linkedTarget));
  for (const auto& entryFile : entryFiles) EXPECT_FALSE(std::filesystem::exists(entryFile)) << "the entry itself goes";
}

TEST(WindowMessagesTest, MessageToOneWindowReachesOnlyThatWindow) {
  MessageBus bus;
  std::vector<std::string> seen;
  auto recorder = [&](const char* who) {
    // who is captured by value, so each handler keeps its own label; a message to b is recorded as
    // "b for b".
    return WindowHandlers{[&, who](const WindowMessage& m) { seen.push_back(who + (" " + m.text)); }, {}};
  };
  WindowId a = bus.registerWindow("TA", "a", 0, recorder("a"));
  WindowId b = bus.registerWindow("TB", "b", 0, recorder("b"));
  ASSERT_NE(a, b);
  EXPECT_TRUE(bus.send(b, "QN_Test", 1, 2, "for b"));
  pollfd p{bus.fd(), POLLIN, 0};
  ASSERT_EQ(::poll(&p, 1, 30000), 1);
  bus.dispatchPending();
  EXPECT_EQ(seen, std::vector<std::string>{"b for b"});

  // A message to a window that goes away before its turn is dropped.
  EXPECT_TRUE(bus.send(a, "QN_Test", 0, 0, "late"));
  bus.unregisterWindow(a);
  EXPECT_FALSE(bus.send(a, "QN_Test", 0, 0, "later"));
  bus.dispatchPending();
  EXPECT_EQ(seen.size(), 1u);
}

TEST(WindowMessagesTest, MalformedDatagramsAreDroppedAndWhatFollowsArrives) {
  MessageBus bus;
  std::vector<std::string> seen;
  WindowId id = bus.registerWindow("TA", "a", 0, {[&](const WindowMessage& m) { seen.push_back(m.text); }, {}});
  const std::string address = windowRegistry::find(id)->address;
  const std::string target = std::to_string(id);
  // Lengths that add up to the datagram's size only by wrapping around.
  const std::string huge = "18446744073709551615";
  const std::vector<std::string> malformed = {
      "0 " + target + " 0 0 " + huge + " 2\nx",
      "0 " + target + " 0 0 18446744073709550617 1000\nx",
      "0 " + target + " 0 0 2 -5\nxyz",
      "0 " + target + " 0 0 3",
      "9 " + target + " 0 0 0 0\n",
      "",
  };
  // The bad datagrams are queued ahead of the valid one, so "after" arriving alone shows each was
  // dropped without halting dispatch.
  sendDatagrams(address, malformed);
  EXPECT_TRUE(bus.send(id, "QN_Test", 0, 0, "after"));

  EXPECT_NO_THROW(bus.dispatchPending());
  EXPECT_EQ(seen, std::vector<std::string>{"after"});
}

// A sender that makes up message names (long ones, many of them) reaches no handler and leaves
// the desktop's table of names as it was, so every program can still register its own; the
// table grows by appending, never by a rewrite.
TEST(WindowMessagesTest, MessagesUnderNamesNoProgramRegisteredAreDroppedAndRegisterNothing) {
  MessageBus bus;
  std::vector<std::string> seen;
  WindowId id = bus.registerWindow("TA", "a", 0, {[&](const WindowMessage& m) { seen.push_back(m.name); }, {}});
  ASSERT_NE(registerWindowMessage("QN_Test_Known"), 0u);
  // The table of names lies two folders above a window's socket, in a file named "messages".
  const std::filesystem::path table = std::filesystem::path(windowRegistry::find(id)->address).parent_path().parent_path() / "messages";
  const std::string before = qn::testing::readFileText(table);

  const std::string target = std::to_string(id);
  // Builds a datagram with the name as its body and a text length of 0.
  const auto datagram = [&](const std::string& name) { return "0 " + target + " 0 0 " + std::to_string(name.size()) + " 0\n" + name; };
  int sent = 0;
  // 60 rounds of four made-up names plus one 60 KiB name make 300 datagrams; dispatching after
  // each round drains the queue, since sendDatagrams never waits.
  for (int round = 0; round < 60; ++round) {
    std::vector<std::string> flood;
    for (int i = 0; i < 4; ++i) flood.push_back(datagram("QN_Madeup_" + std::to_string(round * 4 + i)));
    flood.push_back(datagram(std::string(60 * 1024, 'x')));
    sendDatagrams(windowRegistry::find(id)->address, flood);
    sent += static_cast<int>(flood.size());
    bus.dispatchPending();
  }
  // A name registered under another spelling is delivered, and the handler sees it as it was sent.
  sendDatagrams(windowRegistry::find(id)->address, {datagram("qn_test_known")});
  bus.dispatchPending();

  EXPECT_EQ(seen, std::vector<std::string>{"qn_test_known"});
  // The bus counts each of the 300 datagrams whose name no program registered.
  EXPECT_EQ(bus.unregisteredDropped(), sent);
  EXPECT_EQ(qn::testing::readFileText(table), before) << "nothing received was registered";
  // A name one character over longestMessageName is refused with 0, and sending under it fails.
  EXPECT_EQ(registerWindowMessage(std::string(longestMessageName + 1, 'x')), 0u);
  EXPECT_FALSE(bus.send(id, std::string(longestMessageName + 1, 'x'), 0, 0));

  struct stat first, second;
  ASSERT_EQ(::stat(table.c_str(), &first), 0);
  const unsigned added = registerWindowMessage("QN_Test_Added");
  ASSERT_NE(added, 0u);
  ASSERT_EQ(::stat(table.c_str(), &second), 0);
  // An unchanged inode shows the table file was appended to, not replaced by a new file.
  EXPECT_EQ(first.st_ino, second.st_ino) << "appended to, not replaced";
  EXPECT_EQ(qn::testing::readFileText(table), before + std::to_string(added) + " QN_Test_Added\n");
}

TEST(WindowMessagesTest, HandlerMayUnregisterItsOwnWindow) {
  MessageBus bus;
  WindowId id = 0;
  int calls = 0;
  id = bus.registerWindow("TA", "a", 0, {[&](const WindowMessage&) {
                                            ++calls;
                                            bus.unregisterWindow(id);
                                          },
                                          {}});
  // Both messages are queued before the dispatch; the first handler call unregisters the window,
  // so the second is dropped.
  bus.send(id, "QN_Test", 0, 0);
  bus.send(id, "QN_Test", 0, 0);
  pollfd p{bus.fd(), POLLIN, 0};
  ASSERT_EQ(::poll(&p, 1, 30000), 1);
  bus.dispatchPending();
  EXPECT_EQ(calls, 1);
}

TEST(WindowMessagesTest, CaptionAndStateChangesAreSeenByOthers) {
  MessageBus bus;
  WindowId id = bus.registerWindow("TApplication", "", 0, {});
  // Caption and minimized state are written to the registry entry other programs read; find then
  // matches "calendar" without regard to case.
  bus.setCaption(id, "Calendar");
  bus.setMinimized(id, true);
  auto entry = windowRegistry::find("TApplication", "calendar");
  ASSERT_TRUE(entry);
  EXPECT_TRUE(entry->minimized);
}

TEST(RegisteredMessagesTest, ProgramsRegisteringAtOnceAgreeOnEveryNumber) {
  // Four programs register the same names at the same moment, each in its own order and spelling.
  const std::vector<std::vector<std::string>> orders = {
      {"QN_Msg_JustCalledFromClient", "QN_Msg_JustCalledFromCase", "QN_Message_Status", "QN_Message_AddDept"},
      {"QN_Message_AddDept", "QN_Message_Status", "QN_Msg_JustCalledFromCase", "QN_Msg_JustCalledFromClient"},
      {"qn_message_status", "QN_MSG_JUSTCALLEDFROMCLIENT", "qn_message_adddept", "qn_msg_justcalledfromcase"},
      {"QN_Msg_JustCalledFromCase", "QN_Message_AddDept", "QN_Msg_JustCalledFromClient", "QN_Message_Status"},
  };
  std::vector<std::string> records;
  std::vector<std::unique_ptr<ChildProcess>> children;
  for (const auto& order : orders) {
    records.push_back(qn::testing::makeScratchDir("register") + "/record");
    std::vector<std::string> args{"register", records.back()};
    args.insert(args.end(), order.begin(), order.end());
    children.push_back(startChild(args));
    ASSERT_TRUE(children.back());
  }
  // All children must exit with 0 before their records are read.
  for (auto& child : children) ASSERT_EQ(waitForExit(*child), 0u);

  // Keying by the upper-cased name merges the different spellings; emplace keeps the first number
  // seen, and any later different number fails the EXPECT_EQ.
  std::map<std::string, unsigned> agreed;  // upper-cased name -> number
  for (const std::string& record : records) {
    ASSERT_TRUE(waitForLine(record, "done"));
    std::ifstream in(record);
    std::string name;
    unsigned number;
    while (in >> name >> number) {
      std::transform(name.begin(), name.end(), name.begin(), ::toupper);
      ASSERT_GE(number, firstRegisteredMessage) << name;
      auto [it, added] = agreed.emplace(name, number);
      EXPECT_EQ(it->second, number) << name;
    }
  }
  ASSERT_EQ(agreed.size(), 4u);
  std::set<unsigned> distinct;
  for (const auto& [name, number] : agreed) distinct.insert(number);
  EXPECT_EQ(distinct.size(), 4u);
  // This process gets the number the children agreed on, even under a fifth spelling.
  EXPECT_EQ(registerWindowMessage("Qn_Message_Status"), agreed["QN_MESSAGE_STATUS"]);
}

// The number each NAME registered in a program of its own got; 0 when none.
std::map<std::string, unsigned> registeredElsewhere(const std::vector<std::string>& names) {
  const std::string record = qn::testing::makeScratchDir("register") + "/record";
  std::vector<std::string> args{"register", record};
  args.insert(args.end(), names.begin(), names.end());
  auto child = startChild(args);
  std::map<std::string, unsigned> numbers;
  // A failed child yields an empty map, so the caller's lookup by operator[] gives 0 for its name.
  if (!child || waitForExit(*child) != 0u || !waitForLine(record, "done")) return numbers;
  std::ifstream in(record);
  std::string name;
  unsigned number;
  while (in >> name >> number) numbers[name] = number;
  return numbers;
}

// A program that died writing its registration left a line without its end: no registration. The
// whole name registered next gets one number, which every program reads back under that name
// alone, and the cut text registered as a name of its own gets another.
TEST(RegisteredMessagesTest, ALineCutShortIsNoRegistrationAndNeverSharesTheNextNumber) {
  const std::string first = std::to_string(firstRegisteredMessage), second = std::to_string(firstRegisteredMessage + 1);
  // A complete first line, then a second line cut off with no newline, as a program dying
  // mid-write leaves it.
  qn::testing::writeFileText(runtimeDir() + "/messages", first + " QN_Message_Status\n" + second + " QN_Msg_JustCal");
  const unsigned whole = registeredElsewhere({"QN_Msg_JustCalledFromCase"})["QN_Msg_JustCalledFromCase"];
  // The cut line took no number, so the next whole name gets firstRegisteredMessage + 1.
  EXPECT_EQ(whole, firstRegisteredMessage + 1) << "the cut line took no number";
  EXPECT_EQ(registeredMessageName(whole), "QN_Msg_JustCalledFromCase");
  EXPECT_EQ(registeredMessageNumber("QN_Msg_JustCal"), 0u) << "the cut text is no name";
  const unsigned cut = registeredElsewhere({"QN_Msg_JustCal"})["QN_Msg_JustCal"];
  EXPECT_EQ(cut, firstRegisteredMessage + 2);
  EXPECT_EQ(registeredMessageName(cut), "QN_Msg_JustCal");
  EXPECT_EQ(registeredMessageNumber("QN_Msg_JustCalledFromCase"), whole);
  EXPECT_EQ(registeredMessageNumber("QN_Message_Status"), firstRegisteredMessage);
  // Afterwards the table holds three whole lines, the first registration keeping its number.
  EXPECT_EQ(qn::testing::readFileText(runtimeDir() + "/messages"),
            first + " QN_Message_Status\n" + second + " QN_Msg_JustCalledFromCase\n" +
                std::to_string(firstRegisteredMessage + 2) + " QN_Msg_JustCal\n");
}

TEST(RegisteredMessagesTest, NamesShareNumbersWithoutRegardToCase) {
  unsigned a = registerWindowMessage("QN_Message_AddStmtmsg");
  unsigned b = registerWindowMessage("QN_Message_AddStmtMsg_Complete");
  EXPECT_GE(a, firstRegisteredMessage);
  EXPECT_GE(b, firstRegisteredMessage);
  EXPECT_NE(a, b);
  // Another spelling returns the existing number, and the stored name keeps the first spelling
  // registered.
  EXPECT_EQ(registerWindowMessage("qn_message_addstmtmsg"), a);
  EXPECT_EQ(registeredMessageName(a), "QN_Message_AddStmtmsg");
  EXPECT_FALSE(registeredMessageName(0xBFFF));
  // An empty name is refused with 0.
  EXPECT_EQ(registerWindowMessage(""), 0u);
}

}  // namespace
