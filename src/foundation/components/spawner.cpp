#include "foundation/components/spawner.h"

#include "engine/render/renderer.h"
#include "engine/scene/world.h"

namespace nuppi {

void Spawner::Fields(FieldVisitor& v) {
    v("m_template", m_template);
    v("m_point1", m_point1);
    v("m_point2", m_point2);
    v("m_spawnInterval1", m_spawnInterval1);
    v("m_spawnInterval2", m_spawnInterval2);
    v("m_spawnInterval", m_spawnInterval);
    v("m_color", m_color);
}

void Spawner::StartSpawning() {
    if (m_spawning) {
        return;
    }
    m_spawning = true;
    // A routine stopped this very frame has not ended yet: it sees the flag again and goes on.
    if (!m_routine.running()) {
        m_routine = StartRoutine(Spawn());
    }
}

Routine Spawner::Spawn() {
    while (m_spawning) {
        double now = world().time().time;
        if (now - m_lastSpawnTime > m_spawnInterval) {
            Random& random = world().random();
            m_spawnInterval = random.Range(m_spawnInterval1, m_spawnInterval2);
            Vec3 a = m_point1->position();
            Vec3 b = m_point2->position();
            Vec3 position = a + (b - a) * random.Value();
            // The template may rest inactive in the scene, out of the way; its copies live.
            SceneObject& copy = world().Instantiate(*m_template);
            copy.SetPositionAndRotation(position, Quat(1, 0, 0, 0));
            copy.SetActive(true);
            for (Renderer* r : copy.GetComponentsInChildren<Renderer>()) {
                r->material()->color = m_color;
            }
            m_lastSpawnTime = now;
        }
        co_await NextFrame();
    }
}

} // namespace nuppi
