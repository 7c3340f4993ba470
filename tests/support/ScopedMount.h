#pragma once

#include <sys/mount.h>

#include <filesystem>

namespace byteloom::testing {

// A file system mounted for the length of a test, where this process may mount.
class ScopedMount {
public:
    ScopedMount(const char* source, const std::filesystem::path& at, const char* type, unsigned long flags,
                const char* options)
        : m_at(at), m_mounted(mount(source, at.c_str(), type, flags, options) == 0)
    {
    }
    ~ScopedMount()
    {
        if (m_mounted)
            umount2(m_at.c_str(), MNT_DETACH);
    }
    ScopedMount(const ScopedMount&) = delete;
    ScopedMount& operator=(const ScopedMount&) = delete;
    [[nodiscard]] bool Mounted() const { return m_mounted; }

private:
    std::filesystem::path m_at;
    bool m_mounted;
};

}  // namespace byteloom::testing
