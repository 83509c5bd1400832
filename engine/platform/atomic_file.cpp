/*
 * Fills a temp file beside the target, then renames it into place. One error code runs through the
 * steps: the first failure skips the remaining writes, sync and rename, and the temp file is still
 * closed and then removed.
 */
#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace eng {

namespace {
bool failed(std::string& error, const char* what, int e) {
    error = std::string(what) + ": " + std::strerror(e);
    return false;
}
}  // namespace

mode_t replacementMode(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    // The umask can only be read by setting it, so it is put back at once. A mask of 022 gives
    // 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool writeFileAtomically(const std::filesystem::path& file, std::string_view text, std::string& error) {
    std::string temp = file.string() + ".tmp-XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return failed(error, "creating a temp file", errno);
    int e = ::fchmod(fd, replacementMode(file)) == 0 ? 0 : errno;  // mkostemp makes it 0600
    // A short write goes on from `done`; an interrupted one leaves `e` at 0 and is tried again.
    for (size_t done = 0; done < text.size() && e == 0;) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno != EINTR) e = errno;
        if (n > 0) done += size_t(n);
    }
    // Synced before the rename, so the new name cannot point at unwritten data.
    if (e == 0 && ::fsync(fd) != 0) e = errno;
    if (::close(fd) != 0 && e == 0) e = errno;
    if (e == 0 && std::rename(temp.c_str(), file.c_str()) != 0) e = errno;
    if (e != 0) {
        ::unlink(temp.c_str());
        return failed(error, "writing it", e);
    }
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return failed(error, "opening its folder", errno);
    e = ::fsync(dir) == 0 ? 0 : errno;
    ::close(dir);
    if (e != 0) return failed(error, "syncing its folder", e);
    return true;
}

}  // namespace eng
