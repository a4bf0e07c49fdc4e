// How a release build is signed: automatic signing, or a named provisioning profile. A profile
// left empty is reported and stands in as the one named after the application.
#pragma once

#include <string>

namespace nuppi {

struct SigningSettings {
    static constexpr const char* kProfilePrefix = "Distribution ";
    static constexpr const char* kProfileSuffix = " Profile";

    bool automaticSigning = false;
    std::string provisioningProfile;
    std::string provisioningProfileSpecifier;

    std::string ProvisioningProfile() const;
    std::string ProvisioningProfileSpecifier() const;
};

} // namespace nuppi
