// What stands in for the device's native classes on this platform: the store opener opens the
// link in the browser; the parents' gate shows the game's own gate (a kept panel carrying a
// NativeSwipeGateStandIn) and always answers, cancelled when it cannot show, never passed
// without the swipe; the analytics fragment has nothing to refresh.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include <string>

namespace nuppi {
namespace QBBookshelf {
class SwipeGate;
}

// The native gate's panel: shown by the gate's native class, answering its caller by message.
class NativeSwipeGateStandIn : public Component {
    NUPPI_COMPONENT(NativeSwipeGateStandIn, Component)
public:
    void Fields(FieldVisitor& v) override;
    // Shows the gate; the answer goes to the object named replyTo.
    void Show(const std::string& replyTo);
    bool showing() const { return !m_replyTo.empty(); }

    Ref<QBBookshelf::SwipeGate> gate;
    // The object shown while the gate asks (the gate's own object when not set).
    Ref<SceneObject> panel;

protected:
    void OnCreate() override;

private:
    void Answer(const char* method, const char* text);
    std::string m_replyTo;
};

// Registers the native stand-ins with the bridge (once per process is enough; again is harmless).
void RegisterNativeStandIns();

// The class name of the analytics service's native inbox fragment.
constexpr const char* kInboxFragmentClass = "world.nuppi.analytics.InboxFragment";

} // namespace nuppi
