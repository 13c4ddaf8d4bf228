#pragma once
// Permission checks as an ordinary player meets them. Root passes every
// permission check (a folder made read-only does not refuse it), so under
// root these run the check in a child process as the user "nobody".

#include <functional>
#include <string>

// Runs check as an ordinary player and returns its result; false as well when
// the privileges could not be dropped.
bool asPlayer(const std::function<bool()>& check);

// A fresh empty folder that the player of asPlayer owns and may enter.
std::string playerFolder();

// Hands a file or folder to that player (nothing to do when not root).
void giveToPlayer(const std::string& path);

// Removes a folder and everything in it (test clean-up).
void removeTree(const std::string& path);
