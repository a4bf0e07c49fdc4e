#include "app/house_look.h"

#include "app/game.h"
#include "engine/input/input.h"
#include "engine/input/reach.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/camera/camera_manager.h"
#include "play/blocks/building_block.h"
#include "play/blocks/building_blocks_controller.h"
#include "routine/baking/baking_activity_manager.h"
#include "routine/waking/waking_up_manager.h"
#include "state/items/inventory_manager.h"
#include "state/items/item_types.h"
#include "state/time/time_controller.h"
#include "world/character/character_behaviour.h"
#include "world/clothes/cosmetic_equipment_holder.h"
#include "world/drag/drag_manager.h"
#include "world/drag/eating.h"
#include "world/drag/holder.h"
#include "world/interaction/input_handler.h"
#include "world/interaction/world_interaction_manager.h"
#include "world/rooms/environment.h"
#include "world/rooms/environment_manager.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <fmt/format.h>
#include <map>
#include <string>
#include <vector>

namespace nuppi {
namespace {

constexpr float kStep = 1.f / 60.f;
// Injected fingers come from the touch screen.
constexpr int kTouch = 1;
// A child's tap: the finger rests this long.
constexpr float kTapSeconds = 0.1f;
// How long one leg of the way may take, and how many taps a child tries on it.
constexpr float kLegSeconds = 20.f;
constexpr int kTapsPerLeg = 8;
// The longest the world may be held before a leg goes on tapping regardless.
constexpr float kHeldWorldSeconds = 15.f;
// Where a child taps beyond a border: this far past it on the floor, and how far the point may
// come to the screen's edge (a fraction of its width).
constexpr float kBeyondBorder[] = {2.5f, 1.5f, 3.5f, 0.7f};
constexpr float kScreenMargin = 0.03f;
// Names of the things a child taps to take the stairs and the front door.
constexpr const char* kStairsName = "Stairs";
constexpr const char* kFrontDoorName = "FrontDoor";
// The open front door's frame, tapped to go through once the door has swung open.
constexpr const char* kDoorwayName = "Doorway";
// How long a door takes to swing open after Nuppi has reached it.
constexpr float kDoorSwingSeconds = 2.5f;
// The look fields' word for an empty hand, no garments and no food left.
constexpr const char* kNothing = "none";
// What a copy's name carries after its original's.
constexpr const char* kCopyMark = "(Clone)";

enum class Way { Left, Right, Up, Down };

struct Leg {
    Way way;
    Environment* to;
    EnvironmentTransition* link;
};

const char* WayName(Way w) {
    switch (w) {
    case Way::Left:
        return "left";
    case Way::Right:
        return "right";
    case Way::Up:
        return "up";
    case Way::Down:
        return "down";
    }
    return "?";
}

std::vector<std::pair<Way, EnvironmentTransition*>> LinksOf(Environment& room) {
    return {{Way::Left, room.LeftEnvironmentTransition.get()},
            {Way::Right, room.RightEnvironmentTransition.get()},
            {Way::Up, room.UpEnvironmentTransition.get()},
            {Way::Down, room.DownEnvironmentTransition.get()}};
}

// The shortest way through the rooms' links; empty when there is none (or already there).
std::vector<Leg> FindWay(Environment& from, const std::string& target, bool& found) {
    std::map<Environment*, Leg> cameBy;
    std::deque<Environment*> open{&from};
    cameBy[&from] = {Way::Left, nullptr, nullptr};
    found = from.RoomName() == target;
    Environment* goal = found ? &from : nullptr;
    while (!open.empty() && !goal) {
        Environment* room = open.front();
        open.pop_front();
        for (auto [way, link] : LinksOf(*room)) {
            Environment* next = link ? link->Environment.get() : nullptr;
            if (!next || cameBy.count(next)) {
                continue;
            }
            cameBy[next] = {way, room, link};
            if (next->RoomName() == target) {
                goal = next;
                found = true;
                break;
            }
            open.push_back(next);
        }
    }
    std::vector<Leg> legs;
    for (Environment* room = goal; room && room != &from;) {
        const Leg& back = cameBy[room];
        legs.push_back({back.way, room, back.link});
        room = back.to;
    }
    std::reverse(legs.begin(), legs.end());
    return legs;
}

class HousePlay {
public:
    explicit HousePlay(Game& game) : m_game(game) {}

