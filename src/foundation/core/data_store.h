// A plain table of texts by key, for code that keeps loose named values in memory.
#pragma once

#include <map>
#include <string>

namespace nuppi {

class IDataStore {
public:
    virtual ~IDataStore() = default;
    // A missing key reads as the empty text.
    virtual std::string Get(const std::string& key) const = 0;
    // Replaces the value of the key.
    virtual void Set(const std::string& key, std::string value) = 0;
    virtual const std::map<std::string, std::string>& All() const = 0;
};

class DataStore : public IDataStore {
public:
    std::string Get(const std::string& key) const override {
        auto it = m_values.find(key);
        return it == m_values.end() ? std::string() : it->second;
    }
    void Set(const std::string& key, std::string value) override {
        m_values[key] = std::move(value);
    }
    const std::map<std::string, std::string>& All() const override { return m_values; }
    void Clear() { m_values.clear(); }

private:
    std::map<std::string, std::string> m_values;
};

} // namespace nuppi
