#pragma once

#include <string>

#include "engine/Singleton.h"

namespace qv {

class Device;

// The support mail: opens the device's mail program with the product name as subject and a report of the
// device, the region and the advertising identifier in the body.
class ContactUsManager : public Singleton<ContactUsManager> {
public:
    // The support address (a setting), the product name and the advertising identifier once known.
    std::string email;
    std::string gameName = "Quivanta";
    std::string advertisingId;

    void Start() override;
    void ContactUsCall();

    // The mail link: "mailto:" + address + "?subject=" + the escaped name + "&body=" + the escaped report.
    static std::string MailLink(const std::string& email, const std::string& gameName, const Device& device,
                                const std::string& countryCode, const std::string& advertisingId);
    // Standard URL escaping, with "%20" (never "+") for a space.
    static std::string Escape(const std::string& text);

protected:
    void Initialize() override;
};

}  // namespace qv
