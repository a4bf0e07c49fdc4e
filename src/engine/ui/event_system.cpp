/*
 * Turns the frame's touches into pointer events on scene objects, and drives layout, control
 * motion and drawing for the root canvases. Install hooks Process into the input phase and Draw
 * into the screen overlay; both lay out first, so hit testing and drawing work on current
 * rectangles. Process keeps one Pointer per finger id and takes it through Began, Moved and Ended,
 * which find their targets by walking up from the topmost graphic hit. Handlers can change the
 * scene in the middle of a pass, so the targets a Pointer remembers are Refs, looked up again
 * before use.
 */
#include "engine/ui/event_system.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_walk.h"

namespace nuppi::ui {
namespace {

// Holds a Ref rather than a bare pointer, so that current() gives nullptr once the event system is
// gone.
Ref<EventSystem>& Current() {
    static Ref<EventSystem> current;
    return current;
}

// The first object from `o` up that has a component taking H.
template <class H>
SceneObject* FindHandler(SceneObject* o) {
    // The walk starts at `o` itself and stops at the nearest taker, so a handler on a child hides
    // one of the same kind on its parent. A null `o` gives nullptr, which is how a touch over no
    // graphic reaches nobody.
    for (; o; o = o->parent()) {
        for (auto& c : o->components()) {
            if (!c->destroyed() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) {
                return o;
            }
        }
    }
    return nullptr;
}

// Calls every component on the handling object that takes H; returns that object.
template <class H, class F>
SceneObject* Execute(World& world, SceneObject* from, F&& call) {
    SceneObject* target = FindHandler<H>(from);
    if (!target) {
        return nullptr;
    }
    // Gathered as Refs before the first call, because a handler may add or remove components and
    // so upset a loop over the live list.
    std::vector<Ref<Component>> takers;
    for (auto& c : target->components()) {
        if (!c->destroyed() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) {
            takers.emplace_back(c.get());
        }
    }
    for (auto& r : takers) {
        // Checked again for each taker: an earlier handler in this loop may have destroyed or
        // disabled it.
        if (Component* c = r.get(); c && c->isActiveAndEnabled()) {
            world.Guard("interface event", c, [&] { call(*dynamic_cast<H*>(c)); });
        }
    }
    return target;
}

SceneObject* ObjectOf(Graphic* g) {
    return g ? &g->object() : nullptr;
}

// What the per-frame passes of a canvas act on, found by walking its active objects: the size
// fitters children before parents, the layout groups parents first, and the controls in
// drawing order. The set is kept while the tree's shape stays the same
// (`SceneObject::structureVersion`); what each does, and whether it is enabled, is read every
// frame. Walking every object of every canvas for them each frame was a tenth of the logic.
struct CanvasParts {
    std::vector<Ref<ContentSizeFitter>> fitters;
    std::vector<Ref<LayoutGroup>> groups;
    std::vector<Ref<Selectable>> selectables;
    std::vector<Ref<ScrollRect>> scrolls;
};

// Depth-first walk in which the place of each push gives the order: groups are added before the
// recursion, fitters after it. For a panel holding a list holding a label, groups would come out
// panel, list, label and fitters label, list, panel. An inactive object cuts off its whole
// subtree.
void FindParts(SceneObject& o, CanvasParts& parts) {
    if (!o.activeInHierarchy() || o.destroyed()) {
        return;
    }
    // The first of each layout kind on an object is the one that acts, as before.
    if (auto* g = o.GetComponent<LayoutGroup>()) {
        parts.groups.emplace_back(g);
    }
    for (auto& c : o.components()) {
        if (c->destroyed()) {
            continue;
        }
        if (auto* s = dynamic_cast<Selectable*>(c.get())) {
            parts.selectables.emplace_back(s);
        }
        if (auto* s = dynamic_cast<ScrollRect*>(c.get())) {
            parts.scrolls.emplace_back(s);
        }
    }
    for (auto& c : o.children()) {
        FindParts(*c, parts);
    }
    if (auto* fit = o.GetComponent<ContentSizeFitter>()) {
        parts.fitters.emplace_back(fit);
    }
}

// The sets built under one structure version, which `structure` records; a different version
// empties the list, and sets are then rebuilt as canvases are asked for.
struct PartsCache {
    uint64_t structure = 0;
    std::vector<std::pair<const Canvas*, std::shared_ptr<const CanvasParts>>> canvases;
};

// Shared, so that a pass keeps the set it started with while the scene changes under it.
std::shared_ptr<const CanvasParts> PartsOf(const Canvas& canvas) {
    static PartsCache cache;
    if (cache.structure != SceneObject::structureVersion()) {
        // A destroyed canvas changes the structure too, so no entry outlives its canvas.
        cache.canvases.clear();
        cache.structure = SceneObject::structureVersion();
    }
    for (auto& [c, parts] : cache.canvases) {
        if (c == &canvas) {
            return parts;
        }
    }
    auto parts = std::make_shared<CanvasParts>();
    if (canvas.object().activeInHierarchy()) {
        FindParts(canvas.object(), *parts);
    }
    cache.canvases.emplace_back(&canvas, parts);
    return parts;
}

// The group alpha touches the alpha channel alone: a colour alpha of 0.8, a tint alpha of 0.5 and
// a group alpha of 0.5 give 0.2.
Color Tinted(const Color& c, const Color& tint, float alpha) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
}

} // namespace

