#include "MappedFile.h"

#include <csetjmp>
#include <csignal>
#include <mutex>
#include <sys/mman.h>

namespace orvex::bmp {
namespace {

// Where a SIGBUS in this thread's guarded work jumps to; null outside such work.
thread_local sigjmp_buf* t_landing = nullptr;

// The handler is installed while any thread runs guarded work, and the one before it restored
// after the last.
std::mutex g_handlerMutex;
int g_guarded = 0;
struct sigaction g_previous {};

void onBusError(int, siginfo_t*, void*)
{
  if (t_landing)
    siglongjmp(*t_landing, 1);
  // Raised outside guarded work: the fault happens again under the handler there was before.
  ::sigaction(SIGBUS, &g_previous, nullptr);
}

void enterGuard()
{
  const std::lock_guard lock(g_handlerMutex);
  if (g_guarded++ > 0)
    return;
  struct sigaction action {};
  action.sa_sigaction = onBusError;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGBUS, &action, &g_previous);
}

void leaveGuard()
{
  const std::lock_guard lock(g_handlerMutex);
  if (--g_guarded == 0)
    ::sigaction(SIGBUS, &g_previous, nullptr);
}

} // namespace

MappedFile::MappedFile(const ReadOnlyFile& file, std::uint64_t bytes)
{
  if (bytes == 0 || bytes > file.size() || bytes > SIZE_MAX)
    return;
  void* mapped = ::mmap(nullptr, std::size_t(bytes), PROT_READ, MAP_PRIVATE, file.descriptor(), 0);
  if (mapped == MAP_FAILED)
    return;
  m_data = static_cast<const std::uint8_t*>(mapped);
  m_bytes = std::size_t(bytes);
}

MappedFile::~MappedFile()
{
  if (m_data)
    ::munmap(const_cast<std::uint8_t*>(m_data), m_bytes);
}

bool catchingBusError(void (*work)(void*), void* context)
{
  sigjmp_buf landing;
  sigjmp_buf* const outer = t_landing;
  enterGuard();
  bool finished = false;
  if (sigsetjmp(landing, 1) == 0) {
    t_landing = &landing;
    work(context);
    finished = true;
  }
  t_landing = outer;
  leaveGuard();
  return finished;
}

} // namespace orvex::bmp
