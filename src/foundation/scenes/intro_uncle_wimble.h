// Uncle Wimble's little plane over the title screen: a first flight a few seconds after the title
// opens, then one of two flights every ten seconds or so, each with its engine sound.
#pragma once

#include "engine/scene/component.h"

#include <memory>
#include <string>
#include <vector>

namespace nuppi {

class Animator;
class AudioClip;
class AudioSource;

class IntroUncleWimble : public Component {
    NUPPI_COMPONENT(IntroUncleWimble, Component)
public:
    // The flights are the animation states of this name followed by their number.
    static constexpr const char* kStatePrefix = "UncleWimble ";
    // Later flights wait the mean delay give or take this many seconds.
    static constexpr float kDelaySpread = 1.f;

    void Fields(FieldVisitor& v) override;

    void PlayIntro();
    void ExtraAnimation();

    Ref<Animator> animator;
    float introDelay = 5;
    float extraDelay = 10;
    // The last one is the first flight's.
    std::vector<std::shared_ptr<AudioClip>> planeSounds;
    Ref<AudioSource> audioSource;
    int extraAnimation = 2;

protected:
    void OnStart() override;

private:
    void Fly(const std::string& state, std::shared_ptr<AudioClip> sound);
};

} // namespace nuppi
