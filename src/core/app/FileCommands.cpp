#include "core/app/FileCommands.h"

#include "core/app/AbsolutePath.h"
#include "core/app/BusyScope.h"
#include "core/app/DocumentPrompts.h"
#include "core/app/RecentFileList.h"
#include "core/app/WindowTitle.h"
#include "core/document/CHexDoc.h"
#include "core/patchsave/FindSaveJournal.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <tuple>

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

}  // namespace

FileCommands::FileCommands(CHexDoc& document, RecentFileList& recentFiles, DocumentPrompts& prompts,
                           BusyState& busy)
    : m_document(document), m_recentFiles(recentFiles), m_prompts(prompts), m_busy(busy)
{
}

bool FileCommands::FileNew()
{
    if (!SaveModified())
        return false;
    const bool created = m_document.OnNewDocument();
    WatchDocumentFile();
    return created;
}

bool FileCommands::FileOpen()
{
    const auto path = m_prompts.AskOpenPath();
    return path && OpenDocumentFile(*path);
}

bool FileCommands::OpenDocumentFile(const std::string& path)
{
    return OpenFile(path) == OpenOutcome::Opened;
}

bool FileCommands::OpenRecentFile(std::size_t index)
{
    const auto& entries = m_recentFiles.Entries();
    if (index >= entries.size())
        return false;
    const std::string path = entries[index];
    const OpenOutcome outcome = OpenFile(path);
    // Only a file that failed to open leaves the list; a cancelled question does not.
    if (outcome == OpenOutcome::Failed) {
        const auto& current = m_recentFiles.Entries();
        const auto found = std::find(current.begin(), current.end(), path);
        if (found != current.end())
            m_recentFiles.Remove(static_cast<std::size_t>(found - current.begin()));
    }
    return outcome == OpenOutcome::Opened;
}

bool FileCommands::ReloadDocument()
{
    const std::string path = m_document.PathName();
    return !path.empty() && OpenFile(path, false) == OpenOutcome::Opened;
}

FileCommands::OpenOutcome FileCommands::OpenFile(const std::string& path, bool askToSave)
{
    if (askToSave && !SaveModified())
        return OpenOutcome::Declined;
    const std::string absolute = AbsolutePath(path);
    std::error_code error;
    const auto length = std::filesystem::file_size(absolute, error);
    const std::int64_t total = error ? 0 : static_cast<std::int64_t>(std::min<std::uintmax_t>(length, INT64_MAX));

    OfferRestore(absolute);
    ProgressSession progress(m_prompts, "Opening " + DocumentDisplayName(absolute) + "...", total, m_progressThreshold);
    bool opened = false;
    {
        const BusyScope busy(m_busy);
        opened = m_document.OnOpenDocument(absolute, progress.Callback());
    }
    // A load that failed after it began leaves the document empty and
    // untitled; one that could not open the file leaves everything as it was.
    if (opened || m_document.PathName().empty())
        WatchDocumentFile();
    if (opened) {
        m_recentFiles.Add(absolute);
        return OpenOutcome::Opened;
    }
    return progress.Cancelled() ? OpenOutcome::Declined : OpenOutcome::Failed;
}

void FileCommands::OfferRestore(const std::string& path)
{
    auto journal = FindSaveJournal(path);
    if (!journal)
        return;
    // No opens the file as it is; the journal stays, to be offered again.
    if (m_prompts.AskRestoreInterruptedSave(InterruptedSaveQuestion(DocumentDisplayName(path))))
        std::ignore = m_document.RestoreInterruptedSave(path, *journal);
}

std::string InterruptedSaveQuestion(const std::string& displayName)
{
    return "A save of " + displayName + " was interrupted. Restore it as it was before that save?";
}

bool FileCommands::FileSave()
{
    return DoSave(NeedsSaveAs() ? std::string() : m_document.PathName());
}

bool FileCommands::FileSaveAs()
{
    return DoSave({});
}

bool FileCommands::SaveModified()
{
    if (!m_document.IsModified())
        return true;
    switch (m_prompts.AskSaveChanges(SaveChangesQuestion(m_document.PathName()))) {
    case SaveChangesAnswer::Yes:
        return FileSave();
    case SaveChangesAnswer::No:
        return true;
    case SaveChangesAnswer::Cancel:
        break;
    }
    return false;
}

bool FileCommands::DoSave(std::string path)
{
    if (path.empty()) {
        const std::string& current = m_document.PathName();
        const auto chosen = m_prompts.AskSavePath(current.empty() ? DocumentDisplayName(current) : current);
        if (!chosen || chosen->empty())
            return false;
        path = AbsolutePath(*chosen);
    }
    if (!MaySaveOver(path))
        return false;
    ProgressSession progress(m_prompts, "Saving " + DocumentDisplayName(path) + "...", m_document.Size(),
                             m_progressThreshold);
    bool saved = false;
    {
        const BusyScope busy(m_busy);
        saved = m_document.OnSaveDocument(path, progress.Callback());
    }
    if (saved) {
        WatchDocumentFile();
        m_recentFiles.Add(path);
    } else if (m_document.LastSaveError().targetDamaged && path == m_externalChanges.Path()) {
        // What is on disk now is this program's unfinished save, which the
        // message named, not another program's change.
        m_externalChanges.Accept();
    }
    return saved;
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