void EventSystem::Fields(FieldVisitor& v) {
    v("dragThreshold", dragThreshold);
}

void EventSystem::OnCreate() {
    Current() = this;
}

void EventSystem::OnDisable() {
    // Fingers that were down end without clicks.
    auto pointers = std::move(m_pointers);
    m_pointers.clear();
    for (auto& [id, p] : pointers) {
        Ended(p, true);
    }
}

EventSystem* EventSystem::current() {
    return Current().get();
}

std::vector<Graphic*> EventSystem::GraphicRaycast(const Vec2& screenPoint) {
    std::vector<Graphic*> hits;
    auto canvases = Canvas::rootCanvases();
    // rootCanvases() is in drawing order, so going backwards puts the canvas drawn last, on top,
    // first. Each canvas already lists its own hits topmost first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        auto some = (*it)->Raycast(screenPoint);
        hits.insert(hits.end(), some.begin(), some.end());
    }
    return hits;
}

bool EventSystem::IsPointerOverUI(int pointerId) {
    // Tests the touch's present position, not the place where it was pressed; an id missing from
    // Input's list gives false.
    for (const Touch& t : Input::touches()) {
        if (t.fingerId == pointerId) {
            return !GraphicRaycast(t.position).empty();
        }
    }
    return false;
}

// Moves the pointer to the nearest enter handler from `over` up or, failing that, the nearest exit
// handler, so an object that takes only exits is still tracked. The same target as before sends
// nothing; a null `over` sends the exit alone, which is how Ended uses it.
void EventSystem::UpdateEnter(Pointer& p, SceneObject* over) {
    SceneObject* target = FindHandler<IPointerEnterHandler>(over);
    if (!target) {
        target = FindHandler<IPointerExitHandler>(over);
    }
    if (p.enter.get() == target) {
        return;
    }
    if (SceneObject* old = p.enter.get()) {
        Execute<IPointerExitHandler>(world(), old,
                                     [&](IPointerExitHandler& h) { h.OnPointerExit(p.event); });
    }
    p.enter = target;
    if (target) {
        Execute<IPointerEnterHandler>(world(), target,
                                      [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.event); });
    }
}

// The press position and drag state are reset before any handler sees the event, and enter is sent
// before down.
void EventSystem::Began(Pointer& p) {
    auto hits = GraphicRaycast(p.event.position);
    p.event.hit = hits.empty() ? nullptr : hits.front();
    SceneObject* over = ObjectOf(p.event.hit.get());
    p.event.pressPosition = p.event.position;
    p.event.dragging = false;
    p.eligibleForClick = true;
    UpdateEnter(p, over);
    SceneObject* press = Execute<IPointerDownHandler>(
        world(), over, [&](IPointerDownHandler& h) { h.OnPointerDown(p.event); });
    p.clickTarget = FindHandler<IPointerClickHandler>(over);
    // When nothing took the pointer down, the click handler stands in as the press, so a control
    // that handles only clicks can still be clicked. Ended compares the release against this
    // object.
    p.press = press ? press : p.clickTarget.get();
    // Only remembered here; the drag itself begins in Moved, once the threshold is reached.
    p.drag = FindHandler<IDragHandler>(over);
    if (SceneObject* drag = p.drag.get()) {
        Execute<IInitializePotentialDragHandler>(
            world(), drag,
            [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p.event); });
    }
}

