// The support mails: percent-encoding and the subjects and bodies of the help and contact mails.
#include <gtest/gtest.h>

#include "screens/SupportMail.h"

namespace lumorisle {
namespace {

// Checks the mail links as plain text, with no game running: first the encoding of a single value,
// then the help and contact links. The help subject writes spaces as dots, while the contact mail
// keeps them as %20.
TEST(SupportMailTest, EncodeKeepsOnlySafeCharactersOfAQueryValue)
{
    struct Case {
        const char* text;
        const char* encoded;
    };
    // Encoding works on UTF-8 bytes: the one letter è is the two bytes C3 and A8 and becomes
    // %C3%A8.
    const Case cases[] = {
        { "Contact us", "Contact%20us" },
        { "ID:42\nModel:X", "ID:42%0AModel:X" },
        { "a&b=c#d?e%f+g/h", "a%26b%3Dc%23d%3Fe%25f%2Bg%2Fh" },
        { "\r\n", "%0D%0A" },
        { "Crème", "Cr%C3%A8me" },
        { "Az09-._~:", "Az09-._~:" },
        { "", "" },
    };
    for (const Case& c : cases) EXPECT_EQ(SupportMail::Encode(c.text), c.encoded) << c.text;
}

TEST(SupportMailTest, TheHelpMailNamesTheSystemTheDeviceAndTheVersionWithoutSpaces)
{
    // Spaces turn into dots in the system name and in the device id alike, while the slash stays
    // as it is.
    EXPECT_EQ(SupportMail::HelpSubject("Android OS 13 / API-33", "ab cd", "1.0.0"),
        "BV.Lumora.Android.OS.13./.API-33.support:ab.cd--1.0.0");
    EXPECT_EQ(SupportMail::HelpUrl("help@example.com", "Linux 6.1", "id-1", "1.0.0"),
        "mailto:help@example.com?subject=BV.Lumora.Linux.6.1.support:id-1--1.0.0&body=");
    // A device id with link characters cannot break the link apart.
    EXPECT_EQ(SupportMail::HelpUrl("h@e.com", "OS", "x&body=evil", "1.0.0"),
        "mailto:h@e.com?subject=BV.Lumora.OS.support:x%26body%3Devil--1.0.0&body=");
}

TEST(SupportMailTest, TheContactMailCarriesThePlayerAndTheDeviceInItsBody)
{
    EXPECT_EQ(SupportMail::ContactUsUrl("help@example.com", 31337, "1.0.0", "Pixel 8", "Android 14"),
        "mailto:help@example.com?subject=Contact%20us&body=ID:31337%0AVersion:1.0.0%0AModel:Pixel%208%0A"
        "Android%2014%0A------------------------------%0APlease%20tell%20us%20how%20can%20we%20help%20you:%"
        "0A");
}

} // namespace
} // namespace lumorisle
