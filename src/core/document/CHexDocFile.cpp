// Loading and saving of CHexDoc.
#include "core/document/CHexDoc.h"

#include "core/document/FileSaver.h"
#include "core/document/InputFile.h"
#include "core/document/KeptSaveCopies.h"
#include "core/filesource/FileSource.h"
#include "core/filesource/MemoryCopy.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <utility>

namespace byteloom {

namespace {

// Files up to this size are read whole when they are opened.
constexpr std::int64_t kReadAtOnceBytes = 1 << 20;

}  // namespace

OpenResult CHexDoc::OnOpenDocument(const std::string& path, const ProgressCallback& progress)
{
    InputFile file;
    if (FileError error = file.Open(path); error.Failed())
        return {std::move(error), {}};
    DeleteContents();

    FileError error;
    if (file.Length() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        error = {FileError::Kind::TooLarge, "This file is too large to open."};
    } else {
        try {
            error = Load(file, progress);
        } catch (const std::bad_alloc&) {
            error = {FileError::Kind::OutOfMemory, "Not enough memory to open this file."};
        }
    }
    if (error.Failed()) {
        DeleteContents();
        m_pathName.clear();
        m_diskStamp = {};
        m_unreadSpecialFile = false;
        m_blockDevice = false;
        SetModifiedFlag(false);
        UpdateAllViews({UpdateHint::HintReplaced});
        return {std::move(error), {}};
    }
    m_pathName = path;
    m_diskStamp = file.Stamp();
    m_unreadSpecialFile = !file.IsSeekable();
    m_blockDevice = file.IsBlockDevice();
    SetModifiedFlag(false);
    UpdateAllViews({UpdateHint::HintReplaced});
    OpenResult opened;
    if (const auto copies = KeptSaveCopiesOf(path); !copies.empty())
        opened.Notice = KeptSaveCopiesNotice(path, copies);
    return opened;
}

FileError CHexDoc::Load(InputFile& file, const ProgressCallback& progress)
{
    const std::int64_t copyLimit = m_memoryCopyLimit >= 0 ? m_memoryCopyLimit : DefaultMemoryCopyLimit();
    const auto size = static_cast<std::int64_t>(file.Length());
    // Small files are read whole at once, as the first screen would read
    // most of them anyway. A file that reports no length (such as those
    // under /proc) is read to its end; other devices, pipes and sockets are
    // not read at all.
    if (!file.IsSeekable() || (file.IsRegularFile() && size <= std::min(copyLimit, kReadAtOnceBytes))) {
        LargeByteArray loaded;
        if (file.IsRegularFile()) {
            loaded.AssignZeroed(size);
            const FileError error = size > 0 ? file.ReadInto(loaded, progress) : file.ReadToEnd(loaded, progress);
            if (error.Failed())
                return error;
        }
        m_bytes.AssignLoaded(std::move(loaded));
        return {};
    }
    // Everything else is read on demand: the first screen waits for nothing
    // but its own bytes. Files small enough are also copied into memory in
    // the background, so that another program's later change to the file
    // cannot alter what the user sees.
    const FileStamp stamp = file.Stamp();
    auto source = std::make_unique<FileSource>(file.TakeDescriptor(), size, stamp);
    if (file.IsRegularFile() && size <= copyLimit)
        source->StartMemoryCopy();
    m_bytes.AssignFile(std::move(source));
    return {};
}

void CHexDoc::SetReadFailureListener(std::function<void()> listener)
{
    m_bytes.SetFailureListener(std::move(listener));
}

std::string CHexDoc::ReadFailureText() const
{
    const FileSource* file = m_bytes.CurrentFile();
    return ReadFailureMessage(m_pathName, file != nullptr ? file->LastReadError() : 0);
}

bool CHexDoc::ReadsFromFile() const
{
    const FileSource* file = m_bytes.CurrentFile();
    return file != nullptr && !file->IsCopiedWhole();
}

void CHexDoc::ForgetFileReads()
{
    if (FileSource* file = m_bytes.CurrentFile()) {
        file->Forget();
        UpdateAllViews({UpdateHint::HintReread});
    }
}

FileError CHexDoc::OnSaveDocument(const std::string& path, const ProgressCallback& progress)
{
    m_lastSaveError = SaveChosen(path, progress);
    if (m_lastSaveError.Failed())
        return m_lastSaveError;
    m_savedDepth = Depth();
    m_bytes.ClearChanged();
    m_pathName = path;
    m_unreadSpecialFile = false;
    LetGoOfOlderFiles();
    SetModifiedFlag(false);
    UpdateAllViews({UpdateHint::HintSaved});
    return {};
}

FileError CHexDoc::SaveWhole(const std::string& path, const ProgressCallback& progress)
{
    FileSaver saver(path, progress);
    saver.SetDocumentFile(m_bytes.CurrentFile());
    FileError result = saver.Save(Bytes());
    if (result.Failed())
        return result;
    m_diskStamp = saver.WrittenStamp();
    if (const int written = saver.TakeWrittenFile(); written >= 0)
        ReadFromSavedFile(written);
    return result;
}

void CHexDoc::ReadFromSavedFile(int descriptor)
{
    // The saved file holds the document's bytes exactly: it becomes the one
    // piece, and the files before it stay open for the journal's pieces.
    // Without the memory for that the document goes on reading the files it
    // read before, which still hold the same bytes.
    const std::int64_t copyLimit = m_memoryCopyLimit >= 0 ? m_memoryCopyLimit : DefaultMemoryCopyLimit();
    std::unique_ptr<FileSource> file;
    try {
        file = std::make_unique<FileSource>(descriptor, Size(), m_diskStamp);
    } catch (const std::bad_alloc&) {
        close(descriptor);
        return;
    }
    try {
        if (Size() <= copyLimit)
            file->StartMemoryCopy();
        m_bytes.ReplaceCurrentFile(std::move(file));
    } catch (const std::bad_alloc&) {
    }
}

}  // namespace byteloom
