/*
 * Checks the mailto link that carries a support request, with device, version, region and
 * identifier in its body. The link is built directly from awkward names, split at its separators,
 * tested for bare characters and unescaped, and must give back the plain text. The last test
 * clicks through the settings panel of a booted game and reads the link from the URLs the device
 * was asked to open.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Device.h"
#include "progression/ProgressionTestSupport.h"
#include "services/ContactUsManager.h"
#include "services/ServicesSaveKeys.h"

namespace qv {
namespace {

// Undoes the escaping: "%XX" back to its byte; anything else is kept.
std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must exist, so a "%" too near the end is kept as it is. Two characters that
        // are not hexadecimal would make stoi throw.
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            // Together with the loop's own step this passes the whole escape, so nothing is
            // decoded twice: "%2520" gives "%20", not a space.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A mail link the mail program splits right: one "?" before the fields, one "&" between them, and only
// unreserved characters and escapes inside them.
void ExpectOneValidLink(const std::string& link, const std::string& subject, const std::string& body) {
    const std::string head = "mailto:support@quivanta.example?subject=";
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // check. A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_EQ(link.rfind(head, 0), 0u) << link;
    const std::string fields = link.substr(head.size());
    const size_t amp = fields.find("&body=");
    ASSERT_NE(amp, std::string::npos) << link;
    const std::string escapedSubject = fields.substr(0, amp);
    // 6 is the length of "&body=".
    const std::string escapedBody = fields.substr(amp + 6);
    for (const std::string& part : {escapedSubject, escapedBody}) {
        for (char c : part) {
            // "%" passes as the start of an escape; whether the escapes are right shows when they
            // are decoded below.
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                               c == '-' || c == '_' || c == '.' || c == '~' || c == '%';
            EXPECT_TRUE(plain) << "'" << c << "' left bare in " << part;
        }
        EXPECT_EQ(part.find('+'), std::string::npos) << "a space is %20, never +";
    }
    // A "%" left unescaped in a name would pass the character check but can come back changed
    // here.
    EXPECT_EQ(Unescape(escapedSubject), subject);
    EXPECT_EQ(Unescape(escapedBody), body);
}

// The expected body before escaping. Order, labels and line breaks must match MailLink exactly; an
// empty region or identifier still keeps its label.
std::string Body(const Device& device, const std::string& region, const std::string& adid) {
    return "\n-------------------\nDevice: " + device.Model() + " " + device.DeviceName() +
           "\niOS/Android version: " + device.OperatingSystem() + "\nApp version: " + device.AppVersion() +
           "\nRegion: " + region + "\nADID: " + adid;
}

TEST(SupportMail, NamesAndReportsWithAnyCharactersGiveOneValidLink) {
    struct Case {
        std::string gameName;
        std::string model;
        std::string name;
        std::string region;
        std::string adid;
    };
    // The identifier "%20" must travel as "%2520", or it would come back as a space. The others
    // bring in separators, quotes, line breaks, a tab and letters outside ASCII.
    const Case cases[] = {
        {"Quivanta", "Desktop", "kitchen-pc", "DE", "38400000-8cf0-11bd-b23e-10b96e40000d"},
        {"Quivanta Baby Bump", "Desktop", "my laptop", "", ""},
        {"Q \"quoted\" & co", "Pixel 8 \"Pro\"", "Anna's phone & tablet", "fr", "a+b=c?d"},
        {"Квиванта 孕期", "Модель\nвторая строка", "电脑 · Ünïcode", "CN", ""},
        {"100% fun; 50/50", "mailto:x?y=z#frag", "tab\there", "n/a", "%20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameName);
        Device device;
        device.SetModel(c.model, c.name);
        const std::string link =
            ContactUsManager::MailLink("support@quivanta.example", c.gameName, device, c.region, c.adid);
        ExpectOneValidLink(link, c.gameName, Body(device, c.region, c.adid));
    }
}

TEST(SupportMail, AProductNameWithSpacesHasPercentTwentyInTheSubject) {
    Device device;
    // Compared with a literal, so this check does not depend on Unescape.
    const std::string link = ContactUsManager::MailLink("a@b.c", "Baby Bump Tycoon", device, "", "");
    EXPECT_NE(link.find("?subject=Baby%20Bump%20Tycoon&body="), std::string::npos) << link;
}

class SupportMailInGame : public test::BootedGame {};

// The button of the settings panel opens the mail through the device, to the support address of the
// settings, with the region last found and the advertising identifier the device gave.
TEST_F(SupportMailInGame, TheSettingsButtonOpensTheMailWithTheRegionAndTheIdentifier) {
    World& w = world.world();
    // Stored before the click, because the link is expected to carry this region.
    w.Store().SetString(ServicesSaveKeys::CountryCode, "US");
    ContactUsManager& contact = *ContactUsManager::Instance();
    EXPECT_EQ(contact.email, w.GetSettings().GetString("support_email"));
    EXPECT_TRUE(contact.advertisingId.empty()) << "the desktop has no advertising identifier";
    contact.advertisingId = "id-42";

    ASSERT_TRUE(g().view("UIManager/openSettingsPanelButton").Click());
    world.Frames(2);
    ASSERT_TRUE(g().view("SettingsPanel/contactUsButton").Click());
    ASSERT_EQ(w.GetDevice().OpenedUrls().size(), 1u);
    const std::string& link = w.GetDevice().OpenedUrls().back();
    // Equality shows that the button passes the right values to MailLink; the search after it
    // finds region and identifier in the text itself, without relying on MailLink.
    EXPECT_EQ(link, ContactUsManager::MailLink(contact.email, "Quivanta", w.GetDevice(), "US", "id-42"));
    EXPECT_NE(Unescape(link).find("Region: US\nADID: id-42"), std::string::npos) << link;

    ASSERT_TRUE(g().view("SettingsPanel/closeSettingsPanelButton").Click());
    EXPECT_FALSE(g().view("SettingsPanel/contactUsButton").Click()) << "a closed panel's button is dead";
    // The count is still one, so the refused click opened no second mail.
    EXPECT_EQ(w.GetDevice().OpenedUrls().size(), 1u);
}

}  // namespace
}  // namespace qv
