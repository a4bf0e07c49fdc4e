/*
 * Hands the five bathroom component types, the toilet visit's manager among them, to the one
 * registry that the program shares.
 */
#include "routine/bathroom/register.h"

#include "engine/scene/registry.h"
#include "routine/bathroom/bathroom_fixtures.h"
#include "routine/bathroom/toilet_manager.h"

namespace nuppi {

void RegisterRoutineBathroomComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<ToothBrush>();
    r.Add<WashHands>();
    r.Add<SinkTap>();
    r.Add<TapWater>();
    r.Add<ToiletManager>();
}

} // namespace nuppi
