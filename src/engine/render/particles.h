// Particle effects: sparkles, flour, splashes, rain. A system emits camera-facing soft dots (or a
// texture) from a shape, moves them with gravity and fades and sizes them over their life.
// Playing and emitting are separate: switching emission off lets live particles finish.
#pragma once

#include "engine/render/renderer.h"

#include <vector>

namespace nuppi {

enum class ParticleShape { Point, Sphere, Cone, Box };
enum class ParticleSpace { Local, World };

class ParticleSystem : public Renderer {
    NUPPI_COMPONENT(ParticleSystem, Renderer)
public:
    struct Burst {
        float time = 0;
        int count = 10;
        void Fields(FieldVisitor& v) {
            v("time", time);
            v("count", count);
        }
    };

    // Main.
    float duration = 2.f;
    bool loop = true;
    bool playOnCreate = true;
    Vec2 lifetime{1.f, 1.5f}; // seconds, random between
    Vec2 speed{1.f, 2.f};
    Vec2 size{0.1f, 0.2f};
    Color colorA = Color::White();
    Color colorB = Color::White(); // each particle takes a random mix of the two
    float gravity = 0.f;           // multiples of 9.81 downwards
    float drag = 0.f;
    int maxParticles = 200;
    ParticleSpace space = ParticleSpace::World;
    // Emission.
    float rate = 10.f; // per second
    std::vector<Burst> bursts;
    // Shape (in the object's space, emitting along +z for a cone).
    ParticleShape shape = ParticleShape::Cone;
    float radius = 0.1f;
    float angle = 25.f; // cone half angle
    Vec3 boxSize{1, 1, 1};
    // Over the lifetime: size from 1 to endSize, alpha fades in and out.
    float endSize = 1.f;
    float fadeIn = 0.1f;  // fraction of the life
    float fadeOut = 0.3f; // fraction of the life
    bool additive = false;

    void Play();
    // Stops emitting; with clear, removes live particles too.
    void Stop(bool clear = false);
    void Clear();
    void Pause();
    void Emit(int count);
    bool isPlaying() const { return m_playing; }
    bool isEmitting() const { return m_playing && m_emitting; }
    // Emission switched apart from play and stop.
    bool emissionEnabled() const { return m_emitting; }
    void SetEmissionEnabled(bool on) { m_emitting = on; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }

    Bounds bounds() const override;
    void Fields(FieldVisitor& v) override;

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age;
        float life;
        float size;
        Color color;
    };
    const std::vector<Particle>& particles() const { return m_particles; }
    // Where particles are, in world space (local-space systems carry their object's pose).
    Vec3 WorldPosition(const Particle& p) const;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void Spawn();
    std::vector<Particle> m_particles;
    bool m_playing = false;
    bool m_paused = false;
    bool m_emitting = true;
    float m_time = 0;
    float m_toEmit = 0;
    size_t m_nextBurst = 0;
};

// A soft round shadow cast straight down from its object onto every surface within farClip
// below it (a dragged block's shadow on the blocks beneath). Switch it with enabled.
class Projector : public Component {
    NUPPI_COMPONENT(Projector, Component)
public:
    float radius = 0.5f;
    float strength = 0.45f;
    float farClip = 3.f;
    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() final { ChangeDrawSet(); }
    void OnDisable() final { ChangeDrawSet(); }
};

} // namespace nuppi
NUPPI_ENUM_NAMES(nuppi::ParticleShape, "Point", "Sphere", "Cone", "Box")
NUPPI_ENUM_NAMES(nuppi::ParticleSpace, "Local", "World")
