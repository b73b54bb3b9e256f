/*
 * Builds a mail link from the device's details and opens it. The address is read in Initialize and
 * the advertising identifier arrives through the callback passed in Start, so ContactUsCall uses
 * whatever both hold at that moment.
 */
#include "services/ContactUsManager.h"

#include "engine/World.h"
#include "platform/Device.h"
#include "services/ServicesSaveKeys.h"

namespace qv {

void ContactUsManager::Initialize() {
    email = world().GetSettings().GetString("support_email");
}

void ContactUsManager::Start() {
    world().GetDevice().RequestAdvertisingId([this](const std::string& id) { advertisingId = id; });
}

std::string ContactUsManager::Escape(const std::string& text) {
    std::string escaped = Device::EscapeURL(text);
    // Some escapers write a space as "+", which mail programs show as it is.
    std::string out;
    // Each "+" left after escaping is taken for a space, so "My Game" ends as "My%20Game"
    // whichever way the escaper wrote it.
    for (char c : escaped) {
        out += c == '+' ? std::string("%20") : std::string(1, c);
    }
    return out;
}

std::string ContactUsManager::MailLink(const std::string& email, const std::string& gameName,
                                       const Device& device, const std::string& countryCode,
                                       const std::string& advertisingId) {
    // An identifier that has not arrived yet just leaves the text after "ADID: " empty.
    const std::string body = "\n-------------------\nDevice: " + device.Model() + " " + device.DeviceName() +
                             "\niOS/Android version: " + device.OperatingSystem() +
                             "\nApp version: " + device.AppVersion() + "\nRegion: " + countryCode + "\n" +
                             "ADID: " + advertisingId;
    return "mailto:" + email + "?subject=" + Escape(gameName) + "&body=" + Escape(body);
}

void ContactUsManager::ContactUsCall() {
    Device& device = world().GetDevice();
    device.OpenURL(MailLink(email, gameName, device, world().Store().GetString(ServicesSaveKeys::CountryCode),
                            advertisingId));
}

}  // namespace qv
