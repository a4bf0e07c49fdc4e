// Field declarations. Each component lists its fields once, in Fields(FieldVisitor&); loading
// from scene files, copying (with inner references remapped) and checking all visit that list.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/ref.h"

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

namespace nuppi {

class Asset;
class Component;
class SceneObject;
class FieldVisitor;

// Names for an enum's values in scene files: specialise with a list of names.
template <class E>
struct EnumNames {
    static constexpr bool kDefined = false;
};
#define NUPPI_ENUM_NAMES(Enum, ...)                                                                \
    template <>                                                                                    \
    struct nuppi::EnumNames<Enum> {                                                                \
        static constexpr bool kDefined = true;                                                     \
        static const std::vector<const char*>& Names() {                                           \
            static const std::vector<const char*> names{__VA_ARGS__};                              \
            return names;                                                                          \
        }                                                                                          \
    };

// A type-erased view of one Ref field.
class RefSlot {
public:
    virtual ~RefSlot() = default;
    virtual std::shared_ptr<Handle> Get() const = 0;
    // Sets the target; false when the object is not of the field's type.
    virtual bool Set(Object* target) = 0;
    // For a component reference: picks the component of the right type on an object.
    virtual Object* Resolve(SceneObject& object) const = 0;
    virtual std::string TypeName() const = 0;
};

// A type-erased view of one resource field (a shared_ptr to an Asset subclass).
class AssetSlot {
public:
    virtual ~AssetSlot() = default;
    virtual std::shared_ptr<Asset> Get() const = 0;
    virtual bool Set(std::shared_ptr<Asset> asset) = 0;
    virtual const std::type_info& AssetType() const = 0;
};

// Something that can be visited as a group of fields (plain structs in lists, for example).
template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) { t.Fields(v); };

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Visit(const char* name, bool& v) = 0;
    virtual void Visit(const char* name, int& v) = 0;
    virtual void Visit(const char* name, float& v) = 0;
    virtual void Visit(const char* name, std::string& v) = 0;
    virtual void Visit(const char* name, Vec2& v) = 0;
    virtual void Visit(const char* name, Vec3& v) = 0;
    virtual void Visit(const char* name, Vec4& v) = 0;
    virtual void Visit(const char* name, Color& v) = 0;
    // Quaternions are written as Euler angles in degrees.
    virtual void Visit(const char* name, Quat& v) = 0;
    virtual void VisitEnum(const char* name, int& v, const std::vector<const char*>* names) = 0;
    virtual void VisitRef(const char* name, RefSlot& slot) = 0;
    virtual void VisitAsset(const char* name, AssetSlot& slot) = 0;
    // A list: the visitor may change size (to load); elements are visited with a null name.
    virtual bool BeginList(const char* name, size_t& size) = 0;
    virtual void EndList() = 0;
    virtual bool BeginStruct(const char* name) = 0;
    virtual void EndStruct() = 0;

    template <class T>
    void operator()(const char* name, T& field) {
        Dispatch(name, field);
    }

private:
    template <class T>
    void Dispatch(const char* name, T& field);
};

namespace detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
class TypedRefSlot final : public RefSlot {
public:
    explicit TypedRefSlot(Ref<T>& ref) : m_ref(ref) {}
    std::shared_ptr<Handle> Get() const override { return m_ref.get() ? m_ref.handle() : nullptr; }
    bool Set(Object* target) override {
        if (!target) {
            m_ref.reset();
            return true;
        }
        T* t = dynamic_cast<T*>(target);
        if (!t) {
            return false;
        }
        m_ref = Ref<T>(t);
        return true;
    }
    Object* Resolve(SceneObject& object) const override;
    std::string TypeName() const override { return DemangledName(typeid(T)); }

private:
    Ref<T>& m_ref;
};

template <class T>
class TypedAssetSlot final : public AssetSlot {
public:
    explicit TypedAssetSlot(std::shared_ptr<T>& p) : m_p(p) {}
    std::shared_ptr<Asset> Get() const override { return m_p; }
    bool Set(std::shared_ptr<Asset> asset) override {
        if (!asset) {
            m_p.reset();
            return true;
        }
        auto t = std::dynamic_pointer_cast<T>(asset);
        if (!t) {
            return false;
        }
        m_p = std::move(t);
        return true;
    }
    const std::type_info& AssetType() const override { return typeid(T); }

private:
    std::shared_ptr<T>& m_p;
};

} // namespace detail

template <class T>
void FieldVisitor::Dispatch(const char* name, T& field) {
    if constexpr (std::is_enum_v<T>) {
        int v = static_cast<int>(field);
        if constexpr (EnumNames<T>::kDefined) {
            VisitEnum(name, v, &EnumNames<T>::Names());
        } else {
            VisitEnum(name, v, nullptr);
        }
        field = static_cast<T>(v);
    } else if constexpr (detail::IsRef<T>::value) {
        detail::TypedRefSlot slot(field);
        VisitRef(name, slot);
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        detail::TypedAssetSlot slot(field);
        VisitAsset(name, slot);
    } else if constexpr (detail::IsVector<T>::value) {
        size_t n = field.size();
        if (BeginList(name, n)) {
            field.resize(n);
            for (auto& e : field) {
                Dispatch(nullptr, e);
            }
            EndList();
        }
    } else if constexpr (HasFields<T>) {
        if (BeginStruct(name)) {
            field.Fields(*this);
            EndStruct();
        }
    } else {
        Visit(name, field);
    }
}

// A loaded or copied field value: the neutral form between scene files, copies and components.
struct FieldValue {
    enum class Kind { Null, Bool, Number, String, List, Map, Object, Asset };
    Kind kind = Kind::Null;
    bool b = false;
    double number = 0;
    std::string text;             // strings; unresolved reference paths
    std::vector<FieldValue> list; // lists, vectors
    struct Entry;
    std::vector<Entry> map;
    std::shared_ptr<Handle> object; // a resolved reference
    std::shared_ptr<Asset> asset;   // a resolved resource
    int line = 0;                   // where it came from in a scene file

    const FieldValue* Find(const std::string& key) const;
    FieldValue* Find(const std::string& key);
    static FieldValue Num(double v);
};

// One key of a map value, in file order.
struct FieldValue::Entry {
    std::string first;
    FieldValue second;
};

// Defined once Entry is whole: making or destroying a FieldValue needs its map's element type.
inline FieldValue FieldValue::Num(double v) {
    FieldValue f;
    f.kind = Kind::Number;
    f.number = v;
    return f;
}

} // namespace nuppi
