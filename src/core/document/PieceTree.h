#pragma once

#include "core/document/Piece.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace byteloom {

// The document's pieces in order, in a B+ tree whose branches hold the byte
// length under each child: finding an offset and splicing cost O(log pieces)
// whatever the size of the file, and the leaves keep neighbouring pieces in
// one block of memory for reading. Pieces that continue each other are
// joined when a splice puts them side by side, so that typing a run of bytes
// leaves one piece, and undoing an edit that cut a piece makes it whole.
//
// Nodes come from a pool: Reserve before a Replace makes sure that the
// Replace cannot fail, so that an edit either happens whole or not at all.
class PieceTree {
public:
    PieceTree();
    ~PieceTree();
    PieceTree(const PieceTree&) = delete;
    PieceTree& operator=(const PieceTree&) = delete;

    [[nodiscard]] std::int64_t Size() const { return m_size; }
    [[nodiscard]] std::size_t PieceCount() const { return m_pieceCount; }

    // Makes room for a Replace that brings in up to `pieces` pieces. Throws
    // std::bad_alloc with nothing changed.
    void Reserve(std::size_t pieces);
    // Replaces [offset, offset + length), which must lie within the tree, by
    // `pieces` (none empty). Within the room Reserve made it cannot fail.
    void Replace(std::int64_t offset, std::int64_t length, std::span<const Piece> pieces);

    // The pieces of [offset, offset + length), cut to it. Allocates.
    [[nodiscard]] PieceList Copy(std::int64_t offset, std::int64_t length) const;
    // Shows the pieces of [offset, offset + length) in order, cut to it, to
    // `visit(const Piece&) -> bool` until it returns false.
    template <typename Visitor>
    bool Visit(std::int64_t offset, std::int64_t length, Visitor&& visit) const;

    // Takes the change mark off every piece.
    void ClearChanged();
    // Empties the tree and gives back its memory.
    void Clear();

    // Nodes a Replace had to allocate because Reserve had not made room for
    // them: an edit that could have failed halfway. Kept for tests.
    [[nodiscard]] std::size_t UnreservedAllocations() const { return m_unreservedAllocations; }

    // Node capacity; public for tests that need to fill several levels.
    static constexpr int kFanout = 64;

private:
    struct Node;
    struct Leaf;
    struct Branch;
    struct Step {
        Branch* Node = nullptr;
        int Index = 0;
    };
    static constexpr int kMaxDepth = 32;
    // Where an offset lies: the branches above its leaf, the piece in the
    // leaf (Count when the offset is the end) and the offset within it.
    struct Path {
        Step Steps[kMaxDepth] = {};
        int Depth = 0;
        Leaf* LeafNode = nullptr;
        int Index = 0;
        std::int64_t Within = 0;
    };

    [[nodiscard]] Path Locate(std::int64_t offset) const;
    // Moves a path at the end of its leaf to the first piece of the next
    // leaf; false at the end of the tree.
    bool NextLeaf(Path& path) const;
    [[nodiscard]] const Piece* PieceAt(const Path& path) const;
    void AddLength(Path& path, std::int64_t delta);
    void CutAt(std::int64_t offset);
    void InsertPiece(std::int64_t offset, const Piece& piece);
    void RemovePiece(std::int64_t offset);
    void JoinAt(std::int64_t offset);
    void SplitLeaf(Path& path);
    void InsertSibling(Path& path, int level, Node* sibling, std::int64_t siblingLength);
    void GrowRoot(Node* left, std::int64_t leftLength, Node* right, std::int64_t rightLength);
    void RemoveChild(Path& path, int level);
    void CollapseRoot();

    Leaf* TakeLeaf();
    Branch* TakeBranch();
    void GiveBack(Leaf* leaf);
    void GiveBack(Branch* branch);
    void FreeSubtree(Node* node, int depth);
    void FreePools();

    Node* m_root = nullptr;
    int m_depth = 0;
    std::int64_t m_size = 0;
    std::size_t m_pieceCount = 0;
    // Spare nodes, linked through their first child or piece slot.
    Leaf* m_spareLeaves = nullptr;
    Branch* m_spareBranches = nullptr;
    std::size_t m_spareLeafCount = 0;
    std::size_t m_spareBranchCount = 0;
    std::size_t m_unreservedAllocations = 0;
};

struct PieceTree::Node {
    int Count = 0;
};

struct PieceTree::Leaf : Node {
    Piece Pieces[kFanout];
    Leaf* NextSpare = nullptr;
};

struct PieceTree::Branch : Node {
    std::int64_t Lengths[kFanout];
    Node* Children[kFanout];
    Branch* NextSpare = nullptr;
};

template <typename Visitor>
bool PieceTree::Visit(std::int64_t offset, std::int64_t length, Visitor&& visit) const
{
    if (length <= 0)
        return true;
    Path path = Locate(offset);
    std::int64_t within = path.Within;
    while (length > 0) {
        if (path.Index == path.LeafNode->Count && !NextLeaf(path))
            return true;
        const Piece& piece = path.LeafNode->Pieces[path.Index];
        const std::int64_t take = std::min(piece.Length - within, length);
        if (!visit(piece.Slice(within, take)))
            return false;
        length -= take;
        within = 0;
        ++path.Index;
    }
    return true;
}

}  // namespace byteloom
