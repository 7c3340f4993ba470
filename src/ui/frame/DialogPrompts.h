/*
 * Declares the Qt side of the core's DocumentPrompts interface, so the core can ask its save,
 * reload, overwrite and restore questions and request paths without knowing about Qt. Each
 * instance serves one parent widget, which it holds as a plain pointer.
 */
#pragma once

#include "core/app/DocumentPrompts.h"

class QWidget;

namespace byteloom {

// Asks the File commands' questions with message boxes and file dialogs.
class DialogPrompts : public DocumentPrompts {
public:
    explicit DialogPrompts(QWidget* parent) : m_parent(parent) {}

    [[nodiscard]] SaveChangesAnswer AskSaveChanges(const std::string& question) override;
    [[nodiscard]] ReloadAnswer AskReloadChangedFile(const std::string& question, bool keepIsDefault) override;
    [[nodiscard]] bool AskSaveOverChangedFile(const std::string& question) override;
    [[nodiscard]] bool AskRestoreInterruptedSave(const std::string& question) override;
    [[nodiscard]] std::optional<std::string> AskOpenPath() override;
    [[nodiscard]] std::optional<std::string> AskSavePath(const std::string& suggestedPath) override;
    // The returned reporter belongs to the caller.
    [[nodiscard]] std::unique_ptr<ProgressReporter> BeginProgress(const std::string& text,
                                                                  std::int64_t total) override;
    void HandlePendingEvents() override;

private:
    QWidget* m_parent;
};

}  // namespace byteloom
