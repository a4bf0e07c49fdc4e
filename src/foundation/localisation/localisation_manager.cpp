/*
 * Fills three tables from text resources, settles on a current locale, and then answers lookups of
 * texts and voice clips against it. Each reader catches its own failures, so one bad table does
 * not stop the others. Every change of locale goes through SetCurrentLocale, which stores the
 * code, drops the cached clips and raises LocaleChanged. Text and clip lookups share the current
 * locale's code as their column key, with "en" as the second choice.
 */
#include "foundation/localisation/localisation_manager.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/platform/settings_store.h"
#include "foundation/core/saved_keys.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace nuppi {
namespace {

// The plain class name of a failure ("XmlError"), for the messages that name its kind.
std::string KindOf(const std::exception& e) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc that the caller owns, hence std::free as the
    // deleter. When it fails, the raw type name is used instead.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(e).name();
    // Cuts up to the last "::", so "nuppi::XmlError" becomes "XmlError".
    if (size_t colon = name.rfind("::"); colon != std::string::npos) {
        name.erase(0, colon + 2);
    }
    return name;
}

// The text of a built-in table; ResourceError when there is none.
std::string LoadText(const char* path) {
    auto text = Resources::TryLoad<TextAsset>(path);
    if (!text) {
        // Throwing turns a missing resource into the same kind of failure as a malformed one, so
        // the catch block of each reader handles both.
        throw ResourceError(fmt::format("no text resource '{}'", path));
    }
    return text->text;
}

} // namespace

// The order matters: InitializeLocale needs the locales to choose from, and it raises
// LocaleChanged, whose handlers may look up texts and clips, so the tables are filled before it.
// The containers are emptied first because the readers of texts and voice lines add to what is
// there.
void LocalisationManager::OnInitialize() {
    m_voiceOverIndex.clear();
    m_voiceOverClips.clear();
    m_textStrings.clear();
    m_textKeys.clear();
    m_locales.Clear();
    ReadLocales();
    ReadTextStrings();
    ReadVoiceOverDefinitions();
    InitializeLocale();
    Singleton::OnInitialize();
}

void LocalisationManager::ReadLocales() {
    try {
        m_locales = LocaleDeserializer::Deserialize(LoadText(kLocalesPath));
    } catch (const std::exception& e) {
        log::Info("LocalisationManager::ReadLocales - An exception of type '{}' occurred loading "
                  "'{}'",
                  KindOf(e), kLocalesPath);
        log::Exception("LocalisationManager::ReadLocales", e);
        m_locales.Clear();
    }
    // Every fall-back of the choice leads to English: without it the game would have no locale
    // at all, so a built-in one stands in (its texts are the table's "en" column).
    if (!m_locales.Find(SystemLanguage::English)) {
        log::Error("LocalisationManager::ReadLocales - '{}' has no locale for English; a built-in "
                   "'English ({})' is used.",
                   kLocalesPath, kEnglishCode);
        m_locales.Set(
            std::make_shared<LocaleSetting>(SystemLanguage::English, kEnglishCode, "English"));
    }
}

void LocalisationManager::ReadTextStrings() {
    try {
        for (StringItemDefinition& row : StringsDeserializer::Deserialize(LoadText(kStringsPath))) {
            // The key is copied because the row, Key included, is moved into the map below.
            std::string key = row.Key;
            // Checked before the insertion so that a repeated key is listed once. Rows A, B, A
            // leave the keys A, B, with A holding the texts of the third row.
            if (!m_textStrings.contains(key)) {
                m_textKeys.push_back(key);
            }
            m_textStrings.insert_or_assign(std::move(key), std::move(row));
        }
    } catch (const std::exception& e) {
        log::Info("LocalisationManager::ReadTextStrings - An exception of type '{}' occurred "
                  "loading '{}'",
                  KindOf(e), kStringsPath);
        log::Exception("LocalisationManager::ReadTextStrings", e);
        // Rows stored before the failure are dropped too, and both containers go together, so
        // m_textKeys lists no key that m_textStrings lacks.
        m_textStrings.clear();
        m_textKeys.clear();
    }
}

