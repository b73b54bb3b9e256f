#include "platform/SaveStore.h"

namespace qv {

std::vector<std::string> SaveStore::Keys() const {
    throw SaveStoreError("this save store cannot list its keys");
}

void SaveStore::Remove(std::string_view key) {
    throw SaveStoreError("this save store cannot drop the key \"" + std::string(key) + "\"");
}

const char* SaveStoreTypeName(SaveStore::Type type) {
    switch (type) {
        case SaveStore::Type::Int:
            return "int";
        case SaveStore::Type::Float:
            return "float";
        case SaveStore::Type::String:
            return "string";
        case SaveStore::Type::None:
            break;
    }
    return "none";
}

}  // namespace qv
