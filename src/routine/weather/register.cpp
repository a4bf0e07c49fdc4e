/*
 * Enters the weather folder's four component types in the one shared registry, and does so only
 * when RegisterWeatherComponents is called.
 */
#include "routine/weather/register.h"

#include "engine/scene/registry.h"
#include "routine/weather/rain_cloud.h"
#include "routine/weather/weather.h"

namespace nuppi {

void RegisterWeatherComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<RainCloud>();
    r.Add<WeatherManager>();
    r.Add<RainfallBehaviour>();
    r.Add<DadHammerManager>();
}

} // namespace nuppi
