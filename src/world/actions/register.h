// Registers the component types of Nuppi's walk-then-act interactions and activity verbs, so that
// scene files may put them on her.
#pragma once

namespace nuppi {

void RegisterWorldActionComponents();

} // namespace nuppi
