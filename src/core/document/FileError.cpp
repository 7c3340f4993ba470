/*
 * Builds the messages a failed save shows: a headline, a blank line, then the path and the
 * system's reason; both an open failure and a refusal report the Open kind.
 */
#include "core/document/FileError.h"

#include <cstring>

namespace byteloom {

std::string DescribeSystemError(const std::string& headline, const std::string& path, int error)
{
    return headline + "\n\n" + path + ": " + std::strerror(error);
}

FileError SaveOpenError(const std::string& path, int error)
{
    return {FileError::Kind::Open, DescribeSystemError("Incorrect filename.", path, error)};
}

// The reason is given as text, not an error number, so the same layout is assembled by hand.
FileError SaveRefusedError(const std::string& path, const std::string& reason)
{
    return {FileError::Kind::Open, "Incorrect filename.\n\n" + path + ": " + reason};
}

FileError SaveWriteError(const std::string& path, int error)
{
    return {FileError::Kind::Write, DescribeSystemError("Failed to save document.", path, error)};
}

}  // namespace byteloom
