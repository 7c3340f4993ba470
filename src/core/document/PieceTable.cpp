/*
 * Implements the piece table's reads, its loading and its bookkeeping of stores. A read goes
 * through the tree, which hands each piece of the range to VisitPiece; that sends file pieces to
 * their FileSource, plain pieces to a pointer into the loaded, added or adopted store, and fill
 * pieces to a stack buffer of the repeated byte. A store is known by its number: 0 the loaded
 * bytes, 1 the added bytes, from 2 the adopted buffers, from kFirstFileStore the open files, so a
 * store's index in m_adopted or m_files is its number minus that base. An edit builds its pieces
 * with AddBytes, AdoptBytes or FillPiece before they are spliced in.
 */
#include "core/document/PieceTable.h"

#include "core/document/HugePageVector.h"
#include "core/filesource/FileSource.h"

#include <algorithm>
#include <cstring>

namespace byteloom {

namespace {

// A repeated byte is shown to readers in spans of this size from a buffer on
// the stack: a fill piece of any length costs no memory.
constexpr std::int64_t kFillSpanBytes = 16 * 1024;

}  // namespace

PieceTable::PieceTable() = default;
PieceTable::~PieceTable() = default;

void PieceTable::Read(std::int64_t offset, std::int64_t count, std::uint8_t* out) const
{
    // The visitor never stops the walk, so the spans arrive one after another and fill all `count`
    // bytes of `out`, which must have room for them.
    VisitSpans(offset, count, [&out](const std::uint8_t* data, std::int64_t length) {
        std::memcpy(out, data, static_cast<std::size_t>(length));
        out += length;
        return true;
    });
}

bool PieceTable::VisitSpans(std::int64_t offset, std::int64_t count, SpanVisitor visit) const
{
    return m_tree.Visit(offset, count, [this, &visit](const Piece& piece) { return VisitPiece(piece, visit); });
}

bool PieceTable::VisitPiece(const Piece& piece, const SpanVisitor& visit) const
{
    if (IsFileStore(piece.Store))
        return m_files[piece.Store - kFirstFileStore]->VisitSpans(piece.Start, piece.Length, visit);
    if (!piece.IsFill())
        return visit(StoreData(piece.Store) + piece.Start, piece.Length);
    // For a fill of 40000 bytes spanBytes is 16384, and the visitor gets spans of 16384, 16384 and
    // 7232, all from this one buffer.
    std::uint8_t repeated[kFillSpanBytes];
    const std::int64_t spanBytes = std::min(piece.Length, kFillSpanBytes);
    std::memset(repeated, piece.Value, static_cast<std::size_t>(spanBytes));
    for (std::int64_t done = 0; done < piece.Length; done += spanBytes) {
        // A visitor that returns false stops the walk, and the false is passed up to the caller.
        if (!visit(repeated, std::min(spanBytes, piece.Length - done)))
            return false;
    }
    return true;
}

void PieceTable::CopyChangeMarks(std::int64_t offset, std::int64_t count, std::uint8_t* out) const
{
    m_tree.Visit(offset, count, [&out](const Piece& piece) {
        // One mark byte for each byte of the piece: 1 when it is changed, else 0.
        std::memset(out, piece.Changed ? 1 : 0, static_cast<std::size_t>(piece.Length));
        out += piece.Length;
        return true;
    });
}

bool PieceTable::IsChanged(std::int64_t offset) const
{
    bool changed = false;
    m_tree.Visit(offset, 1, [&changed](const Piece& piece) {
        changed = piece.Changed;
        // Returning false stops after the first piece, the one that holds `offset`.
        return false;
    });
    return changed;
}

void PieceTable::AssignLoaded(LargeByteArray&& bytes)
{
    Release();
    m_loaded = std::move(bytes);
    // An empty file leaves the tree empty: no piece of length zero goes in.
    if (m_loaded.Size() == 0)
        return;
    const Piece whole{0, m_loaded.Size(), kLoadedStore, 0, false};
    // Room is reserved first, so that the Replace below does not allocate.
    m_tree.Reserve(1);
    m_tree.Replace(0, 0, {&whole, 1});
}

void PieceTable::AssignFile(std::unique_ptr<FileSource> file)
{
    Release();
    ReplaceCurrentFile(std::move(file));
}

std::uint32_t PieceTable::AddFile(std::unique_ptr<FileSource> file)
{
    if (m_files.size() == m_files.capacity())
        m_files.reserve(std::max<std::size_t>(4, m_files.capacity() * 2));
    // A file added later gets the listener already set, without another call to
    // SetFailureListener.
    file->SetFailureListener(m_failureListener);
    m_files.push_back(std::move(file));
    // The id is the file's index plus kFirstFileStore: the third file gets kFirstFileStore + 2.
    return static_cast<std::uint32_t>(kFirstFileStore + m_files.size() - 1);
}

void PieceTable::ReplaceCurrentFile(std::unique_ptr<FileSource> file)
{
    m_tree.Reserve(1);
    const std::int64_t size = file->Size();
    // The pointer is taken before the unique_ptr is moved into m_files.
    FileSource* current = file.get();
    const std::uint32_t store = AddFile(std::move(file));
    m_currentFile = current;
    m_currentFileStore = store;
    const Piece whole{0, size, store, 0, false};
    // The whole tree is replaced; a file of size zero leaves it empty.
    m_tree.Replace(0, m_tree.Size(), size > 0 ? std::span<const Piece>(&whole, 1) : std::span<const Piece>());
}

std::vector<std::uint32_t> PieceTable::OlderFileStores() const
{
    std::vector<std::uint32_t> stores;
    for (std::size_t index = 0; index < m_files.size(); ++index) {
        // Closed files leave null slots, which are skipped.
        if (m_files[index] && m_files[index].get() != m_currentFile)
            stores.push_back(static_cast<std::uint32_t>(kFirstFileStore + index));
    }
    return stores;
}

void PieceTable::CloseFile(std::uint32_t store)
{
    // The slot stays: a store's id is its place.
    auto& file = m_files[store - kFirstFileStore];
    // The current file is never closed here, even when its store is given.
    if (file.get() != m_currentFile)
        file.reset();
}

std::uint64_t PieceTable::FailedReads() const
{
    std::uint64_t failed = 0;
    for (const auto& file : m_files)
        failed += file ? file->FailedReads() : 0;
    return failed;
}

void PieceTable::SetFailureListener(std::function<void()> listener)
{
    m_failureListener = std::move(listener);
    for (const auto& file : m_files) {
        if (file)
            file->SetFailureListener(m_failureListener);
    }
}

void PieceTable::Release()
{
    m_tree.Clear();
    // Clearing m_files closes every file, the current one too, so its pointer and store are
    // cleared with it.
    m_files.clear();
    m_currentFile = nullptr;
    m_currentFileStore = 0;
    m_loaded.Release();
    m_added.Release();
    // Swapping with an empty vector gives the capacity back, which clear would keep.
    std::vector<std::vector<std::uint8_t>>().swap(m_adopted);
}

PieceList PieceTable::PiecesIn(std::int64_t offset, std::int64_t length) const
{
    return m_tree.Copy(offset, length);
}

Piece PieceTable::AddBytes(const std::uint8_t* bytes, std::int64_t count)
{
    // Runs of at least 1 MiB get a vector of their own, reserved through ReserveWithHugePages,
    // that ReleaseInserted can free; smaller ones are appended to m_added, which only grows.
    if (count >= kOwnStoreBytes) {
        std::vector<std::uint8_t> own;
        ReserveWithHugePages(own, static_cast<std::size_t>(count));
        own.assign(bytes, bytes + count);
        return AdoptBytes(std::move(own));
    }
    const std::int64_t start = m_added.Size();
    m_added.OpenGap(start, count);
    if (count > 0)
        std::memcpy(m_added.Data() + start, bytes, static_cast<std::size_t>(count));
    // The piece starts where the appended bytes begin and is marked changed.
    return {start, count, kAddedStore, 0, true};
}

Piece PieceTable::AdoptBytes(std::vector<std::uint8_t>&& bytes)
{
    if (m_adopted.size() == m_adopted.capacity())
        m_adopted.reserve(std::max<std::size_t>(4, m_adopted.capacity() * 2));
    const auto length = static_cast<std::int64_t>(bytes.size());
    m_adopted.push_back(std::move(bytes));
    return {0, length, static_cast<std::uint32_t>(kFirstAdoptedStore + m_adopted.size() - 1), 0, true};
}

void PieceTable::ReleaseInserted(const PieceList& pieces)
{
    for (const Piece& piece : pieces) {
        // Swapping with an empty vector frees the buffer, while its slot stays so that later
        // adopted stores keep their ids.
        if (!piece.IsFill() && piece.Store >= kFirstAdoptedStore)
            std::vector<std::uint8_t>().swap(m_adopted[piece.Store - kFirstAdoptedStore]);
    }
}

std::int64_t PieceTable::HeldBytes() const
{
    auto held = m_loaded.Size() + m_added.Size();
    for (const auto& store : m_adopted)
        held += static_cast<std::int64_t>(store.size());
    // Each open file adds what it holds itself.
    for (const auto& file : m_files)
        held += file ? file->HeldBytes() : 0;
    return held;
}

Piece PieceTable::FillPiece(std::int64_t count, std::uint8_t value)
{
    return {0, count, Piece::FillStore, value, true};
}

std::vector<std::uint8_t> PieceTable::BytesOf(const PieceList& pieces) const
{
    std::vector<std::uint8_t> bytes;
    // The total length is reserved once, so the inserts below do not reallocate.
    bytes.reserve(static_cast<std::size_t>(TotalLength(pieces)));
    for (const Piece& piece : pieces) {
        VisitPiece(piece, [&bytes](const std::uint8_t* data, std::int64_t length) {
            bytes.insert(bytes.end(), data, data + length);
            return true;
        });
    }
    return bytes;
}

const std::uint8_t* PieceTable::StoreData(std::uint32_t store) const
{
    // File stores are visited through their source, never asked for their data.
    if (store == kLoadedStore)
        return m_loaded.Data();
    // Any other store is taken as adopted; fill and file pieces are handled in VisitPiece before
    // this is called.
    if (store == kAddedStore)
        return m_added.Data();
    return m_adopted[store - kFirstAdoptedStore].data();
}

}  // namespace byteloom
