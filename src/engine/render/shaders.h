// The game's one shader program, in GLSL ES 3.00 (internal to the renderer).
#pragma once

namespace nuppi::shaders {

extern const char* const kVertex;
extern const char* const kFragment;

} // namespace nuppi::shaders
