/*
 * Turns a component's fields into a tree of FieldValue and applies such a tree back, both by way
 * of the component's own Fields method. Writer and Reader are visitors that keep a stack of open
 * levels: a list or struct opens one, its fields go to the top one, and its end closes it. A tree
 * made here carries live object handles and assets, while Reader also takes paths for these and
 * resolves them through the functions in its context. Problems in the input are reported through
 * the context and reading goes on with the next field.
 */
#include "engine/scene/field_io.h"

#include "engine/assets/resources.h"
#include "engine/scene/component.h"

#include <fmt/format.h>
#include <set>

namespace nuppi {
namespace {

FieldValue Num(double v) {
    return FieldValue::Num(v);
}

// The floats become a plain list of numbers, the same form that Reader::ReadVec takes.
FieldValue Vec(std::initializer_list<float> xs) {
    FieldValue f;
    f.kind = FieldValue::Kind::List;
    for (float x : xs) {
        f.list.push_back(Num(x));
    }
    return f;
}

// Builds a tree as fields are visited; nested lists and structs push a new level.
class Writer final : public FieldVisitor {
public:
    // The stack points at m_root inside this very object, so a Writer must not be copied or moved
    // while in use.
    Writer() {
        m_root.kind = FieldValue::Kind::Map;
        m_stack.push_back(&m_root);
    }
    FieldValue take() { return std::move(m_root); }

    void Visit(const char* n, bool& v) override {
        FieldValue f;
        f.kind = FieldValue::Kind::Bool;
        f.b = v;
        Put(n, std::move(f));
    }
    void Visit(const char* n, int& v) override { Put(n, Num(v)); }
    void Visit(const char* n, float& v) override { Put(n, Num(v)); }
    void Visit(const char* n, std::string& v) override {
        FieldValue f;
        f.kind = FieldValue::Kind::String;
        f.text = v;
        Put(n, std::move(f));
    }
    void Visit(const char* n, Vec2& v) override { Put(n, Vec({v.x, v.y})); }
    void Visit(const char* n, Vec3& v) override { Put(n, Vec({v.x, v.y, v.z})); }
    void Visit(const char* n, Vec4& v) override { Put(n, Vec({v.x, v.y, v.z, v.w})); }
    void Visit(const char* n, Color& v) override { Put(n, Vec({v.r, v.g, v.b, v.a})); }
    // Rotations are stored as three Euler angles, not four quaternion parts; Reader turns them
    // back with FromEuler.
    void Visit(const char* n, Quat& v) override {
        Vec3 e = ToEuler(v);
        Put(n, Vec({e.x, e.y, e.z}));
    }
    // The number is written, not the name; Reader accepts either.
    void VisitEnum(const char* n, int& v, const std::vector<const char*>*) override {
        Put(n, Num(v));
    }
    void VisitRef(const char* n, RefSlot& slot) override {
        FieldValue f;
        f.kind = FieldValue::Kind::Object;
        f.object = slot.Get();
        Put(n, std::move(f));
    }
    void VisitAsset(const char* n, AssetSlot& slot) override {
        FieldValue f;
        f.kind = FieldValue::Kind::Asset;
        f.asset = slot.Get();
        Put(n, std::move(f));
    }
    // The size is not needed: the list grows by one with each element visited until EndList.
    bool BeginList(const char* n, size_t&) override { return Push(n, FieldValue::Kind::List); }
    void EndList() override { m_stack.pop_back(); }
    bool BeginStruct(const char* n) override { return Push(n, FieldValue::Kind::Map); }
    void EndStruct() override { m_stack.pop_back(); }

private:
    // In a list the name is dropped and order alone tells elements apart. In a map, entries keep
    // the order of the visits, and a name visited twice gives two entries. The returned reference
    // holds only until the same level grows again.
    FieldValue& Put(const char* n, FieldValue v) {
        FieldValue& top = *m_stack.back();
        if (top.kind == FieldValue::Kind::List) {
            top.list.push_back(std::move(v));
            return top.list.back();
        }
        top.map.emplace_back(n ? n : "", std::move(v));
        return top.map.back().second;
    }
    bool Push(const char* n, FieldValue::Kind kind) {
        FieldValue f;
        f.kind = kind;
        FieldValue& placed = Put(n, std::move(f));
        // This pointer leads into the parent's vector, which would move its elements if it grew.
        // It does not grow while the child is open, because Put adds only to the top level; the
        // matching End call must come before the parent's next field.
        m_stack.push_back(&placed);
        return true;
    }
    FieldValue m_root;
    std::vector<FieldValue*> m_stack;
};

// Applies a tree to fields. Keeps, per map level, the keys that were visited so that the rest
// can be reported as unknown.
class Reader final : public FieldVisitor {
public:
    // The levels point into `root` and the context is held by reference, so both must outlive the
    // Reader. The root has no entry in m_pushed, so Pop never removes it and Finish can check it
    // last.
    Reader(const FieldValue& root, FieldReadContext& ctx) : m_ctx(ctx) {
        m_stack.push_back(Level{&root, 0, {}});
    }
    void Finish() { CheckUnknown(m_stack.back()); }

