// A small house for the room tests: rooms side by side on the walking line, each with its markers
// and links as the scene files lay them out (screen right is world -x), the room camera in front,
// the camera registry, and a room manager whose every announcement is written into a journal.
#pragma once

#include "../interaction/interaction_fixture.h"
#include "world/cameras/camera_behaviour.h"
#include "world/rooms/environment.h"
#include "world/rooms/environment_manager.h"

#include <map>
#include <string>

namespace nuppi::test {

// Writes the room manager's events into a journal as "begin Room 2.25" and "end Room".
class RoomRecorder : public Component {
public:
    void Watch(EnvironmentManager& rooms, Journal& journal) {
        Journal* j = &journal;
        EnvironmentManager* m = &rooms;
        rooms.BeginTransition.Attach(this, [j, m, this](const EnvironmentTransitionEventArgs& a) {
            j->push_back(fmt::format("begin {} {:g}", a.Environment->RoomName(), a.TransitionTime));
            currentAtBegin = m->CurrentEnvirontment() ? m->CurrentEnvirontment()->RoomName() : "-";
            lastTarget = a.NuppiTarget;
        });
        rooms.EndTransition.Attach(this, [j, m] {
            j->push_back("end " + m->CurrentEnvirontment()->RoomName() +
                         (m->Transitioning() ? " (transitioning)" : ""));
        });
        rooms.EnvironmentLockedTutorial.Attach(
            this, [j](const std::string& room) { j->push_back("locked " + room); });
    }
    std::string currentAtBegin;
    Vec3 lastTarget{0};
};

class RoomsTest : public InteractionTest {
protected:
    // Half the width between a room's borders.
    static constexpr float kBorder = 1.9f;

    void SetUp() override {
        InteractionTest::SetUp();
        BuildRouter();
        camera->object().SetPosition({0, 3, 22});
    }

    // A room centred at x with its markers; borders at x +- kBorder.
    Environment& Room(const std::string& name, float x, float y = 0) {
        SceneObject& root = world.CreateObject(name);
        root.SetPosition({x, y, 0});
        auto marker = [&](const char* n, const Vec3& local) {
            SceneObject& m = world.CreateObject(n, &root);
            m.SetLocalPosition(local);
            return Ref<SceneObject>(m);
        };
        auto& room = root.AddComponent<Environment>();
        room.m_foreground = marker("Foreground", {0, 0, 1.2f});
        room.m_midground = marker("Midground", {0, 0, 0});
        room.m_background = marker("Background", {0, 0, -2});
        room.m_borderLimitLeft = marker("BorderLeft", {kBorder, 0, 0});
        room.m_borderLimitRight = marker("BorderRight", {-kBorder, 0, 0});
        room.m_spawnPoint = marker("SpawnPoint", {0.5f, 0, 0.3f});
        room.CameraDistance = 22;
        room.CameraHeight = 3;
        rooms[name] = &room;
        return room;
    }
    // A link on `from` towards `to`, set on the given side.
    EnvironmentTransition& Link(Environment& from, Environment& to,
                                Ref<EnvironmentTransition> Environment::* side,
                                float time = 2.25f) {
        SceneObject& o = world.CreateObject(from.RoomName() + "To" + to.RoomName(), &from.object());
        auto& link = o.AddComponent<EnvironmentTransition>();
        link.Environment = Ref<Environment>(to);
        link.TransitionTime = time;
        from.*side = Ref<EnvironmentTransition>(link);
        return link;
    }
    // Living (x 0) with Hall on its left (x +14) and Garden on its right (x -14); a kitchen
    // left of the hall.
    void BuildHouse() {
        Environment& living = Room("Living", 0);
        Environment& hall = Room("NuppiHall", 14);
        Environment& garden = Room("Garden", -14);
        Environment& kitchen = Room("NuppiKitchen", 28);
        Link(living, hall, &Environment::LeftEnvironmentTransition);
        Link(hall, living, &Environment::RightEnvironmentTransition);
        Link(living, garden, &Environment::RightEnvironmentTransition);
        Link(garden, living, &Environment::LeftEnvironmentTransition);
        Link(hall, kitchen, &Environment::LeftEnvironmentTransition);
        Link(kitchen, hall, &Environment::RightEnvironmentTransition);
        living.SkyColor = Color(0.2f, 0.4f, 0.6f, 1);
        hall.SkyColor = Color(0.9f, 0.5f, 0.1f, 1);
    }
    // The room manager in `start`, the camera's target and the room camera; nothing runs yet.
    EnvironmentManager& BuildManager(const std::string& start) {
        SceneObject& target = world.CreateObject("CameraTarget");
        SceneObject& o = world.CreateObject("Rooms");
        o.SetActive(false);
        manager = &o.AddComponent<EnvironmentManager>();
        manager->m_currentEnvironment = Ref<Environment>(rooms.at(start));
        manager->m_cameraTarget = Ref<SceneObject>(target);
        recorder = &world.CreateObject("RoomRecorder").AddComponent<RoomRecorder>();
        recorder->Watch(*manager, journal);
        o.SetActive(true);
        SceneObject& cam = camera->object();
        cam.SetActive(false);
        follow = &cam.AddComponent<CameraBehaviour>();
        follow->m_target = Ref<SceneObject>(target);
        follow->m_offset = Vec3(0, 3, 22);
        cam.SetActive(true);
        manager->m_cameraBehaviour = Ref<CameraBehaviour>(*follow);
        return *manager;
    }
    Environment& room(const std::string& name) { return *rooms.at(name); }

    std::map<std::string, Environment*> rooms;
    EnvironmentManager* manager = nullptr;
    CameraBehaviour* follow = nullptr;
    RoomRecorder* recorder = nullptr;
};

} // namespace nuppi::test
