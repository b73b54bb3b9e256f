/*
 * Passes a rate request to the base dialog first, then opens the store link if one was given.
 */
#include "platform/StoreRateDialog.h"

#include <utility>

#include "platform/Device.h"

namespace qv {

StoreRateDialog::StoreRateDialog(Device& device, std::string storeUrl)
    : m_device(device), m_storeUrl(std::move(storeUrl)) {}

void StoreRateDialog::OpenStorePage() {
    RateDialog::OpenStorePage();
    if (!m_storeUrl.empty()) {
        m_device.OpenURL(m_storeUrl);
    }
}

}  // namespace qv
