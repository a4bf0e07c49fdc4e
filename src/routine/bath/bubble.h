// A soap bubble of the bath: it grows out of nothing, drifts up with a sideways sway and bursts on
// its own after a while; a tap pops it into a spray of little bubbles. The bath's spawner makes
// them; they carry the tag "Bubble", so a press on one never starts washing Nuppi.
#pragma once

#include "engine/math/math.h"
#include "world/interaction/pressable_object.h"

namespace nuppi {

class Bubble : public PressableObject {
    NUPPI_COMPONENT(Bubble, PressableObject)
public:
    static constexpr float kGrowTime = 0.15f;
    static constexpr float kPopTime = 0.15f;
    static constexpr float kPopShrink = 0.2f;
    static constexpr float kGoneAfterPop = 1.f;

    void Fields(FieldVisitor& v) override;
    void Pressed() override;
    void Pop();
    void SelfDestroy();

    bool popped() const { return m_popped; }

    // Scene settings.
    float m_sizeMin = 0.8f;
    float m_sizeMax = 1.2f;
    float m_horizontalOscilationMin = 0.f;
    float m_horizontalOscilationMax = 5.f;
    float m_lifeTime = 5.f;
    Vec3 m_movementDirection{0, 1, 0};
    Ref<SceneObject> m_popTemplate;
    int m_popBubblesCount = 5;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    float m_horizontalOscilation = 0;
    float m_spawnTime = 0;
    bool m_popped = false;
};

} // namespace nuppi