    void Look(nlohmann::json& j) {
        EnvironmentManager* rooms = EnvironmentManager::GetInstance();
        if (rooms && rooms->CurrentEnvirontment()) {
            j["room"] = rooms->CurrentEnvirontment()->RoomName();
        }
        if (TimeController::Exists()) {
            TimeController& clock = TimeController::Instance();
            j["day"] = clock.Day();
            j["period"] = TimeController::ToString(clock.CurrentTimePeriod());
        }
        if (CharacterBehaviour* nuppi = CharacterBehaviour::GetInstance()) {
            j["state"] = nuppi->GetState();
            LookAtHer(nuppi->object(), j);
        }
        if (WorldInteractionManager* router = WorldInteractionManager::GetInstance()) {
            InputHandler* gestures = InputHandler::GetInstance();
            j["free"] = !router->SuspendInput() && (!gestures || gestures->enabled());
        }
        if (DragManager* drag = DragManager::GetInstance()) {
            j["dragging"] = drag->IsDragging();
        }
        j["food"] = FoodLeft();
        if (WakingUpManager* bed = WakingUpManager::GetInstance()) {
            j["bed"] = BedWord(*bed);
        }
        // Baking and gardening: the bake's phase while one runs, how many activities have
        // charged the day's clock, and the foods she owns.
        if (auto* bake = m_game.world().FindObjectOfType<BakingActivityManager>()) {
            j["bake"] = EnumNames<BakingActivityManager::BakingState>::Names()[static_cast<size_t>(
                bake->State())];
        }
        if (TimeController::Exists()) {
            j["charged"] = TimeController::Instance().ActivitiesChargedToday();
        }
        if (InventoryManager::Exists()) {
            j["pantry"] = Pantry();
        }
        // The building module: how many blocks it holds and how many stand off the floor; and
        // the world's gravity, which the module raises.
        j["gravity"] = std::lround(-PhysicsWorld::Of(m_game.world()).gravity().y * 100) / 100.0;
        if (BuildingBlocksController* blocks = BuildingBlocksController::Instance()) {
            int raised = 0;
            const auto all = blocks->Blocks();
            for (BuildingBlock* b : all) {
                raised += b->object().localPosition().y > kRaisedBlock ? 1 : 0;
            }
            j["blocks"] = all.size();
            j["tower"] = raised;
        }
    }

    // A block whose middle is this high stands on another (blocks are about 1 high).
    static constexpr float kRaisedBlock = 1.2f;

    // Where the day's frame in bed stands: asleep, waking, up with the bed locked or open, on
    // the way to bed, or in bed ready to fall asleep.
    static const char* BedWord(const WakingUpManager& bed) {
        using S = WakingUpManager::SleepingState;
        switch (bed.State()) {
        case S::Sleeping:
            return "asleep";
        case S::WakingUp:
            return "waking";
        case S::Awake:
            return bed.BedLocked() ? "locked" : "open";
        case S::PreparingToSleep:
            return "going";
        case S::ReadyToSleep:
            return "ready";
        }
        return "?";
    }

    // What her hand holds ("none" for nothing) and what she wears beyond her own pieces, by name
    // with the copy's mark taken off, in the order she put them on ("none" for nothing).
    static void LookAtHer(SceneObject& nuppi, nlohmann::json& j) {
        if (auto* her = nuppi.GetComponent<CharacterBehaviour>()) {
            j["sitting"] = her->Sitting();
        }
        if (auto* hand = nuppi.GetComponent<Holder>()) {
            SceneObject* held = hand->HeldObject();
            j["held"] = held ? held->name() : std::string(kNothing);
        }
        if (auto* wardrobe = nuppi.GetComponent<CosmeticEquipmentHolder>()) {
            std::string worn;
            for (const auto& item : wardrobe->GetEquippedCosmetics()) {
                if (CosmeticEquipment* c = item.get()) {
                    std::string name = c->object().name();
                    if (auto at = name.find(kCopyMark); at != std::string::npos) {
                        name.erase(at);
                    }
                    worn += (worn.empty() ? "" : ",") + name;
                }
            }
            j["worn"] = worn.empty() ? std::string(kNothing) : worn;
        }
    }

