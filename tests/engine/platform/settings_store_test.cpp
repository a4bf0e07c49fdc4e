/*
 * Tests the settings store against real files. The usual pattern is to change values in one store,
 * Save, and open a second store on the same path to see what reached the disk; changes stay in
 * memory until Save. Failure cases damage the file, block its folder or kill a process that is
 * saving, and LogRecord shows what was reported. TempDir is declared before the stores that use
 * it, so the folder is removed only after they are destroyed.
 */
#include "engine/platform/files.h"
#include "engine/platform/settings_store.h"
#include "platform_fixtures.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace nuppi {
namespace {

using testing::LogRecord;
using testing::TempDir;

// Gives bare names, not paths, so callers join them to dir again; their order is unspecified.
// rfind at position 0 matches only a prefix: "settings.db.damaged-" does not pick up "settings.db"
// itself.
std::vector<std::string> FilesStartingWith(const std::filesystem::path& dir, std::string prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) {
            names.push_back(name);
        }
    }
    return names;
}

TEST(SettingsStore, KeepsEachTypeAcrossARestart) {
    TempDir dir;
    {
        SettingsStore store(dir / "settings.db");
        store.SetInt("DaysElapsed", 12);
        // The smallest 32-bit int. It is written as a subtraction because 2147483648 does not fit
        // an int, so negating that literal would not give an int expression.
        store.SetInt("Negative", -2147483647 - 1);
        store.SetFloat("VolumeMusic", 0.35f);
        store.SetString("CurrentLocale", "de");
        store.SetString("Inventory", "<Inventory>\n  <Item id=\"ä\"/>\n</Inventory>");
        store.SetString("Empty", "");
        ASSERT_TRUE(store.Save());
    }
    SettingsStore store(dir / "settings.db");
    EXPECT_EQ(store.GetInt("DaysElapsed"), 12);
    EXPECT_EQ(store.GetInt("Negative"), -2147483647 - 1);
    EXPECT_EQ(store.GetFloat("VolumeMusic"), 0.35f); // exact: a float survives the trip whole
    EXPECT_EQ(store.GetString("CurrentLocale"), "de");
    EXPECT_EQ(store.GetString("Inventory"), "<Inventory>\n  <Item id=\"ä\"/>\n</Inventory>");
    EXPECT_TRUE(store.HasKey("Empty"));
    // An empty string is a stored value, not a missing key, so the fallback must not be used.
    EXPECT_EQ(store.GetString("Empty", "fallback"), "");
}

