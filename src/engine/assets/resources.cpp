/*
 * Finds asset files below a root folder, hands them to the loader registered for their type and
 * extension, and caches the results by type and path. Load looks in the cache, asks FindFile for a
 * file name, then runs the matching loader and stores what it returns. The loader list, the cache
 * and the root live in one State object with a recursive mutex. A loader reports a malformed file
 * by throwing, and Load turns that into a log line and nullptr.
 */
#include "engine/assets/resources.h"

#include "engine/core/log.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace nuppi {
namespace {

struct LoaderEntry {
    std::type_index type;
    std::vector<std::string> extensions;
    Resources::Loader load;
};

struct State {
    // Recursive because Load holds it while calling FindFile, which locks it again, and while a
    // loader runs, which may itself call Load for an asset it needs.
    std::recursive_mutex mutex;
    std::string root = ".";
    std::vector<LoaderEntry> loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache;
};

// Built on first use, so that registrations made during static initialisation, such as
// g_textRegistered below, find it ready whatever order the source files are initialised in.
State& state() {
    static State s;
    return s;
}

bool HasExtension(const std::string& path) {
    return fs::path(path).has_extension();
}

std::shared_ptr<Asset> LoadText(const std::string& file) {
    auto t = std::make_shared<TextAsset>();
    t->text = Resources::ReadFile(file);
    return t;
}

const bool g_textRegistered = [] {
    Resources::AddLoader<TextAsset>({".xml", ".txt", ".json", ".yaml", ".csv", ".tsv"}, LoadText);
    return true;
}();

} // namespace

void Resources::SetRoot(std::string root) {
    std::lock_guard lock(state().mutex);
    state().root = std::move(root);
    // Cache keys are relative to the root, so old entries would otherwise answer for files of the
    // new folder.
    state().cache.clear();
}

const std::string& Resources::Root() {
    return state().root;
}

void Resources::AddLoader(std::type_index type, std::vector<std::string> extensions,
                          Loader loader) {
    std::lock_guard lock(state().mutex);
    auto& list = state().loaders;
    // An entry is replaced only when its type and its whole extension list, in order, are the
    // same.
    std::erase_if(
        list, [&](const LoaderEntry& e) { return e.type == type && e.extensions == extensions; });
    list.push_back({type, std::move(extensions), std::move(loader)});
}

std::string Resources::FindFile(std::type_index type, const std::string& path) {
    std::lock_guard lock(state().mutex);
    (void)g_textRegistered;
    fs::path base = fs::path(state().root) / path;
    for (auto& l : state().loaders) {
        if (l.type != type) {
            continue;
        }
        // A dot in the last part of the path counts as an extension: "Data/level.2" has ".2", so
        // only a loader that lists ".2" can match.
        if (HasExtension(path)) {
            std::string ext = fs::path(path).extension().string();
            for (auto& e : l.extensions) {
                if (e == ext && fs::is_regular_file(base)) {
                    return base.string();
                }
            }
            continue;
        }
        for (auto& e : l.extensions) {
            fs::path f = base;
            // Appends without a separator: "Data/GameConfig" becomes "Data/GameConfig.xml". If
            // several such files exist, the first loader and its first extension win.
            f += e;
            if (fs::is_regular_file(f)) {
                return f.string();
            }
        }
    }
    return {};
}

std::shared_ptr<Asset> Resources::Load(std::type_index type, const std::string& path) {
    return Load(type, path, true);
}

std::shared_ptr<Asset> Resources::Load(std::type_index type, const std::string& path,
                                       bool missingIsError) {
    std::lock_guard lock(state().mutex);
    auto key = std::make_pair(type, path);
    if (auto it = state().cache.find(key); it != state().cache.end()) {
        return it->second;
    }
    std::string file = FindFile(type, path);
    if (file.empty()) {
        if (missingIsError) {
            log::Error("Resources::Load - Missing resource '{}'", path);
        }
        return nullptr;
    }
    std::string ext = fs::path(file).extension().string();
    for (auto& l : state().loaders) {
        if (l.type != type) {
            continue;
        }
        for (auto& e : l.extensions) {
            if (e != ext) {
                continue;
            }
            try {
                auto a = l.load(file);
                // Only successes are cached, so a missing or malformed file is tried again at the
                // next call.
                if (a) {
                    a->SetPath(path);
                    state().cache[key] = a;
                }
                return a;
            } catch (const std::exception& ex) {
                log::Error("Resources::Load - Cannot read '{}': {}", file, ex.what());
                return nullptr;
            }
        }
    }
    return nullptr;
}

std::vector<std::string> Resources::List(std::type_index type, const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    fs::path dir = fs::path(Root()) / folder;
    // With the error code a missing folder gives an empty list instead of an exception.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (!it->is_regular_file()) {
            continue;
        }
        fs::path rel = fs::relative(it->path(), Root());
        std::string ext = rel.extension().string();
        std::lock_guard lock(state().mutex);
        for (auto& l : state().loaders) {
            if (l.type == type &&
                std::find(l.extensions.begin(), l.extensions.end(), ext) != l.extensions.end()) {
                out.push_back(rel.replace_extension().generic_string());
                break;
            }
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

void Resources::UnloadUnused() {
    std::lock_guard lock(state().mutex);
    // A count of one means that the cache holds the last reference.
    std::erase_if(state().cache, [](auto& kv) { return kv.second.use_count() == 1; });
}

int Resources::CachedCount() {
    std::lock_guard lock(state().mutex);
    return static_cast<int>(state().cache.size());
}

void Resources::Unload(std::type_index type, const std::string& path) {
    std::lock_guard lock(state().mutex);
    state().cache.erase(std::make_pair(type, path));
}

std::string Resources::ReadFile(const std::string& file) {
    // Binary mode keeps the bytes as they are, without line-end translation on Windows.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ResourceError("cannot open '" + file + "'");
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace nuppi
