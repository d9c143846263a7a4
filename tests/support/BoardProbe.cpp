// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoardProbe.h"

#include "ImageChecks.h"

#include <QColor>

#include <array>

namespace {

struct Probe {
    int x;
    int y;
    QRgb color;
};

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kYellow = 0xFFFFFF00;

// One point per stage, inside the element that stage adds.
constexpr std::array<Probe, 10> kStageProbes{{
    {270, 120, kBlack},  // 1: post
    {340, 20, kBlack},   // 2: beam
    {295, 40, kBlack},   // 3: brace
    {360, 37, kWhite},   // 4: rope
    {360, 64, kYellow},  // 5: head
    {360, 110, kRed},    // 6: body
    {337, 103, kRed},    // 7: arm to the left
    {382, 103, kRed},    // 8: arm to the right
    {382, 163, kRed},    // 9: leg to the right
    {337, 163, kRed},    // 10: leg to the left
}};

bool AnyPixel(const QImage& image, int x, int y, int w, int h, QRgb color) {
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) {
            if (LogicalRgb(image, xx, yy) == color) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

int GallowsStage(const QImage& board) {
    int stages = 0;
    for (const Probe& probe : kStageProbes) {
        if (LogicalRgb(board, probe.x, probe.y) == probe.color) {
            ++stages;
        }
    }
    return stages;
}

bool SlotUnderlined(const QImage& board, int p) {
    return LogicalRgb(board, 57 + 20 * p, 100) == kBlack;
}

bool SlotHasRed(const QImage& board, int p) {
    return AnyPixel(board, 50 + 20 * p, 85, 16, 22, kRed);
}

bool MissRowHasInk(const QImage& board, int r) {
    // Narrow enough to stay clear of the post at x = 266; row 10 stops above
    // the base (y >= 222).
    return AnyPixel(board, 247, 24 * r - 24, 16, r == 10 ? 6 : 22, kBlack);
}

bool TenthMissWritten(const QImage& board) {
    // A letter's opaque box at row 10 would cut into the black base here.
    return LogicalRgb(board, 247, 226) != kBlack;
}
