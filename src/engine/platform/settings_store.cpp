/*
 * Keeps settings in a map in memory and mirrors them to an SQLite file. Load opens the file and
 * reads its rows when the store is built; the getters and setters then touch only the map, and
 * Save replaces the whole table with it. Opening and reading both report Open, Unavailable or
 * Damaged: damage moves the file aside and starts a new one, while an unavailable file leaves the
 * store running in memory until a later Save. Changes made before the file was first read are
 * remembered, so that Save can merge them over its rows. The public calls that touch the values
 * take one mutex, and the private helpers rely on their caller for it.
 */
#include "engine/platform/settings_store.h"

#include "engine/core/log.h"

#include <chrono>
#include <ctime>
#include <limits>
#include <sqlite3.h>

namespace nuppi {
namespace fs = std::filesystem;
namespace {

constexpr const char* kFileName = "settings.db";
// Side files SQLite may leave beside the store; they belong to it and move aside with it.
constexpr const char* kSideSuffixes[] = {"-journal", "-wal", "-shm"};

// SQLite's extended codes keep the primary code in the low byte, so a detailed code counts too:
// 267 & 0xff is 11, which is SQLITE_CORRUPT.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// UTC, in a fixed 15-character form without characters that are awkward in a file name.
std::string Timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

} // namespace

// Owns the connection. SQLite can hand back a handle even when opening fails, and that handle must
// be closed as well; closing null does nothing. A null handle after an open means that SQLite had
// no memory for one, hence the text in Error.
struct SettingsStore::Database {
    sqlite3* db = nullptr;
    ~Database() { sqlite3_close_v2(db); }
    std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }
    int Exec(const char* sql) const { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
};

// With no file there is nothing to read, so the store counts as loaded and deletions need not be
// remembered for a later merge.
SettingsStore::SettingsStore() : m_loaded(true) {}

SettingsStore::SettingsStore(fs::path file) : m_file(std::move(file)) {
    Load();
}

// Defined here because destroying m_db needs the complete Database type. It does not save.
SettingsStore::~SettingsStore() = default;

namespace {
std::unique_ptr<SettingsStore>& CurrentSlot() {
    static std::unique_ptr<SettingsStore> store = std::make_unique<SettingsStore>();
    return store;
}
} // namespace

SettingsStore& SettingsStore::Current() {
    return *CurrentSlot();
}

SettingsStore& SettingsStore::OpenCurrent(const fs::path& folder) {
    // The new store is built, and its file read, before the old one is destroyed. References taken
    // earlier from Current() die with the old store, so callers must fetch it again.
    CurrentSlot() = std::make_unique<SettingsStore>(folder / kFileName);
    return *CurrentSlot();
}

// Leaves m_db set only when it returns Open; on the other results the local connection closes on
// return. That matters to MoveDamagedAside, which must not rename a file that is still open.
SettingsStore::OpenResult SettingsStore::OpenDatabase() {
    m_db.reset();
    std::error_code ec;
    fs::create_directories(m_file.parent_path(), ec);
    if (ec) {
        log::Warning("SettingsStore::Open - cannot create the folder of '{}': {}", m_file.string(),
                     ec.message());
        return OpenResult::Unavailable;
    }
    auto db = std::make_unique<Database>();
    int rc = sqlite3_open_v2(m_file.c_str(), &db->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    // A rollback journal with synchronous writes: a commit is on the disk when it returns, and a
    // kill half-way through is rolled back at the next open.
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db->db, 2000);
        rc = db->Exec("PRAGMA journal_mode=DELETE");
    }
    if (rc == SQLITE_OK) {
        rc = db->Exec("PRAGMA synchronous=FULL");
    }
    if (rc == SQLITE_OK) {
        // The value column has no declared type, so SQLite keeps each value in the form it was
        // bound: the text "12" stays text and the integer 12 stays an integer. ReadRows depends on
        // this to restore the right type.
        rc = db->Exec("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value)");
        // A read-only file can still be read: its values load and saving warns until it can write.
        if ((rc & 0xff) == SQLITE_READONLY) {
            rc = SQLITE_OK;
        }
    }
    // Opening alone does not read the file, so a file that is no database shows up as the error of
    // one of the statements above.
    if (rc != SQLITE_OK) {
        if (IsDamage(rc)) {
            return OpenResult::Damaged;
        }
        log::Warning("SettingsStore::Open - cannot open '{}': {}", m_file.string(), db->Error());
        return OpenResult::Unavailable;
    }
    m_db = std::move(db);
    return OpenResult::Open;
}

