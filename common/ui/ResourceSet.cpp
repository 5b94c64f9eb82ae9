#include "ResourceSet.h"

namespace {

ResourceSet* g_current = nullptr;

}  // namespace

ResourceSet& ProcessResources() {
    static ResourceSet process;
    return process;
}

ResourceSet& CurrentResources() { return g_current ? *g_current : ProcessResources(); }

void UseResources(ResourceSet& set) { g_current = &set; }
