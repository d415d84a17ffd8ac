#include "base/file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fg {

namespace fs = std::filesystem;

namespace {

FileResult failure(std::string what) { return FileResult{false, std::move(what)}; }

std::string errno_text(int err) { return std::strerror(err); }

}  // namespace

FileResult file_read_all(const fs::path& path, std::uint64_t max_bytes, std::vector<std::uint8_t>& out) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return failure(errno_text(errno));
    std::vector<std::uint8_t> data;
    // A regular file is read straight into a buffer of its size; growing a
    // buffer of megabytes step by step copies it again and again. Whatever
    // the size said, reading goes on to the end of the file (a pipe, or a
    // file that grew), within the cap.
    struct stat st {};
    std::size_t expected = 0;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        if (std::uint64_t(st.st_size) > max_bytes) {
            ::close(fd);
            return failure("the file is too large");
        }
        expected = std::size_t(st.st_size);
    }
    constexpr std::size_t kChunk = 65536;
    data.resize(expected > 0 ? expected + 1 : kChunk);  // one byte more tells that the end was reached
    std::size_t done = 0;
    for (;;) {
        if (done == data.size()) {
            if (data.size() > max_bytes) {
                ::close(fd);
                return failure("the file is too large");
            }
            data.resize(data.size() + std::max(kChunk, data.size() / 2));
        }
        const ssize_t n = ::read(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return failure("the file could not be read");
        }
        if (n == 0) break;
        done += std::size_t(n);
    }
    ::close(fd);
    if (done > max_bytes) return failure("the file is too large");
    data.resize(done);
    out = std::move(data);
    return FileResult{true, {}};
}

fs::path file_backup_path(const fs::path& path) {
    fs::path backup = path;
    backup.replace_extension(".BAK");
    return backup;
}

FileResult file_write_atomic(const fs::path& path, std::span<const std::uint8_t> bytes, bool backup) {
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::string tmpl = (dir / (path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return failure(errno_text(errno));
    const fs::path tmp = tmpl;

    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            return failure(errno_text(err));
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return failure(errno_text(err));
    }
    // mkstemp creates the file 0600: keep the target's permissions, or give a
    // new file the usual ones under the user's umask.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        ::chmod(tmp.c_str(), st.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(tmp.c_str(), 0666 & ~mask);
    }

    std::error_code ec;
    if (backup && fs::exists(path, ec)) {
        const fs::path bak = file_backup_path(path);
        fs::remove(bak, ec);
        if (::link(path.c_str(), bak.c_str()) != 0) {
            fs::copy_file(path, bak, fs::copy_options::overwrite_existing, ec);
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return failure(errno_text(err));
    }
    return FileResult{true, {}};
}

}  // namespace fg
