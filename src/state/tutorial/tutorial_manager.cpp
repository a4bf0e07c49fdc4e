/*
 * Keeps named yes-or-no flags in a map and mirrors them as XML in the settings store. OnStart
 * attaches to the day clock, applies the living room rule for the present day and then loads the
 * saved flags. SetValue marks the map as changed, and Serialize writes it only when it is marked,
 * so the calls on pause, on lost focus and at day's end cost little when nothing is new. When no
 * saved text can be used, the main gates are rebuilt from the number of ended days.
 */
#include "state/tutorial/tutorial_manager.h"

#include "engine/core/log.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/ref.h"
#include "foundation/core/saved_keys.h"
#include "foundation/core/xml_extensions.h"
#include "state/time/time_controller.h"

namespace nuppi {
namespace {

// Room for every flag and a few unknown ones, so the map never grows during play.
constexpr size_t kFlagCapacity = 32;

// Holds the first manager created, which Instance hands out; a local static, so it exists before
// any manager asks for it.
Ref<TutorialManager>& Registered() {
    static Ref<TutorialManager> instance;
    return instance;
}

} // namespace

// These names are also the keys in the saved XML, so a renamed flag no longer finds its saved
// value. The list serves to reset the flags; loading accepts names outside it too.
const std::array<const char*, 22>& TutorialManager::FlagNames() {
    static const std::array<const char*, 22> names{
        "GardenUnlocked",
        "KitchenUnlocked",
        "FrontDoorUnlocked",
        "LivingRoomUnlocked",
        "DayOneBoxOpened",
        "DayOneCakeComplete",
        "UncleWimbleIntroduced",
        "DayOneLivingRoomIntroduced",
        "DayOneBrushTeethEncouragement",
        "DayOneAcknowledgeBakingIngredient",
        "DayOneKitchenLockedIntroduced",
        "DayOneKitchenUnlockedIntroduced",
        "DayOnePromptGotoBed",
        "DayOnePromptBathBeforeBed",
        "DayTwoBoxOpened",
        "DayTwoLivingRoomIntroduced",
        "DayTwoOrchardIntroduced",
        "DayTwoGardenLocked",
        "DayTwoTofferIntroduced",
        "DayTwoFirstTofferPlay",
        "DayTwoItemDropBasket",
        "DayThreeBoxOpened",
    };
    return names;
}

// Null as long as no manager has registered itself, so callers must check.
TutorialManager* TutorialManager::Instance() {
    return Registered().get();
}

void TutorialManager::OnCreate() {
    m_flags.reserve(kFlagCapacity);
    if (Registered().get() == nullptr) {
        Registered() = Ref<TutorialManager>(*this);
    } else {
        // A second manager is reported but not registered, and Instance keeps giving the first.
        log::Error("One or more TutorialManager created in the scene.");
    }
    m_dirty = false;
}

void TutorialManager::OnStart() {
    TimeController& clock = TimeController::Instance();
    clock.OnDayStarted.Attach(this, &TutorialManager::DayStarted);
    clock.OnDayEnd.Attach(this, &TutorialManager::DayEnded);
    // The day may have started before this manager attached, so the rule is applied once by hand.
    // It comes before ReadSaved so that saved values have the last word.
    DayStarted(clock.Day());
    ReadSaved();
}

void TutorialManager::OnDestroy() {
    // The clock may be destroyed first when a scene is torn down.
    if (TimeController::Exists()) {
        TimeController::Instance().OnDayStarted.Detach(this);
        TimeController::Instance().OnDayEnd.Detach(this);
    }
}

// A paused program may be ended without another call, so changed flags are written now.
void TutorialManager::OnPause(bool paused) {
    if (paused) {
        Serialize();
    }
}

void TutorialManager::OnFocus(bool focused) {
    if (!focused) {
        Serialize();
    }
}

// A flag that was never set reads as false, and asking for it does not add it to the map.
bool TutorialManager::GetValue(std::string_view name) const {
    auto it = m_flags.find(std::string(name));
    return it != m_flags.end() && it->second;
}

void TutorialManager::SetValue(std::string_view name, bool value) {
    std::string key(name);
    m_flags[key] = value;
    // Raised after the map is updated, so listeners read the new value, and raised even when the
    // value is the same as before.
    ValueSet.Raise(key, value);
    m_dirty = true;
}

int TutorialManager::CurrentTutorialDay() const {
    return TimeController::Instance().Day();
}

void TutorialManager::DayStarted(int day) {
    // Once open, the living room is never locked again here. Day 1 sets the flag to false, day 2
    // and later to true.
    if (!LivingRoomUnlocked()) {
        SetLivingRoomUnlocked(day > 1);
    }
}

void TutorialManager::DayEnded(int) {
    Serialize();
}

void TutorialManager::ReadSaved() {
    SettingsStore& store = SettingsStore::Current();
    std::string text = store.GetString(SavedKeys::Tutorial);
    if (text.empty()) {
        for (const char* name : FlagNames()) {
            SetValue(name, false);
        }
        RestoreGates();
        Serialize();
        return;
    }
    // Gathered apart from m_flags, so an error halfway through leaves no partly loaded flags
    // behind.
    std::unordered_map<std::string, bool> read;
    try {
        XmlReader reader(text);
        if (!reader.IsStartElement("Tutorial")) {
            throw XmlError(fmt::format("Expected 'Tutorial', found {}", reader.Describe()));
        }
        // An empty element has no end tag, so ReadEndElement must not be called for it.
        if (reader.IsEmptyElement()) {
            reader.Skip();
        } else {
            reader.Enter();
            while (reader.IsStartElement("Flag")) {
                std::string key = reader.Attribute("Key").value_or("");
                // Just the exact text "True" counts, as Serialize writes it; another spelling or a
                // missing attribute reads as false. Both attributes are fetched before Skip moves
                // the reader past the element.
                bool value = reader.Attribute("Value") == "True";
                reader.Skip();
                read[key] = value;
            }
            reader.ReadEndElement();
        }
    } catch (const std::exception& e) {
        // Keep the text for a grown-up to recover, and let the child play on.
        log::Exception("TutorialManager::Start - The saved tutorial flags could not be read", e);
        // Copied first, because the Serialize below replaces the unreadable text.
        store.SetString(kUnreadableKey, text);
        for (const char* name : FlagNames()) {
            SetValue(name, false);
        }
        // The reset has just cleared the living room flag, and RestoreGates does not set it, so it
        // is worked out again from the day.
        DayStarted(CurrentTutorialDay());
        RestoreGates();
        Serialize();
        return;
    }
    for (auto& [key, value] : read) {
        // Written straight to the map, without ValueSet and without marking a change, since the
        // store already holds these values. Flags the text does not name keep their present state.
        m_flags[key] = value;
    }
}

// Goes by the saved number of ended days, not the running day. The steps add up: 2 ended days open
// the kitchen and the front door but not the garden. Flags are only ever set to true here.
void TutorialManager::RestoreGates() {
    int ended = SettingsStore::Current().GetInt(SavedKeys::DaysElapsed);
    if (ended >= 1) {
        SetKitchenUnlocked(true);
        SetDayOneBoxOpened(true);
        SetDayOneCakeComplete(true);
    }
    if (ended >= 2) {
        SetDayTwoBoxOpened(true);
        SetFrontDoorUnlocked(true);
    }
    if (ended >= 3) {
        SetDayThreeBoxOpened(true);
        SetGardenUnlocked(true);
    }
}

void TutorialManager::Serialize() {
    if (!m_dirty) {
        return;
    }
    log::Info("TutorialManager::Serialize - Serializing Tutorial Flags");
    XmlWriter writer;
    writer.StartElement("Tutorial");
    for (const auto& [key, value] : m_flags) {
        writer.StartElement("Flag");
        writer.WriteAttribute("Key", key);
        writer.WriteAttribute("Value", value ? "True" : "False");
        writer.EndElement();
    }
    writer.EndElement();
    SettingsStore& store = SettingsStore::Current();
    store.SetString(SavedKeys::Tutorial, writer.ToString());
    store.Save();
    // Cleared after the save, so an exception on the way leaves the flags marked for the next
    // attempt.
    m_dirty = false;
}

} // namespace nuppi