TEST(SettingsStore, ReadsDefaultsForMissingKeysAndOtherTypes) {
    SettingsStore store;
    EXPECT_TRUE(store.file().empty());
    EXPECT_TRUE(store.Save()); // in memory: nothing to write, nothing to fail
    store.SetString("Text", "12");
    store.SetInt("Number", 3);
    EXPECT_EQ(store.GetInt("Missing", 1), 1);
    EXPECT_EQ(store.GetFloat("Missing", 1.f), 1.f);
    EXPECT_EQ(store.GetString("Missing", "none"), "none");
    // A value of another type is not converted: the game reads its own default.
    EXPECT_EQ(store.GetInt("Text", 7), 7);
    EXPECT_EQ(store.GetFloat("Number", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("Number", "x"), "x");
    // Setting a key with another type replaces it.
    store.SetFloat("Text", 2.5f);
    EXPECT_EQ(store.GetFloat("Text"), 2.5f);
    EXPECT_EQ(store.GetString("Text", "gone"), "gone");
}

TEST(SettingsStore, ChangesWithoutASaveAreLostAtAKill) {
    TempDir dir;
    {
        SettingsStore store(dir / "settings.db");
        store.SetInt("Saved", 1);
        ASSERT_TRUE(store.Save());
        // Both changes come after the last Save: one overwrites a saved key, the other adds a new
        // one. The reopened store must read 1 for the first and not know the second.
        store.SetInt("Saved", 2);
        store.SetInt("Unsaved", 3);
        // No Save: destroying the store is what a kill leaves.
    }
    SettingsStore store(dir / "settings.db");
    EXPECT_EQ(store.GetInt("Saved"), 1);
    EXPECT_FALSE(store.HasKey("Unsaved"));
}

TEST(SettingsStore, DeletionsLastOnceSaved) {
    TempDir dir;
    {
        SettingsStore store(dir / "settings.db");
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        ASSERT_TRUE(store.Save());
        store.DeleteKey("b");
        EXPECT_FALSE(store.HasKey("b"));
        // The first Save already wrote b, so this one has to take it out of the file, not just
        // write the keys still held.
        ASSERT_TRUE(store.Save());
    }
    {
        SettingsStore store(dir / "settings.db");
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        // These keys were loaded from the file rather than set in this store; DeleteAll has to
        // cover them too, and the Save below makes it last.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        ASSERT_TRUE(store.Save());
    }
    SettingsStore store(dir / "settings.db");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
}

TEST(SettingsStore, StoresKeysAndValuesThatLookLikeSqlVerbatim) {
    // Each text serves as a key and, with "!" added, as its value. The explicit length 10 (3 + 1 +
    // 6 bytes) keeps the zero byte and what follows it, where a plain C string would end after
    // "nul".
    const std::vector<std::string> texts = {
        "it's",
        "\"quoted\"",
        "a; DROP TABLE settings; --",
        "'); DELETE FROM settings; --",
        "%_*?",
        std::string("nul\0inside", 10),
        "line\nbreak",
    };
    TempDir dir;
    {
        SettingsStore store(dir / "settings.db");
        for (const std::string& t : texts) {
            store.SetString(t, t + "!");
        }
        ASSERT_TRUE(store.Save());
    }
    SettingsStore store(dir / "settings.db");
    for (const std::string& t : texts) {
        EXPECT_EQ(store.GetString(t), t + "!") << t;
    }

    // The file holds them as they are, one row each, in the table the design names.
    sqlite3* db = nullptr;
    // Reading through SQLite directly shows what is really in the table; a store that changed
    // texts on writing and changed them back on reading would pass the loop above.
    ASSERT_EQ(sqlite3_open((dir / "settings.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &st, nullptr),
              SQLITE_OK);
    // SQLITE_STATIC makes SQLite keep the pointer without copying, which suits a literal since it
    // outlives the statement. The -1 means the text runs up to its terminating zero.
    sqlite3_bind_text(st, 1, "it's", -1, SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // The returned text belongs to the statement, so it must be compared before sqlite3_finalize.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "it's!");
    sqlite3_finalize(st);
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM settings", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // Seven texts, seven rows: none of them ran as a statement, and the store adds no rows of its
    // own to this table.
    EXPECT_EQ(sqlite3_column_int(st, 0), static_cast<int>(texts.size()));
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST(SettingsStore, MovesADamagedFileAsideAndStartsEmpty) {
    TempDir dir;
    const std::string garbage = "this is not a database, it is a child's drawing";
    {
        std::ofstream out(dir / "settings.db", std::ios::binary);
        for (int i = 0; i < 200; ++i) {
            out << garbage;
        }
    }
    // Created before the store, because the damage is reported while the store is being
    // constructed.
    LogRecord log;
    {
        SettingsStore store(dir / "settings.db");
        EXPECT_FALSE(store.HasKey("anything"));
        EXPECT_EQ(log.Count(LogLevel::Error, "damaged"), 1);
        store.SetInt("DaysElapsed", 1);
        ASSERT_TRUE(store.Save());
    }
    // The name goes on after this prefix with a part the test does not know, so the file is found
    // by its beginning.
    auto aside = FilesStartingWith(dir.path(), "settings.db.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    // Moved, not deleted: the damaged bytes are all still there for someone to look at.
    std::string kept = files::ReadText(dir / aside[0]);
    EXPECT_EQ(kept.size(), garbage.size() * 200);
    EXPECT_EQ(kept.substr(0, garbage.size()), garbage);

    SettingsStore reopened(dir / "settings.db");
    EXPECT_EQ(reopened.GetInt("DaysElapsed"), 1);
}

TEST(SettingsStore, MovesAsideAFileDamagedInsideItsPages) {
    TempDir dir;
    {
        SettingsStore store(dir / "settings.db");
        // 400 values of 100 bytes make at least 40,000 bytes, so the noise written below lands
        // inside the file instead of extending it.
        for (int i = 0; i < 400; ++i) {
            store.SetString("key" + std::to_string(i), std::string(100, 'x'));
        }
        ASSERT_TRUE(store.Save());
    }
    // Keep the valid header, scribble over the pages after it.
    {
        std::fstream f(dir / "settings.db", std::ios::in | std::ios::out | std::ios::binary);
        // The noise covers bytes 8192 to 20479. The file still begins like a proper database, so
        // checking the header alone would not reveal the damage. Opening with both in and out
        // keeps the existing content instead of truncating it.
        f.seekp(4096 * 2);
        std::string noise(4096 * 3, '\x5a');
        f.write(noise.data(), static_cast<std::streamsize>(noise.size()));
    }
    LogRecord log;
    SettingsStore store(dir / "settings.db");
    EXPECT_EQ(log.Count(LogLevel::Error, "damaged"), 1);
    EXPECT_FALSE(store.HasKey("key0"));
    EXPECT_EQ(FilesStartingWith(dir.path(), "settings.db.damaged-").size(), 1u);
}

TEST(SettingsStore, PlaysOnWhenTheFolderCannotBeWrittenAndSavesOnceItCan) {
    TempDir dir;
    const auto folder = dir / "data";
    // A file where the folder should be: nothing can be created beneath it, even as root.
    std::ofstream(folder).put('x');
    LogRecord log;
    SettingsStore store(folder / "settings.db");
    store.SetInt("DaysElapsed", 4);
    EXPECT_EQ(store.GetInt("DaysElapsed"), 4);
    EXPECT_FALSE(store.Save());
    EXPECT_GE(log.Count(LogLevel::Warning, "settings.db"), 1);
    // A place that cannot be written is a warning, unlike a damaged file, which is logged as an
    // error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // The disk comes back: the next save writes what play built up meanwhile.
    std::filesystem::remove(folder);
    // The blocking file has to be removed first, as a directory cannot be created over a regular
    // file. The same store object then saves, so an earlier failure must not switch saving off for
    // good.
    std::filesystem::create_directory(folder);
    store.SetInt("DaysElapsed", 5);
    EXPECT_TRUE(store.Save());
    SettingsStore reopened(folder / "settings.db");
    EXPECT_EQ(reopened.GetInt("DaysElapsed"), 5);
}

TEST(SettingsStore, ALaterSaveKeepsWhatTheFileHeldWhenItWasUnreadableAtStart) {
    TempDir dir;
    const auto folder = dir / "data";
    {
        // The data folder does not exist yet; the Save below can only succeed if the store creates
        // it.
        SettingsStore store(folder / "settings.db");
        store.SetInt("DaysElapsed", 9);
        store.SetString("Inventory", "<Inventory/>");
        store.SetString("Old", "x");
        ASSERT_TRUE(store.Save());
    }
    // The folder is hidden at start (as by a passing fault), then back before the first save.
    std::filesystem::rename(folder, dir / "hidden");
    std::ofstream(folder).put('x');
    SettingsStore store(folder / "settings.db");
    EXPECT_FALSE(store.HasKey("DaysElapsed"));
    store.SetString("CurrentLocale", "fr");
    // This store never read Old, so it must remember the deletion until Save. Otherwise Old would
    // survive along with the keys the file is meant to keep.
    store.DeleteKey("Old");
    std::filesystem::remove(folder);
    std::filesystem::rename(dir / "hidden", folder);
    // The save merges: DaysElapsed and Inventory stay from the file, CurrentLocale is added and
    // Old is removed.
    ASSERT_TRUE(store.Save());

    SettingsStore reopened(folder / "settings.db");
    EXPECT_EQ(reopened.GetInt("DaysElapsed"), 9);
    EXPECT_EQ(reopened.GetString("Inventory"), "<Inventory/>");
    EXPECT_EQ(reopened.GetString("CurrentLocale"), "fr");
    EXPECT_FALSE(reopened.HasKey("Old"));
}

TEST(SettingsStore, CannotCreateItsFileUnderProc) {
    LogRecord log;
    // /proc is the kernel's own file system, where even root cannot create a folder.
    SettingsStore store("/proc/nuppi-no-such-folder/settings.db");
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_GE(log.Count(LogLevel::Warning), 1);
}

// A child process saves generation after generation of fifty keys, each save setting every key to
// the generation's number, and is killed at a random moment. Whatever the moment, the file must
// hold one whole generation.
TEST(SettingsStore, AKillAtAnyMomentLeavesTheLastSaveWhole) {
    constexpr int kKeys = 50;
    constexpr int kKills = 6;
    // The fixed seed repeats the same delays on each run, though where in a save the kill lands
    // still depends on timing.
    std::mt19937 random(20240611);
    int latest = 0;
    for (int round = 0; round < kKills; ++round) {
        TempDir dir;
        {
            // Generation 0 is on disk before the child starts, so a kill before its first save
            // still leaves a whole generation to find. The scope closes this store before fork,
            // because an SQLite connection must not be carried into a child process.
            SettingsStore first(dir / "settings.db");
            for (int k = 0; k < kKeys; ++k) {
                first.SetInt("key" + std::to_string(k), 0);
            }
            ASSERT_TRUE(first.Save());
        }
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child must never leave this loop: returning would run the rest of the test program a
        // second time and remove the folder the parent still uses. Only the kill ends it.
        if (child == 0) {
            SettingsStore store(dir / "settings.db");
            for (int gen = 1;; ++gen) {
                for (int k = 0; k < kKeys; ++k) {
                    store.SetInt("key" + std::to_string(k), gen);
                }
                store.Save();
            }
        }
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(20, 200)(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure the child is gone, and its file locks with it, before the file is
        // opened again. WIFSIGNALED then proves it was killed and did not end early by itself.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        SettingsStore store(dir / "settings.db");
        int gen = store.GetInt("key0", -1);
        EXPECT_GE(gen, 0);
        latest = std::max(latest, gen);
        for (int k = 1; k < kKeys; ++k) {
            // If key0 reads 7, keys 1 to 49 must read 7 as well; another number means part of a
            // save got through. The default of -1 makes a missing key fail too.
            EXPECT_EQ(store.GetInt("key" + std::to_string(k), -1), gen) << "round " << round;
        }
        // An interrupted save must be recovered on opening, not mistaken for damage and moved
        // aside.
        EXPECT_TRUE(FilesStartingWith(dir.path(), "settings.db.damaged").empty());
    }
    // The child did get to save, so the kills landed among saves and not before the first.
    EXPECT_GT(latest, 1);
}

TEST(SettingsStore, OpenCurrentReplacesTheStoreTheGameUses) {
    TempDir dir;
    SettingsStore::Current().SetInt("BeforeOpen", 1);
    // Takes the folder, not the file: the store adds settings.db itself. What the previous current
    // store held is not carried over.
    SettingsStore& opened = SettingsStore::OpenCurrent(dir.path());
    EXPECT_EQ(&opened, &SettingsStore::Current());
    EXPECT_EQ(opened.file(), dir / "settings.db");
    EXPECT_FALSE(opened.HasKey("BeforeOpen"));
    opened.SetInt("Day", 2);
    ASSERT_TRUE(opened.Save());
    EXPECT_EQ(SettingsStore(dir / "settings.db").GetInt("Day"), 2);
}

} // namespace
} // namespace nuppi
