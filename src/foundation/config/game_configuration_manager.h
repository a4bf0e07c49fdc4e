// The persistent manager of the game configuration: reads "Data/GameConfig" once at start-up and
// keeps its two records for the rest of the run; nothing changes them.
//
// A configuration that cannot be used (the file missing, not XML, out of order, without a root,
// or with a day that has no length) is logged as an error, and the game goes on with playable
// values in its place, so that a broken file never stops a child's game.
#pragma once

#include "foundation/config/game_configuration.h"
#include "foundation/core/singleton.h"

#include <optional>

namespace nuppi {

class GameConfigurationManager : public Singleton<GameConfigurationManager> {
    NUPPI_COMPONENT(GameConfigurationManager, Singleton<GameConfigurationManager>)
public:
    static constexpr const char* kResourcePath = "Data/GameConfig";

    // Set by the initialisation; empty before it.
    const std::optional<GameplayConfiguration>& Gameplay() const { return m_gameplay; }
    const std::optional<AudioConfiguration>& Audio() const { return m_audio; }

    // What stands in for an unusable configuration: a day of about twelve minutes, a minute of
    // bed lock, one minute per activity, and the default music for every cue.
    static GameplayConfiguration FallbackGameplay();
    static AudioConfiguration FallbackAudio();

    // Writes the configuration to the log as one message.
    void Output() const;

protected:
    void OnInitialize() override;

private:
    // Takes the records of a configuration text, or the fallback where they cannot be used.
    void Apply(std::string_view text);

    std::optional<GameplayConfiguration> m_gameplay;
    std::optional<AudioConfiguration> m_audio;
};

} // namespace nuppi
