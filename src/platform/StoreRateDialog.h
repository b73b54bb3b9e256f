#pragma once

#include <string>

#include "platform/RateDialog.h"

namespace qv {

class Device;

// The rate dialog where the device has no native one (the desktop): asking for the popup opens the game's
// store page through the device, which records the link and hands it to the system's opener.
class StoreRateDialog : public RateDialog {
public:
    // `storeUrl` empty: the requests are recorded and nothing opens.
    StoreRateDialog(Device& device, std::string storeUrl);
    void ShowRatePopup() override;

private:
    Device& m_device;
    std::string m_storeUrl;
};

}  // namespace qv
