// Files in the game's persistent data folder: saved pictures, downloaded shelf lists and pictures,
// the remote configuration. Writes go through a temporary file and a rename, so a crash or a full
// disk never leaves half a file where a whole one was.
//
// Failures throw FileError with a message that names the file; game code that treats a failure as
// "nothing there" catches it (or lets the frame loop log it).
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace nuppi {

using Bytes = std::vector<std::uint8_t>;

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace files {

// The persistent data folder. Set by the app from --data-dir; by default the desktop's per-user
// data folder for this game. Created when first asked for.
std::filesystem::path DataDir();
void SetDataDir(std::filesystem::path dir);

// The path of a name inside a folder, for names that come from outside (a downloaded list, a
// product name). Refuses an empty name, an absolute path, and any "..", "." or empty part, so that
// the result always lies inside the folder. "Product/brick.jpg" is allowed.
std::filesystem::path JoinInside(const std::filesystem::path& folder, std::string_view name);

bool Exists(const std::filesystem::path& path);
bool IsFolder(const std::filesystem::path& path);

Bytes ReadBytes(const std::filesystem::path& path);
std::string ReadText(const std::filesystem::path& path);
// Replaces the file as a whole; the folder must exist.
void WriteBytes(const std::filesystem::path& path, const void* data, std::size_t size);
void WriteBytes(const std::filesystem::path& path, const Bytes& bytes);
void WriteText(const std::filesystem::path& path, std::string_view text);

// Moves a file or folder; an existing destination file is replaced. Returns false when there was
// nothing to move.
bool Move(const std::filesystem::path& from, const std::filesystem::path& to);
// Deletes a file; returns false when there was none. Refuses a folder.
bool Delete(const std::filesystem::path& path);
// Deletes a folder with all it holds; returns false when there was none.
bool DeleteFolder(const std::filesystem::path& path);
// Creates a folder and the folders above it; nothing happens when it exists.
void CreateFolder(const std::filesystem::path& path);
// The names of what a folder holds, sorted.
std::vector<std::string> ListFolder(const std::filesystem::path& path);

} // namespace files
} // namespace nuppi
