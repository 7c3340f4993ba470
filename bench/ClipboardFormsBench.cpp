// Clipboard text forms and large edit commands, each timed beside a minimal
// reference doing the same work in the same run:
//   text form, hex string, C array of a 64 MiB selection
//       vs a plain table-driven formatting loop into a fresh buffer (limit 1.5)
//   Cut, Paste and Delete of 256 MiB at offset 256 MiB of a 1 GiB document
//       vs the memory traffic they imply (limit 2):
//       Delete: copy the removed bytes and marks out for undo, memmove the
//               tail of bytes and marks down;
//       Cut:    the plain hex-string loop over the bytes, then Delete's work;
//       Paste:  (insert mode, text column, ASCII text) copy the clipboard's
//               UTF-16 text, narrow it to bytes, copy them for undo, memmove
//               the tail of bytes and marks up, copy the bytes into the gap
//               and set their marks.
// Each command runs on a freshly loaded document (loading is not timed). The
// figures are the fastest of several runs, taken alternately with the
// reference, which keeps other programs' load on the machine out of the ratio.
// Run: build/release/bench/ClipboardFormsBench [--form-mib=64] [--doc-mib=1024]
//      [--edit-mib=256] [--repeats=5]   (small sizes make a quick check)
// The document file lives in BYTELOOM_BENCH_DIR (default /tmp).
#include "core/commands/CommandOutcome.h"
#include "core/document/CHexDoc.h"
#include "core/edit/ClipboardCommands.h"
#include "core/edit/ClipboardForms.h"
#include "core/edit/DeleteCommands.h"
#include "core/edit/PasteCommand.h"
#include "core/platform/ClipboardText.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace byteloom;

constexpr std::int64_t MiB = 1024 * 1024;

struct Sizes {
    std::int64_t formBytes = 64 * MiB;
    std::int64_t documentBytes = 1024 * MiB;
    std::int64_t editBytes = 256 * MiB;
    int repeats = 5;
};

Sizes ParseSizes(int argc, char** argv)
{
    Sizes sizes;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        const auto value = [&](const char* name) -> const char* {
            const std::string prefix = std::string(name) + "=";
            return argument.rfind(prefix, 0) == 0 ? argv[index] + prefix.size() : nullptr;
        };
        if (const char* mib = value("--form-mib"))
            sizes.formBytes = std::atoll(mib) * MiB;
        else if (const char* docMib = value("--doc-mib"))
            sizes.documentBytes = std::atoll(docMib) * MiB;
        else if (const char* editMib = value("--edit-mib"))
            sizes.editBytes = std::atoll(editMib) * MiB;
        else if (const char* repeats = value("--repeats"))
            sizes.repeats = std::max(1, std::atoi(repeats));
    }
    sizes.editBytes = std::min(sizes.editBytes, sizes.documentBytes / 2);
    return sizes;
}

volatile std::uint64_t g_sink = 0;

void Consume(const char* text, std::int64_t length)
{
    if (length > 0)
        g_sink = g_sink + static_cast<std::uint8_t>(text[0]) + static_cast<std::uint8_t>(text[length / 2])
                 + static_cast<std::uint8_t>(text[length - 1]);
}

double SecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Fastest of `repeats` runs of each, run alternately; `prepare` runs untimed before each run.
struct Pair {
    double subject = 1e300;
    double reference = 1e300;
};

Pair TimePair(int repeats, const std::function<void()>& prepareSubject, const std::function<void()>& subject,
              const std::function<void()>& reference)
{
    Pair best;
    for (int run = 0; run < repeats; ++run) {
        best.reference = std::min(best.reference, SecondsOf(reference));
        prepareSubject();
        best.subject = std::min(best.subject, SecondsOf(subject));
    }
    return best;
}

// ---- the references: the plainest table-driven loops into a fresh buffer ----

