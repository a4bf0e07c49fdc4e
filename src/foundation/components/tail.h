// A chain of bones that trails behind a target: each bone eases towards its leader (the target
// for the first, the bone before for the others). The bones are detached when it starts and are
// destroyed with the tail's own object once the target is gone.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"

#include <vector>

namespace nuppi {

class Tail : public Component {
    NUPPI_COMPONENT(Tail, Component)
public:
    void Fields(FieldVisitor& v) override;

    Ref<SceneObject> target;
    std::vector<Ref<SceneObject>> bones;
    float easing = 3; // share of the way per second

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    Quat m_anglesRelativeToTarget{1, 0, 0, 0};
};

} // namespace nuppi
