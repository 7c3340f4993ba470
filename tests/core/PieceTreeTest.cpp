#include "core/document/PieceTree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace byteloom {
namespace {

// Each byte of the tree stands for where it comes from: its store and its
// position there (or the value a fill piece repeats) and its change mark. A
// plain vector of these is the reference the tree is checked against.
using ByteOrigin = std::uint64_t;

ByteOrigin OriginOf(const Piece& piece, std::int64_t within)
{
    const std::uint64_t place =
        piece.IsFill() ? (std::uint64_t{1} << 50) | piece.Value : static_cast<std::uint64_t>(piece.Start + within);
    return (static_cast<std::uint64_t>(piece.Store & 0xFF) << 52) | (piece.Changed ? std::uint64_t{1} << 51 : 0) | place;
}

std::vector<ByteOrigin> Expand(const PieceList& pieces)
{
    std::vector<ByteOrigin> bytes;
    for (const Piece& piece : pieces) {
        for (std::int64_t within = 0; within < piece.Length; ++within)
            bytes.push_back(OriginOf(piece, within));
    }
    return bytes;
}

std::vector<ByteOrigin> Contents(const PieceTree& tree)
{
    return Expand(tree.Copy(0, tree.Size()));
}

void ExpectNoEmptyPieces(const PieceTree& tree)
{
    const PieceList pieces = tree.Copy(0, tree.Size());
    EXPECT_EQ(pieces.size(), tree.PieceCount());
    for (const Piece& piece : pieces)
        EXPECT_GT(piece.Length, 0);
}

class RandomPieces {
public:
    explicit RandomPieces(unsigned seed) : m_random(seed) {}

    PieceList Make(int count, std::int64_t maxLength)
    {
        PieceList pieces;
        for (int index = 0; index < count; ++index) {
            Piece piece;
            piece.Length = Below(maxLength) + 1;
            switch (Below(4)) {
            case 0:
                piece.Store = Piece::FillStore;
                piece.Value = static_cast<std::uint8_t>(Below(3));
                break;
            case 1:
                // Goes on from the last piece made, as typed bytes do.
                piece.Store = 1;
                piece.Start = m_nextAdded;
                break;
            default:
                piece.Store = 1;
                piece.Start = m_nextAdded + Below(100);
                break;
            }
            piece.Changed = Below(4) != 0;
            if (!piece.IsFill())
                m_nextAdded = piece.End();
            pieces.push_back(piece);
        }
        return pieces;
    }

