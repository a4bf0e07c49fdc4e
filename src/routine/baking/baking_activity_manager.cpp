// The bake's set-up, its shared machinery (sounds, the tap interval, input, cameras) and the end
// rules that the launcher runs behind its cover.
#include "routine/baking/baking_activity_manager.h"

#include "engine/animation/animator.h"
#include "engine/assets/scene_file.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/camera/camera_manager.h"
#include "foundation/components/look_at_override.h"
#include "foundation/config/game_configuration_manager.h"
#include "foundation/tweens/tweens.h"
#include "foundation/util/list_extensions.h"
#include "routine/activity/activity_ui.h"
#include "state/items/inventory_manager.h"
#include "state/items/item_types.h"
#include "state/time/time_controller.h"
#include "state/tutorial/tutorial_manager.h"
#include "world/actions/character_recipient.h"
#include "world/actions/character_verbs.h"
#include "world/character/character_behaviour.h"
#include "world/character/navigator_behaviour.h"
#include "world/clothes/cosmetic_equipment.h"
#include "world/clothes/cosmetic_equipment_holder.h"
#include "world/drag/carriable_item_view.h"
#include "world/drag/draggable_object.h"
#include "world/drag/eating.h"
#include "world/drag/holder.h"
#include "world/drag/recipient.h"
#include "world/interaction/input_handler.h"
#include "world/interaction/layer_masks_definitions.h"
#include "world/interaction/world_interaction_manager.h"
#include "world/narrator/narrator_manager.h"

