#pragma once
// The state of a level as one line of JSON, for traces of headless runs.
// Floats are written in their shortest form that reads back to the same float
// (a value that is not finite is written as null); containers appear in their
// stored order.

#include <string>

class level;

std::string levelTrace(const level& l, long frame);
