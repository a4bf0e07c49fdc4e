// The game's version, shown by --version.
namespace nuppi {
const char* GameVersion() {
    return "0.1.0";
}
} // namespace nuppi
