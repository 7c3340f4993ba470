// Random keys, typed characters, mouse gestures, undo and redo on a view of a
// small document, with the view's rules checked after every one: caret and
// anchor within 0..size, the selection within the document, NibbleIndex 0 or
// 1, the scroll position in range. Changes the view hears of only through the
// document (another window's edit, undo from elsewhere) come in between, so
// that the keys meet a caret whose byte has gone. At the end undoing
// every step must give back the bytes loaded, unmarked and unmodified.

#include "FuzzCheck.h"
#include "FuzzFiles.h"

#include "core/document/CHexDoc.h"
#include "core/edit/JournalCommands.h"
#include "core/view/ApplyCommandOutcome.h"
#include "core/view/HexViewModel.h"
#include "core/view/KeyboardGestures.h"
#include "core/view/MouseGestures.h"
#include "support/DocumentProbe.h"
#include "support/RecordingBeeper.h"
#include "support/RecordingMessages.h"
#include "support/RecordingStatusMessages.h"
#include "support/RecordingViewHost.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace byteloom;

// What the view widget does with the document's notifications.
class ViewFollower : public DocumentObserver {
public:
    // Keeps a reference to the model, so the model must outlive the follower.
    explicit ViewFollower(HexViewModel& model) : m_model(model) {}
    void OnDocumentUpdate(const DocumentChange& change) override
    {
        // A replaced document first resets the view. The usual change handling then runs for every
        // hint, this one included.
        if (change.Hint == UpdateHint::HintReplaced)
            m_model.ResetForNewDocument();
        m_model.OnDocumentChanged();
    }

private:
    HexViewModel& m_model;
};

// None of these widths is zero, which CheckState relies on when it divides by BytesPerRow.
constexpr int RowWidths[] = {8, 16, 32};

class ViewRun {
public:
    // The row width, then the client size, are drawn from the input before any step, so the order
    // of draws is part of each test case. The follower is added before the load, so the load's
    // notifications reach the model. The scratch file is removed right after loading.
    ViewRun(FuzzedDataProvider& input, const Bytes& initial)
        : m_input(input), m_initial(initial), m_model(m_document, SettingsWith(input.PickValueInArray(RowWidths)))
    {
        m_document.AddObserver(&m_follower);
        m_model.SetHost(&m_host);
        m_model.SetClientSize(m_input.ConsumeIntegralInRange(0, 1600), m_input.ConsumeIntegralInRange(0, 1200));
        fuzz::WriteFile(m_path, initial);
        FUZZ_CHECK(!m_document.OnOpenDocument(m_path).Failed(), "load");
        std::remove(m_path.c_str());
    }
    // Members are destroyed in reverse order, the follower before the document. Removing it here
    // keeps the document from holding a pointer to a destroyed observer.
    ~ViewRun() { m_document.RemoveObserver(&m_follower); }
    ViewRun(const ViewRun&) = delete;
    ViewRun& operator=(const ViewRun&) = delete;

    void Step(int step)
    {
        // Of the 17 choices, keys take 5, typed characters 4, the mouse 2, and each other action
        // 1. The state is checked after every one.
        const int choice = m_input.ConsumeIntegralInRange(0, 16);
        if (choice < 5)
            PressKey();
        else if (choice < 9)
            TypeCharacter();
        else if (choice < 11)
            Mouse();
        else if (choice == 11)
            Apply(UndoCommand(m_document));
        else if (choice == 12)
            Apply(RedoCommand(m_document));
        else if (choice == 13)
            Apply(m_keys.DeleteAtCaret());
        else if (choice == 14)
            m_model.SetRowWidth(m_input.PickValueInArray(RowWidths));
        else if (choice == 15)
            m_model.SetClientSize(m_input.ConsumeIntegralInRange(0, 1600), m_input.ConsumeIntegralInRange(0, 1200));
        else
            ChangeFromElsewhere();
        CheckState("step " + std::to_string(step) + " choice " + std::to_string(choice));
    }

