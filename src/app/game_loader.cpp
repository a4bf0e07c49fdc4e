#include "app/game_loader.h"

#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/config/game_configuration_manager.h"
#include "foundation/core/service_container.h"
#include "foundation/localisation/font_manager.h"
#include "foundation/localisation/localisation_manager.h"
#include "foundation/startup/scene_transition.h"
#include "foundation/ui/ui_global_interactions.h"
#include "online/native/native_services.h"
#include "online/services/notifications.h"
#include "state/items/inventory_manager.h"
#include "state/time/time_controller.h"
#include "state/unlocks/unlock_manager.h"

namespace nuppi {
namespace {

// One step: the manager made, then initialised; a failure is logged and start-up goes on.
template <class Manager>
void Step(const char* name) {
    try {
        Manager::Instance().Initialize();
    } catch (const std::exception& e) {
        log::Exception(fmt::format("GameLoader::InitializeSingletons - {}", name), e);
    }
}

} // namespace

void GameLoader::OnCreate() {
    if (s_initialized) {
        return;
    }
    StartRoutine(InitializeSingletons());
    s_initialized = true;
}

Routine GameLoader::InitializeSingletons() {
    InitializeSingletonsNow();
    co_await NextFrame();
}

// The order carries what each manager needs of those before it: fonts and notification texts
// need the localisation (1), the day clock reads the configuration when it is made (5). A manager
// that does not exist yet is added at its number when it is built.
void GameLoader::InitializeSingletonsNow() {
    // 1. LocalisationManager: locales, texts, voice-over list, the current locale.
    Step<LocalisationManager>("LocalisationManager");
    // 2. FontManager: the font of the current locale.
    Step<FontManager>("FontManager");
    // 3. InventoryManager: the saved or default inventory.
    Step<InventoryManager>("InventoryManager");
    // 4. UnlockManager: the unlock scripts and the saved reward queue.
    Step<UnlockManager>("UnlockManager");
    // 5. The game configuration.
    Step<GameConfigurationManager>("GameConfigurationManager");
    // 6. NotificationManager: the notification texts in the current locale.
    Step<NotificationManager>("NotificationManager");
    // 7. The analytics facade: this run's counters, the first start's date.
    Step<AnalyticsManager>("AnalyticsManager");
    // 8. UIGlobalInteractions: from now on the back key is watched every frame.
    Step<UIGlobalInteractions>("UIGlobalInteractions");
    // 9. The scene flow: on its start it follows scene loads and takes the wake-up context.
    Step<SceneTransitionManager>("SceneTransitionManager");
    // 10. TimeController: the day clock, which reads the day length when it is made.
    Step<TimeController>("TimeController");
    // 11. SwipGateHandler: the parents' gate's look and instructions.
    Step<SwipGateHandler>("SwipGateHandler");
    ServiceContainer::AddService<ISwipeGateService>(&SwipGateHandler::Instance());
}

void RegisterGameLoader() {
    ComponentRegistry::Instance().Add<GameLoader>();
}

} // namespace nuppi
