#include "platform/core/classregistry.h"

ClassRegistry& ClassRegistry::instance() {
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::add(const std::string& name, void* (*create)(), size_t size, const std::string& base) {
    for (auto& c : classes_) {
        if (c.name == name) {
            c = ClassInfo{name, create, size, base};
            return;
        }
    }
    classes_.push_back(ClassInfo{name, create, size, base});
}

const ClassInfo* ClassRegistry::find(const std::string& name) const {
    for (const auto& c : classes_)
        if (c.name == name) return &c;
    return nullptr;
}

void* ClassRegistry::create(const std::string& name) const {
    const ClassInfo* c = find(name);
    return c && c->create ? c->create() : nullptr;
}

bool ClassRegistry::isKindOf(const std::string& name, const std::string& base) const {
    std::string n = name;
    // The chain is bounded by the number of classes, so a cycle cannot hang.
    for (size_t steps = 0; steps <= classes_.size() && !n.empty(); ++steps) {
        if (n == base) return true;
        const ClassInfo* c = find(n);
        if (!c) return false;
        n = c->base;
    }
    return false;
}
