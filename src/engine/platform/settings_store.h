// The game's lasting state: a key-value store of integers, numbers and texts, kept in memory and
// written to "settings.db" in the data folder only by an explicit Save (the app also saves on
// pause, on quit and on a termination request).
//
// What the game relies on:
// - a save is one transaction, so a kill at any moment leaves the last save whole;
// - a damaged file is moved aside (renamed with a timestamp) and the game starts empty;
// - a disk that is full or cannot be written costs a warning, never the game: the values stay in
//   memory and the next Save tries again.
// Keys and values are stored exactly as given, whatever characters they hold.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace nuppi {

class SettingsStore {
public:
    // A store that lives in memory only (tests, tools); Save does nothing.
    SettingsStore();
    // Opens (or starts) the store file; a file that cannot be read is dealt with as above.
    explicit SettingsStore(std::filesystem::path file);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The store the game uses. Until the app opens one on the data folder it is a store in memory.
    static SettingsStore& Current();
    // Opens "settings.db" in a folder as the current store, in place of the previous one (whose
    // unsaved changes are dropped, as at a kill).
    static SettingsStore& OpenCurrent(const std::filesystem::path& folder);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // A value stored under the key with another type reads as the default.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Writes every value in one transaction. False (and a warning) when it could not be written;
    // the values stay and the next Save tries again. Nothing is written when nothing changed.
    bool Save();

    // The file, empty for a store in memory.
    const std::filesystem::path& file() const { return m_file; }

private:
    using Value = std::variant<int, float, std::string>;
    struct Database;

    template <class T>
    T Get(std::string_view key, T fallback) const;
    void Put(std::string_view key, Value value);
    void Load();
    enum class OpenResult { Open, Unavailable, Damaged };
    OpenResult OpenDatabase();
    OpenResult ReadRows(std::map<std::string, Value, std::less<>>& rows);
    void MoveDamagedAside();

    std::filesystem::path m_file;
    std::unique_ptr<Database> m_db;
    mutable std::mutex m_mutex;
    std::map<std::string, Value, std::less<>> m_values;
    bool m_dirty = false;
    // Whether the file's values have been read. A store that could not read its file at start
    // takes them in at the first save that reaches it, under the changes made since, so that a
    // passing fault at start-up never overwrites the saved game.
    bool m_loaded = false;
    bool m_clearedUnloaded = false;
    std::set<std::string, std::less<>> m_deletedUnloaded;
};

} // namespace nuppi
