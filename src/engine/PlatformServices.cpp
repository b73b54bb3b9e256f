#include "engine/PlatformServices.h"

#include "platform/MemorySaveStore.h"

namespace qv {

PlatformServices PlatformServices::WithMemoryStore() {
    PlatformServices services;
    services.store = std::make_unique<MemorySaveStore>();
    return services;
}

}  // namespace qv
