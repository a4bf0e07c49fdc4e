// The title scene's controller: it takes the first press through the world's press routing, so it
// lives in the world layer.
#pragma once

namespace nuppi {

void RegisterWorldTitleComponents();

} // namespace nuppi
