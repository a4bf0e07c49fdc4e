/*
 * Drives the butterfly through a cycle of three states: a tap takes it from Idle to Flight,
 * reaching maxHeight from Flight to Stopped, and a later room change back to Idle. In flight,
 * routines and frame updates share plain fields: two Wobble routines write xGimbal and yGimbal,
 * Swerve writes path, and Fly joins the three into a heading and moves along it. The routines
 * watch m_state to know when to end, so the state has to be Flight before they start.
 */
#include "world/butterfly/butterfly_behaviour.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/util/brand_colors.h"
#include "foundation/util/list_extensions.h"
#include "foundation/util/mathematiks.h"
#include "world/rooms/environment.h"
#include "world/rooms/environment_manager.h"

#include <array>
#include <limits>
#include <string_view>

namespace nuppi {
namespace {

// Rooms out of doors: entering them leaves a stopped butterfly where it is.
constexpr std::array<std::string_view, 3> kOutdoorRooms{
    "NuppiHouseExterior", "FruitTreesActivityEnvironment", "GardeningActivityEnvironment"};

// Wobble curves: (start, change) of each half of one period, for pitch and for yaw.
constexpr float kPitchFirstStart = 15.f, kPitchFirstChange = -70.f;
constexpr float kPitchSecondStart = -35.f, kPitchSecondChange = 70.f;
// Yaw swings from 45 to -45 and then from -45 back to 45, so the two halves meet without a jump.
constexpr float kYawFirstStart = 45.f, kYawFirstChange = -90.f;
constexpr float kYawSecondStart = -45.f, kYawSecondChange = 90.f;
// A swerve swings the yaw across this many degrees, centred on straight ahead.
constexpr float kSwerveSwing = 180.f;

} // namespace

void ButterflyBehaviour::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("spawn", spawn);
    v("m_renderer", m_renderer);
    v("m_interactionAudioSource", m_interactionAudioSource);
    v("m_interactionAudioClips", m_interactionAudioClips);
    v("idleFlapSpeed", idleFlapSpeed);
    v("flightFlapSpeed", flightFlapSpeed);
    v("flightSpeed", flightSpeed);
    v("maxHeight", maxHeight);
    v("changeDirection", changeDirection);
    v("turnRate", turnRate);
    v("changeDirFrequency", changeDirFrequency);
}

// Two parabolas joined at the middle, where u is 1; d must not be 0. With b = 45, c = -90 and d =
// 1, t = 0.25 gives 33.75, t = 0.5 gives 0 and t = 0.75 gives -33.75.
float ButterflyBehaviour::QuadInOut(float t, float b, float c, float d) {
    const float u = t / (d / 2.f);
    if (u < 1.f) {
        return c / 2.f * u * u + b;
    }
    return -c / 2.f * ((u - 1.f) * (u - 3.f) - 1.f) + b;
}

void ButterflyBehaviour::OnStart() {
    if (EnvironmentManager* rooms = EnvironmentManager::GetInstance()) {
        rooms->BeginTransition.Attach(this, &ButterflyBehaviour::OnBeginTransition);
        m_hooked = true;
    }
    Reset();
    // Shuffled once; after that NextClip goes round the list in this order, so no clip repeats
    // before the others have had their turn.
    ListExtensions::Shuffle(m_interactionAudioClips);
}

void ButterflyBehaviour::OnDestroy() {
    if (!m_hooked) {
        return;
    }
    if (EnvironmentManager* rooms = EnvironmentManager::GetInstance()) {
        rooms->BeginTransition.Detach(this);
    }
}

void ButterflyBehaviour::Reset() {
    m_state = ButterflyState::Idle;
    changeDirectionTimer = 0;
    xGimbal = 0;
    yGimbal = 0;
    const int draw = world().random().Range(0, 100);
    // Draws 0 to 50 are red, which makes red 51 chances in 100.
    const Color colour = draw <= kRedUpTo ? BrandColors::Red : BrandColors::Yellow;
    if (SkinnedMeshRenderer* body = m_renderer.get()) {
        auto& materials = body->materials();
        // At most the first two material slots are tinted; any further ones keep their colour.
        for (size_t i = 0; i < materials.size() && i < 2; ++i) {
            if (materials[i]) {
                materials[i]->color = colour;
            }
        }
    }
    if (SceneObject* home = spawn.get()) {
        object().SetPositionAndRotation(home->position(), home->rotation());
    }
    PressableObject::Reset();
}

// The list must not be empty, or the index and the remainder below are invalid; Clicked checks
// this before calling.
const std::shared_ptr<AudioClip>& ButterflyBehaviour::NextClip() {
    const auto& clip = m_interactionAudioClips[static_cast<size_t>(m_nextClip)];
    m_nextClip = (m_nextClip + 1) % static_cast<int>(m_interactionAudioClips.size());
    return clip;
}

