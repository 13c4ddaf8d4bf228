#pragma once
// The keywords of the level file format in one table, read by the loader to
// build a level and by the level checker to tell an author what a line means,
// so the two can never disagree.

#include <string>
#include <vector>

class level;

enum class fieldKind { integer, real };

// One number of a line, after the keyword, in file order.
struct levelField {
    const char* name;
    fieldKind kind;
};

struct levelKeyword {
    const char* name;
    std::vector<levelField> fields;
    // Every token after the fields is one more integer: the detector indices
    // of "pic". Other keywords ignore tokens after their fields.
    bool moreIntegers = false;
    // Builds the line's object into the level. tokens[0] is the keyword; a
    // missing or unreadable number counts as 0.
    void (*build)(level& l, const std::vector<std::string>& tokens) = nullptr;
};

// Every keyword, in the order the loader has always compared them.
const std::vector<levelKeyword>& levelKeywords();

// The keyword named exactly so (case matters), or null.
const levelKeyword* findKeyword(const std::string& name);
