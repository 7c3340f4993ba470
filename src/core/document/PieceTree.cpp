/*
 * Keeps a document's pieces in order in a B+ tree whose branches store the byte total under each
 * child, so an offset is found by subtracting totals on the way down. Replace first tries a splice
 * inside one leaf. Otherwise it cuts pieces at both range ends, removes whole pieces, inserts the
 * new ones one by one and joins the seams. Locate records the descent as a Path that AddLength,
 * SplitLeaf and RemoveChild walk back up. A split or removal leaves earlier paths stale, so
 * callers locate again. Nodes come from two pools that Reserve fills ahead.
 */
#include "core/document/PieceTree.h"

#include <algorithm>
#include <cassert>
#include <numeric>
#include <utility>

namespace byteloom {

namespace {

// With a fanout of 64, each half of a split full node gets 32 entries.
constexpr int kHalf = PieceTree::kFanout / 2;

// Moves [index, count) one slot right and writes value at index; the array must have room for
// count + 1 entries, so callers check Count < kFanout first.
template <typename Value>
void InsertAt(Value* values, int count, int index, const Value& value)
{
    std::copy_backward(values + index, values + count, values + count + 1);
    values[index] = value;
}

// Moves [index + 1, count) one slot left over index; the caller lowers the count afterwards, and
// the old last slot keeps a stale copy.
template <typename Value>
void EraseAt(Value* values, int count, int index)
{
    std::copy(values + index + 1, values + count, values + index);
}

}  // namespace

// Touches the node's Lengths in steps of 64 bytes: a full node's 64 lengths fill 512 bytes and
// take 8 prefetches, while a node of 10 takes 2, at 0 and 64.
void PieceTree::PrefetchLengths(const Node* node, bool leaf)
{
    const auto* lengths = leaf ? static_cast<const Leaf*>(node)->Lengths : static_cast<const Branch*>(node)->Lengths;
    const auto* bytes = reinterpret_cast<const char*>(lengths);
    const auto size = sizeof(std::int64_t) * static_cast<std::size_t>(node->Count);
    for (std::size_t line = 0; line < size; line += 64)
        __builtin_prefetch(bytes + line);
}

// A new tree is one empty leaf at depth 0, so Locate always ends in a leaf.
PieceTree::PieceTree() : m_root(new Leaf) {}

PieceTree::~PieceTree()
{
    FreeSubtree(m_root, m_depth);
}

void PieceTree::Reserve(std::size_t pieces)
{
    // A splice cuts at most two pieces and inserts its own pieces side by
    // side, so leaves split in at most a few places, then once for each half
    // leaf of new pieces; each level above splits likewise for the nodes
    // added below it, and the root may grow by a level or two.
    const std::size_t inserts = pieces + 2;
    // Integer division: for 10 pieces, inserts is 12 and leaves is 5 + 24 / 32 = 5.
    const std::size_t leaves = 5 + 2 * inserts / kHalf;
    std::size_t branches = 2;
    // One pass per level plus three for root growth; at depth 0 the 10-piece case adds 4 three
    // times, giving 14 branches.
    for (std::size_t level = 0, below = leaves; level < static_cast<std::size_t>(m_depth) + 3; ++level) {
        below = 4 + 2 * below / kHalf;
        branches += below;
    }
    m_leaves.Reserve(leaves);
    m_branches.Reserve(branches);
}

void PieceTree::Replace(std::int64_t offset, std::int64_t length, std::span<const Piece> pieces)
{
    if (length <= 0 && pieces.empty())
        return;
    if (TryReplaceInLeaf(offset, length, pieces))
        return;
    // After both cuts the range starts and ends on piece borders, so the loop removes whole pieces
    // and stops exactly at length; cuts move no byte offsets, so offset + length still holds.
    CutAt(offset);
    if (length > 0)
        CutAt(offset + length);
    for (std::int64_t removed = 0; removed < length;) {
        // The length of the piece now starting at offset is read first, because RemovePiece then
        // brings the next piece to offset.
        const Path path = Locate(offset);
        removed += path.LeafNode->Lengths[path.Index];
        RemovePiece(offset);
    }
    std::int64_t at = offset;
    for (const Piece& piece : pieces) {
        InsertPiece(at, piece);
        at += piece.Length;
    }
    // Joins never move byte offsets, so either seam can go first; with nothing inserted both calls
    // name the same offset.
    JoinAt(at);
    JoinAt(offset);
}

bool PieceTree::TryReplaceInLeaf(std::int64_t offset, std::int64_t length, std::span<const Piece> pieces)
{
    constexpr std::size_t kMostPieces = kFanout / 4;
    if (pieces.size() > kMostPieces)
        return false;
    Path path = Locate(offset);
    Leaf* leaf = path.LeafNode;
    const int first = path.Index;
    const std::int64_t within = path.Within;
    // The pieces [first, last) that the range touches, and how much of the
    // last one stays behind it.
    int last = first;
    std::int64_t tail = 0;
    if (length > 0 || within > 0) {
        std::int64_t reach = within + length;
        // Stops at the piece where reach ends; e.g. within 3, length 10 and lengths 8, 4, 6 leave
        // reach 1 in the third piece, so tail is 6 - 1 = 5.
        while (last < leaf->Count && reach > leaf->Lengths[last]) {
            reach -= leaf->Lengths[last];
            ++last;
        }
        if (last == leaf->Count)
            return false;
        tail = leaf->Lengths[last] - reach;
        ++last;
    }

    // The pieces [first, last) give way to: the head of the first one, the
    // new pieces and the tail of the last one.
    const bool keepsHead = within > 0;
    const bool keepsTail = tail > 0;
    // With length 0 and within > 0 one piece yields both head and tail, and the new pieces go
    // between them.
    const Piece head = keepsHead ? leaf->At(first).Slice(0, within) : Piece{};
    Piece tailPiece;
    if (keepsTail) {
        const Piece end = leaf->At(last - 1);
        tailPiece = end.Slice(end.Length - tail, tail);
    }
    // E.g. head, two pieces and tail in place of three old pieces give count 4 and growth 1;
    // growth is negative when more pieces go than come.
    const int count = static_cast<int>(pieces.size()) + (keepsHead ? 1 : 0) + (keepsTail ? 1 : 0);
    const int growth = count - (last - first);
    if (leaf->Count + growth > kFanout)
        return false;
    // A leaf emptied here would stay in its branch; the general road takes
    // an emptied leaf out of the tree.
    if (leaf->Count + growth == 0 && path.Depth > 0)
        return false;

    leaf->Shift(last, last + growth);
    int at = first;
    if (keepsHead)
        leaf->Set(at++, head);
    std::int64_t inserted = 0;
    for (const Piece& piece : pieces) {
        leaf->Set(at++, piece);
        inserted += piece.Length;
    }
    if (keepsTail)
        leaf->Set(at, tailPiece);
    // growth may be negative, so the count is adjusted through a signed type.
    m_pieceCount = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(m_pieceCount) + growth);
    // Set already wrote the leaf's own lengths; only its ancestors and m_size need the net change.
    AddLength(path, inserted - length);

