// Where a finger reaches: the engine's modules that take touches (the interface, the world's
// colliders) say what a touch at a screen point would hit, and which objects can be touched at
// all. The play driver aims its taps with this, so a script's "tap Bed" touches a point where a
// finger really reaches the bed.
#pragma once

#include "engine/math/math.h"

#include <functional>
#include <string>
#include <vector>

namespace nuppi {

class SceneObject;

class Reach {
public:
    // What a touch at a screen point (pixels, origin bottom left) hits, topmost first; testers
    // with a lower order are asked first (the interface before the world).
    using Tester = std::function<SceneObject*(const Vec2& point)>;
    // Objects that a touch could hit, with their screen rectangles (x, y, w, h in pixels).
    struct Candidate {
        SceneObject* object;
        Vec4 rect;
    };
    using Lister = std::function<void(std::vector<Candidate>& out)>;

    // One tester and one lister per order: adding again at an order replaces what was there, so
    // a module may register each time it starts, and the game's own testers, registered before
    // the engine starts, stay.
    static void AddTester(int order, Tester tester);
    static void AddLister(int order, Lister lister);
    static void Clear();

    static SceneObject* HitAt(const Vec2& point);
    // A point at which a touch hits the object (or something below it); false when none.
    static bool FindPoint(SceneObject& object, Vec2& point);
    // Everything reachable now, with the rectangle of the points that reach it.
    static std::vector<Candidate> Reachable();
};

} // namespace nuppi
