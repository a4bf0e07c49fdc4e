/*
 * Links a scene component to its Bullet body. Enabling and disabling add it to and remove it from
 * the physics world, and m_record leads to the live body while there is one. Velocity calls use
 * that body when it exists and the stored members otherwise, so they also work before a body is
 * made. Forces and move targets are only collected here, while impulses become velocity changes at
 * once.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/bullet_world.h"
#include "engine/scene/world.h"

namespace nuppi {

Rigidbody::~Rigidbody() {
    if (m_record) {
        // The world is held weakly and may be gone before this component, in which case there is
        // nothing left to leave.
        if (auto physics = m_physics.lock()) {
            physics->Remove(*this);
        }
    }
}

void Rigidbody::Fields(FieldVisitor& v) {
    v("mass", mass);
    v("drag", drag);
    v("angularDrag", angularDrag);
    v("useGravity", useGravity);
    v("isKinematic", isKinematic);
    v("constraints", constraints);
}

void Rigidbody::OnEnable() {
    auto physics = PhysicsWorld::SharedOf(world());
    m_physics = physics;
    physics->Add(*this);
}

void Rigidbody::OnDisable() {
    if (auto physics = m_physics.lock()) {
        physics->Remove(*this);
    }
}

Vec3 Rigidbody::velocity() const {
    if (m_record && m_record->body) {
        return FromBt(m_record->body->getLinearVelocity());
    }
    return m_velocity;
}

void Rigidbody::SetVelocity(const Vec3& v) {
    // Stored first, so that the value holds even without a body. The forced activation matters
    // because Bullet does not move a sleeping body, whatever its velocity.
    m_velocity = v;
    if (m_record && m_record->body) {
        m_record->body->setLinearVelocity(ToBt(v));
        m_record->body->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (m_record && m_record->body) {
        return FromBt(m_record->body->getAngularVelocity());
    }
    return m_angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    m_angularVelocity = w;
    if (m_record && m_record->body) {
        m_record->body->setAngularVelocity(ToBt(w));
        m_record->body->activate(true);
    }
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (isKinematic) {
        return;
    }
    // A mass of zero or less counts as 0.0001, which keeps the impulse division finite: an impulse
    // of 1 then adds a speed of 10000.
    float m = std::max(mass, 1e-4f);
    switch (mode) {
    case ForceMode::Force:
        // Calls add up in the record. Without a record the force is dropped, whereas the two
        // velocity modes still reach the stored velocity.
        if (m_record) {
            m_record->force += force;
        }
        break;
    case ForceMode::Acceleration:
        if (m_record) {
            // Scaled to a force: an acceleration of 3 on a mass of 2 adds a force of 6.
            m_record->force += force * m;
        }
        break;
    case ForceMode::Impulse:
        SetVelocity(velocity() + force / m);
        break;
    case ForceMode::VelocityChange:
        SetVelocity(velocity() + force);
        break;
    }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (isKinematic) {
        return;
    }
    switch (mode) {
    case ForceMode::Force:
        if (m_record) {
            m_record->torque += torque;
        }
        break;
    case ForceMode::Acceleration:
        if (m_record) {
            m_record->torque += torque * std::max(mass, 1e-4f);
        }
        break;
    case ForceMode::Impulse:
        // The inertia is known only to the body, so without one a turn impulse has no effect.
        if (m_record && m_record->body) {
            // Through the inverse inertia: a turn impulse spins a light body faster.
            btVector3 dw = m_record->body->getInvInertiaTensorWorld() * ToBt(torque);
            SetAngularVelocity(angularVelocity() + FromBt(dw));
        }
        break;
    case ForceMode::VelocityChange:
        SetAngularVelocity(angularVelocity() + torque);
        break;
    }
}

void Rigidbody::MovePosition(const Vec3& position) {
    m_movePosition = position;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    // Normalised because a quaternion stands for a pure rotation only at unit length.
    m_moveRotation = glm::normalize(rotation);
}

bool Rigidbody::IsSleeping() const {
    if (!m_record || !m_record->body) {
        return false;
    }
    // Kinematic bodies are judged by their still time, not by Bullet's state. Sleep sets that time
    // to exactly kSleepDelay, so this test holds right after it.
    if (m_record->kinematic) {
        return m_record->stillTime >= kSleepDelay;
    }
    return m_record->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (!m_record || !m_record->body) {
        return;
    }
    if (m_record->kinematic) {
        m_record->stillTime = kSleepDelay;
        return;
    }
    btRigidBody& body = *m_record->body;
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (!m_record || !m_record->body) {
        return;
    }
    // For a kinematic body this reset alone ends the sleep.
    m_record->stillTime = 0;
    if (!m_record->kinematic) {
        m_record->body->activate(true);
    }
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (m_record && m_record->body) {
        return FromBt(m_record->body->getCenterOfMassPosition());
    }
    return object().position();
}

} // namespace nuppi