    // The pieces brought in may continue their neighbours. Within the leaf
    // that needs no descent; across its edges JoinAt finds the neighbour.
    const int left = first + (keepsHead ? 1 : 0);
    const int right = left + static_cast<int>(pieces.size());
    const bool rightInLeaf = right > 0 && right < leaf->Count;
    const bool leftInLeaf = left > 0 && left < leaf->Count;
    // Joining at right first keeps left valid, since a join only shifts the pieces after its own
    // slot.
    if (rightInLeaf)
        JoinInLeaf(leaf, right);
    if (leftInLeaf && left != right)
        JoinInLeaf(leaf, left);
    // A seam at slot 0 or at Count lies on the leaf's edge, so JoinAt finds the neighbour in the
    // adjacent leaf.
    if (!rightInLeaf)
        JoinAt(offset + inserted);
    if (!leftInLeaf && left != right)
        JoinAt(offset);
    return true;
}

void PieceTree::JoinInLeaf(Leaf* leaf, int index)
{
    // index must be above 0; merging changes no branch totals because no bytes move.
    if (!leaf->At(index).Continues(leaf->At(index - 1)))
        return;
    leaf->Lengths[index - 1] += leaf->Lengths[index];
    leaf->Shift(index + 1, index);
    --m_pieceCount;
}