struct Tables {
    char text[256];
    char hex[256][2];
    Tables()
    {
        const char* digits = "0123456789ABCDEF";
        for (int value = 0; value < 256; ++value) {
            text[value] = value >= 0x20 && value <= 0x7E ? static_cast<char>(value) : '.';
            hex[value][0] = digits[value >> 4];
            hex[value][1] = digits[value & 0xF];
        }
    }
};
const Tables g_tables;

void ReferenceTextForm(const std::uint8_t* bytes, std::int64_t count)
{
    std::unique_ptr<char[]> out(new char[static_cast<std::size_t>(count)]);
    for (std::int64_t index = 0; index < count; ++index)
        out[static_cast<std::size_t>(index)] = g_tables.text[bytes[index]];
    Consume(out.get(), count);
}

void ReferenceHexString(const std::uint8_t* bytes, std::int64_t count)
{
    const std::int64_t length = 3 * count - 1;
    std::unique_ptr<char[]> out(new char[static_cast<std::size_t>(3 * count)]);
    char* p = out.get();
    for (std::int64_t index = 0; index < count; ++index, p += 3) {
        p[0] = g_tables.hex[bytes[index]][0];
        p[1] = g_tables.hex[bytes[index]][1];
        p[2] = ' ';
    }
    Consume(out.get(), length);
}

void ReferenceCArray(const std::uint8_t* bytes, std::int64_t count)
{
    const std::int64_t length = ClipboardTextLength(ClipboardForm::CArray, count);
    std::unique_ptr<char[]> out(new char[static_cast<std::size_t>(length) + 1]);
    char* p = out.get();
    p += std::snprintf(p, 64, "unsigned char data[%lld] = {\r\n", static_cast<long long>(count));
    for (std::int64_t index = 0; index < count; ++index) {
        if (index % 12 == 0) {
            std::memcpy(p, "    ", 4);
            p += 4;
        }
        p[0] = '0';
        p[1] = 'x';
        p[2] = g_tables.hex[bytes[index]][0];
        p[3] = g_tables.hex[bytes[index]][1];
        p += 4;
        if (index + 1 < count)
            *p++ = ',';
        if (index % 12 == 11 || index + 1 == count) {
            p[0] = '\r';
            p[1] = '\n';
            p += 2;
        } else {
            *p++ = ' ';
        }
    }
    std::memcpy(p, "};\r\n", 4);
    Consume(out.get(), length);
}

// ---- platform stand-ins ----

// Takes the text without keeping a copy: the system clipboard's own copy is not ours to time.
class CountingClipboard : public ClipboardText {
public:
    [[nodiscard]] bool HasText() const override { return m_text.has_value(); }
    [[nodiscard]] std::optional<std::u16string> GetText() const override { return m_text; }
    bool SetText(const std::string& text) override
    {
        Consume(text.data(), static_cast<std::int64_t>(text.size()));
        m_written = static_cast<std::int64_t>(text.size());
        return true;
    }
    void SetChangeListener(std::function<void()> /*listener*/) override {}
    void Hold(std::u16string text) { m_text = std::move(text); }
    [[nodiscard]] std::int64_t Written() const { return m_written; }

private:
    std::optional<std::u16string> m_text;
    std::int64_t m_written = 0;
};

// A command's message, printed: a timed run that failed must not pass unseen.
void PrintMessage(const CommandOutcome& outcome)
{
    if (outcome.Message)
        std::printf("message: %s\n", outcome.Message->Text.c_str());
}

// ---- the document side ----

std::string DocumentFile(std::int64_t size)
{
    const char* folder = std::getenv("BYTELOOM_BENCH_DIR");
    const std::string path = std::string(folder != nullptr ? folder : "/tmp") + "/byteloom-bench-edit-"
                             + std::to_string(size) + ".bin";
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT, 0644);
    if (lseek(descriptor, 0, SEEK_END) != size) {
        std::vector<std::uint8_t> block(static_cast<std::size_t>(std::min<std::int64_t>(size, 64 * MiB)));
        for (std::size_t index = 0; index < block.size(); ++index)
            block[index] = static_cast<std::uint8_t>(index * 131 + 7);
        if (ftruncate(descriptor, 0) != 0 || lseek(descriptor, 0, SEEK_SET) != 0)
            std::abort();
        for (std::int64_t done = 0; done < size;) {
            const auto piece = static_cast<std::size_t>(std::min<std::int64_t>(size - done, static_cast<std::int64_t>(block.size())));
            const ssize_t wrote = write(descriptor, block.data(), piece);
            if (wrote <= 0)
                std::abort();
            done += wrote;
        }
    }
    close(descriptor);
    return path;
}

