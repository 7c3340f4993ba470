#pragma once

#include "support/Sanitizers.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

namespace byteloom::testing {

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

// Why a limit cannot make allocations fail with std::bad_alloc in this
// process, or null when it can. AddressSanitizer reserves terabytes of
// address space and ends the process when its allocator runs out; an
// emulator such as qemu-user does not pass the limit on to the real process,
// which only trying finds out.
inline const char* AddressLimitUnavailable()
{
#ifdef BYTELOOM_ADDRESS_SANITIZER
    return "address-space limits do not work under AddressSanitizer";
#endif
    static const bool enforced = [] {
        constexpr std::size_t kBeyond = 256u << 20;
        const AddressSpaceLimit limit(16u << 20);
        void* block = mmap(nullptr, kBeyond, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED)
            return true;
        munmap(block, kBeyond);
        return false;
    }();
    return enforced ? nullptr : "address-space limits are not enforced here (an emulator such as qemu-user)";
}

}  // namespace byteloom::testing
