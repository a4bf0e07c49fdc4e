// The play demo's jack-in-the-box: a tap sends Nuppi over to wind it; after a while it pops (it
// bounces up), she laughs, and a little later world input comes back. What happens is written to
// the log, so that a play script can follow her through it.
#pragma once

#include "world/actions/activity_objects.h"
#include "world/interaction/pressable_object.h"

namespace nuppi {

class JackInTheBoxDemo : public PressableObject, public IJackInTheBox {
    NUPPI_COMPONENT(JackInTheBoxDemo, PressableObject)
public:
    static constexpr float kPopBounce = 1.35f;
    static constexpr float kPopTime = 0.15f;

    void Fields(FieldVisitor& v) override;
    void Clicked() override;
    SceneObject* Pivot() const override { return m_pivot.get(); }

    // Scene settings.
    Ref<SceneObject> m_pivot;
    float popAfter = 5.f;     // seconds from the tap to the pop
    float releaseAfter = 3.f; // seconds from the pop to world input coming back

protected:
    void OnStart() override;

private:
    void Began();
    void Pop();
    void Done();

    bool m_playing = false;
};

} // namespace nuppi