    // Undoes until Undo reports nothing left, then checks that the loaded bytes came back with no
    // marks and no modified flag, and that the view's rules still hold.
    void UndoEverything()
    {
        std::int64_t caret = 0;
        // The work is in the condition; the caret Undo reports is not used.
        while (m_document.Undo(caret)) {
        }
        const std::string detail = "after undoing every step";
        FUZZ_CHECK(testing::BytesOf(m_document) == m_initial, detail + ": bytes");
        const Bytes marks = testing::MarksOf(m_document);
        FUZZ_CHECK(std::all_of(marks.begin(), marks.end(), [](std::uint8_t mark) { return mark == 0; }),
                   detail + ": marks");
        FUZZ_CHECK(!m_document.IsModified(), detail + ": modified flag");
        CheckState(detail);
    }

private:
    // Default settings except the row width.
    static ViewSettings SettingsWith(int bytesPerRow)
    {
        ViewSettings settings;
        settings.BytesPerRow = bytesPerRow;
        return settings;
    }

    KeyModifiers ConsumeModifiers()
    {
        const auto bits = m_input.ConsumeIntegral<std::uint8_t>();
        // The four flags come from the low four bits of one byte; the higher bits are ignored.
        return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
    }

    // What the window does with a key's or command's outcome.
    void Apply(const CommandOutcome& outcome)
    {
        // Passes the model together with the recording status, beeper and messages objects the
        // window would use.
        ApplyCommandOutcome({m_model, m_status, m_beeper, m_messages}, outcome);
    }

    void PressKey()
    {
        // Draws any value from 0 through ViewKey::Other. Every key but Other must yield an
        // outcome, and Other must yield none.
        const auto key = static_cast<ViewKey>(m_input.ConsumeIntegralInRange(0, static_cast<int>(ViewKey::Other)));
        const std::optional<CommandOutcome> outcome = m_keys.KeyPress(key, ConsumeModifiers());
        FUZZ_CHECK(outcome.has_value() == (key != ViewKey::Other), "key " + std::to_string(static_cast<int>(key)));
        if (outcome)
            Apply(*outcome);
    }

    // Mostly hex digits and printable ASCII, sometimes any unit.
    void TypeCharacter()
    {
        // The array has 22 digits plus its terminating NUL, so indices 0 to 21 pick exactly the
        // digits.
        static constexpr char16_t hexDigits[] = u"0123456789abcdefABCDEF";
        // Kinds 0 and 1 give hex digits (half the time), kind 2 any ASCII unit including controls,
        // and kind 3 any 16-bit unit, surrogates included.
        const int kind = m_input.ConsumeIntegralInRange(0, 3);
        char16_t unit = 0;
        if (kind <= 1)
            unit = hexDigits[m_input.ConsumeIntegralInRange<std::size_t>(0, 21)];
        else if (kind == 2)
            unit = static_cast<char16_t>(m_input.ConsumeIntegralInRange(0, 0x7F));
        else
            unit = m_input.ConsumeIntegral<char16_t>();
        Apply(m_keys.Character(unit, ConsumeModifiers()));
    }

    // Edits, undoes or redoes through the document itself, so the view hears of the change only
    // through the follower. The caret and selection may then point past the new end.
    void ChangeFromElsewhere()
    {
        std::int64_t caret = 0;
        const std::int64_t size = m_document.Size();
        switch (m_input.ConsumeIntegralInRange(0, 2)) {
        case 0: {
            // The range always lies within the document. For example, with size 10 and offset 7,
            // the length is 0 to 3. The replacement has up to 16 bytes and may be empty.
            const auto offset = m_input.ConsumeIntegralInRange<std::int64_t>(0, size);
            const auto length = m_input.ConsumeIntegralInRange<std::int64_t>(0, size - offset);
            const std::string bytes = m_input.ConsumeRandomLengthString(16);
            m_document.ReplaceRange(offset, length, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                    static_cast<std::int64_t>(bytes.size()), false);
            break;
        }
        // The results of Undo and Redo are not used; with nothing to undo or redo, the step just
        // goes on.
        case 1: m_document.Undo(caret); break;
        default: m_document.Redo(caret); break;
        }
    }

