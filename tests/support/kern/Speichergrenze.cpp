#include "support/kern/Speichergrenze.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstddef>
#include <cstdio>

#ifdef __SANITIZE_ADDRESS__
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                              void (*free_hook)(const volatile void*));
size_t __sanitizer_get_allocated_size(const volatile void* p);
}
#endif

namespace {

// How the child ends when the step's memory runs out under the sanitizers' bound.
constexpr int kZuVielSpeicher = 4;

#ifdef __SANITIZE_ADDRESS__
// The heap's growth in the child since the bound was set, and the bound. One thread: the child of a fork has no other.
qint64 gewachsen = 0;
qint64 grenze = 0;

void beimAnfordern(const volatile void*, size_t groesse) {
  gewachsen += static_cast<qint64>(groesse);
  if (gewachsen > grenze) ::_exit(kZuVielSpeicher);
}
void beimFreigeben(const volatile void* p) { gewachsen -= static_cast<qint64>(__sanitizer_get_allocated_size(p)); }
#endif

// Limits the child's memory to what it holds and mehr bytes; false when it cannot.
bool begrenzen(qint64 mehr) {
#ifdef __SANITIZE_ADDRESS__
  grenze = mehr;
  return __sanitizer_install_malloc_and_free_hooks(beimAnfordern, beimFreigeben) != 0;
#else
  long seiten = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld", &seiten) != 1) seiten = 0;
    std::fclose(f);
  }
  const auto bytes = static_cast<rlim_t>(seiten * ::sysconf(_SC_PAGESIZE) + mehr);
  const rlimit neu{bytes, bytes};
  return seiten > 0 && ::setrlimit(RLIMIT_AS, &neu) == 0;
#endif
}

}  // namespace

::testing::AssertionResult mitWenigSpeicher(qint64 mehr, const std::function<bool()>& schritt) {
  const pid_t kind = ::fork();
  if (kind < 0) return ::testing::AssertionFailure() << "no child process (errno " << errno << ")";
  if (kind == 0) {
    // The child never returns to the test program: whatever the step does ends it here.
    int ende = 3;
    try {
      if (!begrenzen(mehr)) ::_exit(2);
      ende = schritt() ? 0 : 1;
    } catch (...) {
      ende = 3;
    }
    ::_exit(ende);
  }
  int status = 0;
  while (::waitpid(kind, &status, 0) < 0)
    if (errno != EINTR) return ::testing::AssertionFailure() << "waitpid failed (errno " << errno << ")";
  if (WIFSIGNALED(status))
    return ::testing::AssertionFailure() << "the step ended the child (signal " << WTERMSIG(status) << ")";
  switch (WEXITSTATUS(status)) {
    case 0:
      return ::testing::AssertionSuccess();
    case 1:
      return ::testing::AssertionFailure() << "the step returned false";
    case 2:
      return ::testing::AssertionFailure() << "the memory could not be limited";
    case 3:
      return ::testing::AssertionFailure() << "the step threw";
    case kZuVielSpeicher:
      return ::testing::AssertionFailure() << "the step took more than " << mehr << " bytes";
    default:
      return ::testing::AssertionFailure() << "the child ended with " << WEXITSTATUS(status);
  }
}
