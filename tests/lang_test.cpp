// Translation files: line pairs taken whole, merged into the one table, and our
// own UTF-8 decoding, which needs no system locale.

#include "content/lang.h"
#include "support_headless.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>

TEST(DecodeUtf8, InvalidBytesBecomeReplacementCharacters)
{
    struct row {
        std::string bytes;
        std::wstring text;
    };
    const row rows[] = {
        {"plain", L"plain"},
        {"\xc3\xa9t\xc3\xa9", L"\u00e9t\u00e9"},
        {"\xe2\x82\xac", L"\u20ac"},
        {"\xf0\x9f\x8c\xb2", L"\U0001F332"},
        {"a\xffz", L"a\ufffdz"},               // never a lead byte
        {"\x80x", L"\ufffdx"},                 // stray continuation byte
        {"\xc3", L"\ufffd"},                   // cut short at the end
        {"\xe2\x82z", L"\ufffd\ufffdz"},       // cut short before an ASCII byte
        {"\xc0\xaf", L"\ufffd\ufffd"},         // overlong slash
        {"\xe0\x80\xaf", L"\ufffd\ufffd\ufffd"}, // overlong, three bytes
        {"\xed\xa0\x80", L"\ufffd\ufffd\ufffd"}, // surrogate
        {"\xf4\x90\x80\x80", L"\ufffd\ufffd\ufffd\ufffd"}, // past U+10FFFF
    };
    for (const row& r : rows)
        EXPECT_EQ(decodeUtf8(r.bytes), r.text) << r.bytes;
}

TEST(TraductionLoad, LinesAreTakenWholeAndInPairs)
{
    textMap.clear();
    traductionLoad(writeTempFile("yes\nOui\n  padded  \n  both sides  \ncrlf\r\nline\r\nbroken\n\xc3\xa9t\xff\n", "lang"));
    EXPECT_EQ(tr(L"yes"), L"Oui");
    EXPECT_EQ(tr(L"  padded  "), L"  both sides  ");
    // Carriage returns stay part of key and text, so the plain key is not
    // found and shows itself.
    EXPECT_EQ(tr(L"crlf\r"), L"line\r");
    EXPECT_EQ(tr(L"crlf"), L"crlf");
    // An invalid byte spoils only its own character.
    EXPECT_EQ(tr(L"broken"), L"\u00e9t\ufffd");
}

TEST(TraductionLoad, ABlankLineShiftsThePairsAfterIt)
{
    textMap.clear();
    traductionLoad(writeTempFile("one\nfirst\n\ntwo\nsecond\nthree\n", "lang"));
    EXPECT_EQ(tr(L"one"), L"first");
    EXPECT_EQ(tr(L""), L"two");
    EXPECT_EQ(tr(L"second"), L"three");
    EXPECT_EQ(tr(L"two"), L"two") << "no text: the key shows";
}

TEST(TraductionLoad, LaterFilesAndLaterLinesWin)
{
    textMap.clear();
    traductionLoad(writeTempFile("newGame\nNouvelle partie\nyes\nOui\nno\nNon\n", "lang"));
    traductionLoad(writeTempFile("newGame\nNew game\nyes\nYes\nyes\nSure\n", "lang"));
    EXPECT_EQ(tr(L"newGame"), L"New game");
    EXPECT_EQ(tr(L"yes"), L"Sure");
    // Absent from the second file: the first file's text stays.
    EXPECT_EQ(tr(L"no"), L"Non");
}

TEST(TraductionLoad, AMissingTextShowsItsKeyUntilALoadFillsIt)
{
    textMap.clear();
    EXPECT_EQ(tr(L"end1"), L"end1");
    EXPECT_TRUE(textMap.empty()) << "looking up adds nothing";
    EXPECT_FALSE(traductionLoad("/nonexistent-folder/lang_en"));
    EXPECT_TRUE(textMap.empty());
    EXPECT_TRUE(traductionLoad(writeTempFile("end1\nThe end\nlonely", "lang")));
    EXPECT_EQ(tr(L"end1"), L"The end");
    // A last key without its text line stores an empty text.
    EXPECT_EQ(textMap.count(L"lonely"), 1u);
    EXPECT_EQ(tr(L"lonely"), L"");
}

TEST(LoadLanguage, AValueThatNamesNoLanguageLoadsEnglish)
{
    gameFolderHere here{"lang"};
    ASSERT_TRUE(here.entered());
    writeFile("lang/lang_fr", "newGame\nNouvelle partie\n");
    writeFile("lang/lang_en", "newGame\nNew game\n");
    writeFile("lang/lang_de", "newGame\nNeues Spiel\n");
    const std::pair<int, const wchar_t*> cases[] = {
        {0, L"Nouvelle partie"}, {1, L"New game"}, {2, L"Neues Spiel"},
        {-1, L"New game"},       {3, L"New game"}, {INT_MIN, L"New game"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        textMap.clear();
        loadLanguage(c.first);
        EXPECT_EQ(tr(L"newGame"), c.second);
    }
}

TEST(LoadLanguage, AMissingTranslationIsSaidOnceAndTextsShowTheirKeys)
{
    gameFolderHere here{"lang"};
    ASSERT_TRUE(here.entered());
    textMap.clear();
    testing::internal::CaptureStderr();
    loadLanguage(2);
    loadLanguage(2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "lang/lang_de: translation missing or unreadable; texts it lacks show their keys\n");
    EXPECT_EQ(tr(L"newGame"), L"newGame");
}