void LocalisationManager::ReadVoiceOverDefinitions() {
    try {
        for (VoiceOverItemDefinition& item :
             VoiceOverDeserializer::Deserialize(LoadText(kVoiceOversPath))) {
            std::string key = item.Key;
            // For a repeated key the last entry wins.
            m_voiceOverIndex.insert_or_assign(std::move(key), std::move(item));
        }
    } catch (const std::exception& e) {
        log::Info("LocalisationManager::ReadVoiceOverDefinitions - An exception of type '{}' "
                  "occurred loading '{}'",
                  KindOf(e), kVoiceOversPath);
        log::Exception("LocalisationManager::ReadVoiceOverDefinitions", e);
        m_voiceOverIndex.clear();
        m_voiceOverClips.clear();
    }
}

void LocalisationManager::InitializeLocale() {
    std::string saved = SettingsStore::Current().GetString(SavedKeys::CurrentLocaleSettings);
    // The device language counts only while no code is saved. SetCurrentLocale stores the code of
    // whatever is chosen here, so later starts take the other branch, even after the device
    // language changes.
    if (saved.empty()) {
        SetCurrentLocale(ConvertToLocale(DeviceSystemLanguage()));
    } else {
        SetCurrentLocale(ConvertToLocale(saved));
    }
}

void LocalisationManager::SetCurrentLocale(LocalePtr locale) {
    // Compares the objects, not their codes, so callers should pass a locale taken from the table.
    // A separately built one with the same code would count as a change.
    if (!locale || locale == m_currentLocale) {
        return;
    }
    LocalePtr previous = m_currentLocale;
    m_currentLocale = locale;
    SettingsStore::Current().SetString(SavedKeys::CurrentLocaleSettings, locale->LocaleString);
    // Must happen before the event: cached clips are filed by voice line without their locale, so
    // a handler asking for a line would otherwise get the recording of the previous language.
    UnloadVoiceOverClips();
    LocaleChanged.Raise(locale, previous);
    SettingsStore::Current().Save();
    log::Info("LocalisationManager::SetCurrentLocale - Setting Locale to '{}'.",
              locale->ToString());
}

std::string LocalisationManager::GetText(std::string_view key) {
    if (!IsInitialized()) {
        Initialize();
    }
    auto row = m_textStrings.find(key);
    if (row == m_textStrings.end()) {
        log::Warning("LocalisationManager::GetText - The key '{}' does not exist in the "
                     "localisation data set.",
                     key);
        return kKeyNotFound;
    }
    const std::string code = m_currentLocale ? m_currentLocale->LocaleString : kEnglishCode;
    const std::string shown = m_currentLocale ? m_currentLocale->ToString() : code;
    const auto& texts = row->second.Translations;
    // An empty translation counts as missing. With "de" empty and "en" holding "Play", the German
    // locale shows "Play" and a warning is logged.
    if (auto text = texts.find(code); text != texts.end() && !text->second.empty()) {
        return text->second;
    }
    log::Warning("LocalisationManager::GetText - Cannot find text string value for '{}' in "
                 "locale '{}'",
                 key, shown);
    if (auto english = texts.find(kEnglishCode);
        english != texts.end() && !english->second.empty()) {
        return english->second;
    }
    // The display form of the locale goes in, so the result reads like "UNDEFINED (Deutsch (de))".
    return fmt::format("UNDEFINED ({})", shown);
}

LocalePtr LocalisationManager::ConvertToLocale(SystemLanguage language) const {
    if (LocalePtr locale = m_locales.Find(language)) {
        return locale;
    }
    log::Info("LocalisationManager::ConvertToLocale - System Language '{}' is not supported, "
              "defaulting to English",
              SystemLanguageName(language));
    // ReadLocales makes sure this entry exists, so once it has run the fall-back yields a locale.
    return m_locales.Find(SystemLanguage::English);
}

LocalePtr LocalisationManager::ConvertToLocale(std::string_view localeString) const {
    for (const LocalePtr& locale : m_locales.InOrder()) {
        // Codes must match exactly, case included, and the first match in table order is taken.
        if (locale->LocaleString == localeString) {
            return locale;
        }
    }
    log::Info("LocalisationManager::ConvertToLocale - Locale String '{}' could not be found in "
              "the collection, defaulting to English",
              localeString);
    return m_locales.Find(SystemLanguage::English);
}

