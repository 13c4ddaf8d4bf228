#pragma once
// Headless runs have no player to read text panels. While a panelPager lives,
// the window answers every display that `shouldPage` allows with one Space
// press and release, so each page of a panel is dismissed as soon as the
// panel accepts a press. The display hook it replaced comes back after it.
// pellomir-sim, the fuzzers and the tests page panels through this one hook.

#include <functional>

class panelPager {
public:
    // shouldPage, when given, is asked at each display; afterPress runs after
    // every press and release it queued.
    explicit panelPager(std::function<bool()> shouldPage = {}, std::function<void()> afterPress = {});
    ~panelPager();
    panelPager(const panelPager&) = delete;
    panelPager& operator=(const panelPager&) = delete;

private:
    std::function<void()> m_previous;
};