    // As with the other fields, a missing value leaves `v` as it was, so the component's defaults
    // stand. Numbers count too: 0 is false, anything else is true.
    void Visit(const char* n, bool& v) override {
        if (auto* f = Get(n)) {
            if (f->kind == FieldValue::Kind::Bool) {
                v = f->b;
            } else if (f->kind == FieldValue::Kind::Number) {
                v = f->number != 0;
            } else {
                Bad(*f, n, "a true or false");
            }
        }
    }
    void Visit(const char* n, int& v) override {
        if (auto* f = Get(n)) {
            if (f->kind == FieldValue::Kind::Number) {
                // The fraction is cut off, not rounded: 2.9 gives 2 and -2.9 gives -2.
                v = static_cast<int>(f->number);
            } else {
                Bad(*f, n, "a whole number");
            }
        }
    }
    void Visit(const char* n, float& v) override {
        if (auto* f = Get(n)) {
            if (f->kind == FieldValue::Kind::Number) {
                v = static_cast<float>(f->number);
            } else {
                Bad(*f, n, "a number");
            }
        }
    }
    void Visit(const char* n, std::string& v) override {
        if (auto* f = Get(n)) {
            if (f->kind == FieldValue::Kind::String) {
                v = f->text;
            } else if (f->kind == FieldValue::Kind::Null) {
                v.clear();
            } else if (f->kind == FieldValue::Kind::Number) {
                // A text that looks like a number, such as 1.5 without quotes, arrives as a number
                // and is turned back into text.
                v = fmt::format("{}", f->number);
            } else {
                Bad(*f, n, "a text");
            }
        }
    }
    void Visit(const char* n, Vec2& v) override { ReadVec(n, &v.x, 2); }
    void Visit(const char* n, Vec3& v) override { ReadVec(n, &v.x, 3); }
    void Visit(const char* n, Vec4& v) override { ReadVec(n, &v.x, 4); }
    void Visit(const char* n, Color& v) override {
        // Peek looks without consuming, because ReadVec below calls Get itself. With Get here, a
        // colour inside a list would use up two elements. The text branch calls Get once it knows
        // that it will take the value.
        auto* f = Peek(n);
        if (f && f->kind == FieldValue::Kind::String) {
            Get(n);
            std::string hex = f->text;
            if (!hex.empty() && hex[0] == '#') {
                hex = hex.substr(1);
            }
            if (hex.size() != 6 && hex.size() != 8) {
                Bad(*f, n, "a colour as RRGGBB, RRGGBBAA or a list of numbers");
                return;
            }
            // Only the length has been checked by now, without the leading '#': "#FFAA00" passes
            // as six digits.
            v = Color::FromHex(hex.c_str());
            return;
        }
        float c[4] = {v.r, v.g, v.b, v.a};
        // Three or four numbers are allowed. [1, 0.5, 0] returns 3 and keeps the present alpha,
        // while a single 0.5 fills all four parts, alpha included, and returns 4. Reading into a
        // copy leaves the colour untouched when the list turns out bad.
        size_t got = ReadVec(n, c, 4, 3);
        if (got) {
            v = {c[0], c[1], c[2], got == 4 ? c[3] : v.a};
        }
    }
    void Visit(const char* n, Quat& v) override {
        // The angles are read into a copy, and the rotation is rebuilt only if all three were
        // good, so a missing or bad field does not send it through Euler angles and back.
        Vec3 e = ToEuler(v);
        if (ReadVec(n, &e.x, 3)) {
            v = FromEuler(e);
        }
    }
    void VisitEnum(const char* n, int& v, const std::vector<const char*>* names) override {
        auto* f = Get(n);
        if (!f) {
            return;
        }
        if (f->kind == FieldValue::Kind::Number) {
            v = static_cast<int>(f->number);
            return;
        }
        if (f->kind == FieldValue::Kind::String && names) {
            // The value is the name's place in the list, so the third name gives 2, and reordering
            // the names changes what numbers in existing trees mean. The match is exact, including
            // case.
            for (size_t i = 0; i < names->size(); ++i) {
                if (f->text == (*names)[i]) {
                    v = static_cast<int>(i);
                    return;
                }
            }
        }
        std::string allowed;
        if (names) {
            for (auto* s : *names) {
                allowed += (allowed.empty() ? "" : ", ") + std::string(s);
            }
        }
        Bad(*f, n, names ? "one of " + allowed : "a number");
    }
    void VisitRef(const char* n, RefSlot& slot) override {
        auto* f = Get(n);
        if (!f) {
            return;
        }
        switch (f->kind) {
        case FieldValue::Kind::Null:
            slot.Set(nullptr);
            break;
        case FieldValue::Kind::Object: {
            // A handle comes from a tree written out of live components. The context's remap may
            // swap it for another handle first; a null handle, or one whose target is gone, sets
            // the slot to null.
            auto h = f->object;
            if (h && m_ctx.remap) {
                h = m_ctx.remap(h);
            }
            if (!slot.Set(h ? h->target : nullptr)) {
                Error(f->line, fmt::format("'{}' is not a {}", Name(n), slot.TypeName()));
            }
            break;
        }
        case FieldValue::Kind::String: {
            // The slot goes along with the path, so the resolver can see which type is wanted.
            // Without a resolver, every path is reported as not found.
            Object* o = m_ctx.resolvePath ? m_ctx.resolvePath(f->text, slot) : nullptr;
            if (!o) {
                Error(f->line, fmt::format("'{}' refers to '{}', which is not a {} in this file",
                                           Name(n), f->text, slot.TypeName()));
            } else if (!slot.Set(o)) {
                Error(f->line, fmt::format("'{}' is not a {}", f->text, slot.TypeName()));
            }
            break;
        }
        default:
            Bad(*f, n, "a reference (a path)");
        }
    }
    void VisitAsset(const char* n, AssetSlot& slot) override {
        auto* f = Get(n);
        if (!f) {
            return;
        }
        if (f->kind == FieldValue::Kind::Null) {
            slot.Set(nullptr);
        } else if (f->kind == FieldValue::Kind::Asset) {
            slot.Set(f->asset);
        } else if (f->kind == FieldValue::Kind::String) {
            // A resource that cannot be loaded leaves the slot with what it held; only an explicit
            // null clears it.
            auto a = m_ctx.loadAsset ? m_ctx.loadAsset(slot.AssetType(), f->text) : nullptr;
            if (!a) {
                Error(f->line, fmt::format("'{}': missing resource '{}'", Name(n), f->text));
            } else if (!slot.Set(a)) {
                Error(f->line,
                      fmt::format("'{}': resource '{}' is of the wrong kind", Name(n), f->text));
            }
        } else {
            Bad(*f, n, "a resource path");
        }
    }
    bool BeginList(const char* n, size_t& size) override {
        auto* f = Get(n);
        if (!f) {
            return false;
        }
        if (f->kind == FieldValue::Kind::Null) {
            // Null reads as an empty list. A level is still pushed, since returning true means
            // that EndList will follow and needs one to pop.
            size = 0;
            m_stack.push_back(Level{f, 0, {}});
            m_pushed.push_back(true);
            return true;
        }
        if (f->kind != FieldValue::Kind::List) {
            Bad(*f, n, "a list");
            return false;
        }
        size = f->list.size();
        m_stack.push_back(Level{f, 0, {}});
        m_pushed.push_back(true);
        return true;
    }
    void EndList() override { Pop(); }
    bool BeginStruct(const char* n) override {
        // In a list, Get has already stepped past this element, so one of the wrong kind is
        // skipped and the elements after it stay in step.
        auto* f = Get(n);
        if (!f) {
            return false;
        }
        if (f->kind != FieldValue::Kind::Map) {
            Bad(*f, n, "a group of fields");
            return false;
        }
        m_stack.push_back(Level{f, 0, {}});
        m_pushed.push_back(true);
        return true;
    }
    void EndStruct() override { Pop(); }

private:
    struct Level {
        const FieldValue* value;
        size_t next; // next list element
        std::set<std::string> seen;
    };

