#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

namespace byteloom::testing {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool AddressLimitWorks = false;  // the sanitizer reserves terabytes of address space
#else
inline constexpr bool AddressLimitWorks = true;
#endif

// Caps the process's address space at what it uses now plus `room` bytes,
// for the lifetime of the object, so that larger allocations fail.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(std::size_t room)
    {
        getrlimit(RLIMIT_AS, &m_previous);
        std::ifstream status("/proc/self/statm");
        std::size_t pages = 0;
        status >> pages;
        struct rlimit limit = m_previous;
        limit.rlim_cur = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + room;
        setrlimit(RLIMIT_AS, &limit);
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &m_previous); }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    struct rlimit m_previous {};
};

}  // namespace byteloom::testing
