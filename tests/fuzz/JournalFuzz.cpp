// The document's journal against the plain model: a random sequence of
// ReplaceRange (typed hex bytes with their coalesced second digit included),
// Undo, Redo and saves applied to both, with bytes, change marks, the
// modified flag, SavedDepth and the top records compared after every step.

#include "FuzzCheck.h"
#include "FuzzFiles.h"

#include "core/document/CHexDoc.h"
#include "support/DocumentProbe.h"
#include "support/JournalModel.h"

#include <cstdio>
#include <utility>

namespace {

using Bytes = std::vector<std::uint8_t>;
using byteloom::CHexDoc;
using byteloom::testing::JournalModel;

// Collects the maximal runs of nonzero marks as half-open ranges, where a marked byte right at the
// current run's End extends that run. Example: marks 0,1,1,0,1 give {1,3} and {4,5}.
byteloom::MarkRanges RangesOf(const Bytes& marks)
{
    byteloom::MarkRanges ranges;
    for (std::size_t index = 0; index < marks.size(); ++index) {
        const auto offset = static_cast<std::int64_t>(index);
        if (marks[index] != 0 && !ranges.empty() && ranges.back().End == offset)
            ranges.back().End = offset + 1;
        else if (marks[index] != 0)
            ranges.push_back({offset, offset + 1});
    }
    return ranges;
}

// Both stacks must have the same depth, and only the top records are compared field by field:
// offset, removed bytes, removed marks and inserted bytes.
void CheckTopRecord(const CHexDoc& document, const std::vector<byteloom::EditRecord>& records,
                    const std::vector<JournalModel::Record>& model, const std::string& detail)
{
    FUZZ_CHECK(records.size() == model.size(), detail);
    if (records.empty())
        return;
    const byteloom::EditRecord& top = records.back();
    FUZZ_CHECK(top.Offset == model.back().offset, detail);
    FUZZ_CHECK(document.BytesOf(top.Removed) == model.back().removedBytes, detail);
    FUZZ_CHECK(byteloom::testing::RemovedMarksOf(top) == model.back().removedMarks, detail);
    FUZZ_CHECK(document.BytesOf(top.Inserted) == model.back().insertedBytes, detail);
}

void CheckSame(const CHexDoc& document, const JournalModel& model, const std::string& detail)
{
    FUZZ_CHECK(byteloom::testing::BytesOf(document) == model.BytesHeld(), detail + ": bytes");
    FUZZ_CHECK(byteloom::testing::MarksOf(document) == model.Marks(), detail + ": marks");
    // The document's run list must equal the runs derived from the model's per-byte marks, so the
    // two views of the marks cannot drift apart.
    FUZZ_CHECK(byteloom::testing::ChangedRangesOf(document) == RangesOf(model.Marks()), detail + ": mark runs");
    FUZZ_CHECK(document.IsModified() == model.Modified(), detail + ": modified flag");
    FUZZ_CHECK(document.SavedDepth() == model.SavedDepth(), detail + ": saved depth");
    CheckTopRecord(document, document.UndoStack(), model.UndoRecords(), detail + ": undo records");
    CheckTopRecord(document, document.RedoStack(), model.RedoRecords(), detail + ": redo records");
}

// Drives one CHexDoc and one JournalModel from the same input, so each operation happens on both.
// They share one scratch file for loading and saving, and the destructor deletes that file.
class JournalRun {
public:
    explicit JournalRun(FuzzedDataProvider& input) : m_input(input) {}
    ~JournalRun() { std::remove(m_path.c_str()); }
    JournalRun(const JournalRun&) = delete;
    JournalRun& operator=(const JournalRun&) = delete;

    // Writes up to 300 random bytes to the scratch file, opens the document from that file and
    // gives the model the same bytes. Step's last case calls this again to reload in the middle of
    // a run.
    void Start()
    {
        const std::string initial = m_input.ConsumeRandomLengthString(300);
        const Bytes bytes(initial.begin(), initial.end());
        byteloom::fuzz::WriteFile(m_path, bytes);
        FUZZ_CHECK(!m_document.OnOpenDocument(m_path).Failed(), "load");
        m_model.Load(bytes);
    }

    void Step(int step)
    {
        const std::string detail = "step " + std::to_string(step);
        // Values 0 to 5 pick an operation and 6 reloads the file. After any of them, every
        // observable part of the two journals is compared.
        switch (m_input.ConsumeIntegralInRange(0, 6)) {
        case 0: Replace(); break;
        case 1: TypeByte(detail); break;
        case 2: UndoOrRedo(true, detail); break;
        case 3: UndoOrRedo(false, detail); break;
        case 4: Save(detail); break;
        case 5:
            // Undoes until the model's depth reaches zero, and each undo also checks that the
            // document and the model agree.
            while (m_model.Depth() > 0)
                UndoOrRedo(true, detail);
            break;
        default: Start(); break;
        }
        CheckSame(m_document, m_model, detail);
    }

private:
    Bytes ConsumeBytes(std::size_t maximum)
    {
        const std::string bytes = m_input.ConsumeRandomLengthString(maximum);
        return {bytes.begin(), bytes.end()};
    }

