#pragma once

#include <string>

namespace byteloom {

// Follows the symbolic links of a path the way the kernel would, so that the
// save can work on the file itself, and with the kernel's rule for shared
// folders (fs.protected_symlinks): a link in a sticky folder that everyone may
// write is followed only when it belongs to this user or to the folder's
// owner. Another user's link there may point anywhere, at the moment of the
// save, and following it would let that user choose which file is written.
class LinkResolver {
public:
    struct Result {
        // The path to work on: free of links when links were followed, else
        // the path as given (byte for byte), also when it could not be walked
        // (the system reports that when the file is opened).
        std::string target;
        // Set when a link was refused; names it.
        std::string refusedLink;
        bool followedLink = false;
    };

    [[nodiscard]] static Result Resolve(const std::string& path);

private:
    [[nodiscard]] static bool MayFollow(unsigned linkOwner, const std::string& folder);
};

}  // namespace byteloom
