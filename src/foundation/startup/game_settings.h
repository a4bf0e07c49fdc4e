// Small start-up components that scenes carry: the frame rate the game aims at, the switch that
// lets a scene start the game in the dog's ball-game room, and the multisampling an editor view
// asks for.
#pragma once

#include "engine/scene/component.h"

namespace nuppi {

// When it starts: no waiting for vsync, and TargetFrameRate frames a second.
class GameSettings : public Component {
    NUPPI_COMPONENT(GameSettings, Component)
public:
    static constexpr int kDefaultTargetFrameRate = 120;
    int TargetFrameRate = kDefaultTargetFrameRate;

    void Fields(FieldVisitor& v) override;

protected:
    void OnStart() override;
};

// Read once when the main scene's room manager starts: true begins in the ball-game room.
class GameModeSelection : public Component {
    NUPPI_COMPONENT(GameModeSelection, Component)
public:
    static inline bool TOFFER_ACTIVITY = false;
    // For a control of a scene to call.
    void SelectTofferActivity(bool selected) { TOFFER_ACTIVITY = selected; }
};

// The samples per pixel a scene asks of an editing view; the game's own window chooses its own.
class EditorAA : public Component {
    NUPPI_COMPONENT(EditorAA, Component)
public:
    static constexpr int kDefaultSamples = 8;
    int antiAliasing = kDefaultSamples;

    void Fields(FieldVisitor& v) override { v("antiAliasing", antiAliasing); }
};

} // namespace nuppi
