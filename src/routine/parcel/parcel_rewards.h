// What one parcel reward turns into when the crate hands it over: the owned item for the
// inventory, and the model that shows it in the parcel close-up, changed as its kind asks (a
// bubble bath tinted by its colour, a dog toy in its own material, a seed packet in its plant's
// colour). The model is centred on its own origin, so that it rises, floats and turns about its
// middle whatever the shape of its file.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/ref.h"
#include "state/items/item_types.h"
#include "state/unlocks/unlock_rewards.h"

#include <string>
#include <vector>

namespace nuppi {

class Renderer;
class SceneObject;
class World;

namespace parcel_rewards {

// The owned item that the reward gives, or nullptr when its kind has no case (an unknown kind,
// or a bath reward that is neither a bath toy nor a bubble bath).
InventoryItemPtr BuildItem(const UnlockItemExpression& reward);

// A new object showing the reward's resource: a copy of the template at that path, else the
// model at that path mounted below a new object. Its name is the resource's last part, and its
// contents are moved so that the middle of what it draws lies on its origin. nullptr when the
// path names neither.
SceneObject* CreateModel(World& world, const std::string& resource);

// The kind's change to the model (see the header comment); nothing for the other kinds.
void DressModel(const UnlockItemExpression& reward, SceneObject& model);

// Gives every renderer of the list (empty slots skipped) its own materials in that colour: the
// crate's ribbon and the close-up's box in the day's colour.
void Tint(const std::vector<Ref<Renderer>>& renderers, const Color& color);

} // namespace parcel_rewards
} // namespace nuppi
