#pragma once

#include "core/bytes/ByteSource.h"
#include "core/bytes/LargeByteArray.h"
#include "core/bytes/MarkRange.h"
#include "core/bytes/Piece.h"
#include "core/document/PieceTree.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace byteloom {

class FileSource;

// The document's bytes and change marks: the stores that hold bytes (the
// open file, read on demand, or a file read whole; an append-only store of
// bytes added by edits; buffers taken over whole from edits as large as the
// file; files kept open for the journal's sake) and the tree of pieces
// that says in which order their ranges make up the document. An edit moves
// pieces, never the bytes, so it costs what it touches whatever the file's
// size; a byte repeated any number of times is one piece and costs nothing.
//
// Building an edit (the pieces it removes, the bytes it adds, room for the
// splice) may throw std::bad_alloc with nothing changed; the splice that
// follows cannot fail.
class PieceTable final : public ByteSource, public ChangeMarkSource {
public:
    PieceTable();
    ~PieceTable() override;
    PieceTable(const PieceTable&) = delete;
    PieceTable& operator=(const PieceTable&) = delete;

    [[nodiscard]] std::int64_t Size() const override { return m_tree.Size(); }
    void Read(std::int64_t offset, std::int64_t count, std::uint8_t* out) const override;
    bool VisitSpans(std::int64_t offset, std::int64_t count, SpanVisitor visit) const override;
    void CopyChangeMarks(std::int64_t offset, std::int64_t count, std::uint8_t* out) const override;
    [[nodiscard]] bool IsChanged(std::int64_t offset) const;
    [[nodiscard]] std::size_t PieceCount() const { return m_tree.PieceCount(); }

    // The loaded file: its bytes become the table's one piece, unchanged.
    void AssignLoaded(LargeByteArray&& bytes);
    // The open file, read on demand, becomes the table's one piece, unchanged.
    void AssignFile(std::unique_ptr<FileSource> file);
    // The file the table reads its unchanged bytes from; null when the file
    // was read whole or there is none.
    [[nodiscard]] FileSource* CurrentFile() const { return m_currentFile; }
    // The store id of the current file's pieces (meaningful only with a current file).
    [[nodiscard]] std::uint32_t CurrentFileStore() const { return m_currentFileStore; }
    // Keeps `file` open as another store, for pieces that refer to it (such
    // as the journal's, after the file they came from was replaced); its id.
    [[nodiscard]] std::uint32_t AddFile(std::unique_ptr<FileSource> file);
    // Makes `file` the current one, the table's one piece, unchanged; the
    // files before it stay open for the pieces the journal holds.
    void ReplaceCurrentFile(std::unique_ptr<FileSource> file);
    // The stores of the files still open besides the current one.
    [[nodiscard]] std::vector<std::uint32_t> OlderFileStores() const;
    // Closes the file of `store`, which no piece may refer to any more.
    void CloseFile(std::uint32_t store);
    // How many reads of the files have failed so far.
    [[nodiscard]] std::uint64_t FailedReads() const override;
    // Called on the first failed read of each file.
    void SetFailureListener(std::function<void()> listener);
    // Empties the table and gives its memory back.
    void Release();

    // The pieces of [offset, offset + length), as an edit records what it removes.
    [[nodiscard]] PieceList PiecesIn(std::int64_t offset, std::int64_t length) const;
    // Stores `count` bytes for an edit; the changed piece that holds them.
    // Large runs get a store of their own, which ReleaseInserted can free.
    [[nodiscard]] Piece AddBytes(const std::uint8_t* bytes, std::int64_t count);
    // Takes `bytes` over as a store of their own, without copying them.
    [[nodiscard]] Piece AdoptBytes(std::vector<std::uint8_t>&& bytes);
    // `count` copies of `value`, marked changed.
    [[nodiscard]] static Piece FillPiece(std::int64_t count, std::uint8_t value);
    // Makes room for a Splice that brings in up to `pieces` pieces.
    void ReserveSplice(std::size_t pieces) { m_tree.Reserve(pieces); }
    // Replaces [offset, offset + length) by `pieces`; cannot fail after ReserveSplice.
    void Splice(std::int64_t offset, std::int64_t length, std::span<const Piece> pieces)
    {
        m_tree.Replace(offset, length, pieces);
    }
    // Frees the stores of their own that `pieces` were brought in with: for
    // the records of undone edits that the journal drops, whose bytes nothing
    // refers to any more.
    void ReleaseInserted(const PieceList& pieces);
    // The bytes the stores hold: the file's and the edits'.
    [[nodiscard]] std::int64_t HeldBytes() const;
    // After a save: no byte is changed any more.
    void ClearChanged() { m_tree.ClearChanged(); }

    // The bytes `pieces` of this table stand for, one after another.
    [[nodiscard]] std::vector<std::uint8_t> BytesOf(const PieceList& pieces) const;

private:
    [[nodiscard]] const std::uint8_t* StoreData(std::uint32_t store) const;
    bool VisitPiece(const Piece& piece, const SpanVisitor& visit) const;

    static constexpr std::uint32_t kLoadedStore = 0;
    static constexpr std::uint32_t kAddedStore = 1;
    static constexpr std::uint32_t kFirstAdoptedStore = 2;
    // Files come after every possible adopted store.
    static constexpr std::uint32_t kFirstFileStore = 0x40000000;

public:
    [[nodiscard]] static bool IsFileStore(std::uint32_t store)
    {
        return store >= kFirstFileStore && store != Piece::FillStore;
    }

private:
    // From this length on, added bytes get a store of their own.
    static constexpr std::int64_t kOwnStoreBytes = 1 << 20;

    PieceTree m_tree;
    LargeByteArray m_loaded;
    LargeByteArray m_added;
    std::vector<std::vector<std::uint8_t>> m_adopted;
    std::vector<std::unique_ptr<FileSource>> m_files;
    FileSource* m_currentFile = nullptr;
    std::uint32_t m_currentFileStore = 0;
    std::function<void()> m_failureListener;
};

}  // namespace byteloom
