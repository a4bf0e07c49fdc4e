/*
 * Exercises the files functions against real files, with a fresh TempDir in nearly every test, so
 * no test depends on another's leftovers. Two kinds of bad outcome are kept apart throughout: a
 * source that is simply absent makes Move, Delete and DeleteFolder return false, while a wrong
 * kind of target or a missing folder throws FileError. Several tests compare a complete folder
 * listing, which also catches stray files. JoinInside is checked on names alone and touches no
 * disk.
 */
#include "engine/platform/files.h"
#include "platform_fixtures.h"

#include <gtest/gtest.h>

namespace nuppi {
namespace {

using testing::TempDir;

TEST(Files, WritesAndReadsBytesAndText) {
    TempDir dir;
    // Zeros in the middle and a 255 show that the content is treated as counted bytes, not as text
    // ending at the first zero.
    Bytes bytes = {0, 1, 2, 255, 0, 7};
    files::WriteBytes(dir / "a.bin", bytes);
    EXPECT_EQ(files::ReadBytes(dir / "a.bin"), bytes);
    files::WriteText(dir / "b.xml", "<Shelf/>\n");
    EXPECT_EQ(files::ReadText(dir / "b.xml"), "<Shelf/>\n");
    // Writing nothing must still empty the file: the earlier line of XML may not survive.
    files::WriteText(dir / "b.xml", "");
    EXPECT_EQ(files::ReadText(dir / "b.xml"), "");
}

TEST(Files, AWriteReplacesTheWholeFileAndLeavesNoTemporary) {
    TempDir dir;
    // Long first, then short: a write over the old bytes without cutting the file would leave
    // "short" followed by 9995 letters.
    files::WriteText(dir / "items.xml", std::string(10000, 'a'));
    files::WriteText(dir / "items.xml", "short");
    EXPECT_EQ(files::ReadText(dir / "items.xml"), "short");
    EXPECT_EQ(files::ListFolder(dir.path()), std::vector<std::string>{"items.xml"});
}

TEST(Files, AFailedWriteLeavesTheOldFileAndNamesTheNewOne) {
    TempDir dir;
    files::WriteText(dir / "keep.txt", "old");
    try {
        // The write does not create the missing parent folder; it throws, and the message has to
        // carry the file's name.
        files::WriteText(dir / "missing" / "new.txt", "x");
        FAIL() << "wrote into a missing folder";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("new.txt"), std::string::npos) << e.what();
    }
    files::CreateFolder(dir / "folder");
    EXPECT_THROW(files::WriteText(dir / "folder", "x"), FileError);
    EXPECT_EQ(files::ReadText(dir / "keep.txt"), "old");
    EXPECT_THROW(files::ReadBytes(dir / "nothing.bin"), FileError);
}

TEST(Files, MovesReplacingTheDestination) {
    TempDir dir;
    files::WriteText(dir / "from.jpg", "new");
    files::WriteText(dir / "to.jpg", "old");
    EXPECT_TRUE(files::Move(dir / "from.jpg", dir / "to.jpg"));
    EXPECT_FALSE(files::Exists(dir / "from.jpg"));
    EXPECT_EQ(files::ReadText(dir / "to.jpg"), "new");
    // from.jpg went with the first move, so this is the absent-source case: false, not an
    // exception.
    EXPECT_FALSE(files::Move(dir / "from.jpg", dir / "to.jpg"));
    // A whole folder moves too.
    files::CreateFolder(dir / "Bookshelf_TEMP" / "Fox");
    files::WriteText(dir / "Bookshelf_TEMP" / "Fox" / "icon.jpg", "i");
    EXPECT_TRUE(files::Move(dir / "Bookshelf_TEMP", dir / "Bookshelf"));
    EXPECT_EQ(files::ReadText(dir / "Bookshelf" / "Fox" / "icon.jpg"), "i");
}

TEST(Files, DeletesFilesAndFolders) {
    TempDir dir;
    files::CreateFolder(dir / "a" / "b");
    files::WriteText(dir / "a" / "b" / "c.txt", "c");
    files::WriteText(dir / "a" / "d.txt", "d");
    // Delete refuses a folder that still has content; DeleteFolder below takes the whole tree, and
    // in turn refuses a plain file.
    EXPECT_THROW(files::Delete(dir / "a"), FileError);
    EXPECT_TRUE(files::Delete(dir / "a" / "d.txt"));
    EXPECT_FALSE(files::Delete(dir / "a" / "d.txt"));
    EXPECT_THROW(files::DeleteFolder(dir / "a" / "b" / "c.txt"), FileError);
    EXPECT_TRUE(files::DeleteFolder(dir / "a"));
    EXPECT_FALSE(files::Exists(dir / "a"));
    EXPECT_FALSE(files::DeleteFolder(dir / "a"));
}

TEST(Files, ListsAFolderSorted) {
    TempDir dir;
    // Created out of order, so a listing in order of creation would not pass.
    for (const char* name : {"products.xml", "Fox", "items.xml"}) {
        files::WriteText(dir / name, "");
    }
    EXPECT_EQ(files::ListFolder(dir.path()),
              (std::vector<std::string>{"Fox", "items.xml", "products.xml"}));
    EXPECT_THROW(files::ListFolder(dir / "none"), FileError);
    // Creating a folder that exists is fine; creating one over a file is not.
    files::CreateFolder(dir / "Fox2");
    files::CreateFolder(dir / "Fox2");
    EXPECT_TRUE(files::IsFolder(dir / "Fox2"));
    EXPECT_THROW(files::CreateFolder(dir / "items.xml"), FileError);
}

TEST(Files, JoinInsideKeepsOutsideNamesInTheirFolder) {
    const std::filesystem::path folder = "/data/Bookshelf";
    struct Case {
        std::string name;
        bool allowed;
    };
    // Names are judged part by part: "..hidden" passes because the part is not exactly "..", while
    // "Fox/.." fails though it would only lead back to the folder itself. Empty parts, as in
    // "Fox//icon.jpg" and "Fox/", fail too. The last name is given its length of 8 so that the
    // zero byte stays inside the string instead of ending it at "Fox".
    const Case cases[] = {
        {"Fox", true},
        {"Fox/brick_en@2x.jpg", true},
        {"Fox Friends (HD)", true},
        {"..hidden", true},
        {"", false},
        {"..", false},
        {"../settings.db", false},
        {"Fox/../../etc", false},
        {"Fox/..", false},
        {"/etc/passwd", false},
        {".", false},
        {"./Fox", false},
        {"Fox//icon.jpg", false},
        {"Fox/", false},
        {std::string("Fox\0.jpg", 8), false},
    };
    for (const Case& c : cases) {
        if (c.allowed) {
            EXPECT_EQ(files::JoinInside(folder, c.name), folder / c.name) << c.name;
        } else {
            EXPECT_THROW(files::JoinInside(folder, c.name), FileError) << c.name;
        }
    }
}

TEST(Files, DataDirFollowsTheSetFolder) {
    TempDir dir;
    files::SetDataDir(dir / "data");
    EXPECT_EQ(files::DataDir(), dir / "data");
    EXPECT_TRUE(files::IsFolder(dir / "data")); // made when first asked for
}

} // namespace
} // namespace nuppi
