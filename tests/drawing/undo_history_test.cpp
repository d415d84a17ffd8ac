// The undo history on a bare drawing: removed records come back at their
// places, appended ones go, changed ones get their contents back; the
// history stays within its bounds, and a step whose records left the
// drawing some other way is refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/undo_history.h"

namespace fg {
namespace {

// Follows the next links from d.first, so comparing with its result checks the order of the
// records as well as which ones are linked in.
std::vector<std::string> names(const Drawing& d) {
    std::vector<std::string> out;
    for (const ObjectRecord* r = d.first; r; r = r->next) out.push_back(r->name);
    return out;
}

ObjectRecord* add(Drawing& d, const char* name) {
    ObjectRecord* r = object_alloc(d, ObjectType::FlatShape);
    r->name = name;
    // One vertex in every record lets the tests edit and read vertices[0] without first checking
    // for an empty shape.
    std::get<FlatShapePayload>(r->payload).vertices = {Vec3{1, 2, 3}};
    return r;
}

TEST(UndoHistory, RemovedAppendedAndChangedRecordsGoBackAndForth) {
    Drawing d;
    ObjectRecord* a = add(d, "A");
    ObjectRecord* b = add(d, "B");
    ObjectRecord* c = add(d, "C");
    UndoHistory h;

    UndoStep remove;
    // The records are passed as C then A, against their order in the drawing; undo must still give
    // A, B, C.
    step_remove(d, remove, {c, a});
    history_push(h, std::move(remove));
    EXPECT_EQ(names(d), std::vector<std::string>{"B"});

    UndoStep change;
    // The edit has to fall between begin and end: undo needs the vertex as it was, with x at 1,
    // and redo as it became, with x at 9.
    step_change_begin(d, change, {b});
    std::get<FlatShapePayload>(b->payload).vertices[0] = Vec3{9, 9, 9};
    step_change_end(d, change);
    history_push(h, std::move(change));

    UndoStep append;
    ObjectRecord* p = add(d, "P");
    step_note_added(d, append, p);
    history_push(h, std::move(append));
    EXPECT_EQ(names(d), (std::vector<std::string>{"B", "P"}));

    ASSERT_TRUE(history_undo(h, d));
    EXPECT_EQ(names(d), std::vector<std::string>{"B"});
    ASSERT_TRUE(history_undo(h, d));
    EXPECT_EQ(std::get<FlatShapePayload>(b->payload).vertices[0].x, 1.0f);
    ASSERT_TRUE(history_undo(h, d));
    EXPECT_EQ(names(d), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(d.first, a) << "the same record, at the same address";
    EXPECT_EQ(d.last, c);
    EXPECT_FALSE(history_undo(h, d));

    // Redo replays the steps oldest first: A and C go, x of b turns 9 again, and P comes back.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(history_redo(h, d));
    EXPECT_EQ(names(d), (std::vector<std::string>{"B", "P"}));
    EXPECT_EQ(std::get<FlatShapePayload>(b->payload).vertices[0].x, 9.0f);
    EXPECT_FALSE(history_redo(h, d));
}

TEST(UndoHistory, KeepsTheNewestStepsWithinItsBound) {
    Drawing d;
    ObjectRecord* a = add(d, "A");
    UndoHistory h;
    for (int i = 0; i < 150; ++i) {
        UndoStep s;
        s.command = i;
        step_change_begin(d, s, {a});
        std::get<FlatShapePayload>(a->payload).vertices[0].x = float(i);
        step_change_end(d, s);
        history_push(h, std::move(s));
    }
    ASSERT_EQ(h.undo.size(), kUndoStepsMax);
    EXPECT_GE(kUndoStepsMax, 50u);
    // Commands run from 0 to 149, so with a bound of 100 the oldest step kept would be command 50.
    EXPECT_EQ(h.undo.front().command, 150 - int(kUndoStepsMax));
    EXPECT_LE(h.bytes, kUndoBytesMax);
    std::size_t undone = 0;
    while (history_undo(h, d)) ++undone;
    EXPECT_EQ(undone, kUndoStepsMax);
    // Step i takes x from i - 1 to i, and the oldest step kept is 150 - kUndoStepsMax; undoing it
    // leaves the value one lower, and no older step remains to go back further.
    EXPECT_EQ(std::get<FlatShapePayload>(a->payload).vertices[0].x, float(149 - kUndoStepsMax));
}

TEST(UndoHistory, AStepWhoseRecordsLeftTheDrawingIsRefusedAndTheHistoryCleared) {
    Drawing d;
    ObjectRecord* a = add(d, "A");
    add(d, "B");
    UndoHistory h;
    UndoStep s;
    step_change_begin(d, s, {a});
    a->name = "A2";
    step_change_end(d, s);
    history_push(h, std::move(s));
    // The step still lists a, which is now out of the drawing, so undoing it must fail and leave B
    // as it is.
    object_delete(d, a);  // not through the history
    EXPECT_FALSE(history_undo(h, d));
    EXPECT_EQ(names(d), std::vector<std::string>{"B"});
    EXPECT_FALSE(history_can_undo(h));
}

}  // namespace
}  // namespace fg
