// The one reader of the device's back key. Whatever is open on screen subscribes its close to
// OnPressedEscape; with no subscriber the back key asks before quitting (the quit dialog), and
// where there is no quit dialog it quits.
#pragma once

#include "engine/scene/event.h"
#include "foundation/core/singleton.h"

namespace nuppi {

class UIGlobalInteractions : public Singleton<UIGlobalInteractions> {
    NUPPI_COMPONENT(UIGlobalInteractions, Singleton<UIGlobalInteractions>)
public:
    // Subscribers run in the order they subscribed.
    Event<> OnPressedEscape;

    // What one press of the back key does.
    void PressedEscape();

protected:
    void OnFrame() override;
};

} // namespace nuppi
