// The small base of activity managers: the activity's ambient loop, silent when the activity is
// made, faded in when it opens and out when it closes.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace nuppi {

class AudioSource;

class ActivityManager : public Component {
    NUPPI_COMPONENT(ActivityManager, Component)
public:
    void Fields(FieldVisitor& v) override;

    // Fades the loop in after `delayIn` seconds of game time, unless it plays already.
    void FadeInAmbientAudio(float delayIn, float fadeTimeIn);
    // Fades the loop out, then stops it.
    void FadeOutAmbientAudio(float fadeTimeOut);

    Ref<AudioSource> m_ambientAudioSource;

protected:
    void OnCreate() override;

private:
    Routine DelayedFadeIn(float delayIn, float fadeTimeIn);
    void FadeIn(float fadeTimeIn);
};

} // namespace nuppi