// Runs for resting fingers too (`moved` false), since graphics can slide under a finger that stays
// still: the hit and the entered object are refreshed, but OnDrag is held back.
void EventSystem::Moved(Pointer& p, bool moved) {
    auto hits = GraphicRaycast(p.event.position);
    p.event.hit = hits.empty() ? nullptr : hits.front();
    UpdateEnter(p, ObjectOf(p.event.hit.get()));
    SceneObject* drag = p.drag.get();
    if (!drag) {
        return;
    }
    // Distance is measured from the press, not from the last frame, so slow movement adds up. With
    // a threshold of 12, a finger (8, 8) away from its press is at 11.3 and still pressing; at (9,
    // 8) it is at 12.04 and drags.
    if (!p.event.dragging &&
        glm::length(p.event.position - p.event.pressPosition) >= dragThreshold) {
        p.event.dragging = true;
        Execute<IBeginDragHandler>(world(), drag,
                                   [&](IBeginDragHandler& h) { h.OnBeginDrag(p.event); });
        // A drag taken by something else (a list under a button) releases the press unclicked.
        if (SceneObject* press = p.press.get(); press && press != drag) {
            Execute<IPointerUpHandler>(world(), press,
                                       [&](IPointerUpHandler& h) { h.OnPointerUp(p.event); });
            p.press = nullptr;
            p.eligibleForClick = false;
        }
        // The frame that begins a drag also delivers its first OnDrag, even if the touch is
        // reported as stationary.
        moved = true;
    }
    if (!p.event.dragging || !moved) {
        return;
    }
    // Read again, as the handlers just called may have destroyed the object.
    if (SceneObject* dragged = p.drag.get()) {
        Execute<IDragHandler>(world(), dragged, [&](IDragHandler& h) { h.OnDrag(p.event); });
    }
}

// Sends up, click, end of drag and exit, in that order. A cancelled pointer skips the raycast and
// the click but gets the rest, so a pressed or dragged control is let go. If a drag already
// released the press in Moved, `press` is null and no second up is sent.
void EventSystem::Ended(Pointer& p, bool cancelled) {
    SceneObject* over = nullptr;
    if (!cancelled) {
        auto hits = GraphicRaycast(p.event.position);
        p.event.hit = hits.empty() ? nullptr : hits.front();
        over = ObjectOf(p.event.hit.get());
    }
    if (SceneObject* press = p.press.get()) {
        Execute<IPointerUpHandler>(world(), press,
                                   [&](IPointerUpHandler& h) { h.OnPointerUp(p.event); });
        // A click needs the release over the same handler that took the press.
        if (!cancelled && p.eligibleForClick && p.press.get() &&
            FindHandler<IPointerClickHandler>(over) == p.press.get()) {
            Execute<IPointerClickHandler>(world(), p.press.get(), [&](IPointerClickHandler& h) {
                h.OnPointerClick(p.event);
            });
        }
    }
    if (p.event.dragging) {
        if (SceneObject* drag = p.drag.get()) {
            Execute<IEndDragHandler>(world(), drag,
                                     [&](IEndDragHandler& h) { h.OnEndDrag(p.event); });
        }
    }
    p.event.dragging = false;
    UpdateEnter(p, nullptr);
}

void EventSystem::Process(float dt) {
    ApplyLayout();
    // A touch in the loop below sets the mark again; pointers still unmarked after it have
    // vanished from Input's list.
    for (auto& [id, p] : m_pointers) {
        p.seen = false;
    }
    // A copy: handlers may change the scene, and Input's list stays as read this frame.
    std::vector<Touch> touches = Input::touches();
    for (const Touch& t : touches) {
        auto it = m_pointers.find(t.fingerId);
        // A finger without a Pointer counts as beginning whatever its phase, for example one held
        // down while this event system was disabled and enabled again.
        if (t.phase == TouchPhase::Began || it == m_pointers.end()) {
            if (it != m_pointers.end()) {
                // A finger id that begins again without having ended: end the old press first.
                Ended(it->second, true);
                m_pointers.erase(it);
            }
            // First met when already over: it pressed nothing here, so there is nothing to
            // release.
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
                continue;
            }
            Pointer& p = m_pointers[t.fingerId];
            p.event.pointerId = t.fingerId;
            p.event.position = t.position;
            p.event.delta = {0, 0};
            p.seen = true;
            Began(p);
            continue;
        }
        Pointer& p = it->second;
        p.seen = true;
        // Taken before the position is overwritten: from (100, 50) to (104, 47) the delta is (4,
        // -3).
        p.event.delta = t.position - p.event.position;
        p.event.position = t.position;
        switch (t.phase) {
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            Moved(p, t.phase == TouchPhase::Moved);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            // Copied and erased before Ended runs, so a handler that leads to OnDisable does not
            // have the same finger ended twice.
            Pointer done = p;
            m_pointers.erase(it);
            Ended(done, t.phase == TouchPhase::Canceled);
            break;
        }
        case TouchPhase::Began:
            break;
        }
    }
    // Fingers that vanished without an end (input reset) end as cancelled.
    for (auto it = m_pointers.begin(); it != m_pointers.end();) {
        if (!it->second.seen) {
            Pointer done = it->second;
            it = m_pointers.erase(it);
            Ended(done, true);
        } else {
            ++it;
        }
    }
    // Controls move on real time.
    for (Canvas* c : Canvas::rootCanvases()) {
        // Asked for after the touches, so a change of structure made by their handlers is picked
        // up in the same frame.
        std::shared_ptr<const CanvasParts> parts = PartsOf(*c);
        for (auto& s : parts->selectables) {
            if (Selectable* sel = s.get(); sel && sel->enabled()) {
                world().Guard("interface control", sel, [&] { sel->UpdateVisual(dt); });
            }
        }
        for (auto& s : parts->scrolls) {
            if (ScrollRect* sr = s.get(); sr && sr->enabled()) {
                world().Guard("scroll view", sr, [&] { sr->UpdateMotion(dt); });
            }
        }
    }
}

