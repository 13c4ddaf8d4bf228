#pragma once
// While `bodyGridCheck` is set (tests do), every answer the bodies' grid gives
// (and every falling block's look that asks only the falling blocks) is worked
// out again by a scan over every body, and each difference counted.

extern bool bodyGridCheck;
extern long long bodyGridMisses;
