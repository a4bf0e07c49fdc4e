/*
 * Wraps the standard file library and POSIX calls so that most failures surface as FileError with
 * the path in the message. Reads load a whole file into memory. Writes of every kind end in the
 * one WriteBytes that fills a temporary file, syncs it and renames it over the target. The data
 * folder is shared state behind a mutex, chosen lazily; the other functions work on the path they
 * are given.
 */
#include "engine/platform/files.h"

#include "engine/core/log.h"

#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <mutex>
#include <unistd.h>

namespace nuppi::files {
namespace fs = std::filesystem;
namespace {

// The desktop's per-user data folder is named after these.
constexpr const char* kOrganisation = "NuppisWorld";
constexpr const char* kApplication = "Nuppi";

struct DataDirState {
    std::mutex mutex;
    // Empty until a folder is set or the default has been worked out.
    fs::path dir;
};

DataDirState& DataDirs() {
    static DataDirState s;
    return s;
}

fs::path DefaultDataDir() {
    if (char* pref = SDL_GetPrefPath(kOrganisation, kApplication)) {
        fs::path p(pref);
        // SDL allocates the string for the caller, so it is copied into the path and then freed.
        SDL_free(pref);
        return p.parent_path(); // SDL ends it with a separator
    }
    // Only named here; DataDir creates it.
    fs::path fallback = fs::temp_directory_path() / kOrganisation / kApplication;
    log::Warning("files::DataDir - no per-user data folder ('{}'), using '{}'", SDL_GetError(),
                 fallback.string());
    return fallback;
}

// The error number is passed in, so the caller reads errno before the formatting here can change
// it.
[[noreturn]] void Fail(std::string_view what, const fs::path& path, int err) {
    throw FileError(fmt::format("{} '{}': {}", what, path.string(), std::strerror(err)));
}

[[noreturn]] void Fail(std::string_view what, const fs::path& path, const std::error_code& ec) {
    throw FileError(fmt::format("{} '{}': {}", what, path.string(), ec.message()));
}

// A name beside the target that no other writer picks, so two writers never share a temporary.
fs::path TemporaryBeside(const fs::path& path) {
    static std::atomic<unsigned> counter{0};
    // For "a.jpg" in process 123 the first name is ".a.jpg.tmp-123-0". The process id separates
    // programs and the counter separates threads. Staying in the target's folder keeps the later
    // rename within one file system.
    std::string name =
        fmt::format(".{}.tmp-{}-{}", path.filename().string(), ::getpid(), counter.fetch_add(1));
    return path.parent_path() / name;
}

void SyncFolder(const fs::path& folder) {
    // Syncing the folder makes the rename itself last through a power cut. A failure is ignored,
    // since the new file is already in place. An empty folder means a bare file name, hence ".".
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

fs::path DataDir() {
    DataDirState& s = DataDirs();
    std::lock_guard lock(s.mutex);
    // The lock is held while the default is chosen, so that threads asking at the same time get
    // the same folder.
    if (s.dir.empty()) {
        s.dir = DefaultDataDir();
    }
    std::error_code ec;
    // Done on each call, so a folder deleted meanwhile comes back. A failure is only logged and
    // the path is still returned; a later write into it reports the error.
    fs::create_directories(s.dir, ec);
    if (ec) {
        log::Warning("files::DataDir - cannot create '{}': {}", s.dir.string(), ec.message());
    }
    return s.dir;
}

void SetDataDir(fs::path dir) {
    DataDirState& s = DataDirs();
    std::lock_guard lock(s.mutex);
    // An empty path makes the next DataDir call choose the default again.
    s.dir = std::move(dir);
}

fs::path JoinInside(const fs::path& folder, std::string_view name) {
    auto refuse = [&](std::string_view why) -> FileError {
        return FileError(fmt::format("files::JoinInside - refused name '{}' ({}) in '{}'", name,
                                     why, folder.string()));
    };
    if (name.empty()) {
        throw refuse("empty");
    }
    // System calls stop at a NUL, so the path opened would differ from the name checked here.
    if (name.find('\0') != std::string_view::npos) {
        throw refuse("holds a NUL");
    }
    // Joining an absolute path with "/" would discard the folder altogether.
    if (name.front() == '/') {
        throw refuse("absolute");
    }
    // Walk the parts by hand: fs::path folds "a//b" and drops trailing separators, which would
    // hide exactly the oddities this check is for.
    std::size_t start = 0;
    // The test is "<=" so that a trailing separator is caught: after "a/" start is 2, equal to the
    // size, and the part found there is empty. For "a" start also becomes 2, but the size is 1 and
    // the loop ends.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        std::string_view part = name.substr(start, end - start);
        if (part.empty()) {
            throw refuse("empty part");
        }
        if (part == "." || part == "..") {
            throw refuse("leaves the folder");
        }
        start = end + 1;
    }
    return folder / fs::path(name);
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    // An error, such as a parent that may not be searched, reads as false instead of throwing.
    return fs::exists(path, ec);
}

bool IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail("files::ReadBytes - cannot open", path, errno);
    }
    // A POSIX system can open a folder for reading, so the successful open above does not prove
    // that this is a file.
    if (IsFolder(path)) {
        throw FileError(fmt::format("files::ReadBytes - '{}' is a folder", path.string()));
    }
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Fail("files::ReadBytes - cannot read", path, errno);
    }
    return bytes;
}