    // Each open list or struct has one entry in both stacks, so m_stack is always one longer than
    // m_pushed. Unknown keys are checked just before the level goes, because its `seen` set goes
    // with it; inner levels are thus reported before outer ones.
    void Pop() {
        if (!m_pushed.empty() && m_pushed.back()) {
            CheckUnknown(m_stack.back());
            m_stack.pop_back();
        }
        if (!m_pushed.empty()) {
            m_pushed.pop_back();
        }
    }
    // Works only in strict mode and only on maps, as list elements have no names. With the keys
    // `speed` and `sped` in the tree and only `speed` visited, `sped` is reported at its own line.
    void CheckUnknown(const Level& l) {
        if (!m_ctx.strict || l.value->kind != FieldValue::Kind::Map) {
            return;
        }
        for (auto& [k, v] : l.value->map) {
            if (!l.seen.count(k)) {
                Error(v.line, fmt::format("unknown field '{}'", k));
            }
        }
    }
    const FieldValue* Peek(const char* n) {
        Level& l = m_stack.back();
        if (l.value->kind == FieldValue::Kind::List) {
            return l.next < l.value->list.size() ? &l.value->list[l.next] : nullptr;
        }
        return n ? l.value->Find(n) : nullptr;
    }
    // Takes the next value: in a list the next element whatever the name, or null past the end; in
    // a map the value under the name. The key is marked as seen before its kind is known, so a
    // field of the wrong kind gets one error and is not also called unknown.
    const FieldValue* Get(const char* n) {
        Level& l = m_stack.back();
        if (l.value->kind == FieldValue::Kind::List) {
            return l.next < l.value->list.size() ? &l.value->list[l.next++] : nullptr;
        }
        if (!n) {
            return nullptr;
        }
        l.seen.insert(n);
        return l.value->Find(n);
    }
    // Returns how many numbers were read, or 0 when the field is missing or bad. With minCount
    // left at 0 the list must have exactly `count` numbers; otherwise any length from minCount to
    // `count` will do, and the entries of `out` past the list's end are left alone.
    size_t ReadVec(const char* n, float* out, size_t count, size_t minCount = 0) {
        auto* f = Get(n);
        if (!f) {
            return 0;
        }
        if (minCount == 0) {
            minCount = count;
        }
        if (f->kind == FieldValue::Kind::Number && count > 1) {
            // A single number stands for all components (a uniform scale, for example).
            for (size_t i = 0; i < count; ++i) {
                out[i] = static_cast<float>(f->number);
            }
            return count;
        }
        if (f->kind != FieldValue::Kind::List || f->list.size() < minCount ||
            f->list.size() > count) {
            Bad(*f, n, fmt::format("a list of {} numbers", count));
            return 0;
        }
        for (size_t i = 0; i < f->list.size(); ++i) {
            if (f->list[i].kind != FieldValue::Kind::Number) {
                Bad(*f, n, fmt::format("a list of {} numbers", count));
                return 0;
            }
            out[i] = static_cast<float>(f->list[i].number);
        }
        return f->list.size();
    }
    std::string Name(const char* n) const { return n ? n : "element"; }
    void Bad(const FieldValue& f, const char* n, const std::string& expected) {
        Error(f.line, fmt::format("'{}' should be {}", Name(n), expected));
    }
    void Error(int line, const std::string& msg) {
        // Without an error function the messages are dropped and reading behaves the same.
        if (m_ctx.error) {
            m_ctx.error(line, msg);
        }
    }

    FieldReadContext& m_ctx;
    std::vector<Level> m_stack;
    std::vector<bool> m_pushed;
};

} // namespace

FieldValue WriteFields(Component& component) {
    Writer w;
    component.Fields(w);
    return w.take();
}

void ReadFields(Component& component, const FieldValue& value, FieldReadContext& context) {
    Reader r(value, context);
    component.Fields(r);
    // Must follow Fields: the root's unknown keys are known only once every field has been
    // visited.
    r.Finish();
}

} // namespace nuppi
