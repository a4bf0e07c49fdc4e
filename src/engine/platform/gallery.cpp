/*
 * Puts pictures into the user's gallery folder from worker threads. Save and AddFile fix the
 * folder and draw a ticket on the calling thread, then hand the work to a worker, which waits for
 * its turn, writes the file and posts the result to the main thread. SaveNow and AddNow do the
 * actual work and turn failures into a status with a message. Without a set folder, the desktop's
 * picture folder is looked up, with the game's data folder as the last resort.
 */
#include "engine/platform/gallery.h"

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/worker.h"

#include <condition_variable>
#include <cstdlib>
#include <mutex>

namespace nuppi::gallery {
namespace fs = std::filesystem;
namespace {

constexpr const char* kFolderName = "Gallery";

struct FolderState {
    std::mutex mutex;
    // Empty means that no folder was set, and Folder then looks one up.
    fs::path folder;
};

FolderState& State() {
    static FolderState s;
    return s;
}

GalleryResult SaveNow(const Image& image, const std::string& name, PictureFormat format,
                      const fs::path& folder) {
    // Failures fall into two groups: a bad name or a failed encoding gives Exception, while a
    // folder that cannot be made or written gives Denied.
    GalleryResult result;
    const char* extension = format == PictureFormat::Png ? ".png" : ".jpg";
    try {
        // One plain name: a painting's name never picks another folder.
        if (name.empty() || name.find('/') != std::string::npos) {
            // Caught just below, so it is reported the same way as a refusal by JoinInside. The
            // separator needs its own test because JoinInside allows subfolders.
            throw FileError(fmt::format("gallery::Save - '{}' is no plain file name", name));
        }
        result.path = files::JoinInside(folder, name + extension);
    } catch (const std::exception& e) {
        result.status = GalleryStatus::Exception;
        result.error = e.what();
        return result;
    }
    try {
        // Tried before encoding, so that an unusable folder is found without that work.
        files::CreateFolder(folder);
    } catch (const FileError& e) {
        result.status = GalleryStatus::Denied;
        result.error = e.what();
        return result;
    }
    Bytes bytes;
    try {
        bytes = format == PictureFormat::Png ? EncodePng(image) : EncodeJpeg(image);
    } catch (const std::exception& e) {
        result.status = GalleryStatus::Exception;
        result.error = e.what();
        return result;
    }
    try {
        files::WriteBytes(result.path, bytes);
    } catch (const FileError& e) {
        // The folder took no file (refused, read-only or full): the gallery cannot be written.
        result.status = GalleryStatus::Denied;
        result.error = e.what();
        return result;
    }
    result.status = GalleryStatus::Saved;
    return result;
}

GalleryResult AddNow(const fs::path& file, const fs::path& folder) {
    GalleryResult result;
    Bytes bytes;
    try {
        // The file keeps its own name. A path that ends in a separator has an empty one, which
        // JoinInside refuses.
        result.path = files::JoinInside(folder, file.filename().string());
        // A source that cannot be read gives Exception, unlike the Denied for a failed write
        // further down.
        bytes = files::ReadBytes(file);
    } catch (const std::exception& e) {
        result.status = GalleryStatus::Exception;
        result.error = e.what();
        return result;
    }
    try {
        files::CreateFolder(folder);
        files::WriteBytes(result.path, bytes);
    } catch (const FileError& e) {
        result.status = GalleryStatus::Denied;
        result.error = e.what();
        return result;
    }
    result.status = GalleryStatus::Saved;
    return result;
}

// The value of a variable as the user-dirs file writes it: "$HOME/Pictures" or "/abs/path".
fs::path ReadUserDir(const fs::path& list, std::string_view variable, const fs::path& home) {
    std::string text;
    try {
        text = files::ReadText(list);
    } catch (const FileError&) {
        // A missing or unreadable list is not an error; the empty path sends the caller to its
        // default.
        return {};
    }
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string_view line(text.data() + start,
                              (end == std::string::npos ? text.size() : end) - start);
        // A last line without a newline is still read, and start then reaches the size and ends
        // the loop.
        start = end == std::string::npos ? text.size() : end + 1;
        // Accepts only the variable directly followed by =" and a closing quote. The minimum of
        // the name plus 3 characters ensures that the closing quote is not the opening one: a line
        // that stops after =" is passed over, and removing the last quote below always has a
        // character to remove.
        if (line.substr(0, variable.size()) != variable ||
            line.substr(variable.size(), 2) != "=\"" || line.size() < variable.size() + 3 ||
            line.back() != '"') {
            continue;
        }
        std::string_view value = line.substr(variable.size() + 2);
        value.remove_suffix(1);
        if (value.substr(0, 5) == "$HOME") {
            value.remove_prefix(5);
            // With home "/home/u", "$HOME/Bilder" is cut to "Bilder" and gives "/home/u/Bilder".
            // The slash must go, because joining "/Bilder" would discard the home folder.
            if (!value.empty() && value.front() == '/') {
                value.remove_prefix(1);
            }
            // "$HOME" alone means no picture folder of its own.
            return value.empty() ? fs::path() : home / value;
        }
        // A relative value is passed over, and the search goes on with the lines after it.
        if (!value.empty() && value.front() == '/') {
            return fs::path(value);
        }
    }
    return {};
}

} // namespace

