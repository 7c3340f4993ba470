#pragma once

#include "core/app/ExternalChangeWatch.h"
#include "core/files/FileError.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace byteloom {

class BusyState;
class CHexDoc;
class DocumentPrompts;
class RecentFileList;
struct CommandOutcome;

// New, Open, Save, Save As, the recent files and the question before the
// document is closed: the rules of the File menu, on top of the document's
// own load and save. Each command returns what the user is to be told: a
// failed load or save as an error message, the notice about a file that did
// open as a warning, nothing for a question the user declined or a run the
// user stopped; Succeeded says whether the command did what was asked.
class FileCommands {
public:
    // Loads and saves of more bytes than this show their progress.
    static constexpr std::int64_t DefaultProgressThreshold = std::int64_t{256} * 1024 * 1024;

    // A load or save marks `busy` for as long as it runs.
    FileCommands(CHexDoc& document, RecentFileList& recentFiles, DocumentPrompts& prompts, BusyState& busy);

    void SetProgressThreshold(std::int64_t bytes) { m_progressThreshold = bytes; }

    // Whether another program changed the document's file since it was
    // loaded, saved or kept: the system's reports are checked against it,
    // and every Save checks the file again before it writes.
    [[nodiscard]] ExternalChangeWatch& ExternalChanges() { return m_externalChanges; }

    [[nodiscard]] CommandOutcome FileNew();
    [[nodiscard]] CommandOutcome FileOpen();
    // The road of Open for a known path: the command line, a recent file, a drop.
    [[nodiscard]] CommandOutcome OpenDocumentFile(const std::string& path);
    // Opens the document's own file again, without asking to save first: the
    // user has just agreed to drop the changes.
    [[nodiscard]] CommandOutcome ReloadDocument();
    // A recent file that can no longer be opened leaves the list.
    [[nodiscard]] CommandOutcome OpenRecentFile(std::size_t index);
    [[nodiscard]] CommandOutcome FileSave();
    [[nodiscard]] CommandOutcome FileSaveAs();
    // Asks whether to save a modified document; succeeds when it may be
    // discarded. A save that failed is told through the outcome.
    [[nodiscard]] CommandOutcome SaveModified();

private:
    // How an open ended, and what the user is told of it.
    struct Opening;

    [[nodiscard]] Opening OpenFile(const std::string& path, bool askToSave = true);
    // A save in place of `path` that was interrupted left a journal: asks
    // whether to put the file back as it was before that save. Returns the
    // failure of a restore that was asked for.
    [[nodiscard]] FileError OfferRestore(const std::string& path);
    // Saves to `path`, asking for a path first when it is empty.
    [[nodiscard]] CommandOutcome DoSave(std::string path);
    [[nodiscard]] bool NeedsSaveAs() const;
    // A save over the document's own file that another program changed
    // meanwhile asks first; true when the save may go on.
    [[nodiscard]] bool MaySaveOver(const std::string& path);
    // The file the document now holds, as it was read or written, is the known one.
    void WatchDocumentFile();

    CHexDoc& m_document;
    RecentFileList& m_recentFiles;
    DocumentPrompts& m_prompts;
    std::int64_t m_progressThreshold = DefaultProgressThreshold;
    BusyState& m_busy;
    ExternalChangeWatch m_externalChanges;
};

// "A save of name was interrupted. Restore it as it was before that save?"
[[nodiscard]] std::string InterruptedSaveQuestion(const std::string& displayName);

}  // namespace byteloom
