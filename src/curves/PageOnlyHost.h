#pragma once

#include "curves/CurveHost.h"

// The console without its sliders, for computing and drawing a page's curves
// outside the console: only the page on show and its effects EQ group.
class PageOnlyHost : public CurveHost {
public:
    PageOnlyHost(int page, int group) : page_(page), group_(group) {}

    int CurrentPage() const override { return page_; }
    int EffectEqGroup() const override { return group_; }
    int SliderCount() const override { return 0; }
    int SliderAddr(int) const override { return -1; }
    int SliderEQindex(int) const override { return -1; }
    void SetSliderEQindex(int, int) override {}
    void ShowBandOnSlider(int, const CurvePoint &) override {}
    void SetSliderValue(int, int) override {}
    void SetSliderForceShowFocus(int, bool) override {}

private:
    int page_;
    int group_;
};
