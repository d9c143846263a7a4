// SPDX-License-Identifier: GPL-3.0-or-later
#include "Board.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>
#include <utility>

namespace {

TCanvas* BoardCanvas = nullptr;
std::function<void(int)> SetWindowWidth;

constexpr int kTextSize = 15;  // points

// Word row geometry, with kSlotLeft, kSlotPitch and kUnderlineLength (Board.h).
constexpr int kSlotTextTop = 85;
constexpr int kUnderlineY = 100;
constexpr char kWordCellBlank[] = "    ";  // four spaces

// Miss column geometry: row r (1-based) has its text origin at
// (kMissLeft, 24r - 24).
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

// One element of the figure, drawn once the miss count reaches its stage.
// kKeep and a zero width leave the setting as the element before left it.
struct Element {
    int stage;
    TColor pen;    // kKeep: unchanged
    int width;     // 0: unchanged
    TColor brush;  // kKeep: no brush set
    enum Shape { kLine, kEllipse } shape;
    int x1, y1, x2, y2;
};

constexpr TColor kKeep = 0xFFFFFFFFu;

// In drawing order; the order matters, since later elements cover earlier ones
// and inherit their settings.
constexpr Element kFigure[] = {
    {1, clBlack, 9, kKeep, Element::kLine, kGallowsPostX, 20, kGallowsPostX, 230},  // post
    {1, kKeep, 15, kKeep, Element::kLine, 250, 230, 290, 230},                      // base
    {2, clBlack, 9, kKeep, Element::kLine, 270, 20, 360, 20},                       // beam
    {3, clBlack, 6, kKeep, Element::kLine, 320, 20, 270, 60},                       // brace
    {4, clWhite, 3, kKeep, Element::kLine, 360, 25, 360, 50},                       // rope
    {5, clYellow, 2, clYellow, Element::kEllipse, 345, 50, 375, 80},                // head
    // Eyes: black outline, the head's pen width and yellow fill.
    {5, clBlack, 0, kKeep, Element::kEllipse, 350, 55, 355, 60},
    {5, kKeep, 0, kKeep, Element::kEllipse, 370, 55, 365, 60},
    {5, kKeep, 0, kKeep, Element::kLine, 350, 70, 370, 70},      // mouth
    {6, clRed, 2, clRed, Element::kEllipse, 345, 80, 375, 140},  // body
    {7, clRed, 6, kKeep, Element::kLine, 355, 82, 320, 125},     // arm to the left
    {8, clRed, 6, kKeep, Element::kLine, 365, 82, 400, 125},     // arm to the right
    {9, clRed, 6, kKeep, Element::kLine, 365, 137, 400, 190},    // leg to the right
    {10, clRed, 6, kKeep, Element::kLine, 355, 137, 320, 190},   // leg to the left
};

// The last stage adds the last element; the twin counts misses up to it.
constexpr int kLastStage = kFigure[std::size(kFigure) - 1].stage;

// What is on the board, as far as the twin tells it: the stage of the figure,
// each word cell's underline and letter (0: none) and each miss row's letter.
struct TwinState {
    int stage = 0;
    std::array<bool, kWordCells> underlined{};
    std::array<unsigned char, kWordCells> letters{};
    std::array<unsigned char, kMissRows> misses{};
};

TwinState Twin;
QString TwinText;
std::function<void()> TwinChanged;

// «буквы» after 1, 21, 31 ...; «букв» after every other count.
QString LettersAfter(int count) {
    const bool singular = count % 10 == 1 && count % 100 != 11;
    return singular ? QStringLiteral("буквы") : QStringLiteral("букв");
}

TBoardText PartsOf(const TwinState& state) {
    TBoardText parts;
    for (int p = 0; p < kWordCells; ++p) {
        if (state.underlined[p] || state.letters[p] != 0)
            parts.slotCount = p + 1;
    }
    QStringList cells;
    for (int p = 0; p < parts.slotCount; ++p) {
        const unsigned char letter = state.letters[p];
        cells << (letter != 0 ? QString(QChar(Cp1251ToUnicode(letter))) : QStringLiteral("_"));
    }
    parts.wordRow = cells.join(QLatin1Char(' '));
    QStringList misses;
    for (const unsigned char letter : state.misses) {
        if (letter != 0)
            misses << QString(QChar(Cp1251ToUnicode(letter)));
    }
    parts.missCount = state.stage;
    parts.missedLetters = misses;
    if (misses.isEmpty()) {
        // Only a figure, as while a round starts: nothing to list.
        parts.misses = state.stage == 0
                           ? QStringLiteral("промахов нет")
                           : QStringLiteral("промахи: %1 из %2").arg(state.stage).arg(kLastStage);
    } else {
        parts.misses = QStringLiteral("промахи: %1 (%2 из %3)")
                           .arg(misses.join(QStringLiteral(", ")))
                           .arg(state.stage)
                           .arg(kLastStage);
    }
    return parts;
}

QString TextOf(const TwinState& state) {
    const TBoardText parts = PartsOf(state);
    if (parts.slotCount == 0 && state.stage == 0 && state.misses == decltype(state.misses){})
        return QStringLiteral("слова нет");
    const QString word = parts.slotCount == 0
                             ? QStringLiteral("слова нет")
                             : QStringLiteral("слово из %1 %2: %3")
                                   .arg(parts.slotCount)
                                   .arg(LettersAfter(parts.slotCount), parts.wordRow);
    return word + QStringLiteral("; ") + parts.misses;
}

// Called after every drawing call has updated Twin.
void TwinDrawn() {
    QString text = TextOf(Twin);
    if (text == TwinText)
        return;
    TwinText = std::move(text);
    if (TwinChanged)
        TwinChanged();
}

}  // namespace

