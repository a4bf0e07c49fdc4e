// Makes tinted copies of a template at random points between two markers while spawning, one
// whenever its current interval has passed since the last copy (1 s at first, then a random
// interval between m_spawnInterval1 and m_spawnInterval2). It keeps no hold on its copies.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace nuppi {

class Spawner : public Component {
    NUPPI_COMPONENT(Spawner, Component)
public:
    void Fields(FieldVisitor& v) override;

    void StartSpawning();
    // The routine ends at its next frame; copies already made stay.
    void Stop() { m_spawning = false; }
    // The tint of later copies.
    void SetColor(const Color& color) { m_color = color; }
    bool spawning() const { return m_spawning; }

    Ref<SceneObject> m_template;
    Ref<SceneObject> m_point1;
    Ref<SceneObject> m_point2;
    float m_spawnInterval1 = 0.3f;
    float m_spawnInterval2 = 2.f;

private:
    Routine Spawn();

    float m_spawnInterval = 1.f;
    double m_lastSpawnTime = 0;
    Color m_color = Color::White();
    bool m_spawning = false;
    RoutineHandle m_routine;
};

} // namespace nuppi
