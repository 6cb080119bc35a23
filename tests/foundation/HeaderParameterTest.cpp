#include "foundation/HeaderParameter.h"

#include <gtest/gtest.h>

TEST(HeaderParameter, IsFoundByNameWhateverItsCaseQuotesAndSemicolons)
{
    const struct {
        std::string_view header;
        std::string_view name;
        std::optional<std::string> value;
    } cases[] = {
        {"text/vnd.wap.wml; charset=gb2312", "charset", "gb2312"},
        {"text/vnd.wap.wml;Charset=\"GB2312\" ", "charset", "GB2312"},
        {"text/vnd.wap.wml\tcharset = utf-8", "charset", "utf-8"},
        {"attachment; filename=\"a;b.zip\"; size=3", "filename", "a;b.zip"},
        {"attachment; filename=\"a;b.zip\"; size=3", "size", "3"},
        {"attachment; filename*=UTF-8''%E4%B8%AD.txt; filename=z.txt", "filename*", "UTF-8''%E4%B8%AD.txt"},
        {"attachment; filename*=UTF-8''%E4%B8%AD.txt; filename=z.txt", "filename", "z.txt"},
        {"attachment; myfilename=y.txt", "filename", std::nullopt},
        {"attachment; filename=", "filename", ""},
        // 啊 in the code page ends in 0xA1, which is also the first half of its full-width blank.
        {"attachment; filename=\" \xB0\xA1 \"", "filename", "\xB0\xA1"},
        {"text/vnd.wap.wml", "charset", std::nullopt},
        {"", "charset", std::nullopt},
    };
    for (const auto& [header, name, value] : cases)
        EXPECT_EQ(FindHeaderParameter(header, name), value) << header << " " << name;
}
