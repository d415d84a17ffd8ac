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

bool file_is_read_only(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

fs::path file_backup_path(const fs::path& path) {
    fs::path backup = path;
    backup.replace_extension(".BAK");
    return backup;
}

namespace {

// Links are followed at most this many times, as the system itself does.
constexpr int kMaxLinkHops = 40;

// The file a save really writes: a symbolic link is followed to its target
// (which need not exist yet), so the link stays a link.
bool write_target_resolve(const fs::path& path, fs::path& out, std::string& error) {
    fs::path p = path;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) {
            out = p;
            return true;
        }
        const fs::path to = fs::read_symlink(p, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    error = errno_text(ELOOP);
    return false;
}

// Only a regular file (or none) may be replaced: a directory, device, pipe
// or socket under the name is refused, as is a read-only file.
bool write_target_check(const fs::path& target, std::string& error) {
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) {
        if (errno == ENOENT) return true;
        error = errno_text(errno);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        error = "it is a directory";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "it is not a regular file (a device, pipe or socket)";
        return false;
    }
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        error = "the file is read-only";
        return false;
    }
    return true;
}

// A new file in dir under a short unique name (the target's own name may
// already be as long as names can be); created exclusively.
int temporary_create(const fs::path& dir, fs::path& out) {
    std::string tmpl = (dir / ".fg-XXXXXX").string();
    const int fd = ::mkstemp(tmpl.data());
    if (fd >= 0) out = tmpl;
    return fd;
}

bool write_whole(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A copy of the old file under a temporary name, ready to be renamed to the
// backup name once the new file is in place (a hard link where the file
// system has them, else the bytes).
bool backup_prepare(const fs::path& target, const fs::path& dir, fs::path& out) {
    const int fd = temporary_create(dir, out);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(out.c_str());
    if (::link(target.c_str(), out.c_str()) == 0) return true;
    std::error_code ec;
    if (fs::copy_file(target, out, fs::copy_options::overwrite_existing, ec)) return true;
    ::unlink(out.c_str());
    return false;
}

// A rename is durable only once its directory is on disk too.
void directory_sync(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// Nothing under the target's or the backup's name is removed or replaced
// until the new file is complete on disk and renamed into place.
FileResult file_write_atomic(const fs::path& path, std::span<const std::uint8_t> bytes, bool backup) {
    fs::path target;
    std::string error;
    if (!write_target_resolve(path, target, error) || !write_target_check(target, error)) return failure(error);
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");

    fs::path tmp;
    const int fd = temporary_create(dir, tmp);
    if (fd < 0) return failure(errno_text(errno));
    if (!write_whole(fd, bytes) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return failure(errno_text(err));
    }
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return failure(errno_text(err));
    }
    // mkstemp creates the file 0600: keep the target's permissions, or give a
    // new file the usual ones under the user's umask.
    struct stat st {};
    const bool existed = ::stat(target.c_str(), &st) == 0;
    if (existed) {
        ::chmod(tmp.c_str(), st.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(tmp.c_str(), 0666 & ~mask);
    }

    // A file named like its own backup (x.BAK) keeps no backup.
    const fs::path bak = file_backup_path(target);
    fs::path bak_tmp;
    const bool keep_backup =
        backup && existed && bak.filename() != target.filename() && backup_prepare(target, dir, bak_tmp);

    if (std::rename(tmp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        if (keep_backup) ::unlink(bak_tmp.c_str());
        return failure(errno_text(err));
    }
    if (keep_backup && std::rename(bak_tmp.c_str(), bak.c_str()) != 0) ::unlink(bak_tmp.c_str());
    directory_sync(dir);
    return FileResult{true, {}};
}

}  // namespace fg