PieceList PieceTree::Copy(std::int64_t offset, std::int64_t length) const
{
    PieceList pieces;
    Visit(offset, length, [&pieces](const Piece& piece) {
        pieces.push_back(piece);
        return true;
    });
    return pieces;
}

void PieceTree::ClearChanged()
{
    Path path = Locate(0);
    // Walks the leaves left to right; Index is set to Count to put the path at the leaf's end
    // before NextLeaf.
    do {
        for (int index = 0; index < path.LeafNode->Count; ++index)
            path.LeafNode->Bodies[index].Changed = false;
        path.Index = path.LeafNode->Count;
    } while (NextLeaf(path));
}

void PieceTree::Clear()
{
    // The emptied tree keeps one leaf, so that it never has to allocate to
    // become usable again.
    Leaf* leftmost = Locate(0).LeafNode;
    // At depth 0 the leftmost leaf is the root itself; clearing m_root keeps FreeSubtree from
    // deleting it.
    if (m_depth == 0) {
        m_root = nullptr;
    } else {
        // Detach the leftmost leaf before the rest goes back.
        Path path = Locate(0);
        // A null child is skipped by FreeSubtree, so the leftmost leaf survives.
        path.Steps[m_depth - 1].Node->Children[0] = nullptr;
    }
    FreeSubtree(m_root, m_depth);
    m_leaves.Free();
    m_branches.Free();
    leftmost->Count = 0;
    m_root = leftmost;
    m_depth = 0;
    m_size = 0;
    m_pieceCount = 0;
}

PieceTree::Path PieceTree::Locate(std::int64_t offset) const
{
    Path path;
    path.Depth = m_depth;
    Node* node = m_root;
    for (int level = 0; level < m_depth; ++level) {
        auto* branch = static_cast<Branch*>(node);
        int index = 0;
        // An offset on the border of two children belongs to the second.
        while (index < branch->Count - 1 && offset >= branch->Lengths[index]) {
            offset -= branch->Lengths[index];
            ++index;
        }
        // The Count - 1 bound sends any leftover offset into the last child; e.g. lengths 10 and
        // 20 send offset 10 to child 1 with 0 left.
        path.Steps[level] = {branch, index};
        node = branch->Children[index];
        // The next node is far from this one in memory: ask for all of its
        // lengths at once rather than one cache line after the other.
        PrefetchLengths(node, level + 1 == m_depth);
    }
    auto* leaf = static_cast<Leaf*>(node);
    int index = 0;
    // Unlike in branches, this loop may reach Count: an offset at the leaf's end gives Index Count
    // and Within 0, which happens only at the tree's end.
    while (index < leaf->Count && offset >= leaf->Lengths[index]) {
        offset -= leaf->Lengths[index];
        ++index;
    }
    path.LeafNode = leaf;
    path.Index = index;
    path.Within = offset;
    return path;
}

bool PieceTree::NextLeaf(Path& path) const
{
    int level = path.Depth - 1;
    // Climbs while the step is at its branch's last child, then moves one child right and descends
    // along first children.
    while (level >= 0 && path.Steps[level].Index + 1 >= path.Steps[level].Node->Count)
        --level;
    if (level < 0)
        return false;
    ++path.Steps[level].Index;
    Node* node = path.Steps[level].Node->Children[path.Steps[level].Index];
    for (int below = level + 1; below < path.Depth; ++below) {
        auto* branch = static_cast<Branch*>(node);
        path.Steps[below] = {branch, 0};
        node = branch->Children[0];
    }
    path.LeafNode = static_cast<Leaf*>(node);
    path.Index = 0;
    path.Within = 0;
    return true;
}

