#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace byteloom {

// Why a load or a save did not complete, with the text the user sees.
struct FileError {
    enum class Kind { None, Open, TooLarge, OutOfMemory, Read, Write, Cancelled };

    FileError() = default;
    FileError(Kind failure, std::string text) : kind(failure), message(std::move(text)) {}

    Kind kind = Kind::None;
    std::string message;
    // A save failed after it had begun to write into the file itself: what is
    // on disk now is this program's own unfinished work, neither the old
    // content nor the new one, and not a change made by another program.
    bool targetDamaged = false;
    // Where the whole new content was left when the file itself could not be
    // written completely; empty when no such copy exists.
    std::string keptCopy;

    [[nodiscard]] bool Failed() const { return kind != Kind::None; }
};

// "<headline>\n\n<path>: <system reason>"
[[nodiscard]] std::string DescribeSystemError(const std::string& headline, const std::string& path, int error);

// A save's file that cannot be opened for writing: "Incorrect filename." and the reason.
[[nodiscard]] FileError SaveOpenError(const std::string& path, int error);
// A save's file that is refused for a reason of the program's own: "Incorrect filename." and `reason`.
[[nodiscard]] FileError SaveRefusedError(const std::string& path, const std::string& reason);
// Written over a file that is not a regular one, a save would overwrite a
// disk's first bytes or feed a pipe with what was typed into an empty document.
inline constexpr const char* NotARegularFileReason =
    "this is a device, a pipe or a socket, not a regular file. Byteloom does not read such files and does not save "
    "over them.";
// A save that failed while writing: "Failed to save document." and the reason.
[[nodiscard]] FileError SaveWriteError(const std::string& path, int error);
// A save refused because bytes of the document could not be read from its
// file: written, they would have been zeros in the saved file.
[[nodiscard]] FileError SaveUnreadBytesError(const std::string& path);
// "Not enough disk space to save <path>: N bytes needed, M free."
[[nodiscard]] FileError SaveNoRoomError(const std::string& path, std::uint64_t needed, std::uint64_t free);

}  // namespace byteloom
