#pragma once
// The scroll-bar action a Qt slider action stands for; nothing for the
// actions the program does not hear of. A drag (SliderMove) is ThumbTrack.

#include <QAbstractSlider>
#include <optional>

#include "platform/types.h"

namespace fg {

inline std::optional<ScrollAction> qt_scroll_action(int qt_action) {
    switch (qt_action) {
        case QAbstractSlider::SliderSingleStepSub: return ScrollAction::LineUp;
        case QAbstractSlider::SliderSingleStepAdd: return ScrollAction::LineDown;
        case QAbstractSlider::SliderPageStepSub: return ScrollAction::PageUp;
        case QAbstractSlider::SliderPageStepAdd: return ScrollAction::PageDown;
        case QAbstractSlider::SliderToMinimum: return ScrollAction::Top;
        case QAbstractSlider::SliderToMaximum: return ScrollAction::Bottom;
        case QAbstractSlider::SliderMove: return ScrollAction::ThumbTrack;
        default: return std::nullopt;
    }
}

}  // namespace fg
