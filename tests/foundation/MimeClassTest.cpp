#include "foundation/MimeClass.h"

#include "foundation/ByteWriter.h"

#include <gmock/gmock.h>
#include <zlib.h>

namespace {

Bytes CompressedBody(std::string_view text, uint32_t statedLength)
{
    uLongf size = compressBound(text.size());
    Bytes stream(size);
    compress(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
             text.size());
    ByteWriter body;
    body.U32(statedLength);
    body.Append(ByteView(stream).first(size));
    return body.Release();
}

} // namespace

TEST(MimeClass, TheBeginningOfTheTypeDecides)
{
    const std::pair<const char*, ZQCMimeClass> cases[] = {
        {"TEXT/HTML; charset=gb2312", MIME_HTML}, {"image/jpeg2000", MIME_IMAGE},
        {"text/vnd.wap.wml", MIME_WML},           {"text/vnd.wap.wmlz", MIME_WMLZ},
        {"text/vnd.wap.wmlscript", MIME_WMLC},    {"application/zq-gbz", MIME_GBZ},
        {"application/octet-stream", MIME_OTHER}, {"", MIME_OTHER}};
    for (const auto& [type, kind] : cases)
        EXPECT_EQ(GetMimeClass(type), kind) << type;
}

TEST(MimeClass, TheStatedLengthOfACompressedBodyIsChecked)
{
    EXPECT_EQ(UncompressBuffer(CompressedBody("<wml/>", 100)), ToBytes(AsBytes("<wml/>")));
    EXPECT_FALSE(UncompressBuffer(CompressedBody("<wml/>", 5)));
    EXPECT_FALSE(UncompressBuffer(CompressedBody("<", 0)));
    EXPECT_FALSE(UncompressBuffer(CompressedBody("<wml/>", 0xFFFFFFFF)));
    EXPECT_FALSE(UncompressBuffer(Bytes(4)));

    Bytes padded = CompressedBody("<wml/>", 100'000'000);
    padded.resize(100'000);
    EXPECT_FALSE(UncompressBuffer(padded));
}
