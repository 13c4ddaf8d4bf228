/*
 * Reads a plain file chunk by chunk up to a limit, and tells what else a path may name. The type
 * is checked twice: by path, so that a device or pipe found there is never opened, then on the
 * descriptor that is really read.
 */
#include "platform/boundedRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Closes the descriptor on every way out of the read; a copy would close it a second time.
class openFile {
public:
    explicit openFile(int fd) : m_fd(fd) {}
    ~openFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    openFile(const openFile&) = delete;
    openFile& operator=(const openFile&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

boundedRead readBounded(const std::string& path, std::size_t limit, std::string& bytes)
{
    bytes.clear();
    struct stat info;
    // A failed stat is passed over here: open then fails in its turn and leaves its errno.
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return boundedRead::notAFile;
    // Without waiting: what is opened may have been swapped for a pipe since.
    openFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.fd() < 0)
        return boundedRead::missing;
    if (::fstat(file.fd(), &info) != 0)
        return boundedRead::missing;
    if (!S_ISREG(info.st_mode))
        return boundedRead::notAFile;
    char chunk[65536];
    for (;;) {
        ssize_t got = ::read(file.fd(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return boundedRead::missing;
        if (got == 0)
            return boundedRead::ok;
        // bytes never outgrows limit, so the subtraction cannot wrap. With a limit of 10 and 8
        // bytes held, a chunk of 3 is refused whole.
        if (std::size_t(got) > limit - bytes.size())
            return boundedRead::tooLarge;
        bytes.append(chunk, std::size_t(got));
    }
}

bool isPlainFile(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string whatIsThere(const std::string& path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return "not a plain file";
    if (S_ISDIR(info.st_mode))
        return "a folder";
    if (S_ISFIFO(info.st_mode))
        return "a pipe";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return "a device";
    if (S_ISSOCK(info.st_mode))
        return "a socket";
    return "not a plain file";
}
