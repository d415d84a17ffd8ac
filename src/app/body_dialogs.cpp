#include "app/body_dialogs.h"
#include "app/picture_commands.h"

#include <algorithm>
#include <array>

#include "app/app_context.h"
#include "app/dialog_run.h"
#include "app/dialogs/number_field.h"
#include "app/dialogs/radio_group.h"
#include "app/dialogs/system_queries.h"
#include "app/messages.h"
#include "app/spin_edit.h"
#include "drawing/object_box.h"
#include "figure/body_kind.h"
#include "figure/body_size.h"
#include "figure/change_body.h"
#include "figure/figure.h"
#include "figure/pieces.h"
#include "resources/dialogs/body_dialog_ids.h"

namespace fg {

namespace {

// Populations of the database buttons 181-191, in control order.
constexpr std::array<int, 11> kDatabasePopulations = {1, 2, 3, 4, 12, 6, 11, 8, 9, 10, 13};

int database_button_of(int population) {
    for (std::size_t i = 0; i < kDatabasePopulations.size(); ++i)
        if (kDatabasePopulations[i] == population) return kIdDatabaseFirst + int(i);
    return kIdDatabaseFirst;
}

void show_dimensions(Dialog& d, const BodyDimensions& dims, const FigurePayload& payload, bool imperial) {
    for (int i = 0; i < 48; ++i) d.set_text(kIdDimensionFirst + i, dialog_number_text("%5.1f", dims[std::size_t(i)]));
    d.set_text(kIdBodyHeight, dialog_number_text("%-.1f", body_height_of(dims)));
    d.set_text(kIdLengthUnit, imperial ? "(inch)" : "(cm)");
    d.set_text(kIdMassUnit, imperial ? "(lb)" : "(kg)");
    (void)payload;
}

}  // namespace

bool units_imperial(const AppContext& app) { return display_unit_is_imperial(app.units.unit); }

bool body_select_dialog(AppContext& app) {
    struct Handler : DialogHandler {
        AppContext& app;
        BodySelection s;
        explicit Handler(AppContext& a) : app(a), s(a.figures.selection) {}

        void on_init(Dialog& d) override {
            s.sex = Sex::Male;
            s.size_index = 2;
            s.body_type = BodyType::Average;
            s.child = false;
            s.population = kPopulationUsa;
            s.range_mode = RangeMode::Normal;
            s.size_mode = SizeMode::Population;
            s.style = BodyStyle::Human;
            d.check_radio_button(kIdMale, kIdFemale, kIdMale);
            d.check_radio_button(kIdSizeFirst, kIdSizeLast, 169);
            d.check_radio_button(kIdHeavy, kIdThin, kIdAverageType);
            d.check_radio_button(kIdAdult, kIdChild, kIdAdult);
            d.check_radio_button(kIdDatabaseFirst, kIdDatabaseLast, kIdDatabaseFirst);
            d.check_radio_button(kIdRangeNormal, kIdRangeFree, kIdRangeNormal);
            d.check_radio_button(kIdSizeNo, kIdSizeAutomatic, kIdSizeNo);
            d.check_radio_button(kIdStyleFirst, kIdStyleLast, kIdStyleFirst);
        }

        // A style the female meshes lack is cleared and disabled.
        void style_available(Dialog& d, int id, const char* file) {
            const bool ok = s.sex == Sex::Male || file_exists(app.figures.data_dir / file);
            d.set_enabled(id, ok);
            if (!ok && d.is_checked(id)) {
                d.set_checked(id, false);
                d.check_radio_button(kIdStyleFirst, kIdStyleLast, kIdStyleFirst);
                s.style = BodyStyle::Human;
            }
        }

        void apply_rules(Dialog& d) {
            style_available(d, kIdStyleSkeleton, "usa_f3.per");
            style_available(d, kIdStyleHumanoid, "usa_f4.per");
            const bool child_allowed = s.population == kPopulationUsa && s.sex == Sex::Male;
            d.set_enabled(kIdChild, child_allowed);
            if (!child_allowed) {
                d.check_radio_button(kIdAdult, kIdChild, kIdAdult);
                s.child = false;
            }
            const bool nasa = s.population == kPopulationNasa;
            d.set_enabled(kIdSizeFirst, !nasa);
            d.set_enabled(kIdSizeLast, !nasa);
            if (nasa && (s.size_index == 0 || s.size_index == 4)) {
                s.size_index = s.size_index == 0 ? 1 : 3;
                d.check_radio_button(kIdSizeFirst, kIdSizeLast, kIdSizeFirst + s.size_index);
            }
        }

        bool on_command(Dialog& d, int id, Notify notify) override {
            if (id == kIdOk) {
                app.figures.selection = s;
                d.end(kIdOk);
                return true;
            }
            if (notify != Notify::Clicked) return false;
            if (id == kIdMale || id == kIdFemale) {
                s.sex = id == kIdMale ? Sex::Male : Sex::Female;
                apply_rules(d);
            } else if (id >= kIdSizeFirst && id <= kIdSizeLast) {
                s.size_index = id - kIdSizeFirst;
            } else if (id >= kIdHeavy && id <= kIdThin) {
                s.body_type = BodyType(id - kIdHeavy);
            } else if (id == kIdAdult || id == kIdChild) {
                s.child = id == kIdChild;
            } else if (id >= kIdDatabaseFirst && id <= kIdDatabaseLast) {
                s.population = kDatabasePopulations[std::size_t(id - kIdDatabaseFirst)];
                apply_rules(d);
            } else if (id >= kIdRangeNormal && id <= kIdRangeFree) {
                s.range_mode = RangeMode(id - kIdRangeNormal);
            } else if (id >= kIdSizeNo && id <= kIdSizeAutomatic) {
                s.size_mode = SizeMode(id - kIdSizeNo);
            } else if (id >= kIdStyleFirst && id <= kIdStyleLast) {
                s.style = BodyStyle(id - kIdStyleFirst);
            } else {
                return false;
            }
            return true;
        }
    } handler(app);
    return dialog_run(app, "BODYSELECT", handler) == kIdOk;
}

bool child_age_dialog(AppContext& app) {
    const SpinEdit spin{kIdAge, kIdAgeUp, kIdAgeDown, kChildFirstAge, kChildLastAge};
    const auto age = spin_count_dialog(app, "CHILDAGE", spin, kChildDefaultAge);
    if (!age) return false;
    app.figures.selection.population = kChildCodeBase + *age;
    return true;
}

bool height_weight_dialog(AppContext& app) {
    struct Handler : DialogHandler {
        AppContext& app;
        bool imperial;
        explicit Handler(AppContext& a) : app(a), imperial(units_imperial(a)) {}
        void on_init(Dialog& d) override {
            d.set_text(kIdHeight, imperial ? "68.8" : "174.8");
            d.set_text(kIdWeight, imperial ? "171.6" : "78");
            d.set_text(kIdHeightUnit, imperial ? "(inches)" : "(cm)");
            d.set_text(kIdWeightUnit, imperial ? "(lb)" : "(kg)");
        }
        bool on_command(Dialog& d, int id, Notify) override {
            if (id != kIdOk) return false;
            const auto height = number_field_get(d, kIdHeight, false);
            const auto weight = number_field_get(d, kIdWeight, false);
            if (!height || !weight || *height <= 0 || *weight <= 0) {
                app.platform.messages.beep();
                return true;
            }
            custom_from_height_weight(app.figures, float(*height), float(*weight), imperial);
            d.end(kIdOk);
            return true;
        }
    } handler(app);
    return dialog_run(app, "HEIGHTWEIGHT", handler) == kIdOk;
}

bool custom_size_dialog(AppContext& app) {
    struct Handler : DialogHandler {
        AppContext& app;
        bool imperial;
        BodyDimensions dims{};
        float weight = 0;
        int piece = kHead;
        bool symmetrical = true;
        explicit Handler(AppContext& a) : app(a), imperial(units_imperial(a)) {}

        static int mirror(int p) {
            switch (p) {
                case kLeftArm: return kRightArm;
                case kRightArm: return kLeftArm;
                case kLeftLeg: return kRightLeg;
                case kRightLeg: return kLeftLeg;
                case kLeftForearm: return kRightForearm;
                case kRightForearm: return kLeftForearm;
                case kLeftLowerLeg: return kRightLowerLeg;
                case kRightLowerLeg: return kLeftLowerLeg;
                case kLeftFoot: return kRightFoot;
                case kRightFoot: return kLeftFoot;
                case kRightPalm: return kLeftPalm;
                case kLeftPalm: return kRightPalm;
                default: return -1;
            }
        }
        void show_table(Dialog& d) { show_dimensions(d, dims, app.figures.custom_template, imperial); }
        void show_piece(Dialog& d) {
            const std::string name = d.text(kIdPieceButtonFirst + piece);
            d.set_text(kIdPieceLabel, name.substr(0, symmetrical ? 9 : 12));
            for (int a = 0; a < 3; ++a)
                d.set_text(kIdPieceX + a, dialog_number_text("%-.1f", dims[std::size_t(3 * piece + a)]));
        }
        void on_init(Dialog& d) override {
            if (!custom_from_selection(app.figures, app.figures.selection)) {
                d.end(kIdCancel);
                return;
            }
            dims = body_piece_dimensions(app.figures.custom_template, imperial);
            weight = body_weight_shown(app.figures.custom_template, imperial);
            show_table(d);
            d.set_text(kIdBodyWeight, dialog_number_text("%-.1f", weight));
            d.set_checked(kIdSymmetrical, true);
            show_piece(d);
        }
        // A typed dimension: applied while it reads as a number; a text that
        // is no number is reported when the field is left.
        void dimension_typed(Dialog& d, int id, Notify notify) {
            const auto value = number_field_parse(d.text(id), false);
            if (!value) {
                if (notify == Notify::KillFocus) {
                    app.platform.messages.beep();
                    show_text(app, "Invalid number !!", MessageStyle{});
                }
                return;
            }
            const int axis = id - kIdPieceX;
            dims[std::size_t(3 * piece + axis)] = float(*value);
            if (symmetrical && mirror(piece) >= 0) dims[std::size_t(3 * mirror(piece) + axis)] = float(*value);
            show_table(d);
        }
        bool on_command(Dialog& d, int id, Notify notify) override {
            if (id >= kIdPieceButtonFirst && id < kIdPieceButtonFirst + kMajorPieceCount && notify == Notify::Clicked) {
                piece = id - kIdPieceButtonFirst;
                show_piece(d);
                return true;
            }
            if (id == kIdSymmetrical && notify == Notify::Clicked) {
                symmetrical = d.is_checked(kIdSymmetrical);
                show_piece(d);
                return true;
            }
            if (id >= kIdPieceX && id <= kIdPieceZ && (notify == Notify::Changed || notify == Notify::KillFocus)) {
                dimension_typed(d, id, notify);
                return true;
            }
            if (id == kIdBodyWeight && notify == Notify::Changed) {
                if (const auto w = number_field_parse(d.text(id), false)) weight = float(*w);
                return true;
            }
            if (id == kIdOk) {
                custom_from_dimensions(app.figures, dims, weight, imperial);
                d.end(kIdOk);
                return true;
            }
            return false;
        }
    } handler(app);
    return dialog_run(app, "CUSTOM", handler) == kIdOk;
}

bool body_information_dialog(AppContext& app) {
    struct Handler : DialogHandler {
        AppContext& app;
        explicit Handler(AppContext& a) : app(a) {}
        void on_init(Dialog& d) override {
            const BodySelection& s = app.figures.selection;
            d.set_text(kIdInfoPopulation, population_name(s.population));
            d.set_text(kIdInfoSex, sex_is_male(s.sex) ? "MALE" : "FEMALE");
            d.set_text(kIdInfoAge, population_is_child(s.population) ? population_age_text(s.population) + " Child"
                                                                     : std::string("ADULT"));
            // The file is read quietly here: without it the two fields stay empty.
            Drawing none;
            PopulationRecord record;
            FigureContext reader(none, app.figures.data_dir);
            if (!population_record_read(reader, s.sex, s.population, s.size_index, record)) return;
            const double mass = double(record.body_mass_kg) * body_type_factor(s.sex, s.body_type);
            if (units_imperial(app)) {
                d.set_text(kIdInfoStature, dialog_number_text("%.1f", record.stature_cm / kCmPerInch) + " inches");
                d.set_text(kIdInfoMass, dialog_number_text("%.1f", mass * kLbPerKg) + " lb");
            } else {
                d.set_text(kIdInfoStature, dialog_number_text("%.1f", record.stature_cm) + " cm");
                d.set_text(kIdInfoMass, dialog_number_text("%.1f", mass) + " Kg");
            }
        }
    } handler(app);
    return dialog_run(app, "BODYINFORMATION", handler) == kIdOk;
}

namespace {

// The figure of the last selected figure or segment record in drawing order.
ObjectRecord* selected_figure(AppContext& app, bool last) {
    ObjectRecord* found = nullptr;
    for (ObjectRecord* r = app.drawing.first; r; r = r->next) {
        if (!object_is_selected(*r) || (r->type != ObjectType::Figure && r->type != ObjectType::Segment)) continue;
        if (ObjectRecord* f = figure_of_record(app.drawing, *r)) {
            found = f;
            if (!last) break;
        }
    }
    return found;
}

}  // namespace

bool modify_body_dialog(AppContext& app) {
    ObjectRecord* figure = selected_figure(app, true);
    if (!figure) {
        app.platform.messages.beep();
        return false;
    }
    struct Handler : DialogHandler {
        ChangeBodyRequest rq;
        const FigurePayload& p;
        explicit Handler(const FigurePayload& payload) : p(payload) {}
        void on_init(Dialog& d) override {
            rq.sex = sex_is_male(p.sex) ? Sex::Male : Sex::Female;
            rq.size_index = percentile_index_of(p.percentile);
            rq.body_type = std::min(p.body_type, BodyType::Thin);
            const int button = database_button_of(p.population);
            rq.population = kDatabasePopulations[std::size_t(button - kIdDatabaseFirst)];
            rq.piece = kWholeFigure;
            d.check_radio_button(kIdMale, kIdFemale, rq.sex == Sex::Male ? kIdMale : kIdFemale);
            d.check_radio_button(kIdSizeFirst, kIdSizeLast, kIdSizeFirst + rq.size_index);
            d.check_radio_button(kIdHeavy, kIdThin, kIdHeavy + int(rq.body_type));
            d.check_radio_button(kIdDatabaseFirst, kIdDatabaseLast, button);
            d.check_radio_button(kIdPartFirst, kIdPartLast, kIdPartFirst);
        }
        void part(int id) {
            static constexpr int parts[][2] = {{kWholeFigure, -1},
                                               {kHead, -1},
                                               {kNeck, -1},
                                               {kChest, -1},
                                               {kLeftArm, kRightArm},
                                               {kLeftForearm, kRightForearm},
                                               {kLeftPalm, kRightPalm},
                                               {kAbdomen, -1},
                                               {kLeftLeg, kRightLeg},
                                               {kLeftLowerLeg, kRightLowerLeg},
                                               {kLeftFoot, kRightFoot}};
            rq.piece = parts[id - kIdPartFirst][0];
            rq.second_piece = parts[id - kIdPartFirst][1];
        }
        bool on_command(Dialog&, int id, Notify notify) override {
            if (notify != Notify::Clicked) return false;
            if (id == kIdMale || id == kIdFemale)
                rq.sex = id == kIdMale ? Sex::Male : Sex::Female;
            else if (id >= kIdSizeFirst && id <= kIdSizeLast)
                rq.size_index = id - kIdSizeFirst;
            else if (id >= kIdHeavy && id <= kIdThin)
                rq.body_type = BodyType(id - kIdHeavy);
            else if (id >= kIdDatabaseFirst && id <= kIdDatabaseLast)
                rq.population = kDatabasePopulations[std::size_t(id - kIdDatabaseFirst)];
            else if (id >= kIdPartFirst && id <= kIdPartLast)
                part(id);
            else
                return false;
            return true;
        }
    } handler(figure_payload(*figure));
    if (dialog_run(app, "MODIBODY", handler) != kIdOk) return false;
    return figure_change_body(app.figures, handler.rq);
}

void body_size_info_dialog(AppContext& app) {
    ObjectRecord* figure = selected_figure(app, false);
    if (!figure) {
        app.platform.messages.beep();
        return;
    }
    app.figures.custom_template = figure_payload(*figure);
    struct Handler : DialogHandler {
        AppContext& app;
        explicit Handler(AppContext& a) : app(a) {}
        void on_init(Dialog& d) override {
            const FigurePayload& p = app.figures.custom_template;
            const bool imperial = units_imperial(app);
            show_dimensions(d, body_piece_dimensions(p, imperial), p, imperial);
            d.set_text(kIdBodyWeight, dialog_number_text("%-.1f", body_weight_shown(p, imperial)));
            figure_description_show(d, p);
        }
        bool on_command(Dialog& d, int id, Notify notify) override {
            if (id == kIdPrint && notify == Notify::Clicked) {
                window_snapshot_print(app, d);
                return true;
            }
            if (id == kIdCancel || id == kIdOk) {
                d.end(kIdCancel);
                return true;
            }
            return false;
        }
    } handler(app);
    dialog_run(app, "BODYSIZEINFO", handler);
}

void figure_description_show(Dialog& d, const FigurePayload& p) {
    d.set_text(kIdSizeInfoSex, sex_is_male(p.sex) ? "MALE" : "FEMALE");
    d.set_text(kIdSizeInfoPopulation, population_name(p.population));
    const SizeMode size_mode = figure_size_mode(p);
    d.set_text(kIdSizeInfoPercentile, size_mode == SizeMode::Population
                                          ? dialog_number_text("%-.1f", p.percentile) + " %"
                                      : size_mode == SizeMode::Custom ? std::string("Customize")
                                                                      : std::string("Auto."));
    d.set_text(kIdSizeInfoAge,
               population_is_child(p.population) ? population_age_text(p.population) + " Child" : std::string("ADULT"));
}

}  // namespace fg
