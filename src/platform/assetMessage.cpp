/*
 * Reports a broken asset on standard error; later messages for that file are dropped.
 */
#include "platform/assetMessage.h"

#include <iostream>
#include <set>

void tellBrokenAsset(const std::string& file, const std::string& what)
{
    static std::set<std::string> told;
    if (told.insert(file).second)
        std::cerr << file << ": " << what << std::endl;
}