    // The food still lying about (active), by name in name order ("none" when all is eaten).
    // The owned foods by name, in name order, one entry per item ("none" for none).
    static std::string Pantry() {
        std::vector<std::string> names;
        for (const auto& food : InventoryManager::Instance().All<EdibleItem>()) {
            names.push_back(food->Name.value_or(""));
        }
        std::sort(names.begin(), names.end());
        std::string all;
        for (const auto& n : names) {
            all += (all.empty() ? "" : ",") + n;
        }
        return all.empty() ? std::string(kNothing) : all;
    }

    std::string FoodLeft() {
        std::vector<std::string> names;
        m_game.world().ForEachObject(false, [&](SceneObject& o) {
            if (o.GetComponent<EdibleObject>()) {
                names.push_back(o.name());
            }
            return true;
        });
        std::sort(names.begin(), names.end());
        std::string all;
        for (const auto& n : names) {
            all += (all.empty() ? "" : ",") + n;
        }
        return all.empty() ? std::string(kNothing) : all;
    }

    bool Go(const std::string& target, std::string& error) {
        EnvironmentManager* rooms = EnvironmentManager::GetInstance();
        if (!rooms || !rooms->CurrentEnvirontment() || !CharacterBehaviour::GetInstance()) {
            error = "this scene has no rooms and no Nuppi";
            return false;
        }
        bool found = false;
        const std::vector<Leg> legs = FindWay(*rooms->CurrentEnvirontment(), target, found);
        if (!found) {
            error = fmt::format("no way leads from {} to {}",
                                rooms->CurrentEnvirontment()->RoomName(), target);
            return false;
        }
        for (const Leg& leg : legs) {
            if (!TakeLeg(leg, error)) {
                return false;
            }
        }
        return true;
    }

private:
    void Frame() {
        if (m_game.playFrame) {
            m_game.playFrame(kStep);
        } else {
            m_game.Step(kStep);
        }
    }
    void Frames(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) {
            Frame();
        }
    }
    void Tap(const Vec2& p) {
        Input::FingerDown(kTouch, 0, p);
        Frames(kTapSeconds);
        Input::FingerUp(kTouch, 0, p);
        Frame();
    }
    static Environment* Current() {
        EnvironmentManager* rooms = EnvironmentManager::GetInstance();
        return rooms ? rooms->CurrentEnvirontment() : nullptr;
    }
    // Waits until Nuppi has arrived in the room and any change of room is over.
    bool Settle(Environment* room, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            EnvironmentManager* rooms = EnvironmentManager::GetInstance();
            CharacterBehaviour* nuppi = CharacterBehaviour::GetInstance();
            if (!rooms || !nuppi) {
                return false;
            }
            if (Current() == room && !rooms->Transitioning() && !nuppi->Moving()) {
                return true;
            }
            Frame();
        }
        return Current() == room;
    }
    // Frames until the room changes or Nuppi stops walking.
    void WalkOn(Environment* from, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            CharacterBehaviour* nuppi = CharacterBehaviour::GetInstance();
            if (Current() != from || !nuppi || (!nuppi->Moving() && i > 2)) {
                return;
            }
            Frame();
        }
    }

    // A floor point beyond the border on the leg's side that a finger can reach, on screen: the
    // first of a few points past the border (and past Nuppi), from the walking line towards the
    // front, that meets the floor and no pressable.
    bool FloorBeyond(Environment& room, Way way, Vec2& screen) {
        CameraManager* cameras = CameraManager::GetInstance();
        Camera* camera = cameras ? cameras->GetActiveCamera() : nullptr;
        if (!camera) {
            return false;
        }
        const Vec2 size = Graphics::screenSize();
        const float outwards = way == Way::Right ? -1.f : 1.f;
        // Past the border and past Nuppi, so that a tap once she stands there crosses it.
        float border = way == Way::Right ? room.BorderLimitRight().x : room.BorderLimitLeft().x;
        if (CharacterBehaviour* nuppi = CharacterBehaviour::GetInstance()) {
            const float x = nuppi->object().position().x;
            border = way == Way::Right ? std::min(border, x) : std::max(border, x);
        }
        const Vec3 mid = room.Midground();
        const Vec3 front = room.Foreground();
        WorldInteractionManager* router = WorldInteractionManager::GetInstance();
        const int floorLayer = Layers::NameToLayer("Floor");
        for (float beyond : kBeyondBorder) {
            for (float f : {0.3f, 0.6f, 0.9f, 0.1f}) {
                const Vec3 depth = glm::mix(mid, front, f);
                const Vec3 world(border + outwards * beyond, depth.y, depth.z);
                Vec2 p = Vec2(camera->WorldToScreenPoint(world));
                p.x = std::clamp(p.x, size.x * kScreenMargin, size.x * (1 - kScreenMargin));
                if (router && router->FindPressCandidate(p)) {
                    continue;
                }
                for (const RaycastHit& hit : Physics::RaycastAll(camera->ScreenPointToRay(p),
                                                                 kInfiniteDistance, kAllLayers)) {
                    if (hit.collider && hit.collider->object().layer() == floorLayer) {
                        screen = p;
                        return true;
                    }
                }
            }
        }
        return false;
    }

    // Frames until the press router takes touches again, or the time is up.
    void WaitUntilFree(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            WorldInteractionManager* router = WorldInteractionManager::GetInstance();
            InputHandler* gestures = InputHandler::GetInstance();
            if (!router || (!router->SuspendInput() && (!gestures || gestures->enabled()))) {
                return;
            }
            Frame();
        }
    }

    // A floor point on the side of the room where its named thing stands.
    bool FloorTowards(Environment& room, const char* name, Vec2& screen) {
        SceneObject* thing = room.object().FindDeep(name, false);
        CharacterBehaviour* nuppi = CharacterBehaviour::GetInstance();
        if (!thing || !nuppi) {
            return false;
        }
        const bool left = thing->position().x > nuppi->object().position().x;
        return FloorBeyond(room, left ? Way::Left : Way::Right, screen);
    }

    // The named thing of a room that a finger reaches, searched below the room's object.
    static bool FindTarget(Environment& room, const char* name, Vec2& screen) {
        SceneObject* thing = room.object().FindDeep(name, false);
        return thing && Reach::FindPoint(*thing, screen);
    }

    bool TakeLeg(const Leg& leg, std::string& error) {
        Environment* from = Current();
        const bool door = leg.link && leg.link->TransitionTime <= 0;
        for (int tap = 0; tap < kTapsPerLeg && Current() == from; ++tap) {
            // While something holds the world (the dog running past, a prompt), a child waits
            // for it before tapping again.
            WaitUntilFree(kHeldWorldSeconds);
            Vec2 p;
            if (door) {
                if (!FindTarget(*from, kDoorwayName, p) && !FindTarget(*from, kFrontDoorName, p)) {
                    // Out of view (on a narrow screen, from the room's far end): a child first
                    // walks her towards it, and the camera follows.
                    if (!FloorTowards(*from, kFrontDoorName, p)) {
                        error = fmt::format("no {} to tap in {}", kFrontDoorName, from->RoomName());
                        return false;
                    }
                    Tap(p);
                    WalkOn(from, kLegSeconds);
                    continue;
                }
            } else if (leg.way == Way::Up || leg.way == Way::Down) {
                if (!FindTarget(*from, kStairsName, p)) {
                    error = fmt::format("no {} to tap in {}", kStairsName, from->RoomName());
                    return false;
                }
            } else if (!FloorBeyond(*from, leg.way, p)) {
                error = fmt::format("no floor to tap {} of {}", WayName(leg.way), from->RoomName());
                return false;
            }
            Tap(p);
            WalkOn(from, kLegSeconds);
            if (door && Current() == from) {
                Frames(kDoorSwingSeconds);
            }
        }
        if (Current() == from) {
            error = fmt::format("{} refused the way {} to {}", from->RoomName(), WayName(leg.way),
                                leg.to->RoomName());
            return false;
        }
        if (!Settle(leg.to, kLegSeconds)) {
            error = fmt::format("Nuppi did not arrive in {}", leg.to->RoomName());
            return false;
        }
        return true;
    }

    Game& m_game;
};

} // namespace

void InstallHouseLook(Game& game) {
    auto play = std::make_shared<HousePlay>(game);
    game.lookFields = [play](nlohmann::json& j) { play->Look(j); };
    game.goToRoom = [play](const std::string& room, std::string& error) {
        return play->Go(room, error);
    };
}

} // namespace nuppi
