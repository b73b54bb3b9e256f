#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Panel.h"

namespace qv {

// The panels compiled into the window. Each panel file registers itself, inside namespace qv:
//     QV_REGISTER_PANEL(PersonUpgradesPanel, kLayerDock)
// and the window creates one of each, drawn in layer order (ties in name order, so runs are repeatable).
class PanelRegistry {
public:
    using Factory = std::unique_ptr<Panel> (*)();
    struct Entry {
        std::string name;
        int layer = 0;
        Factory create = nullptr;
    };

    static PanelRegistry& Instance();
    bool Add(std::string name, int layer, Factory create);
    std::vector<Entry> Sorted() const;

private:
    std::vector<Entry> m_entries;
};

}  // namespace qv

#define QV_REGISTER_PANEL(Type, layer)                                                            \
    namespace {                                                                                   \
    const bool kRegistered##Type = ::qv::PanelRegistry::Instance().Add(                           \
        #Type, layer, []() -> std::unique_ptr<::qv::Panel> { return std::make_unique<Type>(); }); \
    }
