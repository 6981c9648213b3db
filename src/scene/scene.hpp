// The one scene state of the running program. Every subsystem reads and
// writes its fields directly; integer fields are assigned through
// numbers::Checked so that a value outside the field's range is error 201.
#pragma once

#include <cstdint>

#include "numbers/numbers.hpp"
#include "scene/bedding.hpp"
#include "scene/help_page.hpp"
#include "scene/marker.hpp"
#include "scene/block.hpp"
#include "scene/focal.hpp"

namespace scene {

using numbers::byte;
using numbers::int16;
using numbers::Real;

// The fault trace laid across the blocks for a dip and block size: the run
// of the trace down the front face, the bedding table and the footwall's
// outline that follow from it.
struct TraceLayout {
    int16 faultOffset = 0;
    BeddingTable beddingLayers{};
    BlockOutline footwallOutline{};
};

// The two classes of a movement: geometric 0..3, genetic 0..4.
struct FaultClasses {
    byte geometric = 0;
    byte genetic = 0;
};

struct SceneState {
    // Block geometry. blockWidth..depthDy, in this order, form BlockDimensions.
    int16 blockWidth = 0;
    int16 blockHeight = 0;
    int16 depthDx = 0;
    int16 depthDy = 0;
    BlockDimensions Dims() const { return {blockWidth, blockHeight, depthDx, depthDy}; }
    int16 footwallX = 0;
    int16 footwallY = 0;
    int16 hangingWallX = 0;
    int16 hangingWallY = 0;
    int16 faultOffset = 0;
    scene::BlockOutline footwallOutline{};
    scene::BlockOutline hangingWallOutline{};
    scene::BeddingTable beddingLayers{};

    // Fault.
    int16 dipAngle = 0;
    Real dipComplement{};
    Real strikeLineAngle{};
    FocalState focal{};  // the focal mechanism taken in, if any (not traced)

    // Movement of the hanging wall.
    int16 strikeSlip = 0;
    int16 dipSlip = 0;
    byte stepSize = 0;
    int16 strikeShiftX = 0;
    int16 strikeShiftY = 0;
    int16 dipShiftX = 0;
    int16 dipShiftY = 0;

    // Classification result.
    int16 rakeAngle = 0;
    byte classGeometric = 0;
    byte classGenetic = 0;

    // Display.
    int16 drawColor = 0;
    int16 backColor = 0;
    int16 panelColor = 0;
    numbers::IndexedArray<byte, 2, 3> layerColors{};
    int16 beddingPatternBase = 0;
    bool showBedding = false;
    bool showHiddenLines = false;
    bool showLabels = false;  // the move mode's names of the blocks and net-slip arrow
    byte showView = 0;        // the panel of the linked views: a row of scene::kViews
    MarkerSetting marker{};   // the marker bed: drawn, traced and measured only when on

    // Control.
    bool enterDipMode = false;
    bool quitRequested = false;
    byte lastKey = 0;  // char
    byte helpPage = 0;

    // Help file and graphics.
    int helpFile = -1;  // open descriptor of the help file, -1 when closed
    bool helpFileOpen = false;
    scene::HelpPage helpPageBuffer{};
    int16 graphMode = 0;

    // Which of the fields that have no start value have been set (for the trace).
    struct Assigned {
        bool faultOffset = false, footwallOutline = false, hangingWallOutline = false, beddingLayers = false;
        bool strikeLineAngle = false, classGeometric = false, classGenetic = false, lastKey = false;
        bool helpPage = false, helpPageBuffer = false, helpFileOpen = false, graphMode = false;
        bool startValues = false, backColor = false;
        friend bool operator==(const Assigned&, const Assigned&) = default;
    } assigned{};

    // The model's results, stored with what the trace needs to know of them.
    void Store(const TraceLayout& layout);
    void StoreHangingWall(const BlockOutline& outline);
    void Store(FaultClasses classes);

    friend bool operator==(const SceneState&, const SceneState&) = default;
};

extern SceneState scene;

// Puts the scene back to its values when the program starts, before the
// start-up assigns any (so that a test can begin from a known scene).
void Reset();

}  // namespace scene
