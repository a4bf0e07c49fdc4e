/*
 * Reads the unlock scripts and the saved reward queue at start-up, then runs the scripts that
 * match a trigger. Script steps come back into the manager: they read and write the settings store
 * through its Get and Set methods, and rewards append themselves to the queue through Unlock.
 * Scripts and queue records share one table of kinds and one routine for loading fields. During a
 * run a flag records that the queue changed, so its text is rebuilt at most once, before the store
 * is saved.
 */
#include "state/unlocks/unlock_manager.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/ref.h"
#include "foundation/core/saved_keys.h"
#include "foundation/core/xml_data_records.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <typeinfo>

namespace nuppi {
namespace {

// Pairs a kind's name with a maker. Each call of the maker builds a new object, so two steps of
// one kind never share fields.
template <class T>
std::pair<std::string, std::function<ScriptExpressionPtr()>> Kind(const char* name) {
    return {name, [] { return std::make_shared<T>(); }};
}

// Gives null for a name that isn't in the table. Callers must test for it, and each decides for
// itself what takes the step's place.
ScriptExpressionPtr Make(std::string_view type) {
    const auto& factory = UnlockScriptDeserializer::ExpressionFactory();
    auto it = std::find_if(factory.begin(), factory.end(),
                           [&](const auto& entry) { return entry.first == type; });
    return it == factory.end() ? nullptr : it->second();
}

// Expects the reader on the step's start tag and leaves it behind the element on both paths, which
// the callers' loops rely on. An element without content never reaches Deserialize, so the step
// keeps its default fields.
void LoadInto(XmlReader& reader, ScriptExpression& step, std::string_view type) {
    if (reader.IsEmptyElement()) {
        reader.Skip();
        return;
    }
    reader.Enter();
    XmlDataReader properties(reader);
    properties.ReadProperties(type);
    step.Deserialize(properties);
    reader.ReadEndElement();
}

ScriptExpressionPtr ReadExpression(XmlReader& reader) {
    std::string type = reader.Attribute("Type").value_or("");
    ScriptExpressionPtr step = Make(type);
    if (!step) {
        log::Error("UnlockManager::ReadExpression - An expression of type '{}' was encountered but "
                   "not registered in the ExpressionFactory.",
                   type);
        // Without this skip the reader would still be on the same element and the loop in
        // ReadScript would meet it again.
        reader.Skip();
        return NullExpression::Instance();
    }
    LoadInto(reader, *step, type);
    return step;
}

// The order inside an Item is fixed: Name, then EvaluationTrigger, then the steps. The reader only
// moves forward, so these calls can't be swapped.
UnlockScript ReadScript(XmlReader& reader) {
    UnlockScript script;
    if (!reader.IsStartElement("Item")) {
        throw XmlError(fmt::format("Expected 'Item', found {}", reader.Describe()));
    }
    reader.Enter();
    script.Name = XmlExtensions::ReadElement(reader, "Name");
    script.EvaluationTrigger = XmlExtensions::ReadEvaluationTrigger(reader, "EvaluationTrigger");
    // An element with no content gives a script without steps. Entering it would leave no end tag
    // for the ReadEndElement below.
    if (reader.IsEmptyElement()) {
        reader.Skip();
    } else {
        if (!reader.IsStartElement("Expressions")) {
            throw XmlError(fmt::format("Expected 'Expressions', found {}", reader.Describe()));
        }
        reader.Enter();
        while (reader.IsStartElement("Expression")) {
            script.Expressions.push_back(ReadExpression(reader));
        }
        reader.ReadEndElement();
    }
    reader.ReadEndElement();
    return script;
}

// The local calendar day of a moment of the engine's wall clock.
Date LocalDay(std::chrono::system_clock::time_point when) {
    std::time_t now = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0: tm_year 100 with tm_mon 5 becomes
    // year 2000, month 6. The day already starts at 1.
    return Date{std::chrono::year{local.tm_year + 1900},
                std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

} // namespace

const std::vector<std::pair<std::string, std::function<ScriptExpressionPtr()>>>&
UnlockScriptDeserializer::ExpressionFactory() {
    // Built on the first call and shared afterwards. A reward is saved under its TypeName and
    // looked up here when the queue is read back, so both names must agree or the reward is
    // dropped on loading. A new kind needs a row here before scripts can use it.
    static const std::vector<std::pair<std::string, std::function<ScriptExpressionPtr()>>> table{
        Kind<CheckInt>("CheckInt"),
        Kind<CheckBool>("CheckBool"),
        Kind<CheckDate>("CheckDate"),
        Kind<CheckString>("CheckString"),
        Kind<CheckDateRange>("CheckDateRange"),
        Kind<CheckKeyHasValue>("CheckKeyHasValue"),
        Kind<SetInt>("SetInt"),
        Kind<SetBool>("SetBool"),
        Kind<SetString>("SetString"),
        Kind<UnlockToy>("UnlockToy"),
        Kind<UnlockEdible>("UnlockEdible"),
        Kind<UnlockBathToy>("UnlockBathToy"),
        Kind<UnlockSeed>("UnlockSeed"),
        Kind<UnlockClothing>("UnlockClothing"),
        Kind<UnlockFishItem>("UnlockFishItem"),
        Kind<UnlockTofferToy>("UnlockTofferToy"),
        Kind<UnlockBubbleBath>("UnlockBubbleBath"),
    };
    return table;
}

// A different root, or a root without content, gives an empty list and no error. The loop ends at
// the first thing that isn't an Item, and the root's end tag is read next.
std::vector<UnlockScript> UnlockScriptDeserializer::Deserialize(std::string_view text) {
    XmlReader reader(text);
    std::vector<UnlockScript> scripts;
    if (!reader.IsStartElement("UnlockScripts") || reader.IsEmptyElement()) {
        reader.Skip();
        return scripts;
    }
    reader.Enter();
    while (reader.IsStartElement("Item")) {
        scripts.push_back(ReadScript(reader));
    }
    reader.ReadEndElement();
    return scripts;
}

// Rewards are written front to back, so the order in which parcels are handed out survives a
// restart.
std::string UnlockCacheSerializer::Serialize(const std::vector<UnlockItemPtr>& queue) {
    XmlWriter writer;
    writer.StartElement("Cache");
    for (const UnlockItemPtr& reward : queue) {
        writer.StartElement("Expression");
        writer.WriteAttribute("Type", reward->TypeName());
        XmlDataWriter properties(writer);
        reward->Serialize(properties);
        writer.EndElement();
    }
    writer.EndElement();
    return writer.ToString();
}

std::vector<UnlockItemPtr> UnlockCacheDeserializer::Deserialize(std::string_view text) {
    XmlReader reader(text);
    std::vector<UnlockItemPtr> queue;
    if (!reader.IsStartElement("Cache") || reader.IsEmptyElement()) {
        return queue;
    }
    reader.Enter();
    while (reader.IsStartElement("Expression")) {
        std::string type = reader.Attribute("Type").value_or("");
        ScriptExpressionPtr step = Make(type);
        if (!step) {
            log::Error("UnlockCacheDeserializer::ReadExpression - An expression of type '{}' was "
                       "encountered but not registered in the ExpressionFactory.",
                       type);
            reader.Skip();
            continue;
        }
        // A name can be known and still be no reward: "SetBool" makes a step, the cast gives null
        // and the record is passed over. The cast comes before LoadInto, so such a record's fields
        // are never parsed.
        auto reward = std::dynamic_pointer_cast<UnlockItemExpression>(step);
        if (!reward) {
            reader.Skip();
            continue;
        }
        LoadInto(reader, *reward, type);
        queue.push_back(std::move(reward));
    }
    reader.ReadEndElement();
    return queue;
}

// Both loads come before the base call, so scripts and queue are filled by the time the singleton
// finishes its own start-up.
void UnlockManager::OnInitialize() {
    LoadScripts();
    LoadCache();
    Singleton::OnInitialize();
}

void UnlockManager::LoadScripts() {
    m_scriptItems.clear();
    try {
        auto text = Resources::TryLoad<TextAsset>(kResourcePath);
        if (!text) {
            // A missing asset is thrown so that it takes the same path as unreadable text: logged,
            // and the list left empty.
            throw ResourceError(fmt::format("'{}' is missing", kResourcePath));
        }
        m_scriptItems = UnlockScriptDeserializer::Deserialize(text->text);
    } catch (const std::exception& e) {
        log::Info("An exception of type '{}' occurred loading 'Data/Unlockables.xml'",
                  DemangledName(typeid(e)));
        log::Exception("UnlockManager::OnInitialize", e);
        m_scriptItems.clear();
    }
}

void UnlockManager::LoadCache() {
    m_cacheItems.clear();
    std::string text = SettingsStore::Current().GetString(SavedKeys::UnlockCache);
    // Nothing saved means an empty queue, and returning here keeps the parser from being run on
    // empty text.
    if (text.empty()) {
        return;
    }
    try {
        m_cacheItems = UnlockCacheDeserializer::Deserialize(text);
    } catch (const std::exception& e) {
        log::Info("An exception of type '{}' occurred Deserializing Unlock Cache",
                  DemangledName(typeid(e)));
        log::Exception("UnlockManager::OnInitialize", e);
        // One record that throws costs the whole queue in memory. The saved text isn't touched
        // here; it stays until the queue is next written.
        m_cacheItems.clear();
    }
}

// Scripts run in file order and setters write to the store at once, so a later script in the same
// run sees what an earlier one has set.
void UnlockManager::EvaluateAll(EvaluationTrigger trigger) {
    m_cacheUpdated = false;
    const size_t count = m_scriptItems.size();
    for (size_t i = 0; i < count; ++i) {
        UnlockScript& script = m_scriptItems[i];
        if (script.EvaluationTrigger != trigger) {
            continue;
        }
        for (const ScriptExpressionPtr& step : script.Expressions) {
            if (!step->Evaluate(*this)) {
                // Leaves only this script; the next one still runs. Steps before the failing one
                // keep their effect: in a script of set, check, reward, a failed check holds back
                // the reward but the value stays set.
                break;
            }
        }
    }
    // The queue's text must be in the store before Save, so that values set by the scripts and the
    // rewards they queued are saved together.
    if (m_cacheUpdated) {
        SerializeCache();
    }
    SettingsStore::Current().Save();
}

std::string UnlockManager::GetString(std::string_view key) const {
    return SettingsStore::Current().GetString(key);
}
int UnlockManager::GetInt32(std::string_view key) const {
    return SettingsStore::Current().GetInt(key);
}
bool UnlockManager::GetBoolean(std::string_view key) const {
    // Booleans are kept as integers, and anything other than 1 reads as false.
    return GetInt32(key) == 1;
}
bool UnlockManager::HasKey(std::string_view key) const {
    return SettingsStore::Current().HasKey(key);
}
void UnlockManager::Set(std::string_view key, std::string_view value) {
    SettingsStore::Current().SetString(key, value);
}
void UnlockManager::Set(std::string_view key, int value) {
    SettingsStore::Current().SetInt(key, value);
}
void UnlockManager::Set(std::string_view key, bool value) {
    SettingsStore::Current().SetInt(key, value ? 1 : 0);
}

// Takes the oldest reward out of the queue and hands it to the caller. The saved text is not
// rewritten here, so it still lists the reward until SerializeCache is called. On an empty queue
// the caller's pointer is cleared, so no earlier reward lingers in it.
bool UnlockManager::TryGetItem(UnlockItemPtr& item) {
    if (m_cacheItems.empty()) {
        item.reset();
        return false;
    }
    item = m_cacheItems.front();
    m_cacheItems.erase(m_cacheItems.begin());
    return true;
}

// The text is built before SetString is entered, so if a reward throws while being written, the
// previously saved queue stays. This only puts the text in the store; Save is a separate call.
void UnlockManager::SerializeCache() {
    try {
        SettingsStore::Current().SetString(SavedKeys::UnlockCache,
                                           UnlockCacheSerializer::Serialize(m_cacheItems));
    } catch (const std::exception& e) {
        log::Info("An exception of type '{}' occurred Serializing Unlock Cache",
                  DemangledName(typeid(e)));
        log::Exception("UnlockManager::SerializeCache", e);
    }
}

// Appends without looking for duplicates. Kinds that must not be queued twice check that in their
// own Evaluate before they call this.
void UnlockManager::Unlock(const UnlockItemExpression& reward) {
    m_cacheItems.push_back(reward.Clone());
    m_cacheUpdated = true;
}

void UnlockManager::OutputCache() const {
    std::string text = " ==== UNLOCK CACHE ==== \n";
    for (const UnlockItemPtr& reward : m_cacheItems) {
        text += reward->ToString() + "\n";
    }
    text += " ==== END  ==== ";
    // The text goes in as an argument, so braces in a reward's description aren't taken as format
    // fields.
    log::Info("{}", text);
}

Date UnlockManager::Today() const {
    // An unset function tests as false, and then the engine's clock decides.
    return today ? today() : LocalDay(world().time().Now());
}

} // namespace nuppi
