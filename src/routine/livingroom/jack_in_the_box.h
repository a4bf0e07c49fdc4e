// The jack-in-the-box: a tap sends Nuppi over to wind it; after a while the figure pops out, or
// now and then it does not, and she says what she thinks of it.
#pragma once

#include "world/actions/activity_objects.h"
#include "world/interaction/pressable_object.h"

namespace nuppi {

class Animator;
class AudioSource;

class JackInTheBox : public PressableObject, public IJackInTheBox {
    NUPPI_COMPONENT(JackInTheBox, PressableObject)
public:
    static constexpr float kMinWait = 4.f;
    static constexpr float kMaxWait = 10.f;
    static constexpr int kPopOutOfTen = 7; // draws 3..9 of 0..9 pop
    static constexpr float kCrankAfter = 1.f;
    static constexpr float kPopSoundAfter = 0.25f;
    static constexpr float kFinishAfter = 3.f;

    void Fields(FieldVisitor& v) override;
    void Clicked() override;
    SceneObject* Pivot() const override { return m_pivot.get(); }
    void Pop();
    void Fail();

    bool playing() const { return m_playing; }

    // Scene settings.
    Ref<SceneObject> m_pivot;
    Ref<AudioSource> m_windingSource;
    Ref<AudioSource> m_popSource;

protected:
    void OnStart() override;

private:
    void BeganPlaying();
    void StartWinding();
    Routine Finish(bool popped);

    bool m_playing = false;
};

} // namespace nuppi
