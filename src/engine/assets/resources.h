// Resources by path: text, data, templates, models, textures, sounds, fonts, controllers and
// materials, loaded from the resource folder by a path without extension ("Data/GameConfig").
// Each asset type registers a loader for its file extensions; loaded assets are cached by path
// while anything holds them, and UnloadUnused forgets the rest.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <vector>

namespace nuppi {

// Base of every loaded resource.
class Asset {
public:
    virtual ~Asset() = default;
    const std::string& path() const { return m_path; }
    void SetPath(std::string p) { m_path = std::move(p); }

private:
    std::string m_path;
};

// A text resource (XML, tables, JSON, YAML).
class TextAsset : public Asset {
public:
    std::string text;
};

// Raised by loaders for a malformed file; the message names the file.
class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Resources {
public:
    // Reads a whole file; throws ResourceError naming it on failure.
    using Loader = std::function<std::shared_ptr<Asset>(const std::string& file)>;

    // The folder that resource paths are relative to.
    static void SetRoot(std::string root);
    static const std::string& Root();

    // Registers a loader of type T for file extensions (".glb", ".ogg"...). Later registrations of
    // the same extension and type replace earlier ones.
    template <class T>
    static void AddLoader(std::vector<std::string> extensions, Loader loader) {
        AddLoader(typeid(T), std::move(extensions), std::move(loader));
    }
    static void AddLoader(std::type_index type, std::vector<std::string> extensions, Loader loader);

    // Loads (or returns the cached) resource of type T at a path without extension; a path with an
    // extension is taken as it is. Missing: nullptr and an error in the log. Malformed: nullptr and
    // an error naming the file.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(Load(typeid(T), path));
    }
    static std::shared_ptr<Asset> Load(std::type_index type, const std::string& path);
    // As Load, but a missing resource is not an error (returns nullptr quietly).
    template <class T>
    static std::shared_ptr<T> TryLoad(const std::string& path) {
        return std::dynamic_pointer_cast<T>(Load(typeid(T), path, false));
    }
    static std::shared_ptr<Asset> Load(std::type_index type, const std::string& path,
                                       bool missingIsError);
    // Whether a resource of type T exists at that path.
    template <class T>
    static bool Exists(const std::string& path) {
        return !FindFile(typeid(T), path).empty();
    }
    // The file that a path names for type T, or "" when there is none.
    static std::string FindFile(std::type_index type, const std::string& path);
    // Resource paths (without extension) of type T under a folder.
    static std::vector<std::string> List(std::type_index type, const std::string& folder);

    // Drops cached resources nothing else holds.
    static void UnloadUnused();
    // How many resources the cache holds (for memory figures).
    static int CachedCount();
    // Drops the cached resource of type T at a path (it lives on while something holds it), so
    // that the next Load reads it again.
    template <class T>
    static void Unload(const std::string& path) {
        Unload(typeid(T), path);
    }
    static void Unload(std::type_index type, const std::string& path);
    // Reads a file below the root as bytes; throws ResourceError when it cannot.
    static std::string ReadFile(const std::string& file);
};

} // namespace nuppi
