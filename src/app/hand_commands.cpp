#include "app/hand_commands.h"

#include <array>

#include "app/app_context.h"
#include "app/commands.h"
#include "app/dialog_run.h"
#include "app/dialogs/number_field.h"
#include "app/messages.h"
#include "app/move_commands.h"
#include "app/posture_commands.h"
#include "app/status_line.h"
#include "app/view_commands.h"
#include "figure/pieces.h"
#include "render/object_marks.h"
#include "render/output_device.h"
#include "resources/dialogs/posture_dialog_ids.h"
#include "view/figure_fields.h"

namespace fg {

namespace {

using B = PaletteButton;

// The hand posture dialog; the grip chosen (1-10), or none on Cancel.
std::optional<int> hand_posture_dialog(AppContext& app) {
    struct Handler : DialogHandler {
        int choice = kHandGripFirst;
        void on_init(Dialog& d) override {
            d.check_radio_button(kIdHandPostureFirst, kIdHandPostureFirst + kHandPostureChoices - 1,
                                 kIdHandPostureFirst);
        }
        bool on_command(Dialog& d, int id, Notify notify) override {
            if (notify != Notify::Clicked || id < kIdHandPostureFirst ||
                id >= kIdHandPostureFirst + kHandPostureChoices)
                return false;
            choice = id - kIdHandPostureFirst + 1;
            d.check_radio_button(kIdHandPostureFirst, kIdHandPostureFirst + kHandPostureChoices - 1, id);
            return true;
        }
    } handler;
    if (dialog_run(app, "HANDPOSTURE", handler) != kIdOk) return std::nullopt;
    return handler.choice;
}

void invalidate_hand(AppContext& app, ObjectRecord& figure, HandSide side) {
    FigureSegments s{};
    if (!figure_segments(figure, s)) return;
    const int palm = hand_palm(side);
    invalidate_object(app.views, nullptr, *s[std::size_t(palm)]);
    for (int k = 0; k < kPhalangesPerHand; ++k)
        invalidate_object(app.views, nullptr, *s[std::size_t(palm_first_phalanx(palm) + k)]);
}

}  // namespace

void hand_posture_command(AppContext& app, HandChoice hands) {
    const std::optional<int> grip = hand_posture_dialog(app);
    if (!grip || *grip == kHandGripKeep) return;
    std::vector<HandSide> sides;
    if (hands != HandChoice::Left) sides.push_back(HandSide::Right);
    if (hands != HandChoice::Right) sides.push_back(HandSide::Left);
    for (ObjectRecord* figure : selected_figures(app.drawing)) {
        app.drawing.current_figure = figure;
        for (HandSide side : sides) {
            invalidate_hand(app, *figure, side);
            const bool ok = figure_apply_hand_posture(app.figures, *figure, *grip, side);
            invalidate_hand(app, *figure, side);
            if (!ok) return;  // the reason has been shown; this figure and the rest keep their hands
        }
    }
    overlay_buttons_sync(app);
    views_repaint(app);
}

void finger_move_command(AppContext& app, HandSide side) {
    app.hand_side = side == HandSide::Left ? 0 : 1;
    ObjectRecord* figure = app.drawing.current_figure;
    if (!figure) return;
    struct FingerHandler : DialogHandler {
        int finger = 0;  // 0 the whole hand, 1 thumb ... 5 little
        void on_init(Dialog& d) override {
            d.check_radio_button(kIdFingerWholeHand, kIdFingerWholeHand + 5, kIdFingerWholeHand);
        }
        bool on_command(Dialog& d, int id, Notify notify) override {
            if (notify != Notify::Clicked || id < kIdFingerWholeHand || id > kIdFingerWholeHand + 5) return false;
            finger = id - kIdFingerWholeHand;
            d.check_radio_button(kIdFingerWholeHand, kIdFingerWholeHand + 5, id);
            return true;
        }
    } which;
    if (dialog_run(app, "FINGER", which) != kIdOk) return;
    const int palm = hand_palm(side);
    int piece = palm;
    if (which.finger > 0) {
        static constexpr std::array<const char*, 5> kCaptions = {"--Thumb--", "--Index--", "--Middle--", "--Ring--",
                                                                 "--Little--"};
        struct PhalanxHandler : DialogHandler {
            const char* caption;
            int joint = 0;  // 0 the first (A), 1 the second (B), 2 the third (C)
            explicit PhalanxHandler(const char* c) : caption(c) {}
            void on_init(Dialog& d) override {
                d.set_caption(caption);
                d.check_radio_button(kIdPhalanxFirst, kIdPhalanxFirst + 2, kIdPhalanxFirst);
            }
            bool on_command(Dialog& d, int id, Notify notify) override {
                if (notify != Notify::Clicked || id < kIdPhalanxFirst || id > kIdPhalanxFirst + 2) return false;
                joint = id - kIdPhalanxFirst;
                d.check_radio_button(kIdPhalanxFirst, kIdPhalanxFirst + 2, id);
                return true;
            }
        } phalanx(kCaptions[std::size_t(which.finger - 1)]);
        if (dialog_run(app, "FINGER2", phalanx) != kIdOk) return;
        piece = palm_first_phalanx(palm) + 3 * (which.finger - 1) + phalanx.joint;
    }
    // The Rotate tool starts with the phalanx selected: the mouse turns it.
    figure_select_piece_for_move(app, piece, 1);
    status_set(app, pieces_display_names({piece}, int(figure_number_of(*figure))) + " selected.");
}

bool reach_dialog(AppContext& app) {
    struct Handler : DialogHandler {
        AppContext& app;
        RangeReach& reach;
        Handler(AppContext& a, RangeReach& r) : app(a), reach(r) {}
        void show_mode(Dialog& d) {
            const bool user = reach.mode == ReachMode::UserSpecified;
            d.check_radio_button(kIdReachCalculated, kIdReachUser, user ? kIdReachUser : kIdReachCalculated);
            d.set_enabled(kIdReachValue, user);
        }
        void on_init(Dialog& d) override {
            show_mode(d);
            d.set_text_limit(kIdReachValue, 20);
            char text[32];
            std::snprintf(text, sizeof text, "%.8g", reach.user_reach);
            d.set_text(kIdReachValue, text);
        }
        bool on_command(Dialog& d, int id, Notify notify) override {
            if ((id == kIdReachCalculated || id == kIdReachUser) && notify == Notify::Clicked) {
                // The mode is taken at once: Cancel keeps it.
                reach.mode = id == kIdReachUser ? ReachMode::UserSpecified : ReachMode::Calculated;
                show_mode(d);
                return true;
            }
            if (id == kIdOk) {
                if (reach.mode == ReachMode::UserSpecified) {
                    const auto typed = number_field_parse(d.text(kIdReachValue), false);
                    if (!typed) {
                        app.platform.messages.beep();
                        return true;  // stays open until the reach is a number
                    }
                    reach.user_reach = *typed;
                }
                d.end(kIdOk);
                return true;
            }
            return false;
        }
    } handler(app, app.range_reach);
    return dialog_run(app, "SETRANGEDISTANCE", handler) == kIdOk;
}

void range_grid_toggle(AppContext& app, RangeLimb limb) {
    static constexpr B kButtons[kRangeLimbCount] = {B::RangeLeftHand, B::RangeRightHand, B::RangeLeftFoot,
                                                    B::RangeRightFoot};
    const bool on = palette_is_pressed(app.palette, kButtons[int(limb)]);
    const bool hand = limb == RangeLimb::LeftHand || limb == RangeLimb::RightHand;
    const std::uint8_t bit = range_overlay_bit(limb);
    View* head = views_head(app.views);
    for (ObjectRecord* figure : selected_figures(app.drawing)) {
        app.drawing.current_figure = figure;
        // The reach is asked for whichever way the button went.
        if (hand) reach_dialog(app);
        const std::uint8_t overlays = figure_overlays(*figure);
        figure_set_overlays(*figure, on ? std::uint8_t(overlays | bit) : std::uint8_t(overlays & ~bit));
        app.drawing.modified = true;
        if (on && head && head->surface) {
            OutputDevice device = screen_device(surface_canvas(*head->surface));
            range_grid_draw(device, *head, *figure, limb, app.range_reach);
        }
    }
    if (!on) views_repaint(app);
}

bool overlay_buttons_sync(AppContext& app) {
    const ObjectRecord* figure = app.drawing.current_figure;
    if (!figure) return false;
    struct Bit {
        std::uint8_t bit;
        B button;
    };
    static constexpr Bit kBits[] = {
        {0x01, B::RangeLeftHand},
        {0x02, B::RangeRightHand},
        {0x04, B::RangeLeftFoot},
        {0x08, B::RangeRightFoot},
        {kOverlayOptimumVision, B::VisionOptimum},
        {kOverlayMaximumVision, B::VisionMaximum},
    };
    const std::uint8_t overlays = figure_overlays(*figure);
    bool any = false;
    for (const Bit& b : kBits) {
        const bool set = (overlays & b.bit) != 0;
        palette_show_pressed(app, b.button, set);
        any = any || set;
    }
    return any;
}

}  // namespace fg
