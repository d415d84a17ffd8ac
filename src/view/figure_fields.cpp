#include "view/figure_fields.h"

#include "drawing/drawing.h"

namespace fg {

namespace {

FigurePayload* payload_of(ObjectRecord& r) {
    if (r.type != ObjectType::Figure) return nullptr;
    return std::get_if<FigurePayload>(&r.payload);
}

}  // namespace

bool figure_eyes(const ObjectRecord& figure, FigureEyes& out) {
    const FigurePayload* p = payload_of(const_cast<ObjectRecord&>(figure));
    if (!p) return false;
    out.eye_a = p->eye_a;
    out.eye_b = p->eye_b;
    out.head_matrix = p->head_matrix;
    return true;
}

bool figure_set_eyes(ObjectRecord& figure, const FigureEyes& eyes) {
    FigurePayload* p = payload_of(figure);
    if (!p) return false;
    p->eye_a = eyes.eye_a;
    p->eye_b = eyes.eye_b;
    p->head_matrix = eyes.head_matrix;
    return true;
}

std::uint8_t figure_overlays(const ObjectRecord& figure) {
    const FigurePayload* p = payload_of(const_cast<ObjectRecord&>(figure));
    return p ? p->overlays : 0;
}

void figure_set_overlays(ObjectRecord& figure, std::uint8_t overlays) {
    if (FigurePayload* p = payload_of(figure)) p->overlays = overlays;
}

ObjectRecord* figure_segment(ObjectRecord& figure, int piece) {
    if (piece < 0 || piece >= kPieceCount) return nullptr;
    ObjectRecord* r = figure.next;
    for (int i = 0; r && i < piece; ++i) r = r->next;
    return r && r->type == ObjectType::Segment ? r : nullptr;
}

const ObjectRecord* figure_segment(const ObjectRecord& figure, int piece) {
    return figure_segment(const_cast<ObjectRecord&>(figure), piece);
}

}  // namespace fg
