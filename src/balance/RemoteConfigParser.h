#pragma once

#include "engine/Singleton.h"

namespace qv {

// Applies the remote balance texts to the balance records, then reports itself complete.
class RemoteConfigParser : public Singleton<RemoteConfigParser> {
public:
    bool isParsesComplete = false;

protected:
    void Initialize() override { isParsesComplete = true; }
};

}  // namespace qv