fs::path UserPicturesFolder() {
    const char* home = std::getenv("HOME");
    // An empty HOME is treated like a missing one, as is an empty XDG_CONFIG_HOME below.
    if (!home || !*home) {
        return {};
    }
    const char* config = std::getenv("XDG_CONFIG_HOME");
    fs::path list =
        (config && *config ? fs::path(config) : fs::path(home) / ".config") / "user-dirs.dirs";
    fs::path pictures = ReadUserDir(list, "XDG_PICTURES_DIR", home);
    return pictures.empty() ? fs::path(home) / "Pictures" : pictures;
}

fs::path Folder() {
    FolderState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.folder.empty()) {
        return s.folder;
    }
    // Looked up on each call and not stored, so a change to the user's settings takes effect
    // without a restart.
    fs::path pictures = UserPicturesFolder();
    return pictures.empty() ? files::DataDir() / kFolderName : pictures;
}

void SetFolder(fs::path folder) {
    FolderState& s = State();
    std::lock_guard lock(s.mutex);
    s.folder = std::move(folder);
}

namespace {

// Gallery writes run one after another in the order they were asked for, so that a later picture
// of the same name always replaces an earlier one, even on a pool of several workers.
class WriteOrder {
public:
    uint64_t Ticket() {
        std::lock_guard lock(m_mutex);
        // Numbers follow the order of the calls. Each ticket drawn must later go through
        // RunInTurn, or the ones after it wait forever.
        return m_next++;
    }
    template <class F>
    void RunInTurn(uint64_t ticket, F&& work) {
        std::unique_lock lock(m_mutex);
        // If the worker with ticket 1 starts first, it waits here until ticket 0 is done and
        // m_serving becomes 1.
        m_turn.wait(lock, [&] { return m_serving == ticket; });
        // The work runs unlocked, so new tickets can be drawn during a slow write. Turns still do
        // not overlap, since m_serving moves on only afterwards. The work has to return normally
        // for that step to be reached.
        lock.unlock();
        work();
        lock.lock();
        ++m_serving;
        // Wakes all waiters, because only one of them holds the next ticket and a single wake-up
        // might reach another.
        m_turn.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_turn;
    uint64_t m_next = 0;
    uint64_t m_serving = 0;
};

WriteOrder& Order() {
    static WriteOrder order;
    return order;
}

} // namespace

void Save(Image image, std::string name, PictureFormat format,
          std::function<void(const GalleryResult&)> done) {
    // Fixed now, so a later SetFolder does not redirect a picture already waiting.
    fs::path folder = Folder();
    log::Info("gallery::Save - saving '{}' to '{}'", name, folder.string());
    // The job is not kept: the outcome travels through the main-thread call, and the work owns
    // its picture, so nothing it uses can go away under it.
    uint64_t ticket = Order().Ticket();
    (void)RunOnWorker([image = std::move(image), name = std::move(name), format, ticket,
                       folder = std::move(folder), done = std::move(done)]() mutable {
        GalleryResult result;
        // Capturing by reference works because RunInTurn returns only after the work has run.
        Order().RunInTurn(ticket, [&] { result = SaveNow(image, name, format, folder); });
        if (result.status != GalleryStatus::Saved) {
            log::Warning("gallery::Save - '{}' not saved: {}", name, result.error);
        }
        // The callback is optional; a failure has been logged by then either way.
        if (done) {
            PostToMainThread(
                [done = std::move(done), result = std::move(result)] { done(result); });
        }
    });
}

// The source is read only when its turn comes on the worker, so it must stay in place until the
// callback reports.
void AddFile(fs::path file, std::function<void(const GalleryResult&)> done) {
    fs::path folder = Folder();
    log::Info("gallery::AddFile - adding '{}' to '{}'", file.string(), folder.string());
    // Drawn from the same sequence as Save, so added files and saved pictures keep their common
    // order.
    uint64_t ticket = Order().Ticket();
    (void)RunOnWorker([file = std::move(file), folder = std::move(folder), done = std::move(done),
                       ticket]() mutable {
        GalleryResult result;
        Order().RunInTurn(ticket, [&] { result = AddNow(file, folder); });
        if (result.status != GalleryStatus::Saved) {
            log::Warning("gallery::AddFile - '{}' not added: {}", file.string(), result.error);
        }
        if (done) {
            PostToMainThread(
                [done = std::move(done), result = std::move(result)] { done(result); });
        }
    });
}

} // namespace nuppi::gallery