// A plain byte array and mark array with room for the paste, touched once so
// that the reference pays no first-touch faults for the document itself.
struct ReferenceDocument {
    ReferenceDocument(std::int64_t documentSize, std::int64_t room)
        : bytes(static_cast<std::size_t>(documentSize + room), 3),
          marks(static_cast<std::size_t>(documentSize + room), 0),
          size(documentSize)
    {
    }
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> marks;
    std::int64_t size;
};

void ReferenceDelete(ReferenceDocument& document, std::int64_t offset, std::int64_t count)
{
    const std::uint8_t* bytes = document.bytes.data();
    const std::uint8_t* marks = document.marks.data();
    std::vector<std::uint8_t> removedBytes(bytes + offset, bytes + offset + count);
    std::vector<std::uint8_t> removedMarks(marks + offset, marks + offset + count);
    const auto tail = static_cast<std::size_t>(document.size - offset - count);
    std::memmove(document.bytes.data() + offset, bytes + offset + count, tail);
    std::memmove(document.marks.data() + offset, marks + offset + count, tail);
    Consume(reinterpret_cast<const char*>(removedBytes.data()), count);
    Consume(reinterpret_cast<const char*>(removedMarks.data()), count);
}

void ReferencePaste(ReferenceDocument& document, const std::u16string& clipboard, std::int64_t offset)
{
    const std::u16string text = clipboard;
    const auto count = static_cast<std::int64_t>(text.size());
    std::unique_ptr<std::uint8_t[]> pasted(new std::uint8_t[text.size()]);
    for (std::size_t index = 0; index < text.size(); ++index)
        pasted[index] = static_cast<std::uint8_t>(text[index]);
    std::vector<std::uint8_t> insertedBytes(pasted.get(), pasted.get() + count);
    const auto tail = static_cast<std::size_t>(document.size - offset);
    std::uint8_t* bytes = document.bytes.data();
    std::uint8_t* marks = document.marks.data();
    std::memmove(bytes + offset + count, bytes + offset, tail);
    std::memcpy(bytes + offset, pasted.get(), static_cast<std::size_t>(count));
    std::memmove(marks + offset + count, marks + offset, tail);
    std::memset(marks + offset, 1, static_cast<std::size_t>(count));
    Consume(reinterpret_cast<const char*>(insertedBytes.data()), count);
}

ViewState Selecting(std::int64_t first, std::int64_t count, ActiveColumn column)
{
    ViewState state;
    state.SelectionAnchor = first;
    state.CaretOffset = first + count - 1;
    state.Column = column;
    return state;
}

struct Ratio {
    std::string what;
    double ratio;
    double limit;
};

void Report(std::vector<Ratio>& ratios, const std::string& what, const Pair& times, double limit)
{
    std::printf("%-34s %9.1f ms   reference %9.1f ms\n", what.c_str(), times.subject * 1e3, times.reference * 1e3);
    std::fflush(stdout);
    ratios.push_back({what, times.subject / times.reference, limit});
}

