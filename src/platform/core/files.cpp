/*
 * Reads whole files under a size limit, and replaces a file in one step by way of a temporary file
 * and a rename. Both functions report through their result and fill error only on a failure. The
 * text for errno is made before any clean-up call, since closing or unlinking could overwrite it.
 */
#include "platform/core/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

std::string Reason(int error) { return std::strerror(error); }

}  // namespace

ReadStatus ReadRegular(const std::string& path, std::size_t maxBytes, std::string& text, std::string& error) {
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Leaves error unset, so an absent file stays distinct from one that is there but
        // unusable.
        if (errno == ENOENT) return ReadStatus::Missing;
        error = "cannot open: " + Reason(errno);
        return ReadStatus::Failed;
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so the file checked is the one read below even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        error = "cannot read: " + Reason(errno);
        ::close(fd);
        return ReadStatus::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return ReadStatus::Failed;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        error = "larger than the limit of " + std::to_string(maxBytes) + " bytes";
        ::close(fd);
        return ReadStatus::Failed;
    }
    // Until here the caller's text is unchanged; a failure further down can leave it partly
    // filled.
    text.clear();
    char buffer[1 << 14];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read: " + Reason(errno);
            ::close(fd);
            return ReadStatus::Failed;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // Checked after each piece, so text exceeds the limit by at most one buffer of 16384
        // bytes. Exactly maxBytes still passes.
        if (text.size() > maxBytes) {  // it grew while being read
            error = "larger than the limit of " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            return ReadStatus::Failed;
        }
    }
    ::close(fd);
    return ReadStatus::Ok;
}

bool WriteAtomically(const std::string& path, std::string_view text, std::string& error) {
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = "cannot create " + temp + ": " + Reason(errno);
        return false;
    }
    // For use while fd is still open. A failed close below cleans up by itself, as fd must not be
    // closed twice.
    auto fail = [&](const std::string& what) {
        error = what + " " + temp + ": " + Reason(errno);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    std::size_t done = 0;
    // A write may take only part: if 60 of 100 bytes go out, the next turn writes 40 from offset
    // 60.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Writing zero bytes sets no errno, so the message gets a reason here.
            if (n == 0) errno = ENOSPC;
            return fail("cannot write");
        }
        done += static_cast<std::size_t>(n);
    }
    // Synced before the rename, or a crash could leave the new name on contents that never reached
    // the disk.
    if (::fsync(fd) != 0) return fail("cannot sync");
    if (::close(fd) != 0) {
        error = "cannot close " + temp + ": " + Reason(errno);
        ::unlink(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + temp + " to " + path + ": " + Reason(errno);
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself lasts once the folder is synced too.
    const std::size_t slash = path.rfind('/');
    // "data/a.txt" gives "data", "/a.txt" gives "/" and "a.txt" gives ".".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace files
