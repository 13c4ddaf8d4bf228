#include "content/lang.h"

#include "platform/assetMessage.h"

#include <fstream>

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

bool traductionLoad(const std::string& path)
{
    std::ifstream file(path.c_str(), std::ios::binary);
    if (!file)
        return false;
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
    if (!traductionLoad(file))
        tellBrokenAsset(file, "translation missing or unreadable; texts it lacks show their keys");
}