void RunForms(const Sizes& sizes, std::vector<Ratio>& ratios)
{
    const std::int64_t count = sizes.formBytes;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    for (std::size_t index = 0; index < bytes.size(); ++index)
        bytes[index] = static_cast<std::uint8_t>(index * 167 + (index >> 9));
    const std::uint8_t* data = bytes.data();
    const auto none = [] {};
    const std::string label = " of " + std::to_string(count / MiB) + " MiB";

    struct Form {
        const char* name;
        ClipboardForm form;
        void (*reference)(const std::uint8_t*, std::int64_t);
    };
    const Form forms[] = {
        {"text form", ClipboardForm::Text, ReferenceTextForm},
        {"hex string", ClipboardForm::HexString, ReferenceHexString},
        {"C array", ClipboardForm::CArray, ReferenceCArray},
    };
    for (const Form& form : forms) {
        // The first run of each checks that the builder and the reference agree on the length.
        const std::string text = BuildClipboardText(form.form, data, count);
        if (static_cast<std::int64_t>(text.size()) != ClipboardTextLength(form.form, count))
            std::printf("length mismatch in %s\n", form.name);
        const Pair times = TimePair(
            sizes.repeats, none,
            [&] {
                const std::string built = BuildClipboardText(form.form, data, count);
                Consume(built.data(), static_cast<std::int64_t>(built.size()));
            },
            [&] { form.reference(data, count); });
        Report(ratios, std::string(form.name) + label, times, 1.5);
    }
}

void RunEdits(const Sizes& sizes, std::vector<Ratio>& ratios)
{
    const std::int64_t size = sizes.documentBytes;
    const std::int64_t count = sizes.editBytes;
    const std::int64_t offset = std::min(count, size - count);
    const std::string path = DocumentFile(size);
    const std::string label = " " + std::to_string(count / MiB) + " MiB of " + std::to_string(size / MiB) + " MiB";

    CHexDoc document;
    CountingClipboard clipboard;
    const auto load = [&] {
        document.DeleteContents();
        if (document.OnOpenDocument(path).Failed())
            std::abort();
    };
    {
        ReferenceDocument reference(size, 0);
        const Pair deleted = TimePair(
            sizes.repeats, load,
            [&] { PrintMessage(DeleteSelection(document, Selecting(offset, count, ActiveColumn::HexColumn))); },
            [&] { ReferenceDelete(reference, offset, count); });
        Report(ratios, "Delete" + label, deleted, 2.0);

        const Pair cut = TimePair(
            sizes.repeats, load,
            [&] { PrintMessage(CutCommand(document, Selecting(offset, count, ActiveColumn::HexColumn), clipboard)); },
            [&] {
                ReferenceHexString(reference.bytes.data() + offset, count);
                ReferenceDelete(reference, offset, count);
            });
        if (clipboard.Written() != 3 * count - 1)
            std::printf("Cut wrote %lld units\n", static_cast<long long>(clipboard.Written()));
        Report(ratios, "Cut (hex column)" + label, cut, 2.0);
    }
    {
        ReferenceDocument reference(size, count);
        clipboard.Hold(std::u16string(static_cast<std::size_t>(count), u'q'));
        ViewState state;
        state.CaretOffset = state.SelectionAnchor = offset;
        state.Column = ActiveColumn::TextColumn;
        state.InsertMode = true;
        const Pair pasted = TimePair(
            sizes.repeats, load, [&] { PrintMessage(PasteCommand(document, state, clipboard)); },
            [&] { ReferencePaste(reference, *clipboard.GetText(), offset); });
        if (document.Size() != size + count)
            std::printf("Paste left %lld bytes\n", static_cast<long long>(document.Size()));
        Report(ratios, "Paste (insert, text column)" + label, pasted, 2.0);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Every large buffer, the subject's and the reference's alike, comes fresh
    // from the system: without this the allocator keeps freed blocks of up to
    // 32 MiB for reuse, and whichever side gets them skips its page faults.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    const Sizes sizes = ParseSizes(argc, argv);
    std::vector<Ratio> ratios;
    RunForms(sizes, ratios);
    RunEdits(sizes, ratios);

    bool allWithin = true;
    std::printf("\n");
    for (const Ratio& ratio : ratios) {
        const bool within = ratio.ratio <= ratio.limit;
        allWithin = allWithin && within;
        std::printf("%-44s ratio %6.3f  (limit %.2f) %s\n", ratio.what.c_str(), ratio.ratio, ratio.limit,
                    within ? "ok" : "OVER");
    }
    return allWithin ? 0 : 1;
}