    std::int64_t Below(std::int64_t bound) { return std::uniform_int_distribution<std::int64_t>(0, bound - 1)(m_random); }

private:
    std::mt19937_64 m_random;
    std::int64_t m_nextAdded = 0;
};

TEST(PieceTreeTest, RandomSplicesMatchAPlainArray)
{
    for (const unsigned seed : {1u, 2u, 3u}) {
        PieceTree tree;
        std::vector<ByteOrigin> model;
        RandomPieces random(seed);
        for (int step = 0; step < 3000; ++step) {
            const std::int64_t offset = random.Below(static_cast<std::int64_t>(model.size()) + 1);
            const std::int64_t length = random.Below(std::min<std::int64_t>(40, tree.Size() - offset) + 1);
            const PieceList pieces = random.Make(static_cast<int>(random.Below(step < 1500 ? 4 : 2)), 12);
            tree.Reserve(pieces.size());
            tree.Replace(offset, length, pieces);
            const std::vector<ByteOrigin> added = Expand(pieces);
            model.erase(model.begin() + offset, model.begin() + offset + length);
            model.insert(model.begin() + offset, added.begin(), added.end());
            ASSERT_EQ(tree.Size(), static_cast<std::int64_t>(model.size())) << "seed " << seed << " step " << step;
            if (step % 97 == 0) {
                ASSERT_EQ(Contents(tree), model) << "seed " << seed << " step " << step;
            }
        }
        EXPECT_EQ(Contents(tree), model);
        ExpectNoEmptyPieces(tree);
        EXPECT_EQ(tree.UnreservedAllocations(), 0u);

        // Any range copies as the same bytes, cut at its ends.
        for (int probe = 0; probe < 200; ++probe) {
            const std::int64_t offset = random.Below(tree.Size() + 1);
            const std::int64_t length = random.Below(tree.Size() - offset + 1);
            const std::vector<ByteOrigin> expected(model.begin() + offset, model.begin() + offset + length);
            EXPECT_EQ(Expand(tree.Copy(offset, length)), expected);
        }

        // Emptying the tree piece by piece leaves it usable.
        while (tree.Size() > 0) {
            const std::int64_t length = std::min<std::int64_t>(tree.Size(), random.Below(500) + 1);
            tree.Reserve(0);
            tree.Replace(random.Below(tree.Size() - length + 1), length, {});
        }
        EXPECT_EQ(tree.PieceCount(), 0u);
        const PieceList one = random.Make(1, 5);
        tree.Reserve(1);
        tree.Replace(0, 0, one);
        EXPECT_EQ(Contents(tree), Expand(one));
    }
}

TEST(PieceTreeTest, ASpliceThatTakesAWholeLeafAwayLeavesEveryOtherByteInPlace)
{
    // One-byte pieces that never continue each other, appended one by one:
    // leaves split in halves, so some range of every length below is exactly
    // the pieces of one leaf, and removing it must not leave an empty leaf
    // that a later visit reads as if it still held them.
    constexpr int kPieces = 300;
    const auto build = [](PieceTree& tree, std::vector<ByteOrigin>& model) {
        for (int index = 0; index < kPieces; ++index) {
            Piece piece;
            piece.Store = 1;
            piece.Start = 2 * index;
            piece.Length = 1;
            tree.Reserve(1);
            tree.Replace(tree.Size(), 0, std::span<const Piece>(&piece, 1));
            model.push_back(OriginOf(piece, 0));
        }
    };
    for (const std::int64_t length : {16, 31, 32, 33, 64}) {
        for (std::int64_t offset = 0; offset + length <= kPieces; ++offset) {
            PieceTree tree;
            std::vector<ByteOrigin> model;
            build(tree, model);
            tree.Reserve(0);
            tree.Replace(offset, length, {});
            model.erase(model.begin() + offset, model.begin() + offset + length);
            ASSERT_EQ(Contents(tree), model) << "removed " << length << " at " << offset;
            ASSERT_EQ(tree.PieceCount(), model.size()) << "removed " << length << " at " << offset;
            // A byte brought back where they were goes between their neighbours.
            Piece back;
            back.Store = 2;
            back.Length = 1;
            tree.Reserve(1);
            tree.Replace(offset, 0, std::span<const Piece>(&back, 1));
            model.insert(model.begin() + offset, OriginOf(back, 0));
            ASSERT_EQ(Contents(tree), model) << "brought back at " << offset;
        }
    }
}

TEST(PieceTreeTest, UndoingASpliceJoinsTheCutPiecesAgain)
{
    PieceTree tree;
    const Piece file{0, 1'000'000, 0, 0, false};
    tree.Reserve(1);
    tree.Replace(0, 0, {&file, 1});

    // A deletion in the middle cuts the piece in two; putting the removed
    // piece back makes it one again.
    const PieceList removed = tree.Copy(400'000, 200'000);
    tree.Reserve(0);
    tree.Replace(400'000, 200'000, {});
    EXPECT_EQ(tree.PieceCount(), 2u);
    tree.Reserve(removed.size());
    tree.Replace(400'000, 0, removed);
    EXPECT_EQ(tree.PieceCount(), 1u);
    EXPECT_EQ(tree.Copy(0, tree.Size()), (PieceList{file}));

    // Bytes typed one after another in the added store make one piece.
    for (std::int64_t typed = 0; typed < 1000; ++typed) {
        const Piece byte{typed, 1, 1, 0, true};
        tree.Reserve(1);
        tree.Replace(10 + typed, 0, {&byte, 1});
    }
    EXPECT_EQ(tree.PieceCount(), 3u);
    EXPECT_EQ(tree.Copy(10, 1000), (PieceList{Piece{0, 1000, 1, 0, true}}));

    // Pieces differ when their marks do, or their fill values.
    const Piece unchangedNext{1000, 1, 1, 0, false};
    tree.Reserve(1);
    tree.Replace(1010, 0, {&unchangedNext, 1});
    EXPECT_EQ(tree.PieceCount(), 4u);
    const PieceList fills{{0, 5, Piece::FillStore, 7, true}, {0, 5, Piece::FillStore, 7, true}, {0, 5, Piece::FillStore, 8, true}};
    tree.Reserve(fills.size());
    tree.Replace(0, 0, fills);
    EXPECT_EQ(tree.Copy(0, 15), (PieceList{{0, 5, Piece::FillStore, 7, true}, {0, 5, Piece::FillStore, 7, true},
                                           {0, 5, Piece::FillStore, 8, true}}));
}

TEST(PieceTreeTest, ManyPiecesInOneSpliceAndScatteredSplicesNeedNoUnreservedNode)
{
    // A splice of a hundred thousand pieces (the undo of a deletion across
    // them) and as many scattered one-piece splices fill several levels.
    PieceTree tree;
    PieceList many;
    for (std::int64_t index = 0; index < 100'000; ++index)
        many.push_back({index * 2, 1, 1, 0, index % 2 == 0});
    tree.Reserve(many.size());
    tree.Replace(0, 0, many);
    EXPECT_EQ(tree.PieceCount(), many.size());
    EXPECT_EQ(tree.Copy(0, tree.Size()), many);

    std::mt19937_64 random(7);
    for (std::int64_t index = 0; index < 100'000; ++index) {
        const Piece piece{1'000'000 + index * 2, 1, 1, 0, true};
        tree.Reserve(1);
        tree.Replace(std::uniform_int_distribution<std::int64_t>(0, tree.Size())(random), 0, {&piece, 1});
    }
    EXPECT_EQ(tree.Size(), 200'000);
    EXPECT_EQ(tree.UnreservedAllocations(), 0u);

    const PieceList middle = tree.Copy(50'000, 100'000);
    tree.Reserve(0);
    tree.Replace(50'000, 100'000, {});
    tree.Reserve(middle.size());
    tree.Replace(50'000, 0, middle);
    EXPECT_EQ(tree.Copy(50'000, 100'000), middle);
    EXPECT_EQ(tree.UnreservedAllocations(), 0u);

    tree.ClearChanged();
    EXPECT_TRUE(tree.Visit(0, tree.Size(), [](const Piece& piece) { return !piece.Changed; }));
    tree.Clear();
    EXPECT_EQ(tree.Size(), 0);
    EXPECT_EQ(tree.PieceCount(), 0u);
}

}  // namespace
}  // namespace byteloom