    ClientPoint ConsumePoint()
    {
        // The points reach past the largest client size (1600 by 1200) and below zero, so gestures
        // also land outside the view.
        return {m_input.ConsumeIntegralInRange(-100, 1800), m_input.ConsumeIntegralInRange(-100, 1400)};
    }

    void Mouse()
    {
        switch (m_input.ConsumeIntegralInRange(0, 6)) {
        case 0: m_mouse.LeftPress(ConsumePoint(), m_input.ConsumeBool()); break;
        case 1: m_mouse.LeftMove(ConsumePoint(), m_input.ConsumeBool()); break;
        case 2: m_mouse.AutoScrollTick(ConsumePoint()); break;
        case 3: m_mouse.LeftRelease(); break;
        case 4: m_mouse.RightPress(ConsumePoint()); break;
        case 5:
            m_mouse.Wheel(m_input.ConsumeIntegralInRange(-1000, 1000), m_input.ConsumeBool(),
                          m_input.ConsumeIntegralInRange(-1, 10));
            break;
        default:
            // Any of the eight request values, with amounts from slightly negative to far past any
            // document's rows.
            m_model.ScrollVertically(static_cast<ScrollRequest>(m_input.ConsumeIntegralInRange(0, 7)),
                                     m_input.ConsumeIntegralInRange(-10, 100000));
            break;
        }
    }

    void CheckState(const std::string& detail)
    {
        const ViewState& state = m_model.State();
        const std::int64_t size = m_document.Size();
        const auto where = [&] {
            return detail + " caret " + std::to_string(state.CaretOffset) + " anchor " +
                   std::to_string(state.SelectionAnchor) + " nibble " + std::to_string(state.NibbleIndex) + " size " +
                   std::to_string(size);
        };
        FUZZ_CHECK(state.CaretOffset >= 0 && state.CaretOffset <= size, where());
        FUZZ_CHECK(state.SelectionAnchor >= 0 && state.SelectionAnchor <= size, where());
        FUZZ_CHECK(state.NibbleIndex == 0 || state.NibbleIndex == 1, where());
        // `hi` is an inclusive last offset, so it must be below `size`. A selection reported on an
        // empty document therefore fails this check.
        if (const auto selection = m_model.Selection()) {
            FUZZ_CHECK(selection->lo >= 0 && selection->lo <= selection->hi && selection->hi < size, where());
        }
        // With size 100 and 16 bytes per row, TopRow may be at most 6, the row that holds the end
        // offset.
        FUZZ_CHECK(state.TopRow >= 0 && state.TopRow <= size / m_model.Settings().BytesPerRow, where());
        FUZZ_CHECK(state.ScrollX >= 0, where());
    }

    FuzzedDataProvider& m_input;
    Bytes m_initial;
    std::string m_path = fuzz::ScratchPath("view.bin");
    CHexDoc m_document;
    // Built from m_document, which is declared above it. The follower and the gestures are
    // declared after the model they take, so their constructors see it already built.
    HexViewModel m_model;
    ViewFollower m_follower{m_model};
    testing::RecordingViewHost m_host;
    testing::RecordingStatusMessages m_status;
    testing::RecordingBeeper m_beeper;
    testing::RecordingMessages m_messages;
    KeyboardGestures m_keys{m_model, m_document};
    MouseGestures m_mouse{m_model};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    // The first draw is the document's content, up to 600 bytes, possibly none.
    const std::string initial = input.ConsumeRandomLengthString(600);
    ViewRun run(input, Bytes(initial.begin(), initial.end()));
    // At most 300 steps, stopping once the input is used up.
    for (int step = 0; step < 300 && input.remaining_bytes() > 0; ++step)
        run.Step(step);
    // Runs even after no steps, which checks that loading alone leaves the document unmarked and
    // unmodified.
    run.UndoEverything();
    return 0;
}
