/*
 * Runs eating from the drop to the end of the effect. The eater subscribes to its own drop event
 * at start; the handler looks up the food, copies its colours, destroys it and passes the colours
 * to the shared effects component. That component instantiates a template, places and tints the
 * copy, which then removes itself through a delayed call. A missing food, mouth, manager or
 * template is tolerated: the step is skipped or falls back.
 */
#include "world/drag/eating.h"

#include "engine/assets/resources.h"
#include "engine/assets/scene_file.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "world/drag/draggable_object.h"

namespace nuppi {
namespace {

// One reference for the whole program. It reads as empty once its component is destroyed, so a
// scene change does not leave a dangling pointer behind.
Ref<EffectsManager>& CachedEffects() {
    static Ref<EffectsManager> instance;
    return instance;
}

void Tint(Renderer& renderer, const Color& color) {
    if (auto* particles = dynamic_cast<ParticleSystem*>(&renderer)) {
        // Both colours get the same value, so the tint does not depend on which one a particle
        // uses. The return keeps the particle system's materials untouched.
        particles->colorA = color;
        particles->colorB = color;
        return;
    }
    for (auto& material : renderer.materials()) {
        if (material) {
            material->color = color;
        }
    }
}

} // namespace

// --- EdibleObject ---

void EdibleObject::Fields(FieldVisitor& v) {
    v("mainColor", mainColor);
    v("detailColor", detailColor);
}

EdibleObject* EdibleObject::Of(DraggableObject& draggable) {
    if (auto* food = draggable.object().GetComponent<EdibleObject>()) {
        return food;
    }
    return draggable.Target().GetComponent<EdibleObject>();
}

// --- FoodEater ---

void FoodEater::Fields(FieldVisitor& v) {
    Recipient::Fields(v);
    v("mouthPosition", mouthPosition);
}

void FoodEater::OnStart() {
    OnDroppedObject.Attach(this, &FoodEater::CheckForFood);
}

Vec3 FoodEater::GetPivotPosition(DraggableObject& draggable) {
    SceneObject* mouth = mouthPosition.get();
    // Pulling in and eating share EdibleObject::Of, so what glides to the mouth is also what gets
    // eaten. Without a mouth, food uses the ordinary pivot but is still eaten when dropped.
    if (mouth && EdibleObject::Of(draggable)) {
        return mouth->position() + mouth->forward() * kInFrontOfMouth;
    }
    return Recipient::GetPivotPosition(draggable);
}

void FoodEater::CheckForFood(DraggableObject* draggable) {
    EdibleObject* food = draggable ? EdibleObject::Of(*draggable) : nullptr;
    if (!food) {
        return;
    }
    // Copied out before Destroy, because the food must not be read once its object has been given
    // up.
    Color main = food->mainColor, detail = food->detailColor;
    // This is the object carrying the EdibleObject, which may be the draggable's target and not
    // the draggable itself.
    world().Destroy(food->object());
    SceneObject* mouth = mouthPosition.get();
    if (EffectsManager* effects = EffectsManager::GetInstance()) {
        effects->EatingEffect(mouth ? mouth->position() : object().position(), main, detail);
    }
}

// --- EffectsManager ---

EffectsManager* EffectsManager::GetInstance() {
    Ref<EffectsManager>& cached = CachedEffects();
    // Searches on first use and again after the cached instance is destroyed. A failed search
    // leaves the cache empty, so the next call tries again.
    if (!cached) {
        World* w = World::CurrentOrNull();
        cached = Ref<EffectsManager>(w ? w->FindObjectOfType<EffectsManager>(true) : nullptr);
    }
    return cached.get();
}

SceneObject* EffectsManager::EatingEffect(const Vec3& position, const Color& mainColor,
                                          const Color& detailColor) {
    auto prefab = Resources::TryLoad<Template>(kEatingEffectPath);
    SceneObject* copy = prefab ? prefab->Instantiate(world()) : nullptr;
    if (!copy) {
        return nullptr;
    }
    copy->SetPosition(position);
    // A template without an EatEffect is still placed and returned, but keeps its own colours and
    // gets no timed removal from this code.
    if (auto* effect = copy->GetComponent<EatEffect>()) {
        effect->SetColors(mainColor, detailColor);
    }
    return copy;
}

// --- EatEffect ---

void EatEffect::Fields(FieldVisitor& v) {
    v("lifeTime", lifeTime);
    v("m_mainRenderers", m_mainRenderers);
    v("m_detailRenderers", m_detailRenderers);
}

void EatEffect::OnStart() {
    CallLater("SelfDestroy", lifeTime, &EatEffect::SelfDestroy);
}

void EatEffect::SetColors(const Color& mainColor, const Color& detailColor) {
    for (auto& r : m_mainRenderers) {
        if (Renderer* renderer = r.get()) {
            Tint(*renderer, mainColor);
        }
    }
    // Runs after the main parts, so a renderer listed in both groups ends up in the detail colour.
    // Empty references are skipped in both loops.
    for (auto& r : m_detailRenderers) {
        if (Renderer* renderer = r.get()) {
            Tint(*renderer, detailColor);
        }
    }
}

void EatEffect::SelfDestroy() {
    world().Destroy(object());
}

} // namespace nuppi
