// Where the online services would reach out to: the maker's storage server for the shelf lists,
// pictures and the remote configuration, and the analytics service's profile lookup. They come
// from the built-in file "Data/OnlineServices" and are empty as shipped, so the game contacts
// nobody and shows its built-in shelf. Only https addresses are taken, but for this machine's own
// loopback addresses (the tests' servers).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nuppi {

struct OnlineSettings {
    // Base of the storage server, ending in "/" ("https://storage.example.org/").
    std::string storageBase;
    // The profile lookup; the customer id is appended.
    std::string profileEndpoint;
    // The session text handed out by the key-chain stand-in.
    std::string keyChainSession = "Ybhfxy-Xgzl";
    // Seconds a transfer may take as a whole; 0 leaves the transfer's own stall guard.
    float transferTimeoutSeconds = 60;
    // The largest list or picture taken, in bytes.
    long long maxDownloadBytes = 8 * 1024 * 1024;

    // The settings in force: the built-in file's, read once, unless a test replaced them.
    static const OnlineSettings& Current();
    static void Override(std::optional<OnlineSettings> settings);
};

// Whether an address may be fetched: https anywhere, plain http only to a loopback address.
bool IsAllowedRemoteAddress(std::string_view url);

} // namespace nuppi
