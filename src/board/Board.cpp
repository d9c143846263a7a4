#include "Board.h"

#include <string_view>
#include <utility>

namespace {

TCanvas* BoardCanvas = nullptr;
std::function<void(int)> SetWindowWidth;

constexpr int kTextSize = 15;  // points

// Word row geometry.
constexpr int kSlotLeft = 50;
constexpr int kSlotPitch = 20;
constexpr int kSlotTextTop = 85;
constexpr int kUnderlineY = 100;
constexpr int kUnderlineLength = 15;
constexpr char kWordCellBlank[] = "    ";  // four spaces

// Miss column geometry: row r (1-based) has its text origin at (247, 24r - 24).
constexpr int kMissLeft = 247;
constexpr int kMissPitch = 24;

int SlotX(int position) {
    return kSlotLeft + kSlotPitch * position;
}
int MissY(int row) {
    return kMissPitch * row - kMissPitch;
}

void Line(TCanvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

// One letter as a one-character code page 1251 string.
void TextOutLetter(TCanvas& canvas, int x, int y, unsigned char letter) {
    const char text[2] = {static_cast<char>(letter), '\0'};
    canvas.TextOut(x, y, std::string_view(text, 1));
}

}  // namespace

void AttachBoard(TCanvas* canvas, std::function<void(int)> setWindowWidth) {
    BoardCanvas = canvas;
    SetWindowWidth = std::move(setWindowWidth);
}

void DrawGallows(int stage) {
    if (BoardCanvas == nullptr)
        return;
    TCanvas& c = *BoardCanvas;
    const bool erase = stage == kEraseStage;

    if (!erase && SetWindowWidth)
        SetWindowWidth(kWideWindowWidth);

    // In the erase, the pen stays button face for the whole call and every
    // brush is button face.
    c.Pen.Color = erase ? clBtnFace : clBlack;
    auto penColor = [&](TColor color) {
        if (!erase)
            c.Pen.Color = color;
    };
    auto brushColor = [&](TColor color) { c.Brush.Color = erase ? clBtnFace : color; };
    auto due = [&](int elementStage) { return stage >= elementStage; };

    if (due(1)) {  // post
        penColor(clBlack);
        c.Pen.Width = 9;
        Line(c, 270, 20, 270, 230);
    }
    if (due(1)) {  // base: pen colour unchanged
        c.Pen.Width = 15;
        Line(c, 250, 230, 290, 230);
    }
    if (due(2)) {  // beam
        penColor(clBlack);
        c.Pen.Width = 9;
        Line(c, 270, 20, 360, 20);
    }
    if (due(3)) {  // brace
        penColor(clBlack);
        c.Pen.Width = 6;
        Line(c, 320, 20, 270, 60);
    }
    if (due(4)) {  // rope
        penColor(clWhite);
        c.Pen.Width = 3;
        Line(c, 360, 25, 360, 50);
    }
    if (due(5)) {  // head
        penColor(clYellow);
        c.Pen.Width = 2;
        brushColor(clYellow);
        c.Ellipse(345, 50, 375, 80);
    }
    if (due(5)) {  // eyes: pen width and brush unchanged (2, the head's yellow)
        penColor(clBlack);
        c.Ellipse(350, 55, 355, 60);
        c.Ellipse(370, 55, 365, 60);
    }
    if (due(5)) {  // mouth: pen unchanged
        Line(c, 350, 70, 370, 70);
    }
    if (due(6)) {  // body
        penColor(clRed);
        c.Pen.Width = 2;
        brushColor(clRed);
        c.Ellipse(345, 80, 375, 140);
    }
    if (due(7)) {  // arm to the left
        penColor(clRed);
        c.Pen.Width = 6;
        Line(c, 355, 82, 320, 125);
    }
    if (due(8)) {  // arm to the right
        penColor(clRed);
        c.Pen.Width = 6;
        Line(c, 365, 82, 400, 125);
    }
    if (due(9)) {  // leg to the right
        penColor(clRed);
        c.Pen.Width = 6;
        Line(c, 365, 137, 400, 190);
    }
    if (due(10)) {  // leg to the left
        penColor(clRed);
        c.Pen.Width = 6;
        Line(c, 355, 137, 320, 190);
    }
}

void BlankWordRow() {
    if (BoardCanvas == nullptr)
        return;
    TCanvas& c = *BoardCanvas;
    for (int p = 0; p < kWordCells; ++p) {
        c.Font.Color = clRed;
        c.Font.Size = kTextSize;
        c.Brush.Color = clBtnFace;
        c.TextOut(SlotX(p), kSlotTextTop, kWordCellBlank);
    }
}

void UnderlineSlots(int length) {
    if (BoardCanvas == nullptr)
        return;
    TCanvas& c = *BoardCanvas;
    c.Pen.Width = 2;
    c.Pen.Color = clBlack;
    for (int p = 0; p < length; ++p)
        Line(c, SlotX(p), kUnderlineY, SlotX(p) + kUnderlineLength, kUnderlineY);
}

void ShowHit(int position, unsigned char letter) {
    if (BoardCanvas == nullptr)
        return;
    TCanvas& c = *BoardCanvas;
    c.Pen.Color = clBtnFace;
    c.Pen.Width = 3;
    Line(c, SlotX(position), kUnderlineY, SlotX(position) + kUnderlineLength, kUnderlineY);
    c.Font.Color = clRed;
    c.Font.Size = kTextSize;
    c.Brush.Color = clBtnFace;
    TextOutLetter(c, SlotX(position), kSlotTextTop, letter);
}

void ShowMiss(int missCount, unsigned char letter) {
    if (BoardCanvas == nullptr)
        return;
    TCanvas& c = *BoardCanvas;
    c.Brush.Color = clBtnFace;
    c.Font.Color = clBlack;
    c.Pen.Width = 3;
    c.Font.Size = kTextSize;
    TextOutLetter(c, kMissLeft, MissY(missCount), letter);
}

void BlankMissColumn(const char* blank) {
    if (BoardCanvas == nullptr || blank == nullptr)
        return;
    TCanvas& c = *BoardCanvas;
    const std::string_view text(blank);
    for (int r = 1; r <= kMissRows; ++r) {
        c.Brush.Color = clBtnFace;
        c.Font.Color = clBtnFace;
        c.Font.Size = kTextSize;
        c.TextOut(kMissLeft, MissY(r), text);
    }
}
