// The files a document keeps open for its journal after saves, and when it lets go of them.
#include "core/document/CHexDoc.h"

#include <algorithm>
#include <new>
#include <utility>

namespace byteloom {

namespace {

// The journal's pieces of a file that it reads this little of are copied
// into memory, so that the file (usually one a save replaced, with no name
// left) gives its room on the disk back.
constexpr std::int64_t kCopiedBytes = std::int64_t{64} << 20;

template <typename Visit>
void ForEachPiece(const std::vector<EditRecord>& records, const Visit& visit)
{
    for (const EditRecord& record : records) {
        for (const Piece& piece : record.Removed)
            visit(piece);
        for (const Piece& piece : record.Inserted)
            visit(piece);
    }
}

}  // namespace

void CHexDoc::LetGoOfOlderFiles()
{
    const std::vector<std::uint32_t> stores = m_bytes.OlderFileStores();
    if (stores.empty())
        return;
    const PieceList shown = m_bytes.PiecesIn(0, Size());
    for (const std::uint32_t store : stores) {
        const auto readsStore = [store](const Piece& piece) { return !piece.IsFill() && piece.Store == store; };
        if (std::any_of(shown.begin(), shown.end(), readsStore))
            continue;
        std::int64_t referenced = 0;
        const auto count = [&](const Piece& piece) { referenced += readsStore(piece) ? piece.Length : 0; };
        ForEachPiece(m_undoStack, count);
        ForEachPiece(m_redoStack, count);
        if (referenced > kCopiedBytes)
            continue;
        // The records as they read with those pieces in memory, made whole
        // before any is replaced; without the memory, or should the file no
        // longer read, it stays open.
        try {
            const std::uint64_t failedReads = m_bytes.FailedReads();
            const auto copied = [&](const PieceList& pieces) {
                PieceList result = pieces;
                for (Piece& piece : result) {
                    if (!readsStore(piece))
                        continue;
                    const std::vector<std::uint8_t> bytes = m_bytes.BytesOf(PieceList{piece});
                    const bool changed = piece.Changed;
                    piece = m_bytes.AddBytes(bytes.data(), piece.Length);
                    piece.Changed = changed;
                }
                return result;
            };
            std::vector<EditRecord> undo;
            std::vector<EditRecord> redo;
            undo.reserve(m_undoStack.capacity());
            redo.reserve(m_redoStack.capacity());
            for (const EditRecord& record : m_undoStack)
                undo.push_back({record.Offset, copied(record.Removed), copied(record.Inserted)});
            for (const EditRecord& record : m_redoStack)
                redo.push_back({record.Offset, copied(record.Removed), copied(record.Inserted)});
            if (m_bytes.FailedReads() != failedReads)
                continue;
            m_undoStack = std::move(undo);
            m_redoStack = std::move(redo);
        } catch (const std::bad_alloc&) {
            continue;
        }
        m_bytes.CloseFile(store);
    }
}

}  // namespace byteloom