// Needs an open m_db. It may have filled part of the map before it fails, so callers pass a local
// map and use it only after Open.
SettingsStore::OpenResult SettingsStore::ReadRows(std::map<std::string, Value, std::less<>>& rows) {
    sqlite3* db = m_db->db;
    // quick_check reads every page, so damage anywhere in the file is found now, not by a later
    // save that would write over it.
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    bool healthy = false;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(check);
    }
    // A sound file gives a single row reading "ok"; any other text describes a problem. The text
    // belongs to the statement, so it is compared before the finalize.
    if (rc == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(check, 0);
        healthy = text && std::string_view(reinterpret_cast<const char*>(text)) == "ok";
        rc = SQLITE_OK;
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_OK && !IsDamage(rc)) {
        log::Warning("SettingsStore::Open - cannot read '{}': {}", m_file.string(), m_db->Error());
        return OpenResult::Unavailable;
    }
    if (!healthy) {
        return OpenResult::Damaged;
    }

    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &select, nullptr);
    // The body sets rc back to SQLITE_OK so that the loop goes on. After the loop rc is
    // SQLITE_DONE when all rows were read, otherwise the error that stopped the prepare or the
    // step.
    while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        // The length comes from SQLite and not from a terminator, so a key with a zero byte inside
        // survives. The text is fetched before its byte count, which then refers to that same
        // UTF-8 form.
        std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        switch (sqlite3_column_type(select, 1)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 v = sqlite3_column_int64(select, 1);
            // SQLite integers have 64 bits. A stored 3000000000 would not fit an int, so it is
            // skipped instead of being cut to another number.
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                log::Warning("SettingsStore::Open - value of '{}' out of range, skipped", key);
                break;
            }
            rows[key] = static_cast<int>(v);
            break;
        }
        case SQLITE_FLOAT:
            // Save widened the float to a double, which is exact, so narrowing it here gives back
            // the same float.
            rows[key] = static_cast<float>(sqlite3_column_double(select, 1));
            break;
        case SQLITE_TEXT: {
            const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
            rows[key] =
                std::string(v ? v : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 1)));
            break;
        }
        default:
            log::Warning("SettingsStore::Open - value of '{}' is no integer, number or text, "
                         "skipped",
                         key);
            break;
        }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        // A table of another shape is as unreadable to the game as a damaged file.
        if (IsDamage(rc) || (rc & 0xff) == SQLITE_ERROR) {
            return OpenResult::Damaged;
        }
        log::Warning("SettingsStore::Open - cannot read '{}': {}", m_file.string(), m_db->Error());
        return OpenResult::Unavailable;
    }
    return OpenResult::Open;
}

void SettingsStore::MoveDamagedAside() {
    // Closes the connection first, so that SQLite no longer holds the file when it is renamed.
    m_db.reset();
    std::string stamp = Timestamp();
    fs::path aside = m_file;
    aside += ".damaged-" + stamp;
    // Two damaged files within one second would share a name; the second gets "-2" after the
    // stamp, the next "-3", so no earlier copy is overwritten.
    for (int n = 2; fs::exists(aside); ++n) {
        aside = m_file;
        aside += fmt::format(".damaged-{}-{}", stamp, n);
    }
    std::error_code ec;
    fs::rename(m_file, aside, ec);
    if (ec) {
        log::Error("SettingsStore::Open - damaged settings file '{}' cannot be moved aside: {}",
                   m_file.string(), ec.message());
        return;
    }
    // SQLite finds a side file by the database's name plus the suffix. A journal left behind could
    // be applied to the new file of the same name, and the moved copy would lose the journal it
    // may need.
    for (const char* suffix : kSideSuffixes) {
        fs::path side = m_file;
        side += suffix;
        if (fs::exists(side, ec)) {
            fs::path sideAside = aside;
            sideAside += suffix;
            fs::rename(side, sideAside, ec);
        }
    }
    log::Error("SettingsStore::Open - settings file '{}' is damaged; moved it to '{}' and started "
               "with an empty store",
               m_file.string(), aside.string());
}

// Runs only from the constructor, before another thread can know the store, so it takes no lock.
// After damage it tries once more on a fresh file. If that fails too, m_loaded stays false and
// Save does the reading later.
void SettingsStore::Load() {
    std::map<std::string, Value, std::less<>> rows;
    OpenResult result = OpenDatabase();
    if (result == OpenResult::Open) {
        result = ReadRows(rows);
    }
    if (result == OpenResult::Damaged) {
        MoveDamagedAside();
        rows.clear();
        result = OpenDatabase();
        if (result == OpenResult::Open) {
            result = ReadRows(rows);
        }
    }
    if (result != OpenResult::Open) {
        // Play goes on in memory; the next Save tries the file again.
        m_db.reset();
        return;
    }
    m_values = std::move(rows);
    m_loaded = true;
}

