// Registers the component types of wearable garments and the wearer's clothes, so that scene and
// template files may name them.
#pragma once

namespace nuppi {

void RegisterWorldClothesComponents();

} // namespace nuppi