void AttachBoard(TCanvas* canvas, std::function<void(int)> setWindowWidth) {
    BoardCanvas = canvas;
    SetWindowWidth = std::move(setWindowWidth);
    Twin = TwinState{};
    TwinText = TextOf(Twin);
}

QString BoardTwin() {
    return TwinText;
}

TBoardText BoardTwinParts() {
    return PartsOf(Twin);
}

void WatchBoardTwin(std::function<void()> changed) {
    TwinChanged = std::move(changed);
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
    for (const Element& e : kFigure) {
        if (stage < e.stage)
            continue;
        if (e.pen != kKeep && !erase)
            c.Pen.Color = e.pen;
        if (e.width != 0)
            c.Pen.Width = e.width;
        if (e.brush != kKeep)
            c.Brush.Color = erase ? clBtnFace : e.brush;
        if (e.shape == Element::kEllipse) {
            c.Ellipse(e.x1, e.y1, e.x2, e.y2);
        } else {
            Line(c, e.x1, e.y1, e.x2, e.y2);
        }
    }

    // Nothing narrows the figure but the erase: a lower stage redraws part of
    // what already stands.
    if (erase) {
        Twin.stage = 0;
    } else if (stage > 0) {
        Twin.stage = std::max(Twin.stage, std::min(stage, kLastStage));
    }
    TwinDrawn();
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
    Twin.underlined = {};
    Twin.letters = {};
    TwinDrawn();
}

void UnderlineSlots(int length) {
    if (BoardCanvas == nullptr)
        return;
    TCanvas& c = *BoardCanvas;
    c.Pen.Width = 2;
    c.Pen.Color = clBlack;
    for (int p = 0; p < length; ++p)
        Line(c, SlotX(p), kUnderlineY, SlotX(p) + kUnderlineLength, kUnderlineY);
    std::fill_n(Twin.underlined.begin(), std::clamp(length, 0, kWordCells), true);
    TwinDrawn();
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
    if (position >= 0 && position < kWordCells) {
        Twin.underlined[position] = false;
        Twin.letters[position] = letter;
    }
    TwinDrawn();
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
    if (missCount >= 1 && missCount <= kMissRows)
        Twin.misses[missCount - 1] = letter;
    TwinDrawn();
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
    Twin.misses = {};
    TwinDrawn();
}
