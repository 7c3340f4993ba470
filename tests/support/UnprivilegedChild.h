#pragma once

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <thread>

namespace byteloom::testing {

inline constexpr uid_t kNobody = 65534;

// Runs `scenario` in a child process that has become the user "nobody".
template <typename Scenario>
void RunAsNobody(Scenario scenario)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child must never return into the test runner.
        try {
            if (setgid(kNobody) != 0 || setuid(kNobody) != 0)
                _exit(2);
            scenario();
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        } catch (...) {
            _exit(3);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged save failed its checks";
}

// Makes this process its user's only one allowed, so that starting a thread,
// a second process of that user, is refused; for a child of RunAsNobody.
// False where the system starts the thread all the same.
inline bool RefuseNewThreads()
{
    const rlimit oneProcess{1, 1};
    if (setrlimit(RLIMIT_NPROC, &oneProcess) != 0)
        return false;
    try {
        std::thread([] {}).join();
    } catch (const std::system_error&) {
        return true;
    }
    return false;
}

// Permissions do not bind the superuser, so as root the saving part runs in a
// child process that has given up its rights, with `folder` and everything
// in it handed to that user.
template <typename Scenario>
void RunWithoutPrivileges(const std::filesystem::path& folder, Scenario scenario)
{
    if (geteuid() != 0) {
        scenario();
        return;
    }
    ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        ASSERT_EQ(chown(entry.path().c_str(), kNobody, kNobody), 0);
    RunAsNobody(scenario);
}

}  // namespace byteloom::testing
