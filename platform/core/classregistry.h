// The class registry: every class that the system creates by name registers
// its name, a creator, its instance size and the name of its base class.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct ClassInfo {
    std::string name;
    void* (*create)() = nullptr; // null for classes that are not made by name
    size_t size = 0;
    std::string base;            // empty for a root class
};

class ClassRegistry {
public:
    static ClassRegistry& instance();
    // Registers a class; a second registration of a name replaces the first.
    void add(const std::string& name, void* (*create)(), size_t size, const std::string& base);
    const ClassInfo* find(const std::string& name) const;
    // A new object of the named class, or null when unknown or not creatable.
    void* create(const std::string& name) const;
    // True when name is base or derives from it.
    bool isKindOf(const std::string& name, const std::string& base) const;
    const std::vector<ClassInfo>& classes() const { return classes_; }

private:
    std::vector<ClassInfo> classes_;
};

// Registers a class at start-up: VEK_REGISTER_CLASS(OBApplView, AppView);
#define VEK_REGISTER_CLASS(Class, Base)                                                    \
    static const bool vekRegistered_##Class = [] {                                          \
        ClassRegistry::instance().add(#Class, []() -> void* { return new Class(); },        \
                                      sizeof(Class), #Base);                                \
        return true;                                                                        \
    }()
#define VEK_REGISTER_ABSTRACT_CLASS(Class, Base)                                           \
    static const bool vekRegistered_##Class = [] {                                          \
        ClassRegistry::instance().add(#Class, nullptr, sizeof(Class), #Base);               \
        return true;                                                                        \
    }()
