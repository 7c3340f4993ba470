#include "core/app/FileCommands.h"

#include "core/app/AbsolutePath.h"
#include "core/app/BusyScope.h"
#include "core/app/DocumentPrompts.h"
#include "core/app/RecentFileList.h"
#include "core/app/WindowTitle.h"
#include "core/commands/CommandOutcome.h"
#include "core/document/CHexDoc.h"
#include "core/patchsave/FindSaveJournal.h"
#include "core/platform/UserMessages.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

namespace byteloom {

namespace {

// Shows progress only for large files, and remembers whether the user stopped.
class ProgressSession {
public:
    ProgressSession(DocumentPrompts& prompts, const std::string& text, std::int64_t total, std::int64_t threshold)
    {
        if (total > threshold)
            m_reporter = prompts.BeginProgress(text, total);
    }

    [[nodiscard]] ProgressCallback Callback()
    {
        if (!m_reporter)
            return {};
        return [this](std::int64_t done, std::int64_t total) {
            if (!m_reporter->Report(done, total))
                m_cancelled = true;
            return !m_cancelled;
        };
    }
    [[nodiscard]] bool Cancelled() const { return m_cancelled; }

private:
    std::unique_ptr<ProgressReporter> m_reporter;
    bool m_cancelled = false;
};

enum class OpenEnd { Opened, Declined, Failed };

// What the user is told of a load or save that did not complete; a stop the
// user asked for is told nothing.
CommandOutcome FailureOf(const FileError& error)
{
    if (error.kind == FileError::Kind::Cancelled)
        return CommandOutcome::Cancelled();
    return CommandOutcome::Failure(error.message, MessageIcon::Error);
}

}  // namespace

struct FileCommands::Opening {
    OpenEnd End = OpenEnd::Opened;
    CommandOutcome Outcome;
};

FileCommands::FileCommands(CHexDoc& document, RecentFileList& recentFiles, DocumentPrompts& prompts,
                           BusyState& busy)
    : m_document(document), m_recentFiles(recentFiles), m_prompts(prompts), m_busy(busy)
{
}

CommandOutcome FileCommands::FileNew()
{
    if (CommandOutcome asked = SaveModified(); !asked.Succeeded)
        return asked;
    const bool created = m_document.OnNewDocument();
    WatchDocumentFile();
    return created ? CommandOutcome{} : CommandOutcome::Cancelled();
}

CommandOutcome FileCommands::FileOpen()
{
    const auto path = m_prompts.AskOpenPath();
    if (!path)
        return CommandOutcome::Cancelled();
    return OpenDocumentFile(*path);
}

CommandOutcome FileCommands::OpenDocumentFile(const std::string& path)
{
    return OpenFile(path).Outcome;
}

CommandOutcome FileCommands::OpenRecentFile(std::size_t index)
{
    const auto& entries = m_recentFiles.Entries();
    if (index >= entries.size())
        return CommandOutcome::Cancelled();
    const std::string path = entries[index];
    Opening opening = OpenFile(path);
    // Only a file that failed to open leaves the list; a cancelled question does not.
    if (opening.End == OpenEnd::Failed) {
        const auto& current = m_recentFiles.Entries();
        const auto found = std::find(current.begin(), current.end(), path);
        if (found != current.end())
            m_recentFiles.Remove(static_cast<std::size_t>(found - current.begin()));
    }
    return std::move(opening.Outcome);
}

CommandOutcome FileCommands::ReloadDocument()
{
    const std::string path = m_document.PathName();
    if (path.empty())
        return CommandOutcome::Cancelled();
    return OpenFile(path, false).Outcome;
}

FileCommands::Opening FileCommands::OpenFile(const std::string& path, bool askToSave)
{
    if (askToSave) {
        if (CommandOutcome asked = SaveModified(); !asked.Succeeded)
            return {OpenEnd::Declined, std::move(asked)};
    }
    const std::string absolute = AbsolutePath(path);
    std::error_code error;
    const auto length = std::filesystem::file_size(absolute, error);
    const std::int64_t total = error ? 0 : static_cast<std::int64_t>(std::min<std::uintmax_t>(length, INT64_MAX));

    const FileError restore = OfferRestore(absolute);
    ProgressSession progress(m_prompts, "Opening " + DocumentDisplayName(absolute) + "...", total, m_progressThreshold);
    OpenResult opened;
    {
        const BusyScope busy(m_busy);
        opened = m_document.OnOpenDocument(absolute, progress.Callback());
    }
    // A load that failed after it began leaves the document empty and
    // untitled; one that could not open the file leaves everything as it was.
    if (!opened.Failed() || m_document.PathName().empty())
        WatchDocumentFile();

    Opening opening;
    if (!opened.Failed()) {
        m_recentFiles.Add(absolute);
        if (!opened.Notice.empty())
            opening.Outcome.Message = OutcomeMessage{std::move(opened.Notice), MessageIcon::Warning};
    } else {
        opening.End = progress.Cancelled() ? OpenEnd::Declined : OpenEnd::Failed;
        opening.Outcome = FailureOf(opened.Error);
    }
    // The file is opened as it is after a restore that failed; the user
    // hears of that failure before whatever the open itself has to say.
    if (restore.Failed())
        opening.Outcome.EarlierMessage = OutcomeMessage{restore.message, MessageIcon::Error};
    return opening;
}

FileError FileCommands::OfferRestore(const std::string& path)
{
    auto journal = FindSaveJournal(path);
    if (!journal)
        return {};
    // No opens the file as it is; the journal stays, to be offered again.
    if (!m_prompts.AskRestoreInterruptedSave(InterruptedSaveQuestion(DocumentDisplayName(path))))
        return {};
    return m_document.RestoreInterruptedSave(path, *journal);
}

std::string InterruptedSaveQuestion(const std::string& displayName)
{
    return "A save of " + displayName + " was interrupted. Restore it as it was before that save?";
}

CommandOutcome FileCommands::FileSave()
{
    return DoSave(NeedsSaveAs() ? std::string() : m_document.PathName());
}

CommandOutcome FileCommands::FileSaveAs()
{
    return DoSave({});
}

CommandOutcome FileCommands::SaveModified()
{
    if (!m_document.IsModified())
        return {};
    switch (m_prompts.AskSaveChanges(SaveChangesQuestion(m_document.PathName()))) {
    case SaveChangesAnswer::Yes:
        return FileSave();
    case SaveChangesAnswer::No:
        return {};
    case SaveChangesAnswer::Cancel:
        break;
    }
    return CommandOutcome::Cancelled();
}

CommandOutcome FileCommands::DoSave(std::string path)
{
    if (path.empty()) {
        const std::string& current = m_document.PathName();
        const auto chosen = m_prompts.AskSavePath(current.empty() ? DocumentDisplayName(current) : current);
        if (!chosen || chosen->empty())
            return CommandOutcome::Cancelled();
        path = AbsolutePath(*chosen);
    }
    if (!MaySaveOver(path))
        return CommandOutcome::Cancelled();
    ProgressSession progress(m_prompts, "Saving " + DocumentDisplayName(path) + "...", m_document.Size(),
                             m_progressThreshold);
    FileError error;
    {
        const BusyScope busy(m_busy);
        error = m_document.OnSaveDocument(path, progress.Callback());
    }
    if (!error.Failed()) {
        WatchDocumentFile();
        m_recentFiles.Add(path);
        return {};
    }
    if (error.targetDamaged && path == m_externalChanges.Path()) {
        // What is on disk now is this program's unfinished save, which the
        // message names, not another program's change.
        m_externalChanges.Accept();
    }
    return FailureOf(error);
}

bool FileCommands::MaySaveOver(const std::string& path)
{
    if (path != m_externalChanges.Path() || !m_externalChanges.HasChanged())
        return true;
    if (!m_prompts.AskSaveOverChangedFile(SaveOverChangedFileQuestion(DocumentDisplayName(path))))
        return false;
    // As after Keep: what the document reads from the file is read from it
    // as it is now, not from blocks read before the change.
    m_document.ForgetFileReads();
    m_externalChanges.Accept();
    return true;
}

void FileCommands::WatchDocumentFile()
{
    m_externalChanges.Watch(m_document.PathName(), m_document.DiskStamp());
}

bool FileCommands::NeedsSaveAs() const
{
    // A document without a file, or whose file may not be written, is saved
    // under a name the user picks.
    const std::string& path = m_document.PathName();
    if (path.empty())
        return true;
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status))
        return false;
    using std::filesystem::perms;
    return (status.permissions() & (perms::owner_write | perms::group_write | perms::others_write)) == perms::none;
}

}  // namespace byteloom
