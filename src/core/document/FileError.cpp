#include "core/document/FileError.h"

#include <cstring>

namespace byteloom {

std::string DescribeSystemError(const std::string& headline, const std::string& path, int error)
{
    return headline + "\n\n" + path + ": " + std::strerror(error);
}

}  // namespace byteloom