void PieceTree::AddLength(Path& path, std::int64_t delta)
{
    // Each step's slot holds the total of the child on the path, so every ancestor gains delta.
    for (int level = 0; level < path.Depth; ++level)
        path.Steps[level].Node->Lengths[path.Steps[level].Index] += delta;
    m_size += delta;
}

void PieceTree::CutAt(std::int64_t offset)
{
    if (offset <= 0 || offset >= m_size)
        return;
    Path path = Locate(offset);
    if (path.Within == 0)
        return;
    Leaf* leaf = path.LeafNode;
    const Piece piece = leaf->At(path.Index);
    const Piece right = piece.Slice(path.Within, piece.Length - path.Within);
    // The left half keeps the piece's body; only its length shrinks.
    leaf->Lengths[path.Index] = path.Within;
    if (leaf->Count < kFanout) {
        // Both halves stay in the leaf: the lengths above do not change.
        leaf->Shift(path.Index + 1, path.Index + 2);
        leaf->Set(path.Index + 1, right);
        ++m_pieceCount;
        return;
    }
    // A full leaf takes the right half through InsertPiece, which may split; removing its bytes
    // from ancestors and m_size first balances InsertPiece's AddLength, and the half may land at
    // the start of the next leaf.
    AddLength(path, -right.Length);
    InsertPiece(offset, right);
}

void PieceTree::InsertPiece(std::int64_t offset, const Piece& piece)
{
    Path path = Locate(offset);
    if (path.LeafNode->Count == kFanout) {
        SplitLeaf(path);
        // A split moves pieces and changes the branches above, so the path is found anew.
        path = Locate(offset);
    }
    Leaf* leaf = path.LeafNode;
    leaf->Shift(path.Index, path.Index + 1);
    leaf->Set(path.Index, piece);
    ++m_pieceCount;
    AddLength(path, piece.Length);
}

void PieceTree::RemovePiece(std::int64_t offset)
{
    Path path = Locate(offset);
    Leaf* leaf = path.LeafNode;
    const std::int64_t length = leaf->Lengths[path.Index];
    leaf->Shift(path.Index + 1, path.Index);
    --m_pieceCount;
    AddLength(path, -length);
    if (leaf->Count > 0 || path.Depth == 0)
        return;
    if (m_size == 0) {
        // The last leaf: every branch above holds it alone, and it becomes the root.
        for (int level = 0; level < path.Depth; ++level)
            m_branches.GiveBack(path.Steps[level].Node);
        m_root = leaf;
        m_depth = 0;
        return;
    }
    // The emptied leaf goes back to its pool and its slot leaves the parent.
    m_leaves.GiveBack(leaf);
    RemoveChild(path, path.Depth - 1);
}

void PieceTree::RemoveChild(Path& path, int level)
{
    Branch* branch = path.Steps[level].Node;
    const int index = path.Steps[level].Index;
    EraseAt(branch->Lengths, branch->Count, index);
    EraseAt(branch->Children, branch->Count, index);
    --branch->Count;
    if (branch->Count == 0) {
        // Not the root: the tree still holds bytes elsewhere.
        m_branches.GiveBack(branch);
        // The emptied branch leaves its own parent in turn, one level up the same path.
        RemoveChild(path, level - 1);
        return;
    }
    CollapseRoot();
}

void PieceTree::CollapseRoot()
{
    while (m_depth > 0 && static_cast<Branch*>(m_root)->Count == 1) {
        auto* root = static_cast<Branch*>(m_root);
        m_root = root->Children[0];
        m_branches.GiveBack(root);
        --m_depth;
    }
}

void PieceTree::JoinAt(std::int64_t offset)
{
    if (offset <= 0 || offset >= m_size)
        return;
    Path after = Locate(offset);
    if (after.Within != 0)
        return;
    Leaf* leaf = after.LeafNode;
    if (after.Index > 0) {
        JoinInLeaf(leaf, after.Index);
        return;
    }
    const Piece next = leaf->At(after.Index);
    // offset - 1 is the last byte before the seam, here in the previous leaf.
    const Path before = Locate(offset - 1);
    if (!next.Continues(before.LeafNode->At(before.Index)))
        return;
    // The path is found anew after removal, which may empty a leaf and change branches; adding the
    // length back leaves m_size as it was.
    RemovePiece(offset);
    Path path = Locate(offset - 1);
    path.LeafNode->Lengths[path.Index] += next.Length;
    AddLength(path, next.Length);
}

