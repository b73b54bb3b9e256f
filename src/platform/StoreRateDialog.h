#pragma once

#include <string>

#include "platform/RateDialog.h"

namespace qv {

class Device;

// The rate dialog where the device has no native one (the desktop). The automatic prompt after a reward
// only records the request: opening a browser the player did not ask for is no way to ask for stars. The
// settings' rate button opens the game's store page through the device, which records the link and hands it
// to the system's opener.
class StoreRateDialog : public RateDialog {
public:
    // `storeUrl` empty: the requests are recorded and nothing opens.
    StoreRateDialog(Device& device, std::string storeUrl);
    void OpenStorePage() override;

private:
    Device& m_device;
    std::string m_storeUrl;
};

}  // namespace qv
