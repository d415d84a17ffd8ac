#include "app/app_context.h"

#include "app/messages.h"
#include "figure/posture.h"
#include "resources/menus/generic_menu.h"
#include "resources/pictures/pictures.h"

namespace fg {

AppContext::AppContext(Platform p, MainWindowHost& w, const DialogTemplateRegistry& t, ShellOptions o)
    : platform(p), window(w), templates(t), options(std::move(o)), accelerators(generic_accelerators()) {
    menu.bar = generic_menu();
    picture_source = [](const std::string& name) { return picture_find(name); };
    palette_surface.erase_color = rgb_pack(192, 192, 192);
    status_surface.erase_color = rgb_pack(192, 192, 192);
    // New figures start in the natural stand until the user picks another posture.
    figures.selection.posture = kPostureLibraryFirst;
}

AppContext::~AppContext() {
    for (const auto& v : views.list)
        if (v->surface) window.main_window_remove(*v->surface);
    window.main_window_remove(status_surface);
    window.main_window_remove(palette_surface);
}

const Bitmap* app_picture(AppContext& app, const std::string& name) {
    auto it = app.picture_cache.find(name);
    if (it != app.picture_cache.end()) return &it->second;
    std::optional<Bitmap> picture = app.picture_source ? app.picture_source(name) : std::nullopt;
    if (!picture) {
        if (app.pictures_reported_missing.insert(name).second)
            show_message(app, FixedText::CannotLoadBitmap, name,
                         MessageStyle{MessageButtons::Ok, MessageIcon::Error, false});
        return nullptr;
    }
    return &app.picture_cache.emplace(name, std::move(*picture)).first->second;
}

}  // namespace fg