void LocalisationManager::OutputLocales() const {
    std::string text = "==== LOCALES =====";
    for (const LocalePtr& locale : m_locales.InOrder()) {
        text += "\n" + locale->ToString();
    }
    // The text is passed as an argument, not as the format, so braces in a display name are
    // printed as they are.
    log::Info("{}", text);
}

bool LocalisationManager::TryLoadVoiceOverClip(const VoiceOverItemReference& iRef,
                                               std::shared_ptr<AudioClip>& clip,
                                               VoiceOverCharacterSource& source) {
    // Both outputs are reset first, so an early return cannot leave the caller with values from a
    // previous call.
    clip = nullptr;
    source = VoiceOverCharacterSource::MainCharacter;
    if (iRef.IsNone()) {
        return false;
    }
    auto entry = m_voiceOverIndex.find(iRef.Reference);
    if (entry == m_voiceOverIndex.end()) {
        log::Warning("LocalisationManager::TryLoadVoiceOverClip - The VoiceOver Reference '{}' "
                     "does not exist in the localistion data set.",
                     iRef.Reference);
        return false;
    }
    const VoiceOverItemDefinition& item = entry->second;
    // Set before the cache and path checks, so the speaker is known even when no recording can be
    // given.
    source = item.Source;
    if (auto cached = m_voiceOverClips.find(iRef.Reference); cached != m_voiceOverClips.end()) {
        clip = cached->second;
        return true;
    }
    const std::string code = m_currentLocale ? m_currentLocale->LocaleString : kEnglishCode;
    const std::string shown = m_currentLocale ? m_currentLocale->ToString() : code;
    // A path present for the locale is the one taken, even when empty: English is tried only for
    // a locale that has no entry at all.
    auto path = item.Paths.find(code);
    if (path == item.Paths.end()) {
        path = item.Paths.find(kEnglishCode);
    }
    // An empty path skips loading and ends in the last warning. A path that fails to load returns
    // false without trying English, and since nothing is cached then, the next call tries again.
    if (path != item.Paths.end() && !path->second.empty()) {
        if (auto loaded = Resources::TryLoad<AudioClip>(path->second)) {
            // The cache takes its copy before the pointer is moved to the caller; the other way
            // round it would keep a null clip.
            m_voiceOverClips[iRef.Reference] = loaded;
            clip = std::move(loaded);
            return true;
        }
        log::Error("LocalisationManager::TryLoadVoiceOverClip - An error occured trying to load "
                   "the AudioClip at '{}' for '{}'.",
                   path->second, iRef.Reference);
        log::Warning("LocalisationManager::TryLoadVoiceOverClip - Cannot find Voice Over '{}' for "
                     "locale '{}'.",
                     path->second, shown);
        return false;
    }
    log::Warning("LocalisationManager::TryLoadVoiceOverClip - No path specified for "
                 "VoiceOverReference '{}' for locale '{}'.",
                 iRef.Reference, shown);
    return false;
}

// The pointer refers to the entry inside the map and stays valid until the index is cleared or the
// entry erased, so it should not be kept across another initialisation. The same holds for
// FindText.
const VoiceOverItemDefinition* LocalisationManager::FindVoiceOver(std::string_view key) const {
    auto it = m_voiceOverIndex.find(key);
    return it == m_voiceOverIndex.end() ? nullptr : &it->second;
}

const StringItemDefinition* LocalisationManager::FindText(std::string_view key) const {
    auto it = m_textStrings.find(key);
    return it == m_textStrings.end() ? nullptr : &it->second;
}

void LocalisationManager::UnloadVoiceOverClips() {
    for (const auto& [key, clip] : m_voiceOverClips) {
        if (clip) {
            Resources::Unload<AudioClip>(clip->path());
        }
    }
    // Cleared after the loop, because the paths to unload are read from the clips themselves.
    m_voiceOverClips.clear();
}

} // namespace nuppi
