/*
 * Makes carriable views from prefab templates and ties them to their item definitions. Both kinds
 * of view are created through CreateFrom and Copy, and both find their item on the first call of
 * Model and keep it in m_model.
 */
#include "world/drag/carriable_item_view.h"

#include "engine/assets/resources.h"
#include "engine/assets/scene_file.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace nuppi {

void CarriableViewBase::Fields(FieldVisitor& v) {
    DraggableObject::Fields(v);
    v("carriedOffset", carriedOffset);
    v("carriedEulerAngles", carriedEulerAngles);
    v("m_modelId", m_modelId);
    v("PreventFromCarrying", m_preventFromCarrying);
}

SceneObject* CarriableViewBase::Copy(World& world, const std::string& prefabPath) {
    auto prefab = Resources::TryLoad<Template>(prefabPath);
    return prefab ? prefab->Instantiate(world) : nullptr;
}

const CarriableItem& CarriableItemView::Model() {
    // An item given through SetModel comes first. An unknown id stores a default item, so the
    // lookup isn't repeated, and a later SetModelId has no effect on a model already held.
    if (!m_model) {
        const CarriableItem* found = ItemsDefinitions::GetInstance().GetCarriableItem(m_modelId);
        m_model = found ? *found : CarriableItem{};
    }
    return *m_model;
}

// The argument supplies only the template's path: Model on the new view answers from the view's
// own m_modelId until SetModel is called.
CarriableItemView* CarriableItemView::Create(World& world, const CarriableItem& model) {
    return CreateFrom<CarriableItemView>(world, model.ItemPrefabPath);
}

CarriableItemView* CarriableItemView::Create(World& world, const CarriableItem& model,
                                             const Vec3& position, const Quat& rotation) {
    CarriableItemView* view = Create(world, model);
    if (view) {
        view->object().SetPositionAndRotation(position, rotation);
    }
    return view;
}

void IngredientView::Fields(FieldVisitor& v) {
    CarriableViewBase::Fields(v);
    v("toppingPrefab", toppingPrefab);
}

const Ingredient& IngredientView::Model() {
    if (!m_model) {
        const Ingredient* found = ItemsDefinitions::GetInstance().GetCookingIngredient(m_modelId);
        m_model = found ? *found : Ingredient{};
    }
    return *m_model;
}

IngredientView* IngredientView::Create(World& world, const Ingredient& model) {
    return CreateFrom<IngredientView>(world, model.ItemPrefabPath);
}

IngredientView* IngredientView::Create(World& world, const Ingredient& model, const Vec3& position,
                                       const Quat& rotation) {
    IngredientView* view = Create(world, model);
    // The view is null for a missing template or one without an IngredientView, and callers of
    // this overload get the same null.
    if (view) {
        view->object().SetPositionAndRotation(position, rotation);
    }
    return view;
}

} // namespace nuppi
