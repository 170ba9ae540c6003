#include "platform/recmgr/MappedReads.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace qn::recmgr {
namespace {

// Static thread storage: the handler reads these on whichever thread faults, and a first touch of
// dynamic storage there could allocate inside the signal.
__attribute__((tls_model("initial-exec"))) thread_local int callDepth = 0;
__attribute__((tls_model("initial-exec"))) thread_local bool vanished = false;

struct sigaction previousAction {};
uintptr_t pageSize = 4096;

void passOn(int signal, siginfo_t* info, void* context) {
  if (previousAction.sa_flags & SA_SIGINFO) {
    if (previousAction.sa_sigaction) previousAction.sa_sigaction(signal, info, context);
    return;
  }
  if (previousAction.sa_handler == SIG_DFL || previousAction.sa_handler == SIG_IGN) {
    // The faulting look runs again on return and meets the default action: the process ends as it
    // would have without us (an ignored fault could never get past the look).
    ::signal(signal, SIG_DFL);
    return;
  }
  previousAction.sa_handler(signal);
}

void onBusError(int signal, siginfo_t* info, void* context) {
  if (callDepth > 0 && info->si_code == BUS_ADRERR) {
    void* page = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(info->si_addr) & ~(pageSize - 1));
    if (::mmap(page, pageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) == page) {
      vanished = true;
      return;
    }
  }
  passOn(signal, info, context);
}

bool install() {
  pageSize = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  struct sigaction action {};
  action.sa_sigaction = onBusError;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  return ::sigaction(SIGBUS, &action, &previousAction) == 0;
}

// Put in place by the first guard, for the life of the process.
bool handlerStands() {
  static const bool installed = install();
  return installed;
}

}  // namespace

MappedReads::MappedReads() {
  handlerStands();
  if (callDepth++ == 0) vanished = false;
}

MappedReads::~MappedReads() { --callDepth; }

bool MappedReads::guarding() { return callDepth > 0 && handlerStands(); }

bool MappedReads::pageVanished() { return vanished; }

}  // namespace qn::recmgr
