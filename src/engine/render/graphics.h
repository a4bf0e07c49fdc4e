// The draw pass: every enabled camera in depth order, then the screen overlays (the interface),
// into a 4x multisampled picture that can be read back. Visibility ("seen by a camera") is
// updated every frame, also when no pixels are drawn.
#pragma once

#include "engine/math/math.h"
#include "engine/render/texture.h"

#include <functional>
#include <memory>
#include <string>

namespace nuppi {

class World;

struct RenderStats {
    int triangles = 0;
    int draws = 0;
};

class Graphics {
public:
    // Sets up GL state and shaders; needs a current OpenGL ES 3.0 context.
    static bool Init(std::string& error);
    static void Shutdown();
    static bool ready();
    // Adds the draw phase to a world: visibility every frame, pixels when drawing is on.
    static void Install(World& world);
    // Whether each frame draws pixels (the play driver draws only on demand).
    static void SetDrawEveryFrame(bool on);
    static void SetScreenSize(int width, int height);
    static Vec2 screenSize();
    // Draws the world now into the screen picture (and presents it to the window when there is
    // one).
    static void DrawNow(World& world);
    // Copies the last drawn screen picture (RGBA, bottom row first).
    static bool ReadScreen(Texture& out);
    static RenderStats lastStats();

    // Drawing in screen pixels after the cameras (the interface uses this).
    static void AddOverlay(std::function<void()> draw);
    static void ClearOverlays();
};

// A batch of flat or textured quads in screen pixels, clipped to a rectangle; used by overlays.
class Draw2D {
public:
    struct Quad {
        Vec2 corners[4]; // bottom-left, top-left, top-right, bottom-right
        Vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        Color color = Color::White();
        std::shared_ptr<Texture> texture; // none: flat colour
    };
    // Clip rectangle in pixels (x, y, w, h); width < 0 turns clipping off.
    static void SetClip(const Vec4& rect);
    static void Add(const Quad& q);
    static void Rect(const Vec2& min, const Vec2& max, const Color& c,
                     std::shared_ptr<Texture> texture = nullptr);
    static void Flush();
};

} // namespace nuppi
