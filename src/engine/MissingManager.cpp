#include "engine/MissingManager.h"

namespace qv {

MissingManager::MissingManager(std::string_view manager)
    : std::logic_error(std::string(manager) +
                       " is missing: no loaded scene holds one, and this call needs it"),
      m_manager(manager) {}

}  // namespace qv
