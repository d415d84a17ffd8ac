#include "base/file_io.h"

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
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return failure(errno_text(errno));
    std::vector<std::uint8_t> data;
    // Sized once from the file's length: growing a buffer of megabytes step
    // by step copies it and touches its pages again and again.
    struct stat st {};
    if (::fstat(::fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        if (std::uint64_t(st.st_size) > max_bytes) {
            std::fclose(f);
            return failure("the file is too large");
        }
        data.reserve(std::size_t(st.st_size));
    }
    std::uint8_t chunk[65536];
    for (;;) {
        const std::size_t n = std::fread(chunk, 1, sizeof chunk, f);
        if (n > 0) {
            if (data.size() + n > max_bytes) {
                std::fclose(f);
                return failure("the file is too large");
            }
            data.insert(data.end(), chunk, chunk + n);
        }
        if (n < sizeof chunk) break;
    }
    const bool read_error = std::ferror(f) != 0;
    std::fclose(f);
    if (read_error) return failure("the file could not be read");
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
