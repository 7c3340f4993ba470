// Linked into every Qt test program. Before main() runs it points the
// settings folder at a fresh temporary folder, so that a test never reads or
// writes the user's settings, however it is started; the folder goes at exit.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace byteloom::testing {

namespace {

class TemporarySettingsFolder {
public:
    TemporarySettingsFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "byteloom-test-settings-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("cannot make a settings folder for the test");
            std::abort();
        }
        m_path = pattern;
        setenv("XDG_CONFIG_HOME", m_path.c_str(), 1);
    }
    ~TemporarySettingsFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TemporarySettingsFolder(const TemporarySettingsFolder&) = delete;
    TemporarySettingsFolder& operator=(const TemporarySettingsFolder&) = delete;

private:
    std::filesystem::path m_path;
};

const TemporarySettingsFolder g_settingsFolder;

}  // namespace

}  // namespace byteloom::testing
