#include "content/lang.h"

#include "platform/assetMessage.h"
#include "platform/boundedRead.h"

#include <sstream>

std::map<std::wstring, std::wstring> textMap;

std::wstring tr(const std::wstring& key)
{
    // A text no file gave (its translation file missing or damaged) shows
    // its key, which tells the player and the translator what is missing.
    auto found = textMap.find(key);
    return found == textMap.end() ? key : found->second;
}

namespace {

// Length of the sequence a lead byte starts, and the bits it contributes; 0
// for a byte that cannot start one.
int sequenceLength(unsigned char lead, char32_t& bits)
{
    if (lead < 0x80) {
        bits = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        bits = lead & 0x1F;
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        bits = lead & 0x0F;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        bits = lead & 0x07;
        return 4;
    }
    return 0;
}

} // namespace

std::wstring decodeUtf8(const std::string& bytes)
{
    std::wstring out;
    out.reserve(bytes.size());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        char32_t code = 0;
        int length = sequenceLength(static_cast<unsigned char>(bytes[i]), code);
        bool ok = length > 0 && i + length <= n;
        for (int k = 1; ok && k < length; ++k) {
            unsigned char c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80)
                ok = false;
            else
                code = (code << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are invalid too.
        if (ok && ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) ||
                   (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF))
            ok = false;
        if (ok) {
            out.push_back(static_cast<wchar_t>(code));
            i += length;
        } else {
            out.push_back(static_cast<wchar_t>(0xFFFD));
            ++i;
        }
    }
    return out;
}

void appendUtf8(std::string& bytes, char32_t code)
{
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return;
    if (code < 0x80) {
        bytes += char(code);
    } else if (code < 0x800) {
        bytes += char(0xC0 | (code >> 6));
        bytes += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        bytes += char(0xE0 | (code >> 12));
        bytes += char(0x80 | ((code >> 6) & 0x3F));
        bytes += char(0x80 | (code & 0x3F));
    } else {
        bytes += char(0xF0 | (code >> 18));
        bytes += char(0x80 | ((code >> 12) & 0x3F));
        bytes += char(0x80 | ((code >> 6) & 0x3F));
        bytes += char(0x80 | (code & 0x3F));
    }
}

std::wstring fillIn(std::wstring text, const std::vector<std::wstring>& words)
{
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::wstring mark = L"%" + std::to_wstring(i + 1);
        for (std::size_t at = text.find(mark); at != std::wstring::npos; at = text.find(mark, at + words[i].size()))
            text.replace(at, mark.size(), words[i]);
    }
    return text;
}

bool traductionLoad(const std::string& path, std::string* reason)
{
    // The game's translations are a few KiB.
    constexpr std::size_t maxBytes = 1u << 20;
    std::string bytes, why;
    switch (readBounded(path, maxBytes, bytes)) {
    case boundedRead::missing:
        why = "translation missing or unreadable";
        break;
    case boundedRead::notAFile:
        why = "translation is " + whatIsThere(path) + ", not a file";
        break;
    case boundedRead::tooLarge:
        why = "translation larger than 1 MiB, not read";
        break;
    case boundedRead::ok:
        break;
    }
    if (!why.empty()) {
        if (reason)
            *reason = why;
        return false;
    }
    std::istringstream file(bytes);
    bytes.clear();
    std::string key, text;
    while (std::getline(file, key)) {
        // A last key line without a text line stores an empty text.
        if (!std::getline(file, text))
            text.clear();
        textMap[decodeUtf8(key)] = decodeUtf8(text);
    }
    return true;
}

void loadLanguage(int value)
{
    // English, also for a language save that is missing, damaged or holds a
    // value that names no language: the texts never go blank.
    const char* file = value == 0 ? "lang/lang_fr" : value == 2 ? "lang/lang_de" : "lang/lang_en";
    std::string reason;
    if (!traductionLoad(file, &reason))
        tellBrokenAsset(file, reason + "; texts it lacks show their keys");
}
