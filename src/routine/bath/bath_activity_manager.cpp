// The bath's start, its set-up behind the fade, the bubble-bath pour, its end and the tear-down.
#include "routine/bath/bath_activity_manager.h"

#include "engine/animation/animator.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_file.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/platform/device.h"
#include "engine/platform/settings_store.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/camera/camera_manager.h"
#include "foundation/components/spawner.h"
#include "foundation/config/game_configuration_manager.h"
#include "foundation/tweens/tween_components.h"
#include "foundation/tweens/tweens.h"
#include "foundation/ui/screen_transition_manager.h"
#include "foundation/util/brand_colors.h"
#include "foundation/util/list_extensions.h"
#include "routine/activity/activity_ui.h"
#include "state/items/inventory_manager.h"
#include "state/items/item_types.h"
#include "state/time/time_controller.h"
#include "world/actions/character_verbs.h"
#include "world/character/character_behaviour.h"
#include "world/drag/drag_manager.h"
#include "world/drag/holder.h"
#include "world/drag/recipient.h"
#include "world/interaction/input_handler.h"
#include "world/interaction/pressable_object.h"
#include "world/interaction/world_interaction_manager.h"
#include "world/rooms/environment_manager.h"

namespace nuppi {

namespace {

using Ease = Tweens::EasingMode;

// Used in pairs: StartActivity suspends and SetUp gives input back, then EndActivity suspends and
// TearDown gives it back. A new early return between the two halves of a pair would leave the
// world deaf to taps.
void SuspendWorldInput(bool suspend) {
    if (auto* router = WorldInteractionManager::GetInstance()) {
        router->SetSuspendInput(suspend);
    }
}

// The lock is held for the whole bath, from StartActivity to TearDown, unlike the input
// suspension, which covers only the way in and the way out.
void LockRooms(bool lock) {
    if (auto* rooms = EnvironmentManager::GetInstance()) {
        rooms->LockEnvironment(lock);
    }
}

// Hands back a copy, so the cue passed on from the temporary stays valid for the whole PlayMusic
// call.
AudioConfiguration MusicCues() {
    GameConfigurationManager& config = GameConfigurationManager::Instance();
    config.Initialize();
    return config.Audio() ? *config.Audio() : GameConfigurationManager::FallbackAudio();
}

void PlayMusic(const MusicCue& cue) {
    AudioManager* audio = AudioManager::GetInstance();
    if (!audio || cue.empty()) {
        return;
    }
    const std::string& track = ListExtensions::Next(cue);
    if (!track.empty()) {
        audio->PlayBackgroundSound(track, 0.f, BathActivityManager::kMusicFadeOut,
                                   BathActivityManager::kMusicDelayIn,
                                   BathActivityManager::kMusicFadeIn);
    }
}

// Falls back in two cases: when there is no configuration manager, and when there is one without
// gameplay settings. EndActivity gives the result to the time controller as the length of the
// bath.
float BathMinutes() {
    if (!GameConfigurationManager::Exists()) {
        return GameConfigurationManager::FallbackGameplay().BathActivityModifier;
    }
    const auto& gameplay = GameConfigurationManager::Instance().Gameplay();
    return gameplay ? gameplay->BathActivityModifier
                    : GameConfigurationManager::FallbackGameplay().BathActivityModifier;
}

// A bath toy's template: "Models/Items/Bath/RubberDuck" is made from
// "Templates/BathToys/RubberDuck", which mounts that model with the toy's collider and drag.
std::string BathToyTemplatePath(const std::string& prefab) {
    // A path without a slash is taken whole, so plain "RubberDuck" leads to the same template as
    // the full model path.
    auto slash = prefab.find_last_of('/');
    return "Templates/BathToys/" + (slash == std::string::npos ? prefab : prefab.substr(slash + 1));
}

void SetColliderEnabled(SceneObject* object, bool enabled) {
    if (object) {
        if (auto* collider = object->GetComponent<Collider>()) {
            collider->SetEnabled(enabled);
        }
    }
}

// The tween finishes later, when the source may already be destroyed, so the callback holds a Ref
// and looks it up again instead of keeping the pointer. With stopAfter set, a source faded to 0 is
// stopped at the end and does not play on unheard.
void FadeSource(AudioSource* source, float volume, float duration, Ease ease, bool stopAfter) {
    if (!source) {
        return;
    }
    Ref<AudioSource> ref(*source);
    Tweens::PlayTweenVolume(*source, volume, duration, ease, [ref, stopAfter] {
        if (stopAfter) {
            if (AudioSource* s = ref.get()) {
                s->Stop();
            }
        }
    });
}

void Play(AudioSource* source) {
    if (source) {
        source->Play();
    }
}

} // namespace

// Mixes a pale, slightly transparent foam from the item's colour. Red gives (1, 0.7, 0.7, 0.9),
// since 0.7 + 0.3 * 0 is 0.7 for green and blue. Green gives (0.7, 1, 0.7, 0.9), and any other
// colour gives white with alpha 0.9.
Color BathActivityManager::FoamColor(const BubbleBathItem& item) {
    Color tint = Color(1, 1, 1, 1);
    if (item.Color == BubbleBathColor::Red) {
        tint = Color(1, 0, 0, 1);
    } else if (item.Color == BubbleBathColor::Green) {
        tint = Color(0, 1, 0, 1);
    }
    return Color(0.7f + 0.3f * tint.r, 0.7f + 0.3f * tint.g, 0.7f + 0.3f * tint.b,
                 0.6f + 0.3f * tint.a);
}

void BathActivityManager::Fields(FieldVisitor& v) {
    ActivityManager::Fields(v);
    v("m_activiyStarters", m_activiyStarters);
    v("m_activiyEnders", m_activiyEnders);
    v("m_activityCamera", m_activityCamera);
    v("m_characterSpot", m_characterSpot);
    v("m_exitSpot", m_exitSpot);
    v("m_waterAnimator", m_waterAnimator);
    v("m_tapWaterAnimator", m_tapWaterAnimator);
    v("m_waterLevel", m_waterLevel);
    v("m_towel", m_towel);
    v("m_soapTransform", m_soapTransform);
    v("m_dropSplashTransform", m_dropSplashTransform);
    v("m_bathtubLimitLeft", m_bathtubLimitLeft);
    v("m_bathtubLimitRight", m_bathtubLimitRight);
    v("m_toy", m_toy);
    v("m_toyFallingPosition", m_toyFallingPosition);
    v("m_toyDropPosition", m_toyDropPosition);
    v("m_toyRecipient", m_toyRecipient);
    v("m_sudTemplate", m_sudTemplate);
    v("m_bubblesParticleSystem", m_bubblesParticleSystem);
    v("m_bathBubbleSpawner", m_bathBubbleSpawner);
    v("m_bubblesAudioSource", m_bubblesAudioSource);
    v("m_diveAudioSource", m_diveAudioSource);
    v("m_splashAudioSource", m_splashAudioSource);
    v("m_pickUpToyAudioSource", m_pickUpToyAudioSource);
    v("m_toyAudioSource", m_toyAudioSource);
    v("m_putDownToyAudioSource", m_putDownToyAudioSource);
    v("m_tapLoopAudioSource", m_tapLoopAudioSource);
    v("m_tubBubblesAudioSource", m_tubBubblesAudioSource);
    v("m_bubbleBathObject", m_bubbleBathObject);
    v("m_bathFoam", m_bathFoam);
    v("m_sudMinSpacing", m_sudMinSpacing);
    v("m_clickDistanceThreshold", m_clickDistanceThreshold);
}

void BathActivityManager::OnStart() {
    ActivityManager::OnStart();
    // Any one of the starters begins the bath and any one of the enders finishes it; empty
    // references are passed over.
    for (const auto& r : m_activiyStarters) {
        if (PressableObject* p = r.get()) {
            p->OnClicked.Attach(this, &BathActivityManager::StartActivity);
        }
    }
    for (const auto& r : m_activiyEnders) {
        if (PressableObject* p = r.get()) {
            p->OnClicked.Attach(this, &BathActivityManager::EndActivity);
        }
    }
    // The toy's rest place is recorded while it still stands there, in world and in local terms
    // along with its parent, because the bath moves it about. The towel and soap poses below are
    // taken for the same reason, and TearDown relies on them.
    if (SceneObject* toy = m_toy.get()) {
        m_toyPosition = toy->position();
        m_toyEuler = toy->eulerAngles();
        m_toyRestLocalPosition = toy->localPosition();
        m_toyRestLocalEuler = toy->localEulerAngles();
        m_toyPlaceholderParent = Ref<SceneObject>(toy->parent());
    }
    if (Animator* towel = m_towel.get()) {
        m_towelPosition = towel->object().position();
        m_towelEuler = towel->object().eulerAngles();
        if (auto* p = towel->object().GetComponent<PressableObject>()) {
            p->OnPressed.Attach(this, &BathActivityManager::TowelPressed);
            p->OnReleased.Attach(this, &BathActivityManager::TowelReleased);
            p->OnClicked.Attach(this, &BathActivityManager::UseTowel);
        }
        // The towel cannot be touched outside a bath: SetUp turns its collider on and TearDown
        // turns it off again.
        SetColliderEnabled(&towel->object(), false);
    }
    if (SceneObject* soap = m_soapTransform.get()) {
        m_soapPosition = soap->position();
        m_soapAngles = soap->eulerAngles();
        if (auto* p = soap->GetComponent<PressableObject>()) {
            p->OnPressed.Attach(this, &BathActivityManager::SoapPressed);
            p->OnReleased.Attach(this, &BathActivityManager::SoapReleased);
            p->OnClicked.Attach(this, &BathActivityManager::UseSoap);
        }
    }
    if (SceneObject* bottle = m_bubbleBathObject.get()) {
        if (auto* p = bottle->GetComponent<PressableObject>()) {
            p->OnClicked.Attach(this, &BathActivityManager::PourFoam);
        }
    }
    // Called only to fill the cached reference. If Nuppi is not there yet, the next call to
    // Character tries again.
    Character();
    // Replaces whatever value Fields brought in. The distance is a share of the screen's height,
    // so a screen twice as high allows twice as many pixels before a press stops counting as a
    // click.
    m_clickDistanceThreshold =
        WorldInteractionManager::kClickScreenFraction * static_cast<float>(device::ScreenHeight());
}

// A manager destroyed in the middle of a bath has not been through TearDown. Without these calls
// the input handler would go on calling into an object that no longer exists.
void BathActivityManager::OnDestroy() {
    if (InputHandler* input = InputHandler::GetInstance()) {
        input->OnPressed.Detach(this);
        input->OnReleased.Detach(this);
        input->OnDragged.Detach(this);
    }
    ActivityManager::OnDestroy();
}

// Keeps a reference to Nuppi and searches again whenever it has gone empty. The result can still
// be null, so callers test it.
CharacterBehaviour* BathActivityManager::Character() {
    if (!m_character.get()) {
        if (CharacterBehaviour* c = CharacterBehaviour::GetInstance()) {
            m_character = Ref<CharacterBehaviour>(*c);
        }
    }
    return m_character.get();
}

float BathActivityManager::Now() const {
    return static_cast<float>(world().time().time);
}

// m_lastActionTime holds the moment the current action ends, not when it began. An action of 1.5 s
// started at 12.0 sets 13.5: a try at 13.0 returns false and one at 13.5 runs. The time is set
// before the action is called, so an action that tries another from inside is refused while its
// duration is above zero.
bool BathActivityManager::TryAction(float duration, const std::function<void()>& action) {
    if (Now() < m_lastActionTime) {
        return false;
    }
    m_lastActionTime = Now() + duration;
    action();
    return true;
}

// Returns true only with a bubble bath in item. Without an inventory, item is left as it was; with
// an inventory that has none, it becomes null.
bool BathActivityManager::TryGetBubbles(std::shared_ptr<BubbleBathItem>& item) const {
    if (!InventoryManager::Exists()) {
        return false;
    }
    item = InventoryManager::Instance().First<BubbleBathItem>();
    return item != nullptr;
}

// --- Start ---

void BathActivityManager::StartActivity() {
    // The three refusals come before any lock, suspension or sound, so a refused start leaves
    // nothing to undo.
    if (auto* rooms = EnvironmentManager::GetInstance(); rooms && rooms->Transitioning()) {
        log::Info("BathActivityManager::StartActivity - Nuppi is transitioning, cannot start "
                  "bath activity.");
        return;
    }
    if (m_started) {
        return;
    }
    if (!Character()) {
        log::Info("BathActivityManager::StartActivity - There is no Nuppi here to bathe.");
        return;
    }
    AnalyticsManager::Instance().BathStartActivity();
    LockRooms(true);
    SuspendWorldInput(true);
    if (CharacterBehaviour* c = Character()) {
        c->SuppressYawn = true;
    }

    // The tap runs in view until the cover is down; SetUp then stops the water and fades both
    // sounds out.
    if (Animator* tap = m_tapWaterAnimator.get()) {
        tap->SetTrigger("PourStraight");
    }
    Play(m_tapLoopAudioSource.get());
    Play(m_tubBubblesAudioSource.get());
    FadeSource(m_tubBubblesAudioSource.get(), 1.f, kTapBubblesFadeIn, Ease::inQuad, false);
    FadeSource(m_tapLoopAudioSource.get(), 1.f, kTapLoopFadeIn, Ease::outQuad, false);

    // TearDown destroys the last bath's toys but leaves their references in the list, so it is
    // emptied here before the new ones go in.
    m_toyInstances.clear();
    if (InventoryManager::Exists()) {
        // Takes the owned bath items that are not used up. The cast below then passes over those
        // that are not toys or name no model.
        auto owned = InventoryManager::Instance().All(
            [](const InventoryItem& i) { return i.itemType == ItemType::Bath && !i.Consumable; });
        for (const auto& item : owned) {
            log::Info("BathActivityManager::StartActivity - {}", item->ToString());
            auto* toyItem = dynamic_cast<BathToyItem*>(item.get());
            if (!toyItem || !toyItem->Prefab || toyItem->Prefab->empty()) {
                continue;
            }
            auto toyTemplate = Resources::TryLoad<Template>(BathToyTemplatePath(*toyItem->Prefab));
            if (!toyTemplate) {
                log::Warning("The BathToy prefab '{}' could not be loaded as a resource.",
                             *toyItem->Prefab);
                // A missing template costs only that one toy; the others and the bath itself go
                // on.
                continue;
            }
            SceneObject* toy = toyTemplate->Instantiate(world(), &object());
            if (!toy) {
                continue;
            }
            toy->SetActive(false);
            m_toyInstances.emplace_back(*toy);
            SetupToy(*toy);
        }
    }

    // Must be set before the cover is asked for. SetUp does nothing without it, and without a
    // transition manager SetUp runs straight away. It also refuses a second tap on a starter while
    // the cover comes down.
    m_started = true;
    m_poured = false;
    PlayMusic(MusicCues().Bath);
    FadeInAmbientAudio(kAmbientDelayIn, kAmbientFadeIn);
    if (ScreenTransitionManager* fade = ScreenTransitionManager::Instance()) {
        fade->Transition(
            kStartCoverDelayIn, kCoverDelayOut, [this] { SetUp(); },
            ScreenTransitionManager::TransitionColors::Blue, "TransitionBath");
    } else {
        SetUp();
    }
}

void BathActivityManager::SetUp() {
    // A cover's action that arrives once TearDown has ended the bath finds nothing to prepare.
    if (!m_started) {
        return;
    }
    // Remembers the very item whose colour the bottle shows, so the pour uses up that one. Cleared
    // first, it also makes PourFoam refuse when there is no bubble bath.
    m_pourItem.reset();
    if (SceneObject* bottle = m_bubbleBathObject.get()) {
        std::shared_ptr<BubbleBathItem> item;
        if (TryGetBubbles(item)) {
            m_pourItem = item;
            Color c = BrandColors::White;
            if (item->Color == BubbleBathColor::Red) {
                c = BrandColors::Red;
            } else if (item->Color == BubbleBathColor::Green) {
                c = BrandColors::Green;
            }
            if (auto* r = bottle->GetComponentInChildren<Renderer>(true)) {
                if (auto m = r->material()) {
                    m->color = c;
                }
            }
            // Shown only after it has been tinted, so the colour of an earlier bath is not seen.
            bottle->SetActive(true);
        } else {
            bottle->SetActive(false);
            log::Info("BathActivityManager::SetUp - No bubble bath to pour.");
        }
    }

    if (CharacterBehaviour* c = Character()) {
        if (auto* holder = c->object().GetComponent<Holder>()) {
            // Whatever Nuppi carries is put down and her walk is stopped before she is placed in
            // the tub, while the cover hides the jump.
            holder->Drop();
        }
        c->Stop();
        if (SceneObject* spot = m_characterSpot.get()) {
            c->object().SetPositionAndRotation(spot->position(), spot->rotation());
        }
        c->SetAnimator(CharacterBehaviour::AnimatorType::Bath);
        if (CharacterVerbs* verbs = CharacterVerbs::GetInstance()) {
            verbs->Bath();
            verbs->Naked();
        }
    }
    if (Animator* water = m_waterAnimator.get()) {
        water->SetTrigger("Idle");
    }
    if (InputHandler* input = InputHandler::GetInstance()) {
        // Attached only now, so presses during the way in do not reach the bath. TearDown detaches
        // the same three.
        input->OnPressed.Attach(this, &BathActivityManager::BathPress);
        input->OnReleased.Attach(this, &BathActivityManager::BathRelease);
        input->OnDragged.Attach(this, &BathActivityManager::BathDrag);
    }
    for (const auto& r : m_activiyStarters) {
        if (PressableObject* p = r.get()) {
            p->object().SetActive(false);
        }
    }
    CallLater("EnableActivityEnders", kEndersAfter, &BathActivityManager::EnableActivityEnders);
    // Without a bath toy there is nothing to float in: washing and bubbles go on as usual.
    if (!m_toyInstances.empty()) {
        StartRoutine(BringToyBoat());
    }
    if (Spawner* spawner = m_bathBubbleSpawner.get()) {
        spawner->StartSpawning();
    }
    if (CameraManager* cameras = CameraManager::GetInstance(); cameras && m_activityCamera.get()) {
        cameras->SetCamera(*m_activityCamera);
    }
    // The recipients on Nuppi are out of reach during the bath; TearDown turns their colliders on
    // again.
    SetRecipientsOnCharacter(false);
    if (SceneObject* soap = m_soapTransform.get()) {
        soap->SetActive(true);
        // A bath left while the soap was resting from its last use finds it usable again.
        CancelCall("EnableSoap");
        SetColliderEnabled(soap, true);
    }
    if (Animator* tap = m_tapWaterAnimator.get()) {
        tap->SetTrigger("Stop");
    }
    // Clears a wait that a long action of the previous bath may have left, so the first TryAction
    // of this one goes through.
    m_lastActionTime = Now();
    StartRoutine(ActivityUpdate());
    // These replace the fade-ins from StartActivity and stop both sources once they are silent.
    FadeSource(m_tubBubblesAudioSource.get(), 0.f, kTapFadeOut, Ease::inQuad, true);
    FadeSource(m_tapLoopAudioSource.get(), 0.f, kTapFadeOut, Ease::outQuad, true);
    if (Animator* towel = m_towel.get()) {
        SetColliderEnabled(&towel->object(), true);
    }
    // Given back only when Nuppi, the props and the handlers are in place, so no tap meets a
    // half-prepared bath.
    SuspendWorldInput(false);
    CallLater("ShowUI", kShowUIAfter, &BathActivityManager::ShowUI);
    log::Info("BathActivityManager::SetUp - Nuppi is in the bath.");
}

void BathActivityManager::EnableActivityEnders() {
    for (const auto& r : m_activiyEnders) {
        if (PressableObject* p = r.get()) {
            p->object().SetActive(true);
        }
    }
}

void BathActivityManager::ShowUI() {
    if (ActivityUI* ui = ActivityUI::GetInstance()) {
        ui->ShowUI([this] { EndActivity(); });
        // Asked for on each bath, because EndActivity hides the button.
        ui->ShowButtonCancel(true);
    }
}

// --- The bubble bath ---

void BathActivityManager::PourFoam() {
    // One pour per bath: the bottle's item is used up by the first tap.
    if (!m_started || m_poured || !m_pourItem) {
        return;
    }
    // Set before the pour begins, so a second tap while the bottle is still tilting is refused.
    m_poured = true;
    UseFoam(m_pourItem);
}

void BathActivityManager::UseFoam(const std::shared_ptr<BubbleBathItem>& item) {
    SceneObject* bottle = m_bubbleBathObject.get();
    if (!bottle || !item) {
        return;
    }
    // The rest pose is read before any tween moves the bottle. Both movements are measured from
    // it, and the last callback puts the bottle back there for the next bath.
    const Vec3 p = bottle->position();
    const Vec3 e = bottle->eulerAngles();
    const Color foam = FoamColor(*item);

    auto* fluid = bottle->GetComponentInChildren<Animator>(true);
    if (fluid) {
        if (auto* r = fluid->object().GetComponentInChildren<Renderer>(true)) {
            if (auto m = r->material()) {
                m->color = foam;
            }
        }
    }
    // The callbacks below run later, when these objects may be gone, so they hold references and
    // test them. The foam colour is copied into the first callback for the same reason.
    Ref<Animator> fluidRef(fluid);
    Ref<Spawner> spawner = m_bathBubbleSpawner;
    // The bottle rises and tips over the same time, and only when it is up do the stream and the
    // tinted bubbles begin.
    Tweens::PlayTweenPosition(*bottle, p + kBottleLiftOffset, 0.f, kBottleLift, Ease::outQuad,
                              [fluidRef, spawner, foam] {
                                  if (Animator* f = fluidRef.get()) {
                                      f->object().SetActive(true);
                                      f->SetTrigger("PourCurved");
                                  }
                                  if (Spawner* s = spawner.get()) {
                                      s->SetColor(foam);
                                  }
                              });
    Tweens::PlayTweenRotation(*bottle, e + Vec3(0, 0, kBottleTip), 0.f, kBottleLift, Ease::outQuad);
    for (const auto& r : m_bathFoam) {
        if (TweenScale* heap = r.get()) {
            heap->object().SetActive(true);
            // Shrunk to nothing before the tween plays, so a heap does not flash up at full size
            // first.
            heap->object().SetLocalScale(0.f);
            if (auto* renderer = heap->object().GetComponentInChildren<Renderer>(true)) {
                if (auto m = renderer->material()) {
                    m->color = foam;
                }
            }
            heap->Play();
        }
    }
    Ref<SceneObject> bottleRef(*bottle);
    // Starts after its own delay, counted from the tap like the lift, so kBottleDropDelay has to
    // leave room for kBottleLift and the pouring.
    Tweens::PlayTweenPosition(*bottle, p + kBottleDropOffset, kBottleDropDelay, kBottleDrop,
                              Ease::inQuad, [this, bottleRef, fluidRef, p, e] {
                                  // A bath left while it poured has put the bottle away: no
                                  // splash in the room she is back in.
                                  if (m_started) {
                                      SplashWater(p);
                                  }
                                  // The stream stops while the bottle is still out.
                                  if (Animator* f = fluidRef.get()) {
                                      // A trigger is sent only to a stream that is active in the
                                      // scene; after TearDown has hidden the bottle it no longer
                                      // is.
                                      if (f->object().activeInHierarchy()) {
                                          f->SetTrigger("Stop");
                                      }
                                      f->object().SetActive(false);
                                  }
                                  if (SceneObject* b = bottleRef.get()) {
                                      // Hidden before it is moved back, so the jump to the rest
                                      // pose is not seen.
                                      b->SetActive(false);
                                      b->SetPosition(p);
                                      b->SetEulerAngles(e);
                                  }
                              });
    if (InventoryManager::Exists()) {
        InventoryManager& inventory = InventoryManager::Instance();
        // The item leaves the inventory as the pour starts, not when the animation ends. The
        // caller's shared pointer keeps it alive, so its colour can still be logged below.
        inventory.Remove(item.get());
        inventory.Serialize();
        // On the disk at once: a stop while it pours must not give the bubble bath back.
        SettingsStore::Current().Save();
    }
    log::Info("BathActivityManager::UseFoam - {} bubble bath poured.",
              item_names::ToString(item->Color));
}

void BathActivityManager::DisableFoamBottle() {
    if (SceneObject* bottle = m_bubbleBathObject.get()) {
        bottle->SetActive(false);
    }
}

void BathActivityManager::SplashWater(Vec3 position) {
    Play(m_putDownToyAudioSource.get());
    if (SceneObject* splash = m_dropSplashTransform.get()) {
        Vec3 at = splash->position();
        // Only x and z follow the given position; the height stays that of the splash object. A
        // bottle at (1.2, 2, 0.4) and a splash at height 0.8 give (1.2, 0.8, 0.4).
        splash->SetPosition(Vec3(position.x, at.y, position.z));
    }
    if (Animator* water = m_waterAnimator.get()) {
        water->Play("BathWaterDropletSplash", 1, 0.f);
    }
}

// --- End ---

void BathActivityManager::EndActivity() {
    if (!m_started) {
        return;
    }
    AnalyticsManager::Instance().ExitActivity();
    SuspendWorldInput(true);
    if (CharacterBehaviour* c = Character()) {
        c->SuppressYawn = false;
    }
    PlayMusic(MusicCues().Environment);
    FadeOutAmbientAudio(kAmbientFadeOut);
    if (TimeController::Exists()) {
        TimeController::Instance().EndActivity(this, BathMinutes());
    }
    if (ScreenTransitionManager* fade = ScreenTransitionManager::Instance()) {
        fade->Transition(
            0.f, kCoverDelayOut, [this] { TearDown(); },
            ScreenTransitionManager::TransitionColors::Blue, "TransitionHouse");
    } else {
        TearDown();
    }
    if (ActivityUI* ui = ActivityUI::GetInstance()) {
        ui->ShowButtonCancel(false);
    }
    // A bath ended before kEndersAfter has passed would otherwise show the enders while the cover
    // is still coming down.
    CancelCall("EnableActivityEnders");
}

void BathActivityManager::TearDown() {
    CharacterBehaviour* c = Character();
    if (c) {
        if (auto* body = c->object().GetComponentInChildren<Animator>()) {
            body->Play("Bath");
        }
    }
    LockRooms(false);
    // The drag and the press are ended first, while the toys and the soap still exist and the
    // handlers are still attached, as if the finger had been lifted.
    if (DragManager* drag = DragManager::GetInstance()) {
        drag->Release();
    }
    BathRelease(Vec2(0));
    ReturnSoap();

    log::Info("Destroying Toys");
    for (const auto& r : m_toyInstances) {
        if (SceneObject* toy = r.get()) {
            toy->SetActive(false);
            // Hidden at once but destroyed a little later, so the steps below can still reach a
            // toy that was being played with.
            world().Destroy(*toy, kToyDestroyAfter);
        }
    }
    if (SceneObject* bottle = m_bubbleBathObject.get()) {
        bottle->SetActive(false);
    }
    if (m_playingToy) {
        StopPlayingWithToy();
    }
    if (c) {
        if (SceneObject* spot = m_exitSpot.get()) {
            c->object().SetPosition(spot->position());
        }
        if (CharacterVerbs* verbs = CharacterVerbs::GetInstance()) {
            verbs->Dressed();
        }
        c->Idle(kDressedIdleAfter);
    }
    // The towel's making room for her moves the toy's rest place for a while; a bath left in
    // that while puts it back.
    if (m_moveToyPivotRoutine.running()) {
        m_toyPosition = m_toyRestBeforeMove;
    }
    // From here a pour still in the air no longer splashes. Stopping the routines ends
    // ActivityUpdate, and cancelling the calls keeps a waiting ShowUI from bringing the exit
    // button up after the bath.
    m_started = false;
    StopAllRoutines();
    CancelAllCalls();
    if (SceneObject* soap = m_soapTransform.get()) {
        soap->SetParent(&object(), true);
        soap->SetActive(false);
    }
    // The reverse of SetUp: the starters come back and the enders go, ready for the next bath.
    for (const auto& r : m_activiyStarters) {
        if (PressableObject* p = r.get()) {
            p->object().SetActive(true);
        }
    }
    for (const auto& r : m_activiyEnders) {
        if (PressableObject* p = r.get()) {
            p->object().SetActive(false);
        }
    }
    ReturnToyToRest();
    m_droppedToy = false;
    m_pickingToy = false;
    if (Spawner* spawner = m_bathBubbleSpawner.get()) {
        spawner->Stop();
    }
    if (InputHandler* input = InputHandler::GetInstance()) {
        input->OnPressed.Detach(this, &BathActivityManager::BathPress);
        input->OnReleased.Detach(this, &BathActivityManager::BathRelease);
        input->OnDragged.Detach(this, &BathActivityManager::BathDrag);
    }
    StartClearing(m_sudsInUse);
    SetRecipientsOnCharacter(true);
    if (CameraManager* cameras = CameraManager::GetInstance()) {
        cameras->ReturnToMainCamera();
    }
    if (Animator* towel = m_towel.get()) {
        SetColliderEnabled(&towel->object(), false);
    }
    for (const auto& r : m_bathFoam) {
        if (TweenScale* heap = r.get()) {
            heap->object().SetActive(false);
        }
    }
    SuspendWorldInput(false);
    if (CharacterVerbs* verbs = CharacterVerbs::GetInstance()) {
        verbs->StopUsingTowel();
    }
    if (Animator* towel = m_towel.get()) {
        SceneObject& t = towel->object();
        // A tween still running would pull the towel away from its rest place again. The parent is
        // changed before the pose is set, so the recorded world position is what counts in the
        // end.
        Tweens::StopTweens(t);
        t.SetParent(&object(), true);
        t.SetPosition(m_towelPosition);
        t.SetEulerAngles(m_towelEuler);
        towel->SetTrigger("Drop");
    }
    m_removingBubble = false;
    StopRubbingEffects();
    // Scheduled after CancelAllCalls, which would otherwise have dropped it.
    CallLater("ReturnToGeneralAnimator", kGeneralAnimatorAfter,
              &BathActivityManager::ReturnToGeneralAnimator);
    log::Info("BathActivityManager::TearDown - Nuppi is out of the bath.");
}

void BathActivityManager::ReturnToGeneralAnimator() {
    if (CharacterBehaviour* c = Character()) {
        c->SetAnimator(CharacterBehaviour::AnimatorType::General);
    }
    Resources::UnloadUnused();
}

// Switches the colliders of the recipients on Nuppi and leaves her other colliders alone; a
// recipient without a collider is passed over.
void BathActivityManager::SetRecipientsOnCharacter(bool enabled) {
    CharacterBehaviour* c = Character();
    if (!c) {
        return;
    }
    for (Recipient* r : c->object().GetComponentsInChildren<Recipient>(true)) {
        SetColliderEnabled(&r->object(), enabled);
    }
}

void BathActivityManager::ReturnSoap() {
    if (SceneObject* soap = m_soapTransform.get()) {
        // The tweens are stopped first, or one still running would move the soap off the pose set
        // here, which OnStart recorded.
        Tweens::StopTweens(*soap);
        soap->SetPosition(m_soapPosition);
        soap->SetEulerAngles(m_soapAngles);
    }
}

} // namespace nuppi