void EventSystem::Draw() {
    // Laid out again because the scene may have changed since the input phase.
    ApplyLayout();
    for (Canvas* c : Canvas::rootCanvases()) {
        WalkCanvas(*c, true, [&](SceneObject& o, const UiRect& r, const WalkState& s) {
            if (s.alpha <= 0) {
                return;
            }
            for (Graphic* g : o.GetComponents<Graphic>()) {
                if (!g->enabled()) {
                    continue;
                }
                Color col = Tinted(g->color, g->tint(), s.alpha);
                // The groups may leave an object visible while the graphic's own colour or tint
                // makes it transparent.
                if (col.a <= 0) {
                    continue;
                }
                Draw2D::SetClip(s.clip);
                world().Guard("interface drawing", g, [&] { g->Draw(r, col); });
            }
        });
    }
    // The clip is lasting Draw2D state; replacing it here keeps the last graphic's mask from
    // carrying over to later drawing.
    Draw2D::SetClip({0, 0, -1, -1});
}

// A new interface component that scene files should name needs its own line here. The base Graphic
// is not added, its concrete kinds are.
void RegisterComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<RectTransform>();
    r.Add<Canvas>();
    r.Add<CanvasScaler>();
    r.Add<CanvasGroup>();
    r.Add<RectMask>();
    r.Add<Image>();
    r.Add<RawImage>();
    r.Add<Text>();
    r.Add<Selectable>();
    r.Add<Button>();
    r.Add<Toggle>();
    r.Add<ToggleGroup>();
    r.Add<Slider>();
    r.Add<ScrollRect>();
    r.Add<LayoutElement>();
    r.Add<HorizontalLayoutGroup>();
    r.Add<VerticalLayoutGroup>();
    r.Add<GridLayoutGroup>();
    r.Add<ContentSizeFitter>();
    r.Add<EventSystem>();
}

// Reuses an existing event system but adds both callbacks on every call, so calling it twice for
// one world would process and draw the interface twice a frame.
EventSystem& Install(World& world) {
    EventSystem* es = world.FindObjectOfType<EventSystem>(true);
    if (!es) {
        SceneObject& o = world.CreateObject("EventSystem");
        world.DontDestroyOnLoad(o);
        es = &o.AddComponent<EventSystem>();
    }
    // The callbacks hold a Ref, so they do nothing once the event system is destroyed. The input
    // callback also keeps a reference to the world, which must outlive it.
    Ref<EventSystem> ref(es);
    world.AddPhase(FramePhase::Input, [ref, &world](float) {
        if (EventSystem* e = ref.get(); e && e->isActiveAndEnabled()) {
            e->Process(world.time().unscaledDeltaTime);
        }
    });
    Graphics::AddOverlay([ref] {
        if (EventSystem* e = ref.get(); e && e->isActiveAndEnabled()) {
            e->Draw();
        }
    });
    return *es;
}

// Fitters go first, inner before outer, so that sizes taken from content are settled. Groups then
// go outer before inner, so a nested group arranges its children after its parent has placed it.
void ApplyLayout() {
    for (Canvas* c : Canvas::rootCanvases()) {
        std::shared_ptr<const CanvasParts> parts = PartsOf(*c);
        for (auto& f : parts->fitters) {
            if (ContentSizeFitter* fit = f.get(); fit && fit->enabled()) {
                fit->Apply();
            }
        }
        for (auto& g : parts->groups) {
            if (LayoutGroup* group = g.get(); group && group->enabled()) {
                group->Apply();
            }
        }
    }
}

} // namespace nuppi::ui
