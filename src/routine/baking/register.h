// Registers the component types of baking with Mum (the kitchen's launcher and spoons, the bake's
// manager and the baking table's props), so that scene files may name them.
#pragma once

namespace nuppi {

void RegisterBakingComponents();

} // namespace nuppi
