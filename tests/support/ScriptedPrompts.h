/*
 * Stands in for the user when the File commands ask questions. Each question is appended to its
 * own vector and answered from a public field that a test sets beforehand. An answer stays set
 * across calls, so it serves every repeat of that question. Progress runs get a Reporter that
 * writes every (done, total) pair back into the owning object and can stop the run through
 * cancelProgress. The onReport and onPendingEvents hooks let a test act in the middle of a load or
 * save.
 */
#pragma once

#include "core/app/DocumentPrompts.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace byteloom::testing {

// Answers the File commands' questions from a script and records them.
class ScriptedPrompts : public DocumentPrompts {
public:
    // Holds a reference to the ScriptedPrompts that made it, so it must be destroyed first.
    class Reporter : public ProgressReporter {
    public:
        explicit Reporter(ScriptedPrompts& owner) : m_owner(owner) {}
        bool Report(std::int64_t done, std::int64_t total) override
        {
            m_owner.reports.emplace_back(done, total);
            if (m_owner.onReport)
                m_owner.onReport();
            // The hook runs before the flag is read, so a hook that sets cancelProgress makes this
            // very report return false.
            return !m_owner.cancelProgress;
        }

    private:
        ScriptedPrompts& m_owner;
    };

    SaveChangesAnswer AskSaveChanges(const std::string& question) override
    {
        questions.push_back(question);
        return saveChangesAnswer;
    }
    ReloadAnswer AskReloadChangedFile(const std::string& question, bool keepIsDefault) override
    {
        reloadQuestions.push_back(question);
        // Kept entry by entry alongside reloadQuestions: index i of each vector belongs to the
        // same call.
        keepWasDefault.push_back(keepIsDefault);
        return reloadAnswer;
    }
    bool AskSaveOverChangedFile(const std::string& question) override
    {
        saveOverQuestions.push_back(question);
        return saveOverAnswer;
    }
    bool AskRestoreInterruptedSave(const std::string& question) override
    {
        restoreQuestions.push_back(question);
        return restoreAnswer;
    }
    // Returns whatever the test stored, and nothing if the test set no path.
    std::optional<std::string> AskOpenPath() override { return openPath; }
    std::optional<std::string> AskSavePath(const std::string& suggestedPath) override
    {
        suggestedSavePaths.push_back(suggestedPath);
        return savePath;
    }
    std::unique_ptr<ProgressReporter> BeginProgress(const std::string& text, std::int64_t total) override
    {
        progressTitles.push_back(text);
        progressTotals.push_back(total);
        // A new reporter is made for each run, and all of them write into the same reports vector,
        // with no marker where one run ends.
        return std::make_unique<Reporter>(*this);
    }
    void HandlePendingEvents() override
    {
        ++pendingEventCalls;
        if (onPendingEvents)
            onPendingEvents();
    }

    // These are the answers a test gets unless it sets its own.
    SaveChangesAnswer saveChangesAnswer = SaveChangesAnswer::Cancel;
    ReloadAnswer reloadAnswer = ReloadAnswer::Keep;
    std::vector<std::string> reloadQuestions;
    std::vector<bool> keepWasDefault;
    bool saveOverAnswer = false;
    std::vector<std::string> saveOverQuestions;
    bool restoreAnswer = true;
    std::vector<std::string> restoreQuestions;
    std::optional<std::string> openPath;
    std::optional<std::string> savePath;
    bool cancelProgress = false;
    // Runs at every progress report: a test's way to act while a load or save runs.
    std::function<void()> onReport;
    // Runs whenever a long run without a display lets the window's events through.
    std::function<void()> onPendingEvents;
    // Counts calls even when no hook is set, so a test can check that events were let through.
    int pendingEventCalls = 0;
    std::vector<std::string> questions;
    std::vector<std::string> suggestedSavePaths;
    std::vector<std::string> progressTitles;
    std::vector<std::int64_t> progressTotals;
    std::vector<std::pair<std::int64_t, std::int64_t>> reports;
};

}  // namespace byteloom::testing
