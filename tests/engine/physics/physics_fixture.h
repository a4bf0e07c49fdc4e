// A world with helpers to build shapes and run frames, and a listener that writes down what it
// hears.
#pragma once

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace nuppi::testing {

// Writes "trigger enter Other", "collision exit Other" ... and keeps each collision seen.
class Recorder : public Component, public PhysicsListener {
    NUPPI_COMPONENT(Recorder, Component)
public:
    std::vector<std::string> events;
    std::vector<Collision> collisions; // enters only

    // Compares whole strings, so "trigger enter Ball" does not count "trigger enter Ball2". An
    // event never heard gives 0.
    int Count(const std::string& event) const {
        int n = 0;
        for (auto& e : events) {
            n += e == event ? 1 : 0;
        }
        return n;
    }
    void OnTriggerEnter(Collider& other) override {
        events.push_back("trigger enter " + other.name());
    }
    void OnTriggerStay(Collider& other) override {
        events.push_back("trigger stay " + other.name());
    }
    void OnTriggerExit(Collider& other) override {
        events.push_back("trigger exit " + other.name());
    }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("collision enter " + c.collider->name());
        collisions.push_back(c);
    }
    // Stays and exits leave `collisions` alone, so entry n there belongs to the nth "collision
    // enter" event.
    void OnCollisionStay(const Collision& c) override {
        events.push_back("collision stay " + c.collider->name());
    }
    void OnCollisionExit(const Collision& c) override {
        events.push_back("collision exit " + c.collider->name());
    }
};

// The helpers are public because code outside the class, such as a test table's lambdas, calls
// them through a fixture reference.
class PhysicsTest : public ::testing::Test {
public:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override { m_errors = log::ErrorCount(); }
    // Compares with the count taken in SetUp, so errors logged by earlier tests do not fail this
    // one. A derived fixture with its own SetUp must call this one too, or the count starts from
    // 0.
    void TearDown() override { EXPECT_EQ(log::ErrorCount(), m_errors) << "errors were logged"; }

    SceneObject& Object(const std::string& name, const Vec3& position, int layer = 0) {
        SceneObject& o = world.CreateObject(name);
        o.SetPosition(position);
        o.SetLayer(layer);
        return o;
    }
    // The object itself stays unscaled, so `size` is in world units until a test scales or parents
    // the object.
    BoxCollider& Box(const std::string& name, const Vec3& position, const Vec3& size = Vec3(1),
                     int layer = 0) {
        auto& c = Object(name, position, layer).AddComponent<BoxCollider>();
        c.size = size;
        return c;
    }
    SphereCollider& Sphere(const std::string& name, const Vec3& position, float radius = 0.5f,
                           int layer = 0) {
        auto& c = Object(name, position, layer).AddComponent<SphereCollider>();
        c.radius = radius;
        return c;
    }
    // A wide floor whose top is at y = 0.
    BoxCollider& Floor() { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }
    // A unit block with a body, bottom at `bottom`.
    Rigidbody& Block(const std::string& name, const Vec3& bottom) {
        // A box is placed by its centre, half a unit above its bottom: a bottom at y = 0 puts the
        // centre at 0.5, resting exactly on Floor().
        BoxCollider& c = Box(name, bottom + Vec3(0, 0.5f, 0));
        return c.object().AddComponent<Rigidbody>();
    }
    void Run(float seconds) {
        // Rounds instead of truncating, since a float quotient may land just under a whole number:
        // 0.5 s must give 30 frames, not 29. Less than half a frame runs none.
        int frames = static_cast<int>(std::lround(seconds / kDt));
        for (int i = 0; i < frames; ++i) {
            world.Frame(kDt);
        }
    }
    PhysicsWorld& physics() { return PhysicsWorld::Of(world); }

    World world;

private:
    int m_errors = 0;
};

} // namespace nuppi::testing
