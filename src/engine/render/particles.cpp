/*
 * Simulates particles one frame at a time and reports the box they fill. Play resets the clock,
 * and OnFrame then ages and moves live particles, drops the expired ones and emits new ones
 * through Emit and Spawn. Positions are kept in world or object space as the space setting says,
 * so readers go through WorldPosition.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>

namespace nuppi {

constexpr float kGravity = 9.81f;

void ParticleSystem::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("duration", duration);
    v("loop", loop);
    v("playOnCreate", playOnCreate);
    v("lifetime", lifetime);
    v("speed", speed);
    v("size", size);
    v("colorA", colorA);
    v("colorB", colorB);
    v("gravity", gravity);
    v("drag", drag);
    v("maxParticles", maxParticles);
    v("space", space);
    v("rate", rate);
    v("bursts", bursts);
    v("shape", shape);
    v("radius", radius);
    v("angle", angle);
    v("boxSize", boxSize);
    v("endSize", endSize);
    v("fadeIn", fadeIn);
    v("fadeOut", fadeOut);
    v("additive", additive);
    v("emission", m_emitting);
}

void ParticleSystem::OnCreate() {
    if (playOnCreate) {
        Play();
    }
}

// A paused system resumes with its clock and burst position kept; only a fresh start resets them.
// Calling this while already running does nothing.
void ParticleSystem::Play() {
    if (!m_playing || m_paused) {
        if (!m_paused) {
            // Bursts of the same time fire in the same frame, so their order among themselves
            // changes nothing.
            std::sort(bursts.begin(), bursts.end(),
                      [](const Burst& a, const Burst& b) { return a.time < b.time; });
            m_time = 0;
            m_nextBurst = 0;
            m_toEmit = 0;
        }
        m_playing = true;
        m_paused = false;
    }
}

// Without clear, live particles play out, because OnFrame moves and ages them before it looks at
// m_playing.
void ParticleSystem::Stop(bool clear) {
    m_playing = false;
    m_paused = false;
    if (clear) {
        Clear();
    }
}

void ParticleSystem::Clear() {
    m_particles.clear();
}

void ParticleSystem::Pause() {
    m_paused = true;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        Spawn();
    }
}

void ParticleSystem::Spawn() {
    // At the cap the new particle is dropped and no live one is replaced.
    if (static_cast<int>(m_particles.size()) >= maxParticles) {
        return;
    }
    Random& r = world().random();
    Vec3 pos{0}, dir{0, 0, 1};
    switch (shape) {
    case ParticleShape::Point:
        dir = r.OnUnitSphere();
        break;
    case ParticleShape::Sphere:
        dir = r.OnUnitSphere();
        // The cube root spreads particles evenly through the volume: a draw of 0.125 lands at half
        // the radius, which encloses an eighth of it.
        pos = dir * radius * std::cbrt(r.Value());
        break;
    case ParticleShape::Cone: {
        // One disc point sets both start and direction, so particles at the centre go straight
        // along +z and those at the rim lean out by the full angle.
        Vec2 disc = r.InsideUnitCircle();
        pos = Vec3(disc * radius, 0);
        float spread = std::tan(angle * kDeg2Rad);
        dir = SafeNormalize(Vec3(disc * spread, 1));
        break;
    }
    case ParticleShape::Box:
        pos = Vec3(r.Range(-0.5f, 0.5f), r.Range(-0.5f, 0.5f), r.Range(-0.5f, 0.5f)) * boxSize;
        dir = {0, 0, 1};
        break;
    }
    Particle p;
    float s = r.Range(speed.x, speed.y);
    if (space == ParticleSpace::World) {
        p.position = object().TransformPoint(pos);
        p.velocity = object().TransformDirection(dir) * s;
    } else {
        p.position = pos;
        p.velocity = dir * s;
    }
    p.age = 0;
    p.life = std::max(0.01f, r.Range(lifetime.x, lifetime.y));
    p.size = r.Range(size.x, size.y);
    p.color = Lerp(colorA, colorB, r.Value());
    m_particles.push_back(p);
}

void ParticleSystem::OnFrame() {
    if (m_paused) {
        return;
    }
    float dt = world().time().deltaTime;
    for (auto& p : m_particles) {
        p.age += dt;
        p.velocity.y -= gravity * kGravity * dt;
        // Dividing by 1 + drag * dt slows without ever reversing for a drag of zero or more: drag
        // 2 over 0.1 s keeps 1 / 1.2, about 83%.
        p.velocity *= 1.f / (1.f + drag * dt);
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission, so their places under maxParticles are free for this
    // frame's new ones.
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.life; });
    if (!m_playing) {
        return;
    }
    m_time += dt;
    if (m_emitting) {
        // Bursts whose time was crossed this frame, none skipped.
        while (m_nextBurst < bursts.size() && bursts[m_nextBurst].time <= m_time) {
            Emit(bursts[m_nextBurst].count);
            ++m_nextBurst;
        }
        // The fraction is carried over. At rate 10 and 0.016 s a frame adds 0.16, so the seventh
        // reaches 1.12, emits one and keeps 0.12.
        m_toEmit += rate * dt;
        int n = static_cast<int>(m_toEmit);
        m_toEmit -= static_cast<float>(n);
        Emit(n);
    }
    if (m_time >= duration) {
        if (loop) {
            // The overshoot is kept, so loops don't drift: 2.03 with duration 2 restarts at 0.03.
            // The floor of 0.01 keeps fmod from dividing by zero.
            m_time = std::fmod(m_time, std::max(0.01f, duration));
            m_nextBurst = 0;
        } else {
            m_playing = false;
        }
    }
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return space == ParticleSpace::World ? p.position : object().TransformPoint(p.position);
}

Bounds ParticleSystem::bounds() const {
    Bounds b;
    // Starting from the object's position gives a valid box even with no live particles.
    b.Encapsulate(object().position());
    for (auto& p : m_particles) {
        b.Encapsulate(WorldPosition(p));
    }
    // Pads by the largest size a particle can reach: size up to 0.2 with endSize 3 gives 0.6.
    float pad = std::max(size.x, size.y) * std::max(1.f, endSize);
    b.min -= Vec3(pad);
    b.max += Vec3(pad);
    return b;
}

void Projector::Fields(FieldVisitor& v) {
    v("radius", radius);
    v("strength", strength);
    v("farClip", farClip);
}

} // namespace nuppi
