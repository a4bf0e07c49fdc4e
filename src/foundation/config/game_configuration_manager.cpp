/*
 * Settles both configuration records during initialisation, whatever state the text is in.
 * OnInitialize takes the fallbacks when the resource is missing and otherwise hands the text to
 * Apply, which parses it, stores the records and replaces what cannot be played. Either way both
 * optionals are filled before the base class's OnInitialize runs.
 */
#include "foundation/config/game_configuration_manager.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace nuppi {
namespace {

// The day the game was tuned for, and the music that fits anywhere.
constexpr float kFallbackDayLengthMinutes = 12.f;
constexpr const char* kFallbackMusic = "Music/Default";

} // namespace

GameplayConfiguration GameConfigurationManager::FallbackGameplay() {
    // The fields not set here keep the struct's defaults of 1.
    GameplayConfiguration gameplay;
    gameplay.DayLength = kFallbackDayLengthMinutes;
    return gameplay;
}

AudioConfiguration GameConfigurationManager::FallbackAudio() {
    AudioConfiguration audio;
    audio.DefaultBackgroundMusic = kFallbackMusic;
    // The cues are listed by hand: one added to AudioConfiguration must be added here too, or its
    // fallback paths stay empty.
    for (MusicCue* cue : {&audio.Bed, &audio.Bath, &audio.Kite, &audio.Toys, &audio.Baking,
                          &audio.Garden, &audio.Parcel, &audio.Toffer, &audio.Environment}) {
        *cue = MusicCue(std::vector<std::string>(kPathsPerCue, kFallbackMusic));
    }
    return audio;
}

void GameConfigurationManager::OnInitialize() {
    auto text = Resources::TryLoad<TextAsset>(kResourcePath);
    if (!text) {
        log::Error("GameConfigurationManager::OnInitialize - The configuration '{}' is missing, "
                   "the built-in defaults are used.",
                   kResourcePath);
        m_gameplay = FallbackGameplay();
        m_audio = FallbackAudio();
    } else {
        Apply(text->text);
    }
    Singleton::OnInitialize();
}

void GameConfigurationManager::Apply(std::string_view text) {
    std::vector<ConfigurationRecord> records;
    try {
        // When this throws, the assignment never happens and the list stays empty, so the check
        // after the loop brings in the fallbacks. Exceptions other than XmlError pass through to
        // the caller.
        records = GameConfigurationDeserializer::Deserialize(text);
    } catch (const XmlError& e) {
        log::Exception("GameConfigurationManager::OnInitialize", e);
    }
    for (ConfigurationRecord& record : records) {
        if (auto* gameplay = std::get_if<GameplayConfiguration>(&record)) {
            m_gameplay = *gameplay;
        } else if (auto* audio = std::get_if<AudioConfiguration>(&record)) {
            m_audio = *audio;
        }
    }
    // Also catches a text without a usable root, which gives no records and no exception. Both
    // records are replaced together, so file values and fallbacks are not mixed here.
    if (!m_gameplay || !m_audio) {
        log::Error("GameConfigurationManager::OnInitialize - The configuration '{}' could not be "
                   "read, the built-in defaults are used.",
                   kResourcePath);
        m_gameplay = FallbackGameplay();
        m_audio = FallbackAudio();
    }
    // The day clock divides the day by its periods: a day without length would never pass.
    if (!(m_gameplay->DayLength > 0)) {
        log::Error("GameConfigurationManager::OnInitialize - The day length '{}' is not above "
                   "zero, '{}' minutes are used.",
                   m_gameplay->DayLength, kFallbackDayLengthMinutes);
        // Only the length is replaced; the other values stay as read. A missing Gameplay section
        // arrives here with the default length 0 and leaves with 12. The negated comparison also
        // catches NaN, which a test for "<= 0" would let through.
        m_gameplay->DayLength = kFallbackDayLengthMinutes;
    }
}

void GameConfigurationManager::Output() const {
    if (!m_gameplay || !m_audio) {
        return;
    }
    const GameplayConfiguration& g = *m_gameplay;
    log::Info(" ==== GAME CONFIGURATION  ==== \n"
              " Gameplay \n"
              "  - DayLength: {}\n"
              "  - BedUnlockTimer: {}\n"
              "  - DressingActivityModifier: {}\n"
              "  - BathActivityModifier: {}\n"
              "  - BakingActivityModifier: {}\n"
              "  - KiteActivityModifier: {}\n"
              "  - TofferActivityModifier: {}\n"
              "  - GardeningActivityModifier: {}\n"
              " Audio \n"
              "  - Default Background Audio: {}\n"
              " ==== END  ==== ",
              g.DayLength, g.BedUnlockTimer, g.DressingActivityModifier, g.BathActivityModifier,
              g.BakingActivityModifier, g.KiteActivityModifier, g.TofferActivityModifier,
              g.GardeningActivityModifier, m_audio->DefaultBackgroundMusic);
}

} // namespace nuppi