bool SettingsStore::Save() {
    std::lock_guard lock(m_mutex);
    // A store without a connection goes on even when nothing changed, so that a file which could
    // not be opened earlier is read and merged now.
    if (m_file.empty() || (!m_dirty && m_db)) {
        return true;
    }
    if (!m_db) {
        std::map<std::string, Value, std::less<>> rows;
        OpenResult result = OpenDatabase();
        // A store that has loaded once skips the reading: after a failed write the map in memory
        // is newer than the file.
        if (result == OpenResult::Open && !m_loaded) {
            result = ReadRows(rows);
        }
        if (result == OpenResult::Damaged) {
            MoveDamagedAside();
            rows.clear();
            result = OpenDatabase();
        }
        if (result != OpenResult::Open) {
            m_db.reset();
            log::Warning("SettingsStore::Save - '{}' cannot be written now; trying again at the "
                         "next save",
                         m_file.string());
            return false;
        }
        if (!m_loaded) {
            // Values set since the start win, because try_emplace leaves existing keys alone. With
            // a=1, b=2, c=3 in the file, and a set to 5 and b deleted before this save, the result
            // is a=5, c=3. After DeleteAll no row of the file is taken.
            if (!m_clearedUnloaded) {
                for (auto& [key, value] : rows) {
                    if (!m_deletedUnloaded.contains(key)) {
                        m_values.try_emplace(key, std::move(value));
                    }
                }
            }
            m_loaded = true;
            m_deletedUnloaded.clear();
            m_clearedUnloaded = false;
        }
    }

    sqlite3* db = m_db->db;
    sqlite3_stmt* insert = nullptr;
    // Takes the write lock at once, so a busy file is met here, after waiting up to the busy
    // timeout, and not half-way through the rows.
    int rc = m_db->Exec("BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) {
        // Emptying the table and writing the whole map makes deleted keys vanish without a list of
        // them. The transaction keeps the old rows in place until the commit.
        rc = m_db->Exec("DELETE FROM settings");
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v2(db, "INSERT INTO settings(key, value) VALUES(?1, ?2)", -1, &insert,
                                nullptr);
    }
    for (auto it = m_values.begin(); rc == SQLITE_OK && it != m_values.end(); ++it) {
        const std::string& key = it->first;
        // SQLITE_STATIC lets SQLite read the bytes straight from the map without a copy. The mutex
        // held here keeps them unchanged until the row is written.
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) {
                    sqlite3_bind_int(insert, 2, v);
                } else if constexpr (std::is_same_v<T, float>) {
                    sqlite3_bind_double(insert, 2, static_cast<double>(v));
                } else {
                    sqlite3_bind_text(insert, 2, v.data(), static_cast<int>(v.size()),
                                      SQLITE_STATIC);
                }
            },
            it->second);
        rc = sqlite3_step(insert);
        // A finished insert reports SQLITE_DONE; it becomes SQLITE_OK so that the loop condition
        // and the check before COMMIT test a single value.
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    if (rc == SQLITE_OK) {
        rc = m_db->Exec("COMMIT");
    }
    if (rc != SQLITE_OK) {
        // Copied first, because the ROLLBACK would replace the connection's error message.
        std::string error = m_db->Error();
        m_db->Exec("ROLLBACK");
        // Reopened at the next save: the disk may have become writable by then.
        m_db.reset();
        log::Warning("SettingsStore::Save - cannot write '{}': {}; trying again at the next save",
                     m_file.string(), error);
        return false;
    }
    m_dirty = false;
    return true;
}

bool SettingsStore::HasKey(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    return m_values.find(key) != m_values.end();
}

void SettingsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(m_mutex);
    auto it = m_values.find(key);
    if (it != m_values.end()) {
        m_values.erase(it);
        m_dirty = true;
    }
    // Remembered even when the key is not in memory, since the unread file may hold it and the
    // merge in Save would bring it back.
    if (!m_loaded) {
        m_deletedUnloaded.emplace(key);
        m_dirty = true;
    }
}

void SettingsStore::DeleteAll() {
    std::lock_guard lock(m_mutex);
    m_values.clear();
    // Set even when the map was empty already, so the next Save also clears rows that were not
    // loaded.
    m_dirty = true;
    if (!m_loaded) {
        m_clearedUnloaded = true;
    }
}

template <class T>
T SettingsStore::Get(std::string_view key, T fallback) const {
    std::lock_guard lock(m_mutex);
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        return fallback;
    }
    // Types are not converted: after SetInt of 3, GetFloat with fallback 1 gives 1. The result is
    // a copy made under the lock, so it stays valid when another thread changes the key.
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : fallback;
}

int SettingsStore::GetInt(std::string_view key, int fallback) const {
    return Get(key, fallback);
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
    return Get(key, fallback);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    return Get(key, std::string(fallback));
}

void SettingsStore::Put(std::string_view key, Value value) {
    std::lock_guard lock(m_mutex);
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        m_values.emplace(std::string(key), std::move(value));
    } else if (it->second != value) {
        it->second = std::move(value);
    } else {
        return;
    }
    m_dirty = true;
}

void SettingsStore::SetInt(std::string_view key, int value) {
    Put(key, value);
}
void SettingsStore::SetFloat(std::string_view key, float value) {
    Put(key, value);
}
void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

} // namespace nuppi