namespace nuppi {

void BakingActivityManager::Fields(FieldVisitor& v) {
    v("m_standardCakeColor", m_standardCakeColor);
    v("m_chocolateCakeColor", m_chocolateCakeColor);
    v("m_bowlRecipient", m_bowlRecipient);
    v("m_bowlAnimator", m_bowlAnimator);
    v("m_mixturelAnimator", m_mixturelAnimator);
    v("m_cakeRecipient", m_cakeRecipient);
    v("m_cakeRenderers", m_cakeRenderers);
    v("m_wholeCakeIcingRenderers", m_wholeCakeIcingRenderers);
    v("m_icingRenderers", m_icingRenderers);
    v("m_fillPiecesRenderers", m_fillPiecesRenderers);
    v("m_mixtureGroup", m_mixtureGroup);
    v("m_decorationGroup", m_decorationGroup);
    v("m_icingGroup", m_icingGroup);
    v("m_toppingGroup", m_toppingGroup);
    v("m_chairPosition", m_chairPosition);
    v("m_chairClimbPosition", m_chairClimbPosition);
    v("m_tinTransform", m_tinTransform);
    v("m_ovenTransform", m_ovenTransform);
    v("m_ovenDoorTransform", m_ovenDoorTransform);
    v("m_plateTransform", m_plateTransform);
    v("m_platePosition", m_platePosition);
    v("m_mixtureTransform", m_mixtureTransform);
    v("m_tinMixturePosition", m_tinMixturePosition);
    v("m_tinPouringPosition", m_tinPouringPosition);
    v("m_raisingDough", m_raisingDough);
    v("m_tableCamera", m_tableCamera);
    v("m_ovenCamera", m_ovenCamera);
    v("m_flourBag", m_flourBag);
    v("m_flourBagAnimator", m_flourBagAnimator);
    v("m_flourParticles", m_flourParticles);
    v("m_flourPouringPosition", m_flourPouringPosition);
    v("m_cocoaBag", m_cocoaBag);
    v("m_cocoaBagAnimator", m_cocoaBagAnimator);
    v("m_cocoaParticles", m_cocoaParticles);
    v("m_cocoaPouringPosition", m_cocoaPouringPosition);
    v("m_milkBox", m_milkBox);
    v("m_milkParticles", m_milkParticles);
    v("m_milkPouringPosition", m_milkPouringPosition);
    v("m_milkFlowAnimator", m_milkFlowAnimator);
    v("m_eggBox", m_eggBox);
    v("m_eggs", m_eggs);
    v("m_cakeWhole", m_cakeWhole);
    v("m_cakeSliced", m_cakeSliced);
    v("m_slices", m_slices);
    v("m_cakeWholeAnimator", m_cakeWholeAnimator);
    v("m_sliceRenderers", m_sliceRenderers);
    v("m_icings", m_icings);
    v("m_icingColors", m_icingColors);
    v("m_spoon", m_spoon);
    v("m_mumAnimator", m_mumAnimator);
    v("m_mumFaceTransform", m_mumFaceTransform);
    v("m_mumHand", m_mumHand);
    v("m_mumPickTrayPosition", m_mumPickTrayPosition);
    v("m_mumPutInOvenPosition", m_mumPutInOvenPosition);
    v("m_extraIngredientPivots", m_extraIngredientPivots);
    v("m_extraIngredientsGroup", m_extraIngredientsGroup);
    v("m_toppingIngredientsPivots", m_toppingIngredientsPivots);
    v("m_cakeToppingPivots", m_cakeToppingPivots);
    v("m_rubishPosition", m_rubishPosition);
    v("m_eggCrackAudio", m_eggCrackAudio);
    v("m_icingBagAudio", m_icingBagAudio);
    v("m_milkPouringAudio", m_milkPouringAudio);
    v("m_flourPouringAudio", m_flourPouringAudio);
    v("m_ovenSequenceAudio", m_ovenSequenceAudio);
    v("m_stirringAudio", m_stirringAudio);
    v("m_putCakeTinDownAudio", m_putCakeTinDownAudio);
    v("m_itemsAppearAudio", m_itemsAppearAudio);
    v("m_itemPlaceInBowlAudio", m_itemPlaceInBowlAudio);
    v("m_itemPlaceOnCake", m_itemPlaceOnCake);
    v("m_pouringMixAudio", m_pouringMixAudio);
    v("m_mumHummingAudio", m_mumHummingAudio);
    v("m_mumAcknowledgeAudio", m_mumAcknowledgeAudio);
    v("m_audioSources", m_audioSources);
    v("m_ovenGloves", m_ovenGloves);
    v("m_icingEffectPrefab", m_icingEffectPrefab);
    v("m_mumHandsRenderers", m_mumHandsRenderers);
}

// --- Helpers ---

CharacterBehaviour* BakingActivityManager::CharacterOrNull() const {
    return m_character.get();
}

// Precondition: m_character is set, as nothing is checked here. Code that can run without her goes
// through CharacterOrNull().
CharacterBehaviour& BakingActivityManager::Character() const {
    return *m_character;
}

ActivityUI* BakingActivityManager::Overlay() const {
    return m_activityUI.get();
}

// Looked up afresh on each call, so the result follows whatever animator is under her at that
// moment; null when she or the animator is absent.
Animator* BakingActivityManager::NuppisAnimator() const {
    CharacterBehaviour* c = CharacterOrNull();
    return c ? c->object().GetComponentInChildren<Animator>() : nullptr;
}

void BakingActivityManager::NuppiTrigger(const char* name) {
    if (Animator* a = NuppisAnimator()) {
        a->SetTrigger(name);
    }
}

void BakingActivityManager::NuppiLooksAt(SceneObject* target) {
    CharacterBehaviour* c = CharacterOrNull();
    if (c && target && c->HeadLookAt) {
        c->HeadLookAt->LookAt(*target);
    }
}

void BakingActivityManager::NuppiStopsLooking() {
    CharacterBehaviour* c = CharacterOrNull();
    if (c && c->HeadLookAt) {
        c->HeadLookAt->Stop();
    }
}

void BakingActivityManager::SayNuppi(const VoiceOverItemReference& line) {
    if (NarratorManager* narrator = NarratorManager::GetInstance()) {
        narrator->StartDialog(line);
    }
}

void BakingActivityManager::MumTrigger(const char* name) {
    if (Animator* mum = m_mumAnimator.get()) {
        mum->SetTrigger(name);
    }
}

// Plays one chosen clip on the secondary character's voice channel, or hands it to
// MumVoiceWhenQuiet when that channel is busy. An index past the end or an empty clip is silence:
// with 2 clips, index 2 does nothing.
void BakingActivityManager::MumVoice(const std::vector<Clip>& clips, size_t index) {
    AudioManager* audio = AudioManager::GetInstance();
    if (!audio || index >= clips.size() || !clips[index]) {
        return;
    }
    if (audio->Speaking(VoiceOverCharacterSource::SecondaryCharacter)) {
        StartRoutine(MumVoiceWhenQuiet(clips[index]));
    } else {
        audio->PlayVoice(clips[index], 0.f, VoiceOverCharacterSource::SecondaryCharacter);
    }
}

// The clip is taken by value, so the routine holds its own share of it while it waits, whatever
// happens to the caller's list.
Routine BakingActivityManager::MumVoiceWhenQuiet(Clip clip) {
    // The deadline is fixed once on entry: a wait begun at time 10 gives up at 14, and the clip is
    // then played whether or not the channel is quiet.
    const double giveUp = world().time().time + kMumVoiceLongestWait;
    for (;;) {
        // Fetched again on each pass, because the manager may disappear between frames; the clip
        // is then dropped.
        AudioManager* audio = AudioManager::GetInstance();
        if (!audio) {
            co_return;
        }
        if (!audio->Speaking(VoiceOverCharacterSource::SecondaryCharacter) ||
            world().time().time >= giveUp) {
            audio->PlayVoice(std::move(clip), 0.f, VoiceOverCharacterSource::SecondaryCharacter);
            co_return;
        }
        co_await NextFrame();
    }
}

// Position and rotation share one delay and duration, so the prop straightens while it travels.
// The rotation ends at zero in its parent's space, not at a remembered pose.
void BakingActivityManager::SendBack(SceneObject& prop, const Vec3& position, float delay,
                                     float duration) {
    using E = Tweens::EasingMode;
    Tweens::PlayTweenPosition(prop, position, delay, duration, E::outQuad, E::inQuad, E::outQuad,
                              {});
    Tweens::PlayTweenLocalRotation(prop, Vec3(0), delay, duration, E::outQuad, {});
}

void BakingActivityManager::FlyOff(SceneObject& prop, float delay, float duration) {
    if (SceneObject* rubbish = m_rubishPosition.get()) {
        SendBack(prop, rubbish->position(), delay, duration);
    }
}

// Compares counts, not names: with 2 fillings on offer this turns true from 5 used entries on. An
// ingredient recorded twice therefore counts twice.
bool BakingActivityManager::AllFillingsIn() const {
    return m_usedIngredients.size() >= m_extraIngredients.size() + 3;
}

bool BakingActivityManager::IsMainIngredient(const Ingredient& ingredient, const char* id) const {
    return ingredient.ItemID == id;
}

// The return value is the index passed in even when nothing was played, so it does not tell a
// caller that sound started. An index outside the list, an empty clip or an absent source is
// passed over quietly.
int BakingActivityManager::PlaySound(const Clip& clip, int sourceIdx, bool loop) {
    AudioManager* audio = AudioManager::GetInstance();
    if (sourceIdx >= 0 && sourceIdx < static_cast<int>(m_audioSources.size())) {
        AudioSource* source = m_audioSources[static_cast<size_t>(sourceIdx)].get();
        if (audio && source && clip) {
            audio->PlaySound(source, clip, loop, true, 1.f);
        }
    }
    return sourceIdx;
}

int BakingActivityManager::PlaySound(const std::vector<Clip>& clips, int sourceIdx, bool loop) {
    // Leaves before the random draw, since an empty list has no element to pick.
    if (clips.empty()) {
        return sourceIdx;
    }
    return PlaySound(
        clips[static_cast<size_t>(world().random().Range(0, static_cast<int>(clips.size())))],
        sourceIdx, loop);
}

int BakingActivityManager::PlayEffect(const Clip& clip) {
    // Flips between 0 and 1, so an effect does not cut off the one just before it, though it
    // restarts the source used two effects ago. The index begins at 0, so the first effect goes to
    // source 1, the second to source 0.
    m_audioSourceIndex = (m_audioSourceIndex + 1) % 2;
    return PlaySound(clip, m_audioSourceIndex, false);
}

int BakingActivityManager::PlayEffect(const std::vector<Clip>& clips) {
    // Shares the index with the single-clip overload, so mixed calls still alternate. An empty
    // list moves the index on as well, without a sound.
    m_audioSourceIndex = (m_audioSourceIndex + 1) % 2;
    return PlaySound(clips, m_audioSourceIndex, false);
}

// Not a plain query: a true result also stamps the time and so uses up the tap. Call it once per
// tap, and only when the tap will be acted on.
bool BakingActivityManager::CanTapOnIngredient() {
    const double now = world().time().time;
    // The comparison is strict: after a tap accepted at 10.0, one at 10.5 is refused and one at
    // 10.6 passes. Refused taps leave the stamp alone, so quick tapping does not prolong the wait.
    // The stamp starts at -1000, which lets the first tap through.
    if (now - m_lastTapOnIngredient > kTapOnIngredientInterval) {
        m_lastTapOnIngredient = now;
        return true;
    }
    return false;
}

void BakingActivityManager::BlockInput() {
    if (auto* router = WorldInteractionManager::GetInstance()) {
        router->SetSuspendInput(true);
    }
}

void BakingActivityManager::AllowInput() {
    if (auto* router = WorldInteractionManager::GetInstance()) {
        router->SetSuspendInput(false);
    }
}

void BakingActivityManager::TableCamera() {
    CameraManager* cameras = CameraManager::GetInstance();
    if (cameras && m_tableCamera) {
        cameras->SetCamera(*m_tableCamera);
    }
}

void BakingActivityManager::ShowExitButton() {
    if (ActivityUI* ui = Overlay()) {
        ui->ShowButtonCancel(true);
    }
}

// --- Creation and start ---

void BakingActivityManager::OnCreate() {
    m_inputHandler = InputHandler::GetInstance();
    // Filled here because OnStart reads it at once to set her animator and walk her to the chair.
    m_character = CharacterBehaviour::GetInstance();
    for (auto& r : m_cakeRenderers) {
        if (r) {
            r->material()->color = m_standardCakeColor;
        }
    }
    if (m_mixtureGroup) {
        m_mixtureGroup->SetActive(true);
    }
    if (m_decorationGroup) {
        m_decorationGroup->SetActive(false);
    }
}

void BakingActivityManager::OnStart() {
    AnalyticsManager::Instance().BakingBeginActivity();
    CharacterBehaviour* nuppi = CharacterOrNull();
    if (nuppi) {
        nuppi->SetAnimator(CharacterBehaviour::AnimatorType::Baking);
    }
    m_ingredients = None;
    // Kept in a member so that EndActivity hides the buttons of the same overlay. The cancel
    // button hidden here returns through ShowExitButton, some seconds after Nuppi reaches the
    // chair.
    m_activityUI = ActivityUI::GetInstance();
    if (ActivityUI* ui = Overlay()) {
        ui->ShowButtonNext(false);
        ui->ShowButtonCancel(false);
    }
    // While this is false EndActivity leaves the inventory alone, so a bake that ends at this
    // stage costs her no food.
    m_updateInventory = false;
    if (SceneObject* tray = m_extraIngredientsGroup.get()) {
        // The tray's place is stored before it is moved; the other way round the offset would be
        // remembered as its home. A tray at (1, 2, 0) is set aside at (1, 1, 5).
        m_extraIngredientsGroupPosition = tray->position();
        tray->SetPosition(m_extraIngredientsGroupPosition + kOutOfSight);
    }
    // Copies of the three pack ingredients are kept in optionals, and a definition that is not
    // found leaves its optional empty. Cocoa is filed under the id "Chocolate".
    const ItemsDefinitions& defs = ItemsDefinitions::GetInstance();
    if (const Ingredient* flour = defs.GetCookingIngredient("Flour")) {
        flourIngredient = *flour;
    }
    if (const Ingredient* cocoa = defs.GetCookingIngredient("Chocolate")) {
        cocoaIngredient = *cocoa;
    }
    if (const Ingredient* milk = defs.GetCookingIngredient("Milk")) {
        milkIngredient = *milk;
    }
    WirePacks();
    WireBowl();
    WireIcingBags();
    if (nuppi) {
        if (SceneObject* chair = m_chairPosition.get()) {
            // She is put 5 units to the negative x side and walks in from there: with the chair at
            // (2, 0, 1) she starts at (-3, 0, 1).
            nuppi->object().SetPosition(chair->position() + kChairApproach);
            // Movement is allowed just around this one order and locked again straight after it.
            // Her arrival at the chair then leads on to ClimbChair.
            nuppi->AllowMovement(true);
            const std::vector<Vec3> path{chair->position()};
            nuppi->Move(path);
            nuppi->AllowMovement(false);
            nuppi->OnArrivedAtPosition.Attach(this, &BakingActivityManager::ClimbChair);
        }
    }
    m_cakeColor = m_standardCakeColor;
    if (m_mumAnimator) {
        m_mumTransform = &m_mumAnimator->object();
    }
    if (m_spoon) {
        m_spoonPosition = m_spoon->position();
        m_spoonEuler = m_spoon->eulerAngles();
    }
    // Both offer lists are filled here, ahead of the topping and filling views created next.
    BuildOffers();
    CreateToppingViews();
    CreateFillingViews();
    WireEggs();
    for (auto& r : m_sliceRenderers) {
        if (!r) {
            continue;
        }
        // A slice takes the cake colour on its second material, so one with a single material is
        // left untinted. The edible part is given the same colour separately.
        if (r->materials().size() > 1) {
            r->materials()[1]->color = m_standardCakeColor;
        }
        if (auto* edible = r->object().GetComponent<EdibleObject>()) {
            edible->mainColor = m_standardCakeColor;
        }
    }
    if (nuppi) {
        // What she wears on her back is hidden for the bake, and the holder is told afterwards so
        // that it sees the new state. EndActivity does the reverse.
        for (CosmeticEquipment* piece :
             nuppi->object().GetComponentsInChildren<CosmeticEquipment>()) {
            const auto& slots = piece->GetSlotsUsed();
            if (std::find(slots.begin(), slots.end(),
                          CosmeticEquipment::CosmeticEquipmentSlotType::BACK) != slots.end()) {
                piece->object().SetActive(false);
            }
        }
        if (auto* holder = nuppi->object().GetComponent<CosmeticEquipmentHolder>()) {
            holder->UpdateBackpack();
        }
    }
    for (auto& glove : m_ovenGloves) {
        if (glove) {
            glove->SetActive(false);
        }
    }
    WireSlices();
    if (nuppi) {
        // Whatever she was carrying is let go, so she begins the bake with an empty hand.
        if (Holder* hand = nuppi->object().GetComponentInChildren<Holder>()) {
            hand->Drop();
        }
    }
    if (auto* masks = LayerMasksDefinitions::GetInstance()) {
        // Only objects answer to touch during the bake; EndActivity sets the mask to characters
        // and objects again.
        masks->interactionType = LayerMasksDefinitions::InteractionMask::ObjectsOnly;
    }
    CallLater("TableCamera", kTableCameraDelay, &BakingActivityManager::TableCamera);
}

// Goes through the edible items she owns, so nothing she lacks is offered. An ingredient marked
// both topping and filling goes into both lists, and two owned items of the same name add two
// entries, as duplicates are not filtered.
void BakingActivityManager::BuildOffers() {
    const ItemsDefinitions& defs = ItemsDefinitions::GetInstance();
    for (const auto& item : InventoryManager::Instance().All<EdibleItem>()) {
        const std::string name = item->Name.value_or("");
        const Ingredient* ingredient = defs.TryGetCookingIngredient(name);
        // An owned food without an ingredient definition is logged and passed over; the remaining
        // items are still offered.
        if (!ingredient) {
            log::Warning("BakingActivityManager::Start - Could not find the Ingredient '{}' in the "
                         "ItemDefinitions data set.",
                         name);
            continue;
        }
        if (ingredient->isTopping) {
            m_toppingIngredients.push_back(*ingredient);
        }
        if (ingredient->isFilling) {
            m_extraIngredients.push_back(*ingredient);
        }
    }
}

void BakingActivityManager::ClimbChair(SceneObject& /*navigator*/, Vec3 /*position*/) {
    CharacterBehaviour& nuppi = Character();
    // Taken off first, because the event can fire for any later arrival and she would then climb
    // the chair again.
    nuppi.OnArrivedAtPosition.Detach(this, &BakingActivityManager::ClimbChair);
    if (CharacterVerbs* verbs = CharacterVerbs::GetInstance(); verbs && m_chairClimbPosition) {
        verbs->ClimbChair(m_chairClimbPosition->position());
    }
    CallLater("ShowExitButton", kShowExitButtonDelay, &BakingActivityManager::ShowExitButton);
    TutorialManager* tutorial = TutorialManager::Instance();
    // On tutorial day 1 the opening line is held back until that day's cake is complete; from day
    // 2 on it is spoken. Without a tutorial manager she says nothing.
    const bool speak =
        tutorial && (tutorial->CurrentTutorialDay() > 1 || tutorial->DayOneCakeComplete());
    if (speak && nuppi.AudioClips()) {
        SayNuppi(ListExtensions::Pick(nuppi.AudioClips()->Kitchen.BakingStart));
    }
}

// --- The end rules ---

void BakingActivityManager::EndActivity() {
    // Pending calls and routines go first, so none of them runs into the clean-up. A
    // ShowExitButton still waiting, for one, would bring the cancel button back after it is hidden
    // below.
    CancelAllCalls();
    StopAllRoutines();
    if (ActivityUI* ui = Overlay()) {
        ui->ShowButtonCancel(false);
        ui->ShowButtonNext(false);
    }
    CharacterBehaviour* nuppi = CharacterOrNull();
    if (nuppi) {
        nuppi->SuppressYawn = false;
        if (Animator* a = NuppisAnimator()) {
            a->Play("Idle", 0, 0.f);
        }
    }
    log::Info("End");
    // These props may be hanging from a character's hand at this point. Back under the manager,
    // they leave with the bake's scene instead of staying on whoever held them.
    for (auto* prop : {m_tinTransform.get(), m_plateTransform.get(), m_spoon.get()}) {
        if (prop) {
            prop->SetParent(&object(), true);
        }
    }
    if (auto* masks = LayerMasksDefinitions::GetInstance()) {
        masks->interactionType = LayerMasksDefinitions::InteractionMask::CharacterAndObjects;
    }
    if (nuppi) {
        // The eating handler is looked for on her own object, the drop handler on her object or
        // below it, so the two recipients need not be the same. Nuppi outlasts the bake, and her
        // events must not keep calling this manager.
        if (auto* mouth = nuppi->object().GetComponent<CharacterRecipient>()) {
            mouth->OnAteFood.Detach(this, &BakingActivityManager::EatSlice);
        }
        if (auto* target = nuppi->object().GetComponentInChildren<CharacterRecipient>()) {
            target->OnDroppedObject.Detach(this, &BakingActivityManager::CheckIcingCharacter);
        }
    }
    // Leaving while she ices would keep her drop target switched off otherwise.
    RestoreCollidersAfterIcing();
    if (nuppi) {
        // ClimbChair has already done this if she reached the chair; here it covers a bake left
        // while she was still walking.
        nuppi->OnArrivedAtPosition.Detach(this, &BakingActivityManager::ClimbChair);
    }
    // The pour's and the piping's gesture handlers go with the bake.
    if (InputHandler* input = m_inputHandler.get()) {
        input->OnPressed.Detach(this, &BakingActivityManager::PouringMixtureInputPress);
        input->OnReleased.Detach(this, &BakingActivityManager::PouringMixtureInputRelease);
        input->OnDragged.Detach(this, &BakingActivityManager::PouringMixtureInputDrag);
        input->OnDragged.Detach(this, &BakingActivityManager::UpdatePointer);
        input->OnReleased.Detach(this, &BakingActivityManager::Released);
    }
    for (auto& bag : m_icings) {
        if (bag) {
            // An icing bag may be held too, so each one comes back under the manager like the
            // props above.
            bag->Target().SetParent(&object(), true);
        }
    }
    if (nuppi) {
        for (CosmeticEquipment* piece :
             nuppi->object().GetComponentsInChildren<CosmeticEquipment>(true)) {
            const auto& slots = piece->GetSlotsUsed();
            if (std::find(slots.begin(), slots.end(),
                          CosmeticEquipment::CosmeticEquipmentSlotType::BACK) != slots.end()) {
                piece->object().SetActive(true);
            }
        }
        if (auto* holder = nuppi->object().GetComponent<CosmeticEquipmentHolder>()) {
            holder->UpdateBackpack();
        }
    }
    // Set false at the start, so food is taken from her only if a later step of the bake has
    // turned it on.
    if (m_updateInventory) {
        InventoryManager& inventory = InventoryManager::Instance();
        bool removed = false;
        // Each used entry removes at most one owned item of that name. If the same filling was
        // used twice and she owns one, the first entry takes it and the second finds nothing and
        // is skipped.
        for (const Ingredient& used : m_usedIngredients) {
            auto owned = inventory.First<EdibleItem>(
                [&](const EdibleItem& item) { return item.Name && *item.Name == used.ItemID; });
            if (owned && inventory.Remove(owned)) {
                removed = true;
            }
        }
        // One save after the loop, and none when nothing was removed.
        if (removed) {
            inventory.Serialize();
        }
    }
    TutorialManager* tutorial = TutorialManager::Instance();
    TimeController& clock = TimeController::Instance();
    // The first tutorial day's cake ends the day's periods whatever was done in the bake, even
    // nothing. Later bakes on that day find the flag set and take the ordinary branch.
    if (tutorial && tutorial->CurrentTutorialDay() == 1 && !tutorial->DayOneCakeComplete()) {
        // The work is in the condition: each call moves the clock on one period, until it returns
        // false.
        while (clock.AdvancePeriod()) {
        }
        tutorial->SetDayOneCakeComplete(true);
    } else if (m_actionsPerformed >= 1) {
        GameConfigurationManager& config = GameConfigurationManager::Instance();
        // The configuration is initialised before it is read, and if it then holds no gameplay
        // section the built-in fallback supplies the minutes.
        config.Initialize();
        const auto& gameplay = config.Gameplay();
        const float minutes =
            gameplay ? gameplay->BakingActivityModifier
                     : GameConfigurationManager::FallbackGameplay().BakingActivityModifier;
        clock.EndActivity(this, minutes);
    }
}

} // namespace nuppi
