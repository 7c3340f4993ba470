// Loading and saving of CHexDoc.
#include "core/document/CHexDoc.h"

#include "core/document/FileSaver.h"
#include "core/document/InputFile.h"
#include "core/document/KeptSaveCopies.h"
#include "core/platform/UserMessages.h"

#include <cstdint>
#include <limits>
#include <new>
#include <utility>

namespace byteloom {

void CHexDoc::Report(const FileError& error)
{
    // A cancel is the user's own choice and needs no message.
    if (m_messages != nullptr && error.kind != FileError::Kind::Cancelled)
        m_messages->ShowMessage(error.message, MessageIcon::Error);
}

bool CHexDoc::OnOpenDocument(const std::string& path, const ProgressCallback& progress)
{
    InputFile file;
    if (FileError error = file.Open(path); error.Failed()) {
        Report(error);
        return false;
    }
    DeleteContents();

    FileError error;
    if (file.Length() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        error = {FileError::Kind::TooLarge, "This file is too large to load into memory."};
    } else {
        try {
            LargeByteArray loaded;
            loaded.AssignZeroed(static_cast<std::int64_t>(file.Length()));
            error = file.ReadInto(loaded, progress);
            if (!error.Failed())
                m_bytes.AssignLoaded(std::move(loaded));
        } catch (const std::bad_alloc&) {
            error = {FileError::Kind::OutOfMemory, "Not enough memory to open this file."};
        }
    }
    if (error.Failed()) {
        DeleteContents();
        m_pathName.clear();
        m_diskStamp = {};
        m_unreadSpecialFile = false;
        SetModifiedFlag(false);
        UpdateAllViews({UpdateHint::HintReplaced});
        Report(error);
        return false;
    }
    m_pathName = path;
    m_diskStamp = file.Stamp();
    m_unreadSpecialFile = !file.IsRegularFile();
    SetModifiedFlag(false);
    UpdateAllViews({UpdateHint::HintReplaced});
    if (const auto copies = KeptSaveCopiesOf(path); !copies.empty() && m_messages != nullptr)
        m_messages->ShowMessage(KeptSaveCopiesNotice(path, copies), MessageIcon::Warning);
    return true;
}

bool CHexDoc::OnSaveDocument(const std::string& path, const ProgressCallback& progress)
{
    FileSaver saver(path, progress);
    m_lastSaveError = saver.Save(Bytes());
    if (m_lastSaveError.Failed()) {
        Report(m_lastSaveError);
        return false;
    }
    m_savedDepth = Depth();
    m_bytes.ClearChanged();
    m_pathName = path;
    m_diskStamp = saver.WrittenStamp();
    m_unreadSpecialFile = false;
    SetModifiedFlag(false);
    UpdateAllViews({UpdateHint::HintSaved});
    return true;
}

}  // namespace byteloom
