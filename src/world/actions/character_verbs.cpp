/*
 * Plays her animations for bed, bath, baking, gardening and the fetch game, together with the
 * states, faces, lines and sounds that belong to them. Most methods set an animator trigger and
 * return at once. Soap, bath toy, towel and harvest run as routines that wait fixed times in step
 * with the animation and hang the prop on her meanwhile. Those routines keep the prop as a Ref and
 * fetch it again after a wait, because it may be gone by then. The toy and towel routines keep a
 * handle so that they can be stopped midway.
 */
#include "world/actions/character_verbs.h"

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/tweens/tweens.h"
#include "world/actions/activity_objects.h"
#include "world/character/character_behaviour.h"
#include "world/clothes/cosmetic_equipment_holder.h"
#include "world/drag/holder.h"
#include "world/narrator/narrator_manager.h"

#include <string>

namespace nuppi {

namespace {

using Ease = Tweens::EasingMode;
using Expr = CharacterExpressions::Expressions;

// The second time counts from the first, not from the start, so a whole pick lasts their sum: 1.8,
// 3.8 and 6.7 seconds for animations 0, 1 and 2.
struct PickTiming {
    float moment;
    float end;
};
// Per harvest animation: the wait to the moment the plant comes out, and from then to the end.
constexpr PickTiming kPickTimings[] = {{1.6f, 0.2f}, {2.18f, 1.62f}, {2.0f, 4.7f}};

// An empty set gives an empty reference. Otherwise the index relies on Range leaving out its upper
// bound: three lines give 0, 1 or 2.
VoiceOverItemReference RandomLine(World& world, const VoiceSet& set) {
    if (set.empty()) {
        return {};
    }
    return LineAt(set, static_cast<size_t>(world.random().Range(0, static_cast<int>(set.size()))));
}

// The result points into the caller's vector, so it holds only as long as that vector is
// unchanged. It is null when there are no clips.
const SoundClip* RandomClip(World& world, const std::vector<SoundClip>& clips) {
    if (clips.empty()) {
        return nullptr;
    }
    return &clips[static_cast<size_t>(world.random().Range(0, static_cast<int>(clips.size())))];
}

} // namespace

// Null both when there is no character and when the character has no CharacterVerbs.
CharacterVerbs* CharacterVerbs::GetInstance() {
    CharacterBehaviour* c = CharacterBehaviour::GetInstance();
    return c ? c->object().GetComponent<CharacterVerbs>() : nullptr;
}

// The index is clamped so that an unknown animation still has a timing: -1 reads entry 0 and 7
// reads entry 2.
float CharacterVerbs::PickMoment(int harvestAnimation) {
    return kPickTimings[std::clamp(harvestAnimation, 0, 2)].moment;
}

float CharacterVerbs::PickEnd(int harvestAnimation) {
    return kPickTimings[std::clamp(harvestAnimation, 0, 2)].end;
}

// Throws instead of returning null, so the verbs can use the reference without a test. Its
// animator, face and clips can still be missing and are tested where they are used.
CharacterBehaviour& CharacterVerbs::Character() const {
    auto* c = object().GetComponent<CharacterBehaviour>();
    if (!c) {
        throw EmptyRefError("CharacterBehaviour");
    }
    return *c;
}

void CharacterVerbs::Trigger(const char* name) {
    if (Animator* a = Character().animator()) {
        a->SetTrigger(name);
    }
}

// Clears a trigger set earlier and not yet used, so that a stale one cannot start its pose later.
void CharacterVerbs::ResetTrigger(const char* name) {
    if (Animator* a = Character().animator()) {
        a->ResetTrigger(name);
    }
}

// --- Bed and waking ---

void CharacterVerbs::Sleep() {
    CharacterBehaviour& c = Character();
    c.ChangeState(CharacterBehaviour::Asleep);
    Trigger("Sleeping");
    if (CharacterExpressions* face = c.Expressions.get()) {
        // Routines still running on the face are stopped before the default changes, so none of
        // them can go on to replace the sleeping face.
        face->StopAllRoutines();
        face->SetDefaultExpression(Expr::Sleeping);
    }
}

void CharacterVerbs::PrepareToSleep() {
    if (auto* hand = object().GetComponent<Holder>()) {
        hand->Drop();
    }
    // She counts as asleep from here on, although the animation is only getting her ready.
    Character().ChangeState(CharacterBehaviour::Asleep);
    Trigger("PrepareToSleep");
}

// Unlike PrepareToSleep, this leaves whatever she holds in her hand.
void CharacterVerbs::PrepareToSleepYawn() {
    CharacterBehaviour& c = Character();
    c.ChangeState(CharacterBehaviour::Asleep);
    Trigger("PrepareToSleepYawn");
    if (c.AudioClips()) {
        c.Say(NextLine(c.AudioClips()->VoiceYawns));
    }
    if (CharacterExpressions* face = c.Expressions.get()) {
        face->SetExpression(0.f, Expr::Yawn, kYawnFor);
    }
}

void CharacterVerbs::WakeUp() {
    CharacterBehaviour& c = Character();
    // Both step triggers set by WakingUp are cleared first, so a leftover step does not play on
    // top of the full waking.
    ResetTrigger("WakeUp_1");
    ResetTrigger("WakeUp_2");
    c.ChangeState(CharacterBehaviour::WakingUp);
    Trigger("WakeUp");
    c.SetSleepy(false);
    c.SuppressYawn = false;
}

// Position 2 clears WakeUp_1 and sets WakeUp_2, so a later step replaces one still pending;
// position 1 has nothing before it to clear.
void CharacterVerbs::WakingUp(int position) {
    if (position > 1) {
        ResetTrigger("WakeUp_1");
    }
    Character().ChangeState(CharacterBehaviour::WakingUp);
    // The built name lives only until the end of this statement, which covers the call.
    Trigger(("WakeUp_" + std::to_string(position)).c_str());
}

void CharacterVerbs::JumpOutOfBed() {
    Trigger("JumpFromBed");
}

// --- The bath ---

void CharacterVerbs::Bath() {
    Character().ChangeState(CharacterBehaviour::InBath);
    Trigger("Bath");
    // Bath and BathTickles each clear the other's trigger, so the one called last wins.
    ResetTrigger("BathTickles");
}

void CharacterVerbs::BathLookAround() {
    Trigger("BathIdleVariation");
}

void CharacterVerbs::DiveInBath() {
    Trigger("BathDiveWash");
}

void CharacterVerbs::BathSplash() {
    Trigger("BathSplash");
}

void CharacterVerbs::BathDropToy() {
    Trigger("BathDropToy");
}

void CharacterVerbs::BathTickles() {
    CharacterBehaviour& c = Character();
    Trigger("BathTickles");
    ResetTrigger("Bath");
    if (c.AudioClips()) {
        // Tickles pick a line at random, where most other verbs go through their set with
        // NextLine.
        c.Say(RandomLine(world(), c.AudioClips()->Bathroom.Tickles));
    }
}

void CharacterVerbs::UseSoap(SceneObject& soap, std::function<void()> finishedAction) {
    StartRoutine(UseSoapRoutine(Ref(soap), std::move(finishedAction)));
}

// She reaches for the soap, washes with it in her left hand, then gives it back to its parent. The
// waits run to the end even if the soap or the hand is missing.
Routine CharacterVerbs::UseSoapRoutine(Ref<SceneObject> soap,
                                       std::function<void()> finishedAction) {
    Trigger("BathSoap");
    // Remembered before the first wait, because taking the soap into her hand replaces its parent.
    // Soap that had no parent goes back to having none.
    Ref<SceneObject> formerParent(soap.get() ? soap.get()->parent() : nullptr);
    co_await Seconds(kSoapReach);
    SceneObject* hand = Character().HandPivotLeft.get();
    if (SceneObject* s = soap.get(); s && hand) {
        s->SetParent(hand, true);
        Tweens::PlayTweenLocalPosition(*s, Vec3(0), kSoapToHand, Ease::outQuad);
    }
    co_await Seconds(kSoapWash);
    if (SceneObject* s = soap.get()) {
        s->SetParent(formerParent.get(), true);
    }
    // Runs even when the soap has gone, so the caller hears of the end either way. The position is
    // not restored here, only the parent.
    if (finishedAction) {
        finishedAction();
    }
}

void CharacterVerbs::BathPlayWithToy(SceneObject& toy) {
    m_bathToyRoutine = StartRoutine(BathToyRoutine(Ref(toy)));
}

Routine CharacterVerbs::BathToyRoutine(Ref<SceneObject> toy) {
    // Leftover Bath and BathDropToy triggers would take her out of the toy play, so they go before
    // BathToyPlay is set.
    ResetTrigger("Bath");
    ResetTrigger("BathDropToy");
    Ref<SceneObject> formerParent(toy.get() ? toy.get()->parent() : nullptr);
    Trigger("BathToyPlay");
    co_await Seconds(kToyReach);
    SceneObject* hand = Character().HandPivotRight.get();
    if (SceneObject* t = toy.get(); t && hand) {
        t->SetParent(hand, true);
        Tweens::PlayTweenLocalPosition(*t, Vec3(0), kToyToHand, Ease::outQuad);
        Tweens::PlayTweenLocalRotation(*t, Vec3(0, kToyHandYaw, 0), kToyToHand, Ease::outQuad);
    }
    co_await Seconds(kToyPlay);
    if (SceneObject* t = toy.get()) {
        t->SetParent(formerParent.get(), true);
    }
}

// Ends the routine at whichever wait it has reached; the steps after that wait, including handing
// the toy back to its former parent, do not run.
void CharacterVerbs::BathStopPlayingWithToy() {
    StopRoutine(m_bathToyRoutine);
}

void CharacterVerbs::BathUseTowel(Animator& towel, Vec3 towelPosition, Vec3 towelEuler) {
    Trigger("BathTowel");
    m_towelRoutine = StartRoutine(TowelRoutine(Ref(towel), towelPosition, towelEuler));
}

// The towel goes to her right hand, moves from the held position to the rubbing one and back, then
// travels to the position and angles the caller gave.
Routine CharacterVerbs::TowelRoutine(Ref<Animator> towel, Vec3 towelPosition, Vec3 towelEuler) {
    Ref<SceneObject> formerParent(towel.get() ? towel.get()->object().parent() : nullptr);
    co_await Seconds(kTowelReach);
    SceneObject* hand = Character().HandPivotRight.get();
    if (Animator* t = towel.get(); t && hand) {
        // The hand becomes the parent before the tweens start, as their targets are local to it.
        t->object().SetParent(hand, true);
        t->SetTrigger("Use");
        Tweens::PlayTweenLocalPosition(t->object(), kTowelHeldPosition, kTowelMove, Ease::inQuad);
        Tweens::PlayTweenLocalRotation(t->object(), kTowelHeldEuler, kTowelMove, Ease::inQuad);
    }
    co_await Seconds(kTowelHeld);
    if (Animator* t = towel.get()) {
        Tweens::PlayTweenLocalPosition(t->object(), kTowelRubPosition, kTowelMove, Ease::inQuad);
    }
    co_await Seconds(kTowelRub);
    if (Animator* t = towel.get()) {
        Tweens::PlayTweenLocalPosition(t->object(), kTowelHeldPosition, kTowelMove, Ease::inQuad);
    }
    co_await Seconds(kTowelAfterRub);
    if (Animator* t = towel.get()) {
        SceneObject& o = t->object();
        // Back under its old parent first; the two tweens that follow aim at world values, unlike
        // those made in her hand.
        o.SetParent(formerParent.get(), true);
        Tweens::PlayTweenPosition(o, towelPosition, kTowelMove, Ease::inQuad);
        Tweens::PlayTweenRotation(o, towelEuler, kTowelMove, Ease::inQuad);
        // The collider comes on as the way home begins, not when the towel arrives.
        if (auto* collider = o.GetComponent<Collider>()) {
            collider->SetEnabled(true);
        }
    }
}

void CharacterVerbs::StopUsingTowel() {
    StopRoutine(m_towelRoutine);
}

void CharacterVerbs::Naked() {
    if (SceneObject* naked = Character().NakedTorso.get()) {
        naked->SetActive(true);
    }
    // Garments are only hidden, not taken off, so the wardrobe still knows what she wears and
    // Dressed can show it again.
    for (CosmeticEquipment* c : object().GetComponentsInChildren<CosmeticEquipment>()) {
        c->object().SetActive(false);
    }
}

// Her default pieces come back exactly where no worn garment takes their slots: a worn hat does
// not bring the default dress back, and a worn coat keeps it hidden.
void CharacterVerbs::Dressed() {
    if (SceneObject* naked = Character().NakedTorso.get()) {
        naked->SetActive(false);
    }
    auto* holder = object().GetComponent<CosmeticEquipmentHolder>();
    // Without a wardrobe only the bare torso is hidden again.
    if (!holder) {
        return;
    }
    for (const auto& r : holder->GetEquippedCosmetics()) {
        if (CosmeticEquipment* c = r.get()) {
            c->object().SetActive(true);
        }
    }
    holder->ReactivateDefaultCosmeticsForUnusedSlots();
}

// --- Baking ---

void CharacterVerbs::BakingIdle() {
    Trigger("BakingIdle");
}

void CharacterVerbs::BakingGiggle() {
    Trigger("BakingGiggle");
}

void CharacterVerbs::BakingMix() {
    Trigger("BeginStirring");
}

void CharacterVerbs::BakingDropMixture() {
    Trigger("DropMixture");
}

void CharacterVerbs::BakingPreparePourMixture() {
    Trigger("PrepareToPourMixture");
}

void CharacterVerbs::BakingIcing() {
    Trigger("Icing");
}

void CharacterVerbs::PickUpTray() {
    Trigger("PickUpTray");
}

void CharacterVerbs::PutDownTray() {
    Trigger("PutDownTray");
}

// Turns her towards the chair, moves her up in two tweens and then turns her to the front. They
// are all started at once and follow one another through their delays.
void CharacterVerbs::ClimbChair(Vec3 climbPosition) {
    CharacterBehaviour& c = Character();
    c.StopLookAtCamera();
    Vec3 here = object().position();
    // Her own height is used for the target, so the direction is level and she does not tilt
    // towards the seat.
    Vec3 d = Vec3(climbPosition.x, here.y, climbPosition.z) - here;
    // Standing right at the spot gives a zero vector, which cannot be normalized; she then keeps
    // her heading.
    if (glm::length(d) > 0.f) {
        Quat look = glm::quatLookAtLH(glm::normalize(d), kUp);
        Tweens::PlayTweenRotation(object(), ToEuler(look), kClimbTurn, Ease::outQuad);
    }
    Trigger("ClimbChairUp");
    // The first leg does all the climbing and half the way across. From (0, 0, 0) to (2, 1, 0), d
    // is (2, 0, 0), so it ends at (1, 1, 0) and the second leg covers the rest at seat height.
    Tweens::PlayTweenPosition(object(), climbPosition - d * 0.5f, kClimbUp, Ease::outQuad);
    Tweens::PlayTweenPosition(object(), climbPosition, kClimbUp, kClimbOn, Ease::inQuad);
    // The delay is the sum of both legs, so she turns to the front only once she is on the chair.
    Tweens::PlayTweenRotation(object(), Vec3(0), kClimbUp + kClimbOn, kClimbFaceFront,
                              Ease::inQuad);
}

void CharacterVerbs::Cheer() {
    Trigger("Cheer");
    if (CharacterExpressions* face = Character().Expressions.get()) {
        face->SetExpression(0.f, Expr::Smiling_EyesClosed, kCheerSmile);
    }
}

// --- The parcel ---

void CharacterVerbs::NodPositive() {
    if (CharacterExpressions* face = Character().Expressions.get()) {
        face->SetExpression(0.f, Expr::Smiling_EyesClosed, kNodSmile);
    }
    Trigger("NodPositive");
}

// --- Gardening ---

void CharacterVerbs::Dig() {
    CharacterBehaviour& c = Character();
    c.ChangeState(CharacterBehaviour::GardeningState);
    Trigger("Dig");
    auto* clips = c.AudioClips();
    // Without clips the state and the animation still happen; only sound and speech are left out.
    if (!clips) {
        return;
    }
    if (const SoundClip* clip = RandomClip(world(), clips->DigClips)) {
        c.PlaySfxClip(*clip, kDigSoundDelay, false);
    }
    // Comparing with one minus the chance gives that chance: 0.25 would need a value above 0.75.
    // Failing that, she says an idle line instead.
    if (world().random().Value() > 1.f - kDigLineChance) {
        c.Say(NextLine(clips->Garden.NuppiDigging));
    } else {
        c.Say(NextLine(clips->VoiceIdles));
    }
}

void CharacterVerbs::WaterPlant() {
    CharacterBehaviour& c = Character();
    c.ChangeState(CharacterBehaviour::GardeningState);
    Trigger("WaterPlant");
    // The turn is relative to the way she already faces.
    object().Rotate(Vec3(0, kWaterTurnDegrees, 0));
    if (c.AudioClips()) {
        c.Say(NextLine(c.AudioClips()->Garden.NuppiWatering));
    }
}

void CharacterVerbs::Sow() {
    CharacterBehaviour& c = Character();
    c.ChangeState(CharacterBehaviour::GardeningState);
    Trigger("PlantSeed");
    // The clips are tested first, so without them no random number is drawn.
    if (c.AudioClips() && world().random().Value() > 1.f - kSowLineChance) {
        VoiceOverItemReference line = NextLine(c.AudioClips()->Garden.SeedPlanted);
        // The line is chosen now and copied into the callback, since the local is gone by the time
        // it runs. Her character is looked up again at that moment.
        CallLater("SowLine", kSowLineDelay, [this, line] { Character().Say(line); });
    }
}

void CharacterVerbs::TendPlant() {
    CharacterBehaviour& c = Character();
    c.ChangeState(CharacterBehaviour::GardeningState);
    Trigger("TendPlant");
    auto* clips = c.AudioClips();
    if (!clips) {
        return;
    }
    if (const SoundClip* clip = RandomClip(world(), clips->PatClips)) {
        c.PlaySfxClip(*clip, kPatSoundDelay, false);
    }
    Random& rng = world().random();
    // The second test draws a new number, so the odds are one half for NoHarvest and a quarter
    // each for NuppiTending and the idle lines.
    if (rng.Value() < 0.5f) {
        c.Say(NextLine(clips->Garden.NoHarvest));
    } else if (rng.Value() < 0.5f) {
        c.Say(NextLine(clips->Garden.NuppiTending));
    } else {
        c.Say(NextLine(clips->VoiceIdles));
    }
}

void CharacterVerbs::Harvest(SceneObject& plantView) {
    StartRoutine(HarvestRoutine(Ref(plantView)));
}

// Plays the pick, takes the plant out at the animation's moment, puts it in her hand and talks
// about it at the end. A plant that is gone at the start or at that moment ends the routine there.
Routine CharacterVerbs::HarvestRoutine(Ref<SceneObject> plantObject) {
    CharacterBehaviour& c = Character();
    // Finds the view anew on each call, so a plant destroyed during a wait shows up as null
    // instead of a dangling pointer.
    auto plant = [&]() -> IGardenPlantView* {
        SceneObject* o = plantObject.get();
        return o ? FindOn<IGardenPlantView>(*o) : nullptr;
    };
    if (!plant()) {
        co_return;
    }
    if (LookAtOverride* head = c.HeadLookAt.get()) {
        head->Stop();
    }
    // Clamped once, so that the animator, the tilt and the timings all work with the same
    // animation.
    int a = std::clamp(plant()->HarvestAnimation(), 0, 2);
    if (Animator* animator = c.animator()) {
        animator->SetInteger("PickAnimIndex", a);
    }
    Trigger("Pick");
    // Only the third animation tilts the plant, after a delay of its own, while she is still
    // pulling.
    if (a == 2) {
        Tweens::PlayTweenLocalRotation(*plantObject.get(), kPickTilt, kPickRotationDelay,
                                       kPickRotation, Ease::outQuad, nullptr);
    }
    co_await Seconds(PickMoment(a));
    if (!plant()) {
        co_return;
    }
    if (c.AudioClips() && c.AudioClips()->HarvestFlower) {
        c.PlaySfxClip(c.AudioClips()->HarvestFlower, 0.f, false);
    }
    plant()->UpdateViewHarvested();
    // The plant leaves its old parent before the hand takes it, and dragging is enabled only after
    // that.
    plantObject.get()->SetParent(nullptr, true);
    if (auto* hand = object().GetComponent<Holder>()) {
        hand->Hold(*plantObject.get());
    }
    Trigger("ReleaseHands");
    plant()->EnableDragging();
    // Copied while the plant is known to exist; it may be gone after the next wait, and nothing
    // past that wait touches it.
    std::string category = plant()->ItemCategory();
    std::string id = plant()->ItemID();
    co_await Seconds(PickEnd(a));
    if (auto* clips = c.AudioClips()) {
        if (category == "Vegetables") {
            const VoiceSet& lines = clips->Garden.CarrotHarvested;
            float r = world().random().Value();
            if (r < kCarrotSecondPair) {
                size_t first = r < kCarrotFirstPair ? 0 : 2;
                SayBoth(LineAt(lines, first), LineAt(lines, first + 1));
            } else {
                c.Say(LineAt(lines, 4));
            }
        } else {
            c.Say(RandomLine(world(), clips->Garden.PickFlower));
        }
    }
    if (AnalyticsManager::Exists()) {
        AnalyticsManager::Instance().GardenHarvest(id);
    }
    c.UpdateArmsPosition();
}

// Two lines as one dialog, the second after the first; without a narrator only the first.
void CharacterVerbs::SayBoth(const VoiceOverItemReference& a, const VoiceOverItemReference& b) {
    if (NarratorManager* narrator = NarratorManager::GetInstance()) {
        narrator->StartDialog(a, b);
    } else {
        Character().Say(a);
    }
}

// --- The fetch game ---

void CharacterVerbs::PlayingThrowBall(int step) {
    // Step counts from 0 and is added to FetchFirstStep, so step 2 gives the third fetch state.
    // The current state has to be read before ChangeState overwrites it.
    CharacterBehaviour& c = Character();
    int state = c.GetState();
    bool fetching =
        state >= CharacterBehaviour::FetchFirstStep && state <= CharacterBehaviour::FetchLastStep;
    // The animation starts only on entering the game. Step 0 during play just sets the state back,
    // without starting the pose again.
    if (step == 0 && !fetching) {
        // A yawn or idle variation already scheduled would otherwise break into the game.
        c.CancelCall("Yawn");
        c.CancelCall("IdleVariation");
        Trigger("PlayThrowBall");
    }
    c.StopLookAtCamera();
    c.ChangeState(CharacterBehaviour::FetchFirstStep + step);
}

} // namespace nuppi
