#pragma once

#include "core/bytes/Piece.h"
#include "core/document/NodePool.h"

#include <algorithm>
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
    [[nodiscard]] std::size_t UnreservedAllocations() const
    {
        return m_leaves.UnreservedAllocations() + m_branches.UnreservedAllocations();
    }

    // Node capacity; public for tests that need to fill several levels.
    static constexpr int kFanout = 64;

private:
    struct Node;
    struct Leaf;
    struct Branch;
    // Left unset until a descent sets it: a path is made for every edit and read.
    struct Step {
        Branch* Node;
        int Index;
    };
    // Every branch but the root holds half a node or more after its split, so
    // this many levels would hold more pieces than memory can.
    static constexpr int kMaxDepth = 16;
    // Where an offset lies: the branches above its leaf, the piece in the
    // leaf (Count when the offset is the end) and the offset within it.
    struct Path {
        // Only the first Depth steps are set.
        Step Steps[kMaxDepth];
        int Depth = 0;
        Leaf* LeafNode = nullptr;
        int Index = 0;
        std::int64_t Within = 0;
    };

    [[nodiscard]] Path Locate(std::int64_t offset) const;
    static void PrefetchLengths(const Node* node, bool leaf);
    // Replace within the one leaf that holds the whole range and has room for
    // the result: the common case of an edit that touches a few pieces, done
    // with one descent. False, with nothing changed, when it does not apply.
    bool TryReplaceInLeaf(std::int64_t offset, std::int64_t length, std::span<const Piece> pieces);
    // Joins the piece at `index` of `leaf` to the one before it when it continues it.
    void JoinInLeaf(Leaf* leaf, int index);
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

    void FreeSubtree(Node* node, int depth);

    Node* m_root = nullptr;
    int m_depth = 0;
    std::int64_t m_size = 0;
    std::size_t m_pieceCount = 0;
    NodePool<Leaf> m_leaves;
    NodePool<Branch> m_branches;
};

struct PieceTree::Node {
    int Count = 0;
};

// A leaf keeps the lengths of its pieces apart from the rest of them, so that
// finding an offset reads a few cache lines of lengths only.
struct PieceTree::Leaf : Node {
    struct Body {
        std::int64_t Start = 0;
        std::uint32_t Store = 0;
        std::uint8_t Value = 0;
        bool Changed = false;
    };

    std::int64_t Lengths[kFanout];
    Body Bodies[kFanout];
    Leaf* NextSpare = nullptr;

    [[nodiscard]] Piece At(int index) const
    {
        const Body& body = Bodies[index];
        return {body.Start, Lengths[index], body.Store, body.Value, body.Changed};
    }
    void Set(int index, const Piece& piece)
    {
        Lengths[index] = piece.Length;
        Bodies[index] = {piece.Start, piece.Store, piece.Value, piece.Changed};
    }
    // Moves the pieces from `from` on so that they start at `to`.
    void Shift(int from, int to)
    {
        if (to > from) {
            std::copy_backward(Lengths + from, Lengths + Count, Lengths + Count + (to - from));
            std::copy_backward(Bodies + from, Bodies + Count, Bodies + Count + (to - from));
        } else {
            std::copy(Lengths + from, Lengths + Count, Lengths + to);
            std::copy(Bodies + from, Bodies + Count, Bodies + to);
        }
        Count += to - from;
    }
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
        const Piece piece = path.LeafNode->At(path.Index);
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
