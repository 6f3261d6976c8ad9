// Form bodies as the browser's requests carry them: URL-encoded text forms, multipart forms with
// files, raw bodies untouched.
#include <gtest/gtest.h>

#include "platform/web/HttpBody.h"

namespace {

using platform::HttpBody;
using platform::HttpFormField;
using platform::HttpRequestData;

TEST(HttpBodyTest, TextFormsAreUrlEncodedLikeCurl)
{
    HttpRequestData r;
    r.method = platform::HttpMethod::Post;
    // A space is sent as %20 and a plus sign as %2B, so the two can't be confused. The é is
    // encoded byte by byte from its UTF-8 form as %C3%A9, while ~ _ . and - stay as they are. A
    // field with an empty value still goes out with its name and equals sign.
    r.form = { { "name", "Ann Lee" }, { "sign", "a+b=c&d/é~_.-" }, { "empty", "" } };
    HttpBody body = HttpBody::FromRequest(r, "unused");
    EXPECT_EQ(body.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(body.bytes, "name=Ann%20Lee&sign=a%2Bb%3Dc%26d%2F%C3%A9~_.-&empty=");
}

TEST(HttpBodyTest, AnyBinaryFieldMakesTheWholeFormMultipart)
{
    HttpRequestData r;
    r.method = platform::HttpMethod::Post;
    // The length of 7 is given because the bytes contain a zero; without it the string would end
    // after the first four.
    HttpFormField file { "shot", std::string("\x89PNG\0\r\n", 7), true, "a\"b.png", "image/png" };
    r.form = { { "id", "7" }, file };
    HttpBody body = HttpBody::FromRequest(r, "XyZ");
    EXPECT_EQ(body.contentType, "multipart/form-data; boundary=XyZ");
    // The text field becomes a part of its own without a content type. The quote in the file name
    // is sent as %22, since a bare one would end the quoted value early. The closing boundary
    // carries two more dashes.
    const std::string expected = "--XyZ\r\n"
                                 "Content-Disposition: form-data; name=\"id\"\r\n\r\n"
                                 "7\r\n"
                                 "--XyZ\r\n"
                                 "Content-Disposition: form-data; name=\"shot\"; filename=\"a%22b.png\"\r\n"
                                 "Content-Type: image/png\r\n\r\n"
        + std::string("\x89PNG\0\r\n", 7) + "\r\n--XyZ--\r\n";
    EXPECT_EQ(body.bytes, expected);
}

TEST(HttpBodyTest, RawBodyGoesAsItIsWithTheCallersOwnType)
{
    HttpRequestData r;
    r.method = platform::HttpMethod::Post;
    r.rawBody = "{\"a\":1}";
    HttpBody body = HttpBody::FromRequest(r, "unused");
    // The type stays empty instead of being guessed from the body, so it can't contradict one that
    // the caller sets.
    EXPECT_EQ(body.contentType, "");
    EXPECT_EQ(body.bytes, "{\"a\":1}");
}

} // namespace
