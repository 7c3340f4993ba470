/*
 * Builds the FileError values and texts for a failed save. Each one pairs a Kind with a message
 * that names the path. System errors go through DescribeSystemError; the program's own refusals
 * have fixed or caller-given reasons.
 */
#include "core/files/FileError.h"

#include "core/text/DigitGroups.h"

#include <cstring>

namespace byteloom {

std::string DescribeSystemError(const std::string& headline, const std::string& path, int error)
{
    // strerror's text is copied into the result by the concatenation, so a later strerror call
    // cannot change the message.
    return headline + "\n\n" + path + ": " + std::strerror(error);
}

FileError SaveOpenError(const std::string& path, int error)
{
    // The Kind is Open, not Write: the target could not be opened at all.
    return {FileError::Kind::Open, DescribeSystemError("Incorrect filename.", path, error)};
}

FileError SaveRefusedError(const std::string& path, const std::string& reason)
{
    // Same headline and layout as SaveOpenError, but the reason comes from the caller, such as
    // NotARegularFileReason.
    return {FileError::Kind::Open, "Incorrect filename.\n\n" + path + ": " + reason};
}

FileError SaveWriteError(const std::string& path, int error)
{
    return {FileError::Kind::Write, DescribeSystemError("Failed to save document.", path, error)};
}

FileError SaveUnreadBytesError(const std::string& path)
{
    // The Kind is Read: the failure lies in reading the document's source, not in writing the
    // target.
    return {FileError::Kind::Read, "Failed to save document.\n\n" + path +
                                       ": some bytes of the file could not be read, and zeros would have been saved in "
                                       "their place. Nothing was written over the file."};
}

FileError SaveNoRoomError(const std::string& path, std::uint64_t needed, std::uint64_t free)
{
    // Unlike the other texts, this one has no headline and blank line before the path.
    return {FileError::Kind::Write, "Not enough disk space to save " + path + ": " + DecimalWithSeparators(needed) +
                                        " bytes needed, " + DecimalWithSeparators(free) + " free."};
}

}  // namespace byteloom
