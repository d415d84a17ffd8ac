/*
 * Checks which prompt a drawing tool shows, and in what words, by filling in ToolState and
 * ToolOptions and asking tool_prompt_number and tool_prompt_text. The first test crosses the table
 * of tools with the list of states, with and without a selection, and looks for rules that hold
 * throughout. The second pins single combinations to a fragment of their text, and the third
 * follows the select tool, which can show a plain name instead of a prompt. In the two
 * table-driven tests the state is built anew for each combination and then altered by a
 * StateSetup, so nothing carries over from one to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/tools.h"
#include "resources/strings/string_table.h"

namespace fg {
namespace {

using StateSetup = std::function<void(ToolState&, ToolOptions&)>;

// Every state that changes a prompt: the SHIFT key and a tool's progress,
// each drawing option, and each kind of transform, zoom, group and dimension.
std::vector<StateSetup> every_state() {
    // The empty first entry tests the defaults as they stand. The position in this list is the
    // "state" number in a failure's trace: these eleven are 0 to 10, and the loops below add 11 to
    // 27. An entry put in the middle renumbers those after it.
    std::vector<StateSetup> states = {
        [](ToolState&, ToolOptions&) {},
        [](ToolState& t, ToolOptions&) { t.constraint = true; },
        [](ToolState& t, ToolOptions&) { t.first_stage = false; },
        [](ToolState& t, ToolOptions&) { t.later_span = true; },
        [](ToolState& t, ToolOptions&) { t.polygon_vertices = 3; },
        [](ToolState&, ToolOptions& o) { o.arc_start_middle_end = true; },
        [](ToolState&, ToolOptions& o) { o.ellipse_three_points = true; },
        [](ToolState& t, ToolOptions& o) {
            // These two fields are set together because the three-point circle needs both: the
            // option alone gives the three-point ellipse, and the constraint alone gives the
            // two-point circle.
            o.ellipse_three_points = true;
            t.constraint = true;
        },
        [](ToolState&, ToolOptions& o) { o.sphere_partial = true; },
        [](ToolState&, ToolOptions& o) { o.cylinder_hollow = true; },
        [](ToolState&, ToolOptions& o) { o.relative_coordinates = true; },
    };
    // The loop value is captured by copy, here and in the loops below, because the setups run long
    // after the loop has ended. A reference would then point at a variable that is gone.
    for (DimensionKind kind : {DimensionKind::Horizontal, DimensionKind::Vertical, DimensionKind::Aligned, DimensionKind::Angled})
        states.push_back([kind](ToolState&, ToolOptions& o) { o.dimension_kind = kind; });
    for (TextJustification j : {TextJustification::Left, TextJustification::Centre, TextJustification::Right})
        states.push_back([j](ToolState&, ToolOptions& o) { o.text_justification = j; });
    // These kinds are plain int constants listed by hand, so a new one has to be added here before
    // the sweep covers it. The same goes for the zoom and group modes below.
    for (int kind : {kTransformRotate, kTransformReposition, kTransformScale, kTransformWalk})
        states.push_back([kind](ToolState& t, ToolOptions&) { t.transform_kind = kind; });
    for (int mode : {kZoomWindow, kZoomIn, kZoomOut, kZoomFactor})
        states.push_back([mode](ToolState& t, ToolOptions&) { t.zoom_mode = mode; });
    for (int mode : {kGroupMake, kGroupBreak})
        states.push_back([mode](ToolState& t, ToolOptions&) { t.group_mode = mode; });
    return states;
}

// Each tool and the words its prompts begin with.
struct ToolWords {
    int tool;
    // Words are written without the colon that follows them in the prompt. A tool has several
    // where its state changes the word, as ELLIPSE becomes CIRCLE under the constraint.
    std::vector<std::string> words;  // none: the tool never prompts
};

// The sweep sees just the tools in this table, so a new tool needs a row. Two tools may share a
// word, as paste and import do. A listed word need not turn up in the sweep: one prompt from the
// tool, in whatever state, is enough.
const ToolWords kTools[] = {
    {kToolNone, {}},
    {kToolBox, {"BOX"}},
    {kToolSphere, {"SPHERE"}},
    {kToolCone, {"CONE"}},
    {kToolCylinder, {"CYLINDER"}},
    {kToolSurface, {"SURFACE"}},
    {kToolTorus, {"TORUS"}},
    {kToolWedge, {"WEDGE"}},
    {kToolLine, {"LINE"}},
    {kToolArc, {"ARC"}},
    {kToolCurve, {"CURVE"}},
    {kToolEllipse, {"ELLIPSE", "CIRCLE"}},
    {kToolRegularPolygon, {"POLYGON"}},
    {kToolRectangle, {"RECTANGLE", "SQUARE"}},
    {kToolPolygon, {"POLYGON"}},
    {kToolDimension, {"DIMENSION"}},
    {kToolText, {"TEXT"}},
    {kToolSelect, {"GROUP", "UNGROUP"}},
    {kToolPlaceFigure, {"FIGURANTO"}},
    {kToolCamera, {"CAMERA"}},
    {kToolExtrude, {"EXTRUDE"}},
    {kToolLathe, {"LATHE"}},
    {kToolTransform, {"TRANSFORM", "ROTATE", "SCALE", "REPOSITION"}},
    {kToolZoom, {"ZOOM"}},
    {kToolLight, {"LIGHT"}},
    {kToolPaste, {"PASTE"}},
    {kToolImport, {"PASTE"}},
    {kToolWalk, {"WALK ON PATH"}},
    {kToolWindowSelect, {"WINDOW"}},
    {kToolReshape, {"RESHAPE"}},
    {kToolReach, {"REACH"}},
    {kToolAddForce, {"FORCE"}},
    {kToolEditForce, {"FORCE"}},
};

// The search is held to position 0, which makes rfind a test of how the text starts. The added
// colon stops a word from matching a longer one: "BOX" matches "BOX: Select first corner" but
// would not match "BOXES: ...". With no words the answer is false, so a tool listed without words
// fails as soon as it prompts.
bool begins_with_one_of(const std::string& text, const std::vector<std::string>& words) {
    for (const std::string& w : words)
        if (text.rfind(w + ":", 0) == 0) return true;
    return false;
}

// In every state: the steps that prompt come first (a tool that runs in
// stages may prompt at every later step), each prompt has its text in the
// string table, and the text names the tool's own word.
TEST(ToolPrompt, EveryStepOfEveryToolHasItsOwnToolsPrompt) {
    // Steps 0 to 7 are tried, well past step 3, the highest in the case table below, so that a
    // prompt turning up late is noticed. With 28 states and both selections that makes 448
    // questions for each tool.
    constexpr int kMaxSteps = 8;
    const std::vector<StateSetup> states = every_state();
    for (const ToolWords& tw : kTools) {
        bool prompted_somewhere = false;
        for (std::size_t si = 0; si < states.size(); ++si) {
            for (bool selected : {false, true}) {
                SCOPED_TRACE(testing::Message() << "tool " << tw.tool << ", state " << si << ", selected " << selected);
                ToolState t;
                ToolOptions o;
                t.current = tw.tool;
                // The setup comes after the tool is chosen and before the steps. The setups leave
                // the tool and the step alone, so the loop below can set the step by itself.
                states[si](t, o);
                bool ended = false;
                for (int step = 0; step < kMaxSteps; ++step) {
                    t.step = step;
                    const Prompt p = tool_prompt_number(t, o, selected);
                    // The loop goes on after a step without a prompt instead of stopping, since a
                    // gap shows itself only later. If step 1 gives none and step 2 prompts, the
                    // check on ended fails at step 2.
                    if (p == Prompt::None) {
                        ended = true;
                        continue;
                    }
                    EXPECT_FALSE(ended) << "step " << step << " prompts after a step that did not";
                    prompted_somewhere = true;
                    const std::string text = tool_prompt_text(t, o, selected);
                    // This has to be an ASSERT, because the next line dereferences the optional. A
                    // failure leaves the whole test, so the remaining tools are not tried.
                    ASSERT_TRUE(string_table_find(p).has_value()) << prompt_number(p);
                    // The text has to equal the table entry exactly, so nothing may be added to it
                    // or filled in.
                    EXPECT_EQ(text, *string_table_find(p));
                    EXPECT_TRUE(begins_with_one_of(text, tw.words)) << "step " << step << ": " << text;
                }
            }
        }
        // The comparison works in both directions: a tool with words must prompt in at least one
        // state, and a tool without words, as kToolNone is, must not prompt in any of those tried.
        EXPECT_EQ(prompted_somewhere, !tw.words.empty()) << "tool " << tw.tool;
    }
}

// The state picks among a tool's prompts: each case names the words the
// user should read, or none where the tool has no such step.
TEST(ToolPrompt, TheStateChoosesThePrompt) {
    // Rows are filled by position, and the defaults let a row stop after reads. A row that needs a
    // selection but no setup must still write nullptr for the setup, as "rotate centre" does.
    struct Case {
        const char* what;
        int tool;
        int step;
        const char* reads;  // "" for no prompt
        StateSetup setup = nullptr;
        bool selected = false;
    };
    // The reads text may stand anywhere in the prompt. A row that has to pin the tool's word as
    // well includes it, as in "CIRCLE: Select third point", while "depth" alone leaves the start
    // of the prompt open.
    const Case cases[] = {
        {"box start", kToolBox, 0, "BOX: Select first corner"},
        {"box corner", kToolBox, 1, "opposite corner of the front face"},
        {"box cube with shift", kToolBox, 1, "corner of the cube",
         [](ToolState& t, ToolOptions&) { t.constraint = true; }},
        {"box depth", kToolBox, 1, "depth", [](ToolState& t, ToolOptions&) { t.first_stage = false; }},
        {"sphere", kToolSphere, 1, "radius"},
        {"cone top radius", kToolCone, 3, "radius of the top"},
        {"solid cylinder", kToolCylinder, 2, "Select the radius"},
        {"hollow cylinder inner", kToolCylinder, 3, "inner radius",
         [](ToolState&, ToolOptions& o) { o.cylinder_hollow = true; }},
        {"solid cylinder has no step 3", kToolCylinder, 3, ""},
        {"wedge radius", kToolWedge, 1, "radius and start angle"},
        {"wedge end angle", kToolWedge, 2, "end angle"},
        {"wedge height", kToolWedge, 1, "height", [](ToolState& t, ToolOptions&) { t.first_stage = false; }},
        {"line second vertex", kToolLine, 1, "second point"},
        {"line next vertex", kToolLine, 1, "next point", [](ToolState& t, ToolOptions&) { t.first_stage = false; }},
        {"arc centre-start-end", kToolArc, 0, "Select centre"},
        {"arc start-middle-end", kToolArc, 0, "Select start point",
         [](ToolState&, ToolOptions& o) { o.arc_start_middle_end = true; }},
        {"curve first span", kToolCurve, 2, "end of the first span"},
        {"curve later span", kToolCurve, 2, "end of the next span",
         [](ToolState& t, ToolOptions&) { t.later_span = true; }},
        {"ellipse two points", kToolEllipse, 1, "ELLIPSE: Drag to the opposite corner"},
        {"circle two points", kToolEllipse, 1, "CIRCLE:", [](ToolState& t, ToolOptions&) { t.constraint = true; }},
        {"ellipse three points", kToolEllipse, 2, "ELLIPSE: Select third point",
         [](ToolState&, ToolOptions& o) { o.ellipse_three_points = true; }},
        {"circle three points", kToolEllipse, 2, "CIRCLE: Select third point",
         [](ToolState& t, ToolOptions& o) {
             o.ellipse_three_points = true;
             t.constraint = true;
         }},
        {"square", kToolRectangle, 1, "SQUARE:", [](ToolState& t, ToolOptions&) { t.constraint = true; }},
        {"polygon third vertex", kToolPolygon, 2, "third vertex",
         [](ToolState& t, ToolOptions&) { t.polygon_vertices = 2; }},
        {"polygon later vertex", kToolPolygon, 2, "next vertex",
         [](ToolState& t, ToolOptions&) { t.polygon_vertices = 3; }},
        {"horizontal dimension", kToolDimension, 0, "horizontal distance"},
        {"vertical dimension", kToolDimension, 0, "vertical distance",
         [](ToolState&, ToolOptions& o) { o.dimension_kind = DimensionKind::Vertical; }},
        {"aligned dimension", kToolDimension, 0, "aligned distance",
         [](ToolState&, ToolOptions& o) { o.dimension_kind = DimensionKind::Aligned; }},
        {"angled dimension label", kToolDimension, 3, "position of the label",
         [](ToolState&, ToolOptions& o) { o.dimension_kind = DimensionKind::Angled; }},
        {"linear dimension has no step 3", kToolDimension, 3, ""},
        {"left text", kToolText, 0, "left-justified"},
        {"centred text", kToolText, 0, "centred text",
         [](ToolState&, ToolOptions& o) { o.text_justification = TextJustification::Centre; }},
        {"right text", kToolText, 0, "right-justified",
         [](ToolState&, ToolOptions& o) { o.text_justification = TextJustification::Right; }},
        {"grouping", kToolSelect, 0, "objects to group", [](ToolState& t, ToolOptions&) { t.group_mode = kGroupMake; }},
        {"place figure", kToolPlaceFigure, 0, "place the Figuranto"},
        {"camera", kToolCamera, 1, "camera looks at"},
        {"transform without selection", kToolTransform, 0, "Select objects first"},
        {"rotate centre", kToolTransform, 0, "centre of rotation", nullptr, true},
        {"rotate drag", kToolTransform, 2, "Drag to turn", nullptr, true},
        {"reposition", kToolTransform, 0,
         "REPOSITION:", [](ToolState& t, ToolOptions&) { t.transform_kind = kTransformReposition; }, true},
        {"scale direction", kToolTransform, 1, "SCALE: Select the direction",
         [](ToolState& t, ToolOptions&) { t.transform_kind = kTransformScale; }, true},
        {"zoom window corner", kToolZoom, 1, "opposite corner"},
        {"zoom out", kToolZoom, 0, "new centre", [](ToolState& t, ToolOptions&) { t.zoom_mode = kZoomOut; }},
        {"zoom factor", kToolZoom, 0, "new centre", [](ToolState& t, ToolOptions&) { t.zoom_mode = kZoomFactor; }},
        {"light", kToolLight, 1, "light shines at"},
        {"import", kToolImport, 0, "place the objects"},
        {"walk", kToolWalk, 1, "press right mouse button to walk"},
        {"window select", kToolWindowSelect, 1, "opposite corner"},
        {"reach", kToolReach, 0, "point to reach to"},
        {"add force", kToolAddForce, 0, "body part to load"},
        {"edit force", kToolEditForce, 0, "force to change"},
        {"no tool", kToolNone, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ToolState t;
        ToolOptions o;
        t.current = c.tool;
        t.step = c.step;
        // Calling an empty std::function throws, and many rows have no setup, so it is tested
        // first.
        if (c.setup) c.setup(t, o);
        const std::string text = tool_prompt_text(t, o, c.selected);
        // An empty reads needs a branch of its own: searching for "" succeeds at position 0 of
        // whatever text there is, so the other check would pass even if a prompt appeared. Here
        // the prompt number itself must be 0.
        if (*c.reads == '\0')
            EXPECT_EQ(prompt_number(tool_prompt_number(t, o, c.selected)), 0) << text;
        else
            EXPECT_NE(text.find(c.reads), std::string::npos) << text;
    }
}

// With no group mode set, this tool shows last_picked as it is, without a word and colon, and
// shows nothing while that name is empty.
TEST(ToolPrompt, TheSelectToolShowsTheNameLastPicked) {
    ToolState t;
    t.current = kToolSelect;
    EXPECT_EQ(tool_prompt_text(t, {}, false), "");
    t.last_picked = "BOX";
    EXPECT_EQ(tool_prompt_text(t, {}, false), "BOX");
    // The name "BOX" is still set at this point, so the next check also proves that a group prompt
    // goes before the last picked name.
    t.group_mode = kGroupBreak;
    EXPECT_EQ(tool_prompt_text(t, {}, false), "UNGROUP: Pick the groups to split; finish with Esc.");
}

}  // namespace
}  // namespace fg
