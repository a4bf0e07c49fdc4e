/*
 * Keeps two registries, filled by callers, that turn a screen point into the object it hits and
 * list what could be hit. A search takes rectangles from the listers, then asks the testers about
 * points inside them, so a rectangle only suggests where to try and a tester decides. All of it
 * shares one static state without a lock.
 */
#include "engine/input/reach.h"

#include "engine/scene/scene_object.h"

#include <algorithm>
#include <map>

namespace nuppi {
namespace {

struct State {
    std::map<int, Reach::Tester> testers;
    std::map<int, Reach::Lister> listers;
};

State& S() {
    // Built on first use, so a registration made during static initialisation finds it ready.
    static State s;
    return s;
}

// One way only: a hit on a child counts for its parent, but a hit on the parent does not count for
// the child.
bool Hits(SceneObject* hit, SceneObject& target) {
    return hit && (hit == &target || hit->IsChildOf(target));
}

} // namespace

void Reach::AddTester(int order, Tester t) {
    S().testers[order] = std::move(t);
}
void Reach::AddLister(int order, Lister l) {
    S().listers[order] = std::move(l);
}
// Destroys the stored functions, so it must not run from inside a tester or lister, while a loop
// here is walking the maps.
void Reach::Clear() {
    S() = State{};
}

SceneObject* Reach::HitAt(const Vec2& p) {
    // The map walks its orders upwards and the first non-null answer wins: an object found at
    // order 0 hides whatever order 10 would say.
    for (auto& [order, t] : S().testers) {
        if (SceneObject* o = t(p)) {
            return o;
        }
    }
    return nullptr;
}

bool Reach::FindPoint(SceneObject& object, Vec2& point) {
    std::vector<Candidate> all;
    for (auto& [order, l] : S().listers) {
        l(all);
    }
    for (auto& c : all) {
        if (c.object != &object && !c.object->IsChildOf(object)) {
            continue;
        }
        // The centre first, then a widening grid over the rectangle.
        constexpr int kGrid = 7;
        // With x = 0 and a width of 70 the grid tries x = 5, 15, up to 65: cell middles, never the
        // edges. A candidate costs at most 50 HitAt calls.
        std::vector<Vec2> tries = {{c.rect.x + c.rect.z * 0.5f, c.rect.y + c.rect.w * 0.5f}};
        for (int i = 0; i < kGrid; ++i) {
            for (int j = 0; j < kGrid; ++j) {
                tries.push_back({c.rect.x + c.rect.z * (i + 0.5f) / kGrid,
                                 c.rect.y + c.rect.w * (j + 0.5f) / kGrid});
            }
        }
        for (const Vec2& p : tries) {
            // Something in front of the object fails this test, so a partly covered object gets a
            // point in its visible part. point is written only on success.
            if (Hits(HitAt(p), object)) {
                point = p;
                return true;
            }
        }
    }
    return false;
}

std::vector<Reach::Candidate> Reach::Reachable() {
    std::vector<Candidate> all, out;
    for (auto& [order, l] : S().listers) {
        l(all);
    }
    for (auto& c : all) {
        Vec2 p;
        // FindPoint runs the listers again for each candidate, so the cost grows quickly with
        // their number. It searches by object: a candidate stays if any rectangle of its object or
        // of a child can be hit.
        if (FindPoint(*c.object, p)) {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace nuppi