void PieceTree::SplitLeaf(Path& path)
{
    Leaf* left = path.LeafNode;
    Leaf* right = m_leaves.Take();
    // A full leaf of 64 keeps 32 pieces and moves 32 to the new right leaf.
    right->Count = left->Count - kHalf;
    std::copy(left->Lengths + kHalf, left->Lengths + left->Count, right->Lengths);
    std::copy(left->Bodies + kHalf, left->Bodies + left->Count, right->Bodies);
    left->Count = kHalf;
    const std::int64_t rightLength = std::accumulate(right->Lengths, right->Lengths + right->Count, std::int64_t{0});
    // A root leaf holds all m_size bytes, so the left's share is m_size minus the right's.
    if (path.Depth == 0)
        GrowRoot(left, m_size - rightLength, right, rightLength);
    else
        InsertSibling(path, path.Depth - 1, right, rightLength);
}

void PieceTree::InsertSibling(Path& path, int level, Node* sibling, std::int64_t siblingLength)
{
    Branch* branch = path.Steps[level].Node;
    const int index = path.Steps[level].Index;
    // The split child's slot loses the bytes that moved into its sibling.
    branch->Lengths[index] -= siblingLength;
    if (branch->Count < kFanout) {
        InsertAt(branch->Lengths, branch->Count, index + 1, siblingLength);
        InsertAt(branch->Children, branch->Count, index + 1, sibling);
        ++branch->Count;
        return;
    }
    // A full branch splits 32 and 32, and the sibling joins the half holding the split child:
    // index 40 goes into upper at 40 + 1 - 32 = 9.
    Branch* upper = m_branches.Take();
    upper->Count = branch->Count - kHalf;
    std::copy(branch->Lengths + kHalf, branch->Lengths + branch->Count, upper->Lengths);
    std::copy(branch->Children + kHalf, branch->Children + branch->Count, upper->Children);
    branch->Count = kHalf;
    Branch* target = index < kHalf ? branch : upper;
    const int at = index < kHalf ? index + 1 : index + 1 - kHalf;
    InsertAt(target->Lengths, target->Count, at, siblingLength);
    InsertAt(target->Children, target->Count, at, sibling);
    ++target->Count;
    const std::int64_t upperLength = std::accumulate(upper->Lengths, upper->Lengths + upper->Count, std::int64_t{0});
    if (level == 0) {
        GrowRoot(branch, m_size - upperLength, upper, upperLength);
        return;
    }
    // The parent step still names this branch, so that level takes upper's bytes off it and
    // inserts upper beside it.
    InsertSibling(path, level - 1, upper, upperLength);
}

void PieceTree::GrowRoot(Node* left, std::int64_t leftLength, Node* right, std::int64_t rightLength)
{
    // Path holds kMaxDepth steps, which bounds the depth.
    assert(m_depth + 1 < kMaxDepth);
    Branch* root = m_branches.Take();
    root->Count = 2;
    root->Lengths[0] = leftLength;
    root->Lengths[1] = rightLength;
    root->Children[0] = left;
    root->Children[1] = right;
    m_root = root;
    ++m_depth;
}

// depth counts the branch levels above the leaves; null nodes, as Clear leaves them, are skipped.
void PieceTree::FreeSubtree(Node* node, int depth)
{
    if (node == nullptr)
        return;
    if (depth == 0) {
        delete static_cast<Leaf*>(node);
        return;
    }
    auto* branch = static_cast<Branch*>(node);
    for (int index = 0; index < branch->Count; ++index)
        FreeSubtree(branch->Children[index], depth - 1);
    delete branch;
}

}  // namespace byteloom
