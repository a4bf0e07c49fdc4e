/*
 * Gives the profile names for signing, falling back to a name built from the application id when a
 * setting is empty.
 */
#include "foundation/startup/signing_settings.h"

#include "engine/core/log.h"
#include "engine/platform/device.h"

namespace nuppi {
namespace {

std::string OrStandIn(const std::string& value, const char* what) {
    if (!value.empty()) {
        return value;
    }
    // The setting itself stays empty, so each call warns again. An id of "game" gives
    // "Distribution game Profile".
    log::Warning("SigningSettings::{} - No provisioning profile is set.", what);
    return std::string(SigningSettings::kProfilePrefix) + std::string(device::kApplicationId) +
           SigningSettings::kProfileSuffix;
}

} // namespace

std::string SigningSettings::ProvisioningProfile() const {
    return OrStandIn(provisioningProfile, "ProvisioningProfile");
}

std::string SigningSettings::ProvisioningProfileSpecifier() const {
    return OrStandIn(provisioningProfileSpecifier, "ProvisioningProfileSpecifier");
}

} // namespace nuppi
