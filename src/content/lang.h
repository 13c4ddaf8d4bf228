#pragma once
// Translations: every text the player reads is looked up by key in textMap,
// filled from the translation file of the chosen language.

#include <map>
#include <string>
#include <vector>

extern std::map<std::wstring, std::wstring> textMap;

// The text stored under key; a key that no file defined gives the key itself.
std::wstring tr(const std::wstring& key);

// Merges the key/text line pairs of a UTF-8 file into textMap. Lines are taken
// whole (nothing trimmed); bytes that are not valid UTF-8 become U+FFFD and the
// rest of the file still counts. A file that is missing, is not a plain file
// (a folder, a pipe, a device) or is larger than any translation (1 MiB)
// changes nothing (false; why, in words, in reason when given).
bool traductionLoad(const std::string& path, std::string* reason = nullptr);

// Decodes UTF-8 bytes to code points, one U+FFFD per invalid byte.
std::wstring decodeUtf8(const std::string& bytes);
// Appends the UTF-8 bytes of one code point (nothing for one past U+10FFFF
// or a surrogate).
void appendUtf8(std::string& bytes, char32_t code);

// A text of the table with "%1", "%2" ... replaced by the given words.
std::wstring fillIn(std::wstring text, const std::vector<std::wstring>& words);

// Loads the translation file of a language value: 0 French, 1 English,
// 2 German. Any other value (-1 for a missing entry) loads English. A file
// that cannot be read is said once on standard error.
void loadLanguage(int value);
