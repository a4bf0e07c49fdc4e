// The keys of the game's lasting core state in the settings store, named once, each tagged with
// the type of value stored under it. The key texts are what is stored, and some differ from the
// constant names ("VolumeMusic", "CurrentLocale", "TutorialFlags", "DateInitialized").
#pragma once

#include <array>
#include <string_view>

namespace nuppi {

// The tag only describes a key. Nothing in these types checks a stored value against it, so the
// code that reads or writes a key has to pick the matching type itself.
enum class SavedKeyType { Int32 = 0, String = 1, Boolean = 2, Single = 3 };

// The tag on each key: its value type, and a display-only flag that nothing in the game reads.
struct SavedKeyAttribute {
    // The two fields are filled by position in the table below, so swapping them here would break
    // each {type, flag} pair there.
    SavedKeyType Type;
    bool DisplayOnly;
};

// The text is a view and owns nothing. The keys below point at string literals, which last for the
// whole run; a key built from a temporary string would dangle.
struct SavedKey {
    std::string_view text;
    SavedKeyAttribute attribute;
    // Lets a key be passed wherever a string_view is expected. Only the text goes along, so the
    // callee can't see the type tag.
    constexpr operator std::string_view() const { return text; }
};

// A new key needs two edits: its own constant, placed above All because All's initialiser names
// it, and an entry in All with the array size raised. With more entries than the size the code
// doesn't compile; with fewer, the array ends in keys with an empty text and the type Int32.
struct SavedKeys {
    // The stored text has blanks and brackets and differs from the constant name. As with each key
    // here, changing the text would leave values stored under the old one unfound.
    static constexpr SavedKey DebugTutorialEnabled{"(DBG) Tutorial Enabled",
                                                   {SavedKeyType::Boolean, false}};
    static constexpr SavedKey FirstInstallSetup{"FirstInstallSetup", {SavedKeyType::String, false}};
    static constexpr SavedKey DayZeroUnlocks{"DayZeroUnlocks", {SavedKeyType::String, false}};
    static constexpr SavedKey DayOneUnlocks{"DayOneUnlocks", {SavedKeyType::String, false}};
    static constexpr SavedKey DayTwoUnlocks{"DayTwoUnlocks", {SavedKeyType::String, false}};
    static constexpr SavedKey DayThreeUnlocks{"DayThreeUnlocks", {SavedKeyType::String, false}};
    // A lookup under "MusicVolume" finds nothing, because the stored text is "VolumeMusic".
    static constexpr SavedKey MusicVolume{"VolumeMusic", {SavedKeyType::Single, true}};
    static constexpr SavedKey DaysElapsed{"DaysElapsed", {SavedKeyType::Int32, false}};
    static constexpr SavedKey TofferPlayCount{"TofferPlayCount", {SavedKeyType::Int32, false}};
    static constexpr SavedKey FishFeedCount{"FishFeedCount", {SavedKeyType::Int32, false}};
    static constexpr SavedKey CaptureCount{"CaptureCount", {SavedKeyType::Int32, false}};
    // This text begins with the whole text of the Inventory key below. The two are separate
    // entries, so keys must be compared in full and not by prefix.
    static constexpr SavedKey InventoryIngredients{"InventoryIngredients",
                                                   {SavedKeyType::String, false}};
    static constexpr SavedKey CurrentLocaleSettings{"CurrentLocale", {SavedKeyType::String, false}};
    static constexpr SavedKey Scooter{"Scooter", {SavedKeyType::String, false}};
    static constexpr SavedKey UnlockCache{"UnlockCache", {SavedKeyType::String, true}};
    static constexpr SavedKey Inventory{"Inventory", {SavedKeyType::String, true}};
    static constexpr SavedKey Tutorial{"TutorialFlags", {SavedKeyType::String, true}};
    static constexpr SavedKey VersionUpdate_1_2_InfoDisplayed{"VersionUpdate_1_2_InfoDisplayed",
                                                              {SavedKeyType::Boolean, false}};
    // The start date is tagged as a text, since SavedKeyType has no member for dates.
    static constexpr SavedKey StartDate{"DateInitialized", {SavedKeyType::String, false}};

    // Every key, in declaration order.
    static constexpr std::array<SavedKey, 19> All{DebugTutorialEnabled,
                                                  FirstInstallSetup,
                                                  DayZeroUnlocks,
                                                  DayOneUnlocks,
                                                  DayTwoUnlocks,
                                                  DayThreeUnlocks,
                                                  MusicVolume,
                                                  DaysElapsed,
                                                  TofferPlayCount,
                                                  FishFeedCount,
                                                  CaptureCount,
                                                  InventoryIngredients,
                                                  CurrentLocaleSettings,
                                                  Scooter,
                                                  UnlockCache,
                                                  Inventory,
                                                  Tutorial,
                                                  VersionUpdate_1_2_InfoDisplayed,
                                                  StartDate};
};

} // namespace nuppi