void ButterflyBehaviour::Clicked() {
    if (m_state == ButterflyState::Idle) {
        // Set before the wobbles start, since their loops run only in Flight. It also makes
        // further taps in the air skip this block and reach just the base class.
        m_state = ButterflyState::Flight;
        AudioSource* source = m_interactionAudioSource.get();
        if (source && !m_interactionAudioClips.empty()) {
            source->clip = NextClip();
            source->Play();
        }
        StartRoutine(Wobble(&xGimbal, kPitchFirstStart, kPitchFirstChange, kPitchSecondStart,
                            kPitchSecondChange));
        StartRoutine(
            Wobble(&yGimbal, kYawFirstStart, kYawFirstChange, kYawSecondStart, kYawSecondChange));
    }
    PressableObject::Clicked();
}

void ButterflyBehaviour::Idle() {
    // The speed is drawn anew each frame, between one and two times idleFlapSpeed, which makes the
    // resting flap uneven.
    const float speed = idleFlapSpeed + world().random().Range(0.f, idleFlapSpeed);
    Flap(speed, 0.f, kIdleWingUpper);
}

void ButterflyBehaviour::OnFrame() {
    switch (m_state) {
    case ButterflyState::Idle:
        Idle();
        break;
    case ButterflyState::Flight:
        Fly(world().time().deltaTime);
        break;
    case ButterflyState::Stopped:
        break;
    }
}

void ButterflyBehaviour::Flap(float speed, float lower, float upper) {
    blendWeightValue += blendWeightDir * world().time().deltaTime * speed;
    // The value is put back just inside the limit, for instance from 0.41 to 0.3995 at an upper
    // limit of 0.4. Left outside, it could still be past the limit on the next frame and flip
    // direction again. This also brings a wing left wide open by a flight back into the resting
    // range.
    if (blendWeightValue > upper) {
        blendWeightDir = -blendWeightDir;
        blendWeightValue = upper - kWingTurnBack;
    } else if (blendWeightValue < lower) {
        blendWeightDir = -blendWeightDir;
        blendWeightValue = lower + kWingTurnBack;
    }
    if (SkinnedMeshRenderer* body = m_renderer.get()) {
        body->SetBlendShapeWeight(0, 100.f * Mathematiks::easeInQuad(blendWeightValue, 1.f));
    }
}

void ButterflyBehaviour::Fly(float dt) {
    changeDirectionTimer += dt;
    if (changeDirection < changeDirectionTimer) {
        // The sign of path tells which side the last swerve ended on, so the next one swings the
        // other way.
        StartRoutine(Swerve(path > 0 ? -1.f : 1.f));
    }
    Flap(flightFlapSpeed, 0.f, kFlightWingUpper);
    // The heading is built from these values alone, so the rotation taken from spawn has no part
    // in it once the flight begins. It is set before the move because forward() depends on it.
    angles = Vec3(xGimbal, yGimbal + path, 0);
    SceneObject& self = object();
    self.SetEulerAngles(angles);
    self.SetPosition(self.position() + self.forward() * (dt * flightSpeed));
    if (self.position().y >= maxHeight) {
        m_state = ButterflyState::Stopped;
    }
}

// Swings path from 90 to -90 for a negative direction and from -90 to 90 otherwise, over turnRate,
// which is a time in seconds here. The timer is parked at the lowest float, where adding a frame's
// time changes nothing, until the end sets it to 0 and draws the next gap.
Routine ButterflyBehaviour::Swerve(float direction) {
    // No new swerve starts while this one runs.
    changeDirectionTimer = std::numeric_limits<float>::lowest();
    float t = 0;
    while (t <= turnRate && m_state == ButterflyState::Flight) {
        const float e = Mathematiks::easeInOutQuad(t, turnRate);
        path = direction < 0 ? kSwerveSwing / 2 - kSwerveSwing * e
                             : kSwerveSwing * e - kSwerveSwing / 2;
        t += world().time().deltaTime;
        co_await NextFrame();
    }
    changeDirection = world().random().Range(kSwerveGapMin, kSwerveGapMax);
    changeDirectionTimer = 0;
}

// Writes through the pointer into a field of this object. One duration is drawn for both halves,
// so with changeDirFrequency at 1 each half takes about 0.7 to 1.3 seconds. The state is looked at
// between full swings, not within them, so a swing under way still runs to its end after the
// flight stops.
Routine ButterflyBehaviour::Wobble(float* angle, float b1, float c1, float b2, float c2) {
    while (m_state == ButterflyState::Flight) {
        const float f = world().random().Range(changeDirFrequency - kWobblePeriodSpread,
                                               changeDirFrequency + kWobblePeriodSpread);
        for (float t = 0; t < f; t += world().time().deltaTime) {
            *angle = QuadInOut(t, b1, c1, f);
            co_await NextFrame();
        }
        for (float t = 0; t < f; t += world().time().deltaTime) {
            *angle = QuadInOut(t, b2, c2, f);
            co_await NextFrame();
        }
    }
}

void ButterflyBehaviour::OnBeginTransition(const EnvironmentTransitionEventArgs& args) {
    // A butterfly still in the air is left alone; it returns on a later indoor transition, once it
    // has stopped.
    if (m_state != ButterflyState::Stopped || args.Environment == nullptr) {
        return;
    }
    const std::string& name = args.Environment->RoomName();
    for (std::string_view outdoor : kOutdoorRooms) {
        if (name == outdoor) {
            return;
        }
    }
    Reset();
}

} // namespace nuppi