std::string ReadText(const fs::path& path) {
    Bytes bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

void WriteBytes(const fs::path& path, const void* data, std::size_t size) {
    if (IsFolder(path)) {
        throw FileError(fmt::format("files::WriteBytes - '{}' is a folder", path.string()));
    }
    fs::path tmp = TemporaryBeside(path);
    // O_EXCL makes the open fail if the name is already taken, instead of writing into someone
    // else's file.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Fail("files::WriteBytes - cannot write", path, errno);
    }
    const auto* p = static_cast<const char*>(data);
    std::size_t left = size;
    int err = 0;
    // One write may take only part of the data: if 4 of 10 bytes go out, the loop goes on with the
    // other 6. A call interrupted by a signal is repeated. Size 0 skips the loop and gives an
    // empty file.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            err = errno;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // The data must be on the disk before the rename makes it the file, or a power cut could
    // leave an empty file under the real name.
    if (err == 0 && ::fsync(fd) != 0) {
        err = errno;
    }
    // Closing can still report a failed write, but an earlier error is kept because it is nearer
    // the cause.
    if (::close(fd) != 0 && err == 0) {
        err = errno;
    }
    // The rename swaps the file in one step, so a reader sees the old content or the new, never a
    // mixture.
    if (err == 0 && ::rename(tmp.c_str(), path.c_str()) != 0) {
        err = errno;
    }
    if (err != 0) {
        ::unlink(tmp.c_str());
        Fail("files::WriteBytes - cannot write", path, err);
    }
    SyncFolder(path.parent_path());
}

void WriteBytes(const fs::path& path, const Bytes& bytes) {
    WriteBytes(path, bytes.data(), bytes.size());
}

void WriteText(const fs::path& path, std::string_view text) {
    WriteBytes(path, text.data(), text.size());
}

bool Move(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // Looks at the link itself, so a link whose target is missing can still be moved.
    if (!fs::exists(fs::symlink_status(from, ec))) {
        return false;
    }
    fs::rename(from, to, ec);
    if (ec == std::errc::cross_device_link) {
        // Another file system: copy whole, then remove the source.
        ec.clear();
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        // The source goes only after a complete copy. If its removal fails, the call throws
        // although the destination is already whole.
        if (!ec) {
            fs::remove_all(from, ec);
        }
    }
    if (ec) {
        throw FileError(fmt::format("files::Move - cannot move '{}' to '{}': {}", from.string(),
                                    to.string(), ec.message()));
    }
    return true;
}

bool Delete(const fs::path& path) {
    std::error_code ec;
    // A link to a folder is not a folder here, so the link itself is deleted and its target stays.
    if (fs::is_directory(fs::symlink_status(path, ec))) {
        throw FileError(fmt::format("files::Delete - '{}' is a folder", path.string()));
    }
    bool removed = fs::remove(path, ec);
    if (ec) {
        Fail("files::Delete - cannot delete", path, ec);
    }
    return removed;
}

bool DeleteFolder(const fs::path& path) {
    std::error_code ec;
    auto st = fs::symlink_status(path, ec);
    if (!fs::exists(st)) {
        return false;
    }
    // A link to a folder is refused, because the status was taken without following links.
    if (!fs::is_directory(st)) {
        throw FileError(fmt::format("files::DeleteFolder - '{}' is no folder", path.string()));
    }
    fs::remove_all(path, ec);
    if (ec) {
        Fail("files::DeleteFolder - cannot delete", path, ec);
    }
    return true;
}

void CreateFolder(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // The second test catches a path that exists as something other than a folder without an error
    // being set, and an error code is supplied for that case.
    if (ec || !fs::is_directory(path)) {
        Fail("files::CreateFolder - cannot create", path,
             ec ? ec : std::make_error_code(std::errc::not_a_directory));
    }
}

std::vector<std::string> ListFolder(const fs::path& path) {
    std::error_code ec;
    std::vector<std::string> names;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    // An error ends the loop early, so the names gathered so far are thrown away rather than
    // returned as a full list.
    if (ec) {
        Fail("files::ListFolder - cannot list", path, ec);
    }
    // The file system gives no fixed order. This one compares bytes, so "B" comes before "a".
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace nuppi::files
