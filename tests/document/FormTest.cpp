/*
 * Checks what a form makes of its controls: logins to fill in or read, binary submit requests,
 * replaced variables, and encoded queries. Requests are compared byte by byte with written-out
 * records, so the order of records and their lengths are part of what is tested. Child forms are
 * made from a parent, whose login fields, variables and charset they can use.
 */
#include "document/FormTest.h"

#include "document/Hex.h"
#include "foundation/Format.h"
#include "platform/kernel/CodePage.h"
#include "ui/Messages.h"

namespace {

class FormLogins : public FormTest {
protected:
    ZQCCtrlField& AddPassword(ZQCForm& to)
    {
        ItemFormInput input = Input(u"pw");
        // The flag is set on the input before the control is made from it.
        input.isPassword = true;
        return Add<ZQCCtrlField>(to, input);
    }
};

TEST_F(FormLogins, AreThePasswordAndTheLastPlainFieldBeforeIt)
{
    const ZQCCtrlField& first = AddField(form, u"first");
    const ZQCCtrlField& user = AddField(form, u"user");
    const ZQCFieldEx& note = AddField<ZQCFieldEx>(form, u"note");
    const ZQCCtrlField& password = AddPassword(form);
    const ZQCCtrlField& after = AddField(form, u"after");

    // The user name goes to "user", the nearest plain field before the password. "note" stands
    // nearer but is passed over, being of another field type.
    EXPECT_TRUE(form.FillLogin(u"me", u"secret", Siblings::Skip));
    EXPECT_EQ(user.GetText() + u"/" + password.GetText(), u"me/secret");
    EXPECT_EQ(first.GetText() + note.GetText() + after.GetText(), u"");
    const FormLogin login = form.GetFieldTexts(Siblings::Skip).value();
    EXPECT_EQ(login.userName + u"/" + login.password, u"me/secret");

    // With two passwords in the form there is no telling which is meant, so neither filling nor
    // reading finds a login.
    AddPassword(form);
    EXPECT_FALSE(form.FillLogin(u"you", u"other", Siblings::Ask));
    EXPECT_FALSE(form.GetFieldTexts(Siblings::Ask));
}

TEST_F(FormLogins, AreFoundInTheParentAndOnRequestInSiblings)
{
    const ZQCCtrlField& password = AddPassword(form);
    ZQCForm& child = *CreateForm(form);
    ZQCForm& sibling = *forms.AddForm(std::make_unique<ZQCForm>());

    // The child has no fields of its own and uses its parent's. A password without a user field is
    // enough, and the name is then read back as empty.
    EXPECT_TRUE(child.FillLogin(u"me", u"one", Siblings::Skip));
    EXPECT_FALSE(sibling.FillLogin(u"me", u"two", Siblings::Skip));
    EXPECT_EQ(sibling.GetFieldTexts(Siblings::Ask).value().password, u"one");
    EXPECT_TRUE(sibling.FillLogin(u"me", u"three", Siblings::Ask));
    EXPECT_EQ(password.GetText(), u"three");
    EXPECT_EQ(child.GetFieldTexts(Siblings::Skip).value().userName, u"");
}

TEST_F(FormTest, FormsAndControlsOutliveEachOther)
{
    AddField(form, u"first");
    const ZQCCtrlField& second = AddField(*CreateForm(form), u"second");
    controls.front().reset();
    EXPECT_TRUE(form.GetControls().empty());
    forms.DeleteAll();
    // Deleting the forms clears the control's pointer to its form, while the control itself lives
    // on.
    EXPECT_EQ(second.m_pForm, nullptr);
}

TEST_F(FormTest, ResetEmptiesOnlyTextFields)
{
    AddOneOfEachKind();
    form.ResetFields();
    const Bytes body = form.BuildSubmitRequest({}).value();
    // The single-line field becomes empty but is still sent. The choices, the date and the file
    // keep their values, while the text of the larger field goes.
    EXPECT_NE(AsText(body).find("nick=\r\nnews=1\r\nday=2009-03-07\r\ncity=hz"), std::string_view::npos);
    EXPECT_EQ(AsText(body).find("a\nb"), std::string_view::npos);
    EXPECT_NE(AsText(body).find("DATA"), std::string_view::npos);
}

RequestOrigin Origin()
{
    // The second parameter differs in its first number and is not sent. The third has an empty
    // value and is sent all the same.
    RequestOrigin origin{.cookies = u"a=1", .params = {{2, 7, u"v"}, {1, 8, u"kept back"}, {2, 9, u""}}};
    origin.page.complete = u"http://p/";
    return origin;
}

TEST(RequestRecords, AskForPagesPicturesAndCodes)
{
    EXPECT_EQ(MakePageRequest(Origin(), u"{中}", u"r"),
              Hex("01000000 12000000 'http://p/\r\n{中}\r\n'"
                  "02000000 19000000 'Cookie: a=1\r\nReferer: r\r\n'"
                  "1A000000 0B000000 07000000 'v' 00 09000000 00"));
    // An empty origin still leaves its blank line, but the records for headers and parameters are
    // left out.
    EXPECT_EQ(MakePageRequest({}, u"/a"), Hex("01000000 06000000 '\r\n/a\r\n'"));
    EXPECT_EQ(MakeTextRecord5(u"/p"), Hex("05000000 04000000 '/p\r\n'"));
    EXPECT_EQ(MakeTextRecord6(u"/c"), Hex("06000000 04000000 '/c\r\n'"));
}

TEST_F(FormTest, SubmitsByName)
{
    AddOneOfEachKind();
    EXPECT_EQ(form.BuildSubmitRequest(Origin()),
              Hex("04000000 19000000 'http://p/\r\n/button\r\n,1,\r\n'"
                  "02000000 0D000000 'Cookie: a=1\r\n'"
                  "15000000 09000000 'note\r\na\nb'"
                  "17000000 0B000000 'file\r\nf.txt'"
                  "18000000 04000000 'DATA'"
                  "17000000 0A000000 'gone\r\nnone'"
                  "1E000000 31000000 'nick=塔\r\nnews=1\r\nday=2009-03-07\r\ncity=hz\r\ngo=y\r\n'"
                  "1A000000 0B000000 07000000 'v' 00 09000000 00"));
}

TEST_F(FormTest, NamesItsOwnActionAndEncoding)
{
    form.SetAction(u"/own");
    form.SetCharset(u"gbk");
    form.m_nMethod = FormMethod::Post;
    form.m_nEnctype = 0;
    // A pressed button with no action or charset to offer leaves those of the form in force.
    AddSubmit(u"", u"", 0).m_fPressed = true;
    // A list without a chosen item is sent with an empty value.
    Add<ZQCComboBox>(form, Input(u"none")).AddItem(u"not chosen");
    EXPECT_EQ(form.BuildSubmitRequest({}),
              Hex("04000000 11000000 '\r\n/own\r\ngbk,2,0\r\n'  1E000000 07000000 'none=\r\n'"));
}

TEST_F(FormTest, SubmitsById)
{
    AddOneOfEachKind();
    AddField(form, u"without an id", u"x");
    // By id there are nine entries where the joined record by name has five lines, since values of
    // "0" and "n" are written too. Each is a four-byte id and a text that ends in a zero byte: 4 +
    // 3 + 1 = 8 bytes for the first, 67 = 0x43 for all. The field without an id is left out.
    constexpr std::string_view kValues =
        "19000000 43000000 01000000 '塔' 00 02000000 'a\nb' 00 03000000 '0' 00"
        "04000000 '1' 00 05000000 '2009-03-07' 00 06000000 '0' 00 07000000 '1' 00"
        "0A000000 'n' 00 0B000000 'y' 00";
    // The second argument, 11, follows the address as 0B000000. With 1 as the first argument the
    // two file records are missing, and with 2 they are there.
    EXPECT_EQ(forms.MakeUploadRequest(1, 11, {}),
              Hex(std::string("07000000 05000000 00 0B000000").append(kValues)));
    EXPECT_EQ(forms.MakeUploadRequest(2, 11, Origin()),
              Hex(std::string("02000000 0D000000 'Cookie: a=1\r\n'"
                              "07000000 0E000000 'http://p/' 00 0B000000"
                              "1B000000 0E000000 08000000 'f.txt' 00 'DATA'"
                              "1B000000 09000000 09000000 'none' 00")
                      .append(kValues)
                      .append("1A000000 0B000000 07000000 'v' 00 09000000 00")));
}

TEST_F(FormTest, ABlankRequiredMessageStopsTheSubmission)
{
    bool wasTold = false;
    // The assignment inside the condition yields true, so the hook returns true for this one
    // message.
    page->hook = [&](UINT message, WPARAM, LPARAM) { return message == WM_EMPTY_POST && (wasTold = true); };
    ZQCEditField& message = AddField<ZQCFieldEx>(form, u"message", u"hello");
    AddField<ZQCFieldEx>(form, u"note");
    // The prompt speaks of a message, so a single-line field is not held to it.
    AddField(form, u"title").m_fNoEmpty = true;
    message.m_fNoEmpty = true;

    // Spaces, line ends and wide Unicode blanks do not count as content. The prompt comes as a
    // message, so the display has to run before it is seen.
    for (const std::u16string_view blank :
         {u"", u"\n", u"\n\n", u" \t\r\n", u"\u3000", u"\u00A0\u2003\u2029"}) {
        wasTold = false;
        message.SetText(std::u16string(blank));
        ASSERT_FALSE(form.BuildSubmitRequest({})) << message.GetText().size();
        EXPECT_TRUE(display.RunUntil([&] { return wasTold; }));
    }
    message.SetText(u"\u3000x\n");
    EXPECT_TRUE(form.BuildSubmitRequest({}));
}

TEST_F(FormTest, ReplacesEachVariableOnce)
{
    AddField(form, u"a", u"overruled");
    // Names ignore case and the later field wins, so both "a" and "A" give this value. The "$(a)"
    // within it is not replaced again.
    AddField(form, u"A", u"x$(a)");
    AddField(form, u"pw", u"pa$word");
    auto& list = Add<ZQCComboBox>(form, Input(u"s"));
    list.AddItem(u"秋").m_strValue = u"autumn";
    list.SelectIndex(0);
    // This list has the same name but no chosen item, so it does not overrule the one before it.
    Add<ZQCComboBox>(form, Input(u"S")).AddItem(u"未选");

    // Two dollar signs stand for one, an unclosed bracket stays as text, and an unknown name
    // becomes empty. Where known and unknown names are mixed, the result follows the last one:
    // "$_x/$pw" gives true and "$(s)$(other)" gives false.
    const std::tuple<std::u16string, std::u16string, bool> cases[] = {
        {u"$(a)&$pw", u"x$(a)&pa$word", true},
        {u"$s:$(s)!", u"autumnautumn!", true},
        {u"$(s)$(unknown)$(s)$(other)", u"autumnautumn", false},
        {u"$(open $s", u"$(open autumn", true},
        {u"Tom $$100 $$(a) $$$(s)$$", u"Tom $100 $(a) $autumn$", true},
        {u"?a=$s&b=$_x/$pw", u"?a=autumn&b=/pa$word", true},
        {u"US$5 $ $-", u"US$5 $ $-", false},
        {u"", u"", false},
    };
    // The text is copied out of the table because the call changes it in place.
    for (auto [text, expected, isKnown] : cases) {
        EXPECT_EQ(form.ReplaceVariables(text), isKnown);
        EXPECT_EQ(text, expected);
    }
}

TEST_F(FormTest, AVariableInAnAddressIsEscapedUnlessItsConversionSaysOtherwise)
{
    // The value holds an escape and a variable of its own. Escaping turns its "%26" into "%2526"
    // and its "$" into "%24", so both arrive as the literal text that they are.
    AddField(form, u"m", u"你好 a=1&b=2#x 50%26/$(m)");
    struct Case {
        std::u16string_view text;
        VariableUse use;
        UrlCharset charset;
        std::u16string expected;
    };
    const std::u16string kEscaped = u"%C4%E3%BA%C3%20a%3D1%26b%3D2%23x%2050%2526%2F%24(m)";
    // In an address the default is to escape, in a plain value it is not to. Conversions go by
    // short or long names in either case: "e" escapes, "n" leaves the value alone and "u" undoes
    // escapes, so "%26" becomes "&".
    const Case cases[] = {
        {u"/s?m=$(m)&t=1", VariableUse::Address, UrlCharset::Ansi, u"/s?m=" + kEscaped + u"&t=1"},
        {u"$m&$(m:e)|$(M:Escape)", VariableUse::Address, UrlCharset::Ansi,
         kEscaped + u"&" + kEscaped + u"|" + kEscaped},
        {u"$(m:n)|$(m:NOESC)", VariableUse::Address, UrlCharset::Ansi,
         u"你好 a=1&b=2#x 50%26/$(m)|你好 a=1&b=2#x 50%26/$(m)"},
        {u"$(m:u)|$(m:unesc)", VariableUse::Address, UrlCharset::Utf8,
         u"你好 a=1&b=2#x 50&/$(m)|你好 a=1&b=2#x 50&/$(m)"},
        {u"$(m)", VariableUse::Address, UrlCharset::Utf8,
         u"%E4%BD%A0%E5%A5%BD%20a%3D1%26b%3D2%23x%2050%2526%2F%24(m)"},
        {u"$(m)|$(m:N)", VariableUse::Value, UrlCharset::Ansi,
         u"你好 a=1&b=2#x 50%26/$(m)|你好 a=1&b=2#x 50%26/$(m)"},
        {u"$(m:E)", VariableUse::Value, UrlCharset::Ansi, kEscaped},
        // A conversion that is not known leaves the usual one.
        {u"$(m:x)", VariableUse::Address, UrlCharset::Ansi, kEscaped},
    };
    for (const auto& [text, use, charset, expected] : cases) {
        std::u16string replaced(text);
        EXPECT_TRUE(form.ReplaceVariables(replaced, use, charset));
        EXPECT_EQ(replaced, expected) << WideToUtf8(text);
    }
}

TEST_F(FormTest, VariablesCannotMultiplyAPageIntoGigabytes)
{
    // Replaced in full, 30,000 variables of 30,000 characters would make 900 million characters,
    // or 1.8 GB at two bytes each.
    constexpr int kCount = 30'000;
    AddField(form, u"a", std::u16string(kCount, u'x'));
    std::u16string text;
    for (int i = 0; i < kCount; ++i)
        text += u"$(a)";
    form.ReplaceVariables(text);
    EXPECT_LT(text.size(), 2'000'000u);
}

TEST_F(FormTest, AFormNamesItsCharsetOrTakesItsPagesOne)
{
    ZQCForm& go = *CreateForm(form);
    // The form's own list is tried first and unknown names in it are skipped, so "iso-8859-1,
    // GB2312" gives the second. If none is known, the page's charset counts, and without one it is
    // UTF-8.
    const std::tuple<std::u16string_view, std::u16string_view, UrlCharset> cases[] = {
        {u"", u"", UrlCharset::Utf8},
        {u"gbk", u"", UrlCharset::Ansi},
        {u"gbk", u"UTF-8", UrlCharset::Utf8},
        {u"", u"iso-8859-1, GB2312", UrlCharset::Ansi},
        {u"gb2312", u"big5 x", UrlCharset::Ansi},
        // The other names of the code page, and GB18030, which holds it.
        {u"", u"x-gbk", UrlCharset::Ansi},
        {u"", u"CP936", UrlCharset::Ansi},
        {u"", u"windows-936", UrlCharset::Ansi},
        {u"", u"GB18030", UrlCharset::Gb18030},
    };
    for (const auto& [page, named, charset] : cases) {
        form.SetCharset(page);
        go.SetCharset(named);
        EXPECT_EQ(go.GetSubmitCharset(), charset) << WideToUtf8(named);
    }
}

TEST_F(FormTest, EncodesAQuery)
{
    // The value comes in through "$(pw)", and its "$a" is not taken for another variable.
    AddField(form, u"pw", u"$a&b=c+d#e %");
    ZQCForm& go = *CreateForm(form);
    Add<ZQCCtrlField>(go, Input(u"p", u"$(pw)"));
    Add<ZQCCtrlField>(go, Input(u"n\r\n&", u"中"));
    // A field without a name is not sent.
    Add<ZQCCtrlField>(go, Input(u"", u"nameless"));
    ZQCUrlParts origin;
    origin.complete = u"http://h/d/page";

    go.SetAction(u"?q");
    // The action already has a query, so the fields follow after "&"; below, "go" has none and
    // they follow after "?". An address ends in "&", while a posted body does not.
    EXPECT_EQ(go.MakeQueryString(&origin).value().address,
              u"http://h/d/page?q&p=$a%26b%3Dc%2Bd%23e%20%25&n%0D%0A%26=%E4%B8%AD&");
    go.SetAction(u"go");
    go.SetCharset(u"GB2312");
    EXPECT_EQ(go.MakeQueryString(&origin).value().address,
              u"http://h/d/go?p=$a%26b%3Dc%2Bd%23e%20%25&n%0D%0A%26=%D6%D0&");

    go.m_nMethod = FormMethod::Post;
    const FormQuery post = go.MakeQueryString(&origin).value();
    EXPECT_EQ(post.address, u"http://h/d/go");
    EXPECT_EQ(AsText(post.body), "p=$a%26b%3Dc%2Bd%23e%20%25&n%0D%0A%26=%D6%D0");

    EXPECT_FALSE(go.MakeQueryString(nullptr));
    // Without an origin, or with a method that is neither of the two used above, there is no query
    // at all.
    go.m_nMethod = FormMethod{3};
    EXPECT_FALSE(go.MakeQueryString(&origin));
}

TEST_F(FormTest, AGoTakesItsVariablesAndSendsWhatTheCodePageLacksAsReferences)
{
    // The code page lacks the second and third characters. They become "&#54620;" and "&#128512;",
    // which are then escaped in turn. The emoji takes two UTF-16 units but gives a single
    // reference.
    AddField(form, u"key", u"中한😀文 a&b");
    ZQCForm& go = *CreateForm(form);
    Add<ZQCCtrlField>(go, Input(u"q", u"$(key)"));
    go.SetAction(u"/search?key=$(key)");
    go.SetCharset(u"gb2312");
    ZQCUrlParts origin;
    origin.complete = u"http://h/d/page";

    constexpr std::string_view kKey = "%D6%D0%26%2354620%3B%26%23128512%3B%CE%C4%20a%26b";
    // The key appears twice, once as the variable in the action and once as the field's value,
    // encoded alike.
    EXPECT_EQ(go.MakeQueryString(&origin).value().address,
              Utf8ToWide(Format("http://h/search?key=%s&q=%s&", kKey, kKey)));
    go.m_nMethod = FormMethod::Post;
    EXPECT_EQ(AsText(go.MakeQueryString(&origin).value().body), Format("q=%s", kKey));
}

} // namespace