    void Apply(std::int64_t offset, std::int64_t length, const Bytes& bytes, bool coalesce)
    {
        // Empty bytes go to the document as a null pointer with count zero, while the model gets
        // the empty vector.
        m_document.ReplaceRange(offset, length, bytes.empty() ? nullptr : bytes.data(),
                                static_cast<std::int64_t>(bytes.size()), coalesce);
        m_model.ReplaceRange(offset, length, bytes, coalesce);
    }

    // Any range, offsets and lengths outside the document included, through
    // every form of ReplaceRange (the one that takes the bytes over is
    // Replace All's, the run of one value Insert Bytes'; neither coalesces).
    void Replace()
    {
        const std::int64_t size = m_model.Size();
        // Offsets and lengths run from -2 to size + 2, so negative and past-the-end arguments
        // reach both implementations.
        const auto offset = m_input.ConsumeIntegralInRange<std::int64_t>(-2, size + 2);
        const auto length = m_input.ConsumeIntegralInRange<std::int64_t>(-2, size + 2);
        const int form = m_input.ConsumeIntegralInRange(0, 3);
        if (form == 3) {
            const auto count = m_input.ConsumeIntegralInRange<std::int64_t>(0, 300);
            const auto value = static_cast<std::uint8_t>(m_input.ConsumeIntegralInRange(0, 1));
            // The fill form gets the same change as an explicit vector of count copies of 0 or 1,
            // with coalescing off.
            m_model.ReplaceRange(offset, length, Bytes(static_cast<std::size_t>(count), value), false);
            m_document.ReplaceRangeByFill(offset, length, count, value);
            return;
        }
        Bytes bytes = ConsumeBytes(64);
        if (form < 2) {
            Apply(offset, length, bytes, form == 1);
            return;
        }
        // The model must get the bytes first, because the next line moves them into the document.
        m_model.ReplaceRange(offset, length, bytes, false);
        m_document.ReplaceRange(offset, length, std::move(bytes));
    }

    // A hex byte typed as two digits, overwriting or inserting, with
    // perhaps a save or an undo between the digits.
    void TypeByte(const std::string& detail)
    {
        const std::int64_t size = m_model.Size();
        const auto offset = m_input.ConsumeIntegralInRange<std::int64_t>(0, size);
        // At the end of the data a byte can only be inserted, since there is nothing there to
        // overwrite.
        const bool inserting = offset == size || m_input.ConsumeBool();
        Apply(offset, inserting ? 0 : 1, {m_input.ConsumeIntegral<std::uint8_t>()}, false);
        // Value 0 saves and value 1 undoes between the two digits, so a save or an undo can land
        // in the middle of a coalescing pair. The other six values do nothing in between.
        const int between = m_input.ConsumeIntegralInRange(0, 7);
        if (between == 0)
            Save(detail);
        else if (between == 1)
            UndoOrRedo(true, detail);
        // The second digit always overwrites the single byte at the same offset with coalescing
        // on, so the journal may merge it into the first digit's record.
        Apply(offset, 1, {m_input.ConsumeIntegral<std::uint8_t>()}, true);
    }

    void UndoOrRedo(bool undo, const std::string& detail)
    {
        // Both carets start at the same sentinel, so a call that leaves its caret untouched
        // matches only if the other call leaves its caret untouched too.
        std::int64_t caret = -7;
        std::int64_t modelCaret = -7;
        const bool done = undo ? m_document.Undo(caret) : m_document.Redo(caret);
        const bool modelDone = undo ? m_model.Undo(modelCaret) : m_model.Redo(modelCaret);
        FUZZ_CHECK(done == modelDone, detail + (undo ? ": undo" : ": redo"));
        FUZZ_CHECK(caret == modelCaret, detail + (undo ? ": caret after undo" : ": caret after redo"));
    }

    void Save(const std::string& detail)
    {
        FUZZ_CHECK(!m_document.OnSaveDocument(m_path).Failed(), detail + ": save");
        // The file written to disk must hold exactly the model's bytes, and only after that is the
        // model marked as saved.
        FUZZ_CHECK(byteloom::fuzz::ReadFile(m_path) == m_model.BytesHeld(), detail + ": saved file");
        m_model.Saved();
    }

    FuzzedDataProvider& m_input;
    std::string m_path = byteloom::fuzz::ScratchPath("journal.bin");
    CHexDoc m_document;
    JournalModel m_model;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    JournalRun run(input);
    run.Start();
    // Runs at most 400 steps, and stops early when the input runs out.
    for (int step = 0; step < 400 && input.remaining_bytes() > 0; ++step)
        run.Step(step);
    return 0;
}
