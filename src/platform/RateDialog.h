#pragma once

namespace qv {

// The platform's native rate dialog. The game only asks for the popup; the dialog keeps its own mark
// ("FirstShow") of whether the player may be asked again. The default records the requests.
class RateDialog {
public:
    virtual ~RateDialog() = default;
    virtual void ShowRatePopup() { ++m_requests; }
    // The player pressed a rate button of the game's own: where the device has no dialog to show, its store
    // page is the place to rate.
    virtual void OpenStorePage() { ++m_storeOpens; }
    int Requests() const { return m_requests; }
    int StoreOpens() const { return m_storeOpens; }

private:
    int m_requests = 0;
    int m_storeOpens = 0;
};

}  // namespace qv
