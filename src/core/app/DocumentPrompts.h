#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace byteloom {

enum class SaveChangesAnswer { Yes, No, Cancel };
enum class ReloadAnswer { Reload, Keep };

// Shows how far a long load or save has come; it disappears when destroyed.
class ProgressReporter {
public:
    virtual ~ProgressReporter() = default;
    // Returns false when the user asked to stop.
    [[nodiscard]] virtual bool Report(std::int64_t done, std::int64_t total) = 0;
};

// The questions the File commands ask the user. The window answers them with
// dialogs; tests answer them from a script.
class DocumentPrompts {
public:
    virtual ~DocumentPrompts() = default;
    // Yes, No or Cancel to `question` ("Save changes to name?").
    [[nodiscard]] virtual SaveChangesAnswer AskSaveChanges(const std::string& question) = 0;
    // Reload or Keep, when another program changed the open file; Keep is
    // the default answer when `keepIsDefault`.
    [[nodiscard]] virtual ReloadAnswer AskReloadChangedFile(const std::string& question, bool keepIsDefault) = 0;
    // Yes or No to `question`, before a save over the document's file that
    // another program changed since it was opened; No is the default.
    [[nodiscard]] virtual bool AskSaveOverChangedFile(const std::string& question) = 0;
    // Yes or No to `question`, when a save in place of the file about to be
    // opened was interrupted: Yes puts it back as it was before that save.
    // Yes is the default.
    [[nodiscard]] virtual bool AskRestoreInterruptedSave(const std::string& question) = 0;
    // The file to open, or nothing when the user cancelled.
    [[nodiscard]] virtual std::optional<std::string> AskOpenPath() = 0;
    // The file to save to, starting from `suggestedPath`, or nothing when the user cancelled.
    [[nodiscard]] virtual std::optional<std::string> AskSavePath(const std::string& suggestedPath) = 0;
    // A progress display for a load or save of `total` bytes, titled `text`.
    [[nodiscard]] virtual std::unique_ptr<ProgressReporter> BeginProgress(const std::string& text,
                                                                          std::int64_t total) = 0;
    // A long run (a search, the checksums) goes on and shows no progress
    // display yet: the window handles what waits for it except the user's
    // input (repaints, its timers, the system's messages), so that it never
    // looks frozen, while no key or click reaches the document or the view.
    virtual void HandlePendingEvents() {}
};

}  // namespace byteloom
