// The persistent manager of the progression rules: the unlock scripts of "Data/Unlockables", run
// at the start and at the end of every day against values in the settings store, and the queue of
// parcel rewards they fill, saved under "UnlockCache" and read back at start-up.
//
// The script file is read all or nothing: one error anywhere leaves the game without scripts.
#pragma once

#include "foundation/core/singleton.h"
#include "state/unlocks/unlock_rewards.h"

#include <functional>
#include <string_view>
#include <vector>

namespace nuppi {

struct UnlockScript {
    std::string Name;
    nuppi::EvaluationTrigger EvaluationTrigger = nuppi::EvaluationTrigger::EndDay;
    std::vector<ScriptExpressionPtr> Expressions;
    std::string ToString() const { return Name.empty() ? "Untitled" : Name; }
};

struct UnlockScriptDeserializer {
    static const std::vector<std::pair<std::string, std::function<ScriptExpressionPtr()>>>&
    ExpressionFactory();
    // Throws on any error (XmlError, ItemReadError).
    static std::vector<UnlockScript> Deserialize(std::string_view text);
};

struct UnlockCacheSerializer {
    static std::string Serialize(const std::vector<UnlockItemPtr>& queue);
};

struct UnlockCacheDeserializer {
    // Records of unknown or non-reward kinds are skipped; other errors throw.
    static std::vector<UnlockItemPtr> Deserialize(std::string_view text);
};

class UnlockManager : public Singleton<UnlockManager> {
    NUPPI_COMPONENT(UnlockManager, Singleton<UnlockManager>)
public:
    static constexpr const char* kResourcePath = "Data/Unlockables";

    void EvaluateAll(EvaluationTrigger trigger);

    std::string GetString(std::string_view key) const;
    int GetInt32(std::string_view key) const;
    bool GetBoolean(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    void Set(std::string_view key, std::string_view value);
    void Set(std::string_view key, int value);
    void Set(std::string_view key, bool value);
    void Set(std::string_view key, const char* value) { Set(key, std::string_view(value)); }

    // The queue.
    int CacheCount() const { return static_cast<int>(m_cacheItems.size()); }
    bool TryGetItem(UnlockItemPtr& item);
    void SerializeCache();
    // Queues a copy of the reward, so the script's own step never changes.
    void Unlock(const UnlockItemExpression& reward);
    // Marks the queue to be written at the end of the evaluation.
    void MarkCacheUpdated() { m_cacheUpdated = true; }
    template <class T>
    std::shared_ptr<T> First(const std::function<bool(const T&)>& predicate = {}) const {
        for (const UnlockItemPtr& reward : m_cacheItems) {
            if (auto typed = std::dynamic_pointer_cast<T>(reward)) {
                if (!predicate || predicate(*typed)) {
                    return typed;
                }
            }
        }
        return nullptr;
    }
    void OutputCache() const;

    // The device's local date, for the date conditions; tests may replace it.
    Date Today() const;
    std::function<Date()> today;

    const std::vector<UnlockScript>& scripts() const { return m_scriptItems; }
    const std::vector<UnlockItemPtr>& queue() const { return m_cacheItems; }

protected:
    void OnInitialize() override;

private:
    void LoadScripts();
    void LoadCache();

    std::vector<UnlockScript> m_scriptItems;
    std::vector<UnlockItemPtr> m_cacheItems;
    bool m_cacheUpdated = false;
};

} // namespace nuppi
