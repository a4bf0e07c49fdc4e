// A world for the drag tests: the interaction fixture's camera (at z = 20 looking at the origin),
// gesture source, press router and selection, plus the drag engine with its pivot, a floor, a
// room that tells its depths and borders, and a stand-in for Nuppi with hands and a state.
#pragma once

#include "../interaction/interaction_fixture.h"
#include "world/drag/drag_manager.h"
#include "world/drag/drag_sources.h"
#include "world/drag/draggable_object.h"
#include "world/drag/recipient.h"
#include "world/interaction/gate_sources.h"

namespace nuppi::test {

class FakeRoom : public Component, public DragRoomSource {
public:
    bool CurrentDragRoom(Room& out) const override {
        out = room;
        return true;
    }
    Room room;
};

class FakeNuppi : public Component, public CharacterHands, public CharacterStateSource {
public:
    SceneObject* HandPivotLeft() const override { return left.get(); }
    SceneObject* HandPivotRight() const override { return right.get(); }
    void SetArmsPosition(int pose) override { arms = pose; }
    int GetState() const override { return state; }
    Ref<SceneObject> left, right;
    int arms = -1;
    int state = 2;
};

// Writes a drop target's events and a draggable's drop into the journal.
class DropRecorder : public Component {
public:
    void Watch(Recipient& r, Journal& journal) {
        std::string n = r.object().name();
        Journal* j = &journal;
        r.OnHoverEnter.Attach(this, [j, n](DraggableObject*) { j->push_back(n + ".Enter"); });
        r.OnHoverExit.Attach(this, [j, n](DraggableObject*) { j->push_back(n + ".Exit"); });
        r.OnDroppedObject.Attach(this, [j, n](DraggableObject*) { j->push_back(n + ".Dropped"); });
        r.OnHoverStay.Attach(this, [j, n](DraggableObject*) { j->push_back(n + ".Stay"); });
    }
    void Watch(DraggableObject& d, Journal& journal) {
        std::string n = d.object().name();
        Journal* j = &journal;
        d.OnDroppedOnRecipient.Attach(
            this, [j, n](Recipient* r) { j->push_back(n + ".DroppedOn " + r->object().name()); });
    }
};

// The drag manager on its own object, with the pivot that carries what is dragged, as the scene
// sets them up.
inline DragManager& AddDragManager(World& world, SceneObject*& pivot) {
    pivot = &world.CreateObject("DragPivot");
    SceneObject& dm = world.CreateObject("Drag");
    dm.SetActive(false);
    DragManager& drag = dm.AddComponent<DragManager>();
    drag.m_dragPivot = Ref<SceneObject>(*pivot);
    dm.SetActive(true);
    return drag;
}

class DragTest : public InteractionTest {
protected:
    void SetUp() override {
        InteractionTest::SetUp();
        BuildRouter();
        selection = &BuildSelection();
        room = &world.CreateObject("Rooms").AddComponent<FakeRoom>();
        room->room.foregroundZ = 2;
        room->room.draggableObjectsDistance = 20; // the walking line
        room->room.borderRightX = -5;
        room->room.borderLeftX = 5;
        floor = &Solid("Floor", {0, -3, 0}, {60, 2, 30}, Layers::NameToLayer("Floor"));
        drag = &AddDragManager(world, pivot);
        recorder = &world.CreateObject("Drops").AddComponent<DropRecorder>();
        Frame();
    }

    // A draggable toy with a unit box collider on the interactive layer, under a shelf.
    DraggableObject& Toy(const std::string& name, const Vec3& position) {
        SceneObject& shelf = world.CreateObject(name + "Shelf");
        SceneObject& o = Solid(name, position, Vec3(1), Layers::NameToLayer("Interactive"));
        o.SetParent(&shelf, true);
        auto& d = o.AddComponent<DraggableObject>();
        d.hangingEffect = false;
        Record(d);
        recorder->Watch(d, journal);
        return d;
    }
    // A drop target with a big box on the interactive layer and its pivot at `pivotAt`.
    template <class T = Recipient>
    T& Target(const std::string& name, const Vec3& position, const Vec3& pivotAt) {
        SceneObject& o = Solid(name, position, {3, 3, 1}, Layers::NameToLayer("Interactive"));
        SceneObject& p = world.CreateObject(name + "Pivot", &o);
        p.SetPosition(pivotAt);
        T& r = o.template AddComponent<T>();
        r.m_pivot = Ref<SceneObject>(p);
        recorder->Watch(r, journal);
        return r;
    }

    // Puts a finger on a world point, moves it to others (some frames each), lifts it.
    void Press(const Vec3& at) { Down(ScreenOf(at)); }
    void DragTo(const Vec3& to, int frames = 30) {
        Vec2 p = ScreenOf(to);
        for (int i = 0; i < frames; ++i) {
            Move(p + Vec2(i % 2 ? 0.5f : -0.5f, 0));
        }
    }
    void Lift(const Vec3& at) { Up(ScreenOf(at)); }

    SelectionManager* selection = nullptr;
    FakeRoom* room = nullptr;
    SceneObject* floor = nullptr;
    SceneObject* pivot = nullptr;
    DragManager* drag = nullptr;
    DropRecorder* recorder = nullptr;
};

} // namespace nuppi::test
