#pragma once

namespace qv {

// The platform's native rate dialog. The game only asks for the popup; the dialog keeps its own mark
// ("FirstShow") of whether the player may be asked again. The default records the requests.
class RateDialog {
public:
    virtual ~RateDialog() = default;
    virtual void ShowRatePopup() { ++m_requests; }
    int Requests() const { return m_requests; }

private:
    int m_requests = 0;
};

}  // namespace qv
