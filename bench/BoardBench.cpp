// SPDX-License-Identifier: GPL-3.0-or-later
// The board on our canvas next to the same pictures drawn with plain QPainter
// calls on a QImage, the floor for the canvas layer; and a round start and a
// guess as the game runs them.
#include "BenchSupport.h"
#include "Board.h"
#include "Dictionary.h"
#include "EntryChoice.h"
#include "Graphics.h"
#include "HintLine.h"
#include "Round.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

constexpr int kEntries = 127;

// What the main window sets up: its font and palette and a board image in the
// window colour.
struct Board {
    Board()
        : font(WindowFont(kWindowFontPixels)),
          palette(QGuiApplication::palette()),
          image(NewCanvasImage(kBoardWidth, kBoardHeight, 1.0, ColorOf(clMenu, palette))),
          canvas(&image, font, palette) {
        AttachBoard(&canvas, {});
    }
    ~Board() { AttachBoard(nullptr, nullptr); }
    QFont font;
    QPalette palette;
    QImage image;
    TCanvas canvas;
};

// ---- the floor: one QPainter, the same shapes, pens and brushes ------------

QPen RoundPen(const QColor& color, int width) {
    return QPen(QBrush(color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void BeginFloor(QPainter& p, QImage& image) {
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
}

void FloorGallows(QPainter& p, int stage, const QPalette& palette) {
    const bool erase = stage == kEraseStage;
    const QColor face = palette.color(QPalette::Button);
    auto pen = [&](const QColor& color, int width) {
        p.setPen(RoundPen(erase ? face : color, width));
    };
    auto brush = [&](const QColor& color) { p.setBrush(erase ? face : color); };
    const QColor black(0, 0, 0), white(255, 255, 255), yellow(255, 255, 0), red(255, 0, 0);
    if (stage >= 1) {
        pen(black, 9);
        p.drawLine(270, 20, 270, 230);
        pen(black, 15);
        p.drawLine(250, 230, 290, 230);
    }
    if (stage >= 2) {
        pen(black, 9);
        p.drawLine(270, 20, 360, 20);
    }
    if (stage >= 3) {
        pen(black, 6);
        p.drawLine(320, 20, 270, 60);
    }
    if (stage >= 4) {
        pen(white, 3);
        p.drawLine(360, 25, 360, 50);
    }
    if (stage >= 5) {
        pen(yellow, 2);
        brush(yellow);
        p.drawEllipse(QRectF(345, 50, 30, 30));
        pen(black, 2);
        p.drawEllipse(QRectF(350, 55, 5, 5));
        p.drawEllipse(QRectF(365, 55, 5, 5));
        p.drawLine(350, 70, 370, 70);
    }
    if (stage >= 6) {
        pen(red, 2);
        brush(red);
        p.drawEllipse(QRectF(345, 80, 30, 60));
    }
    if (stage >= 7) {
        pen(red, 6);
        p.drawLine(355, 82, 320, 125);
    }
    if (stage >= 8) {
        p.drawLine(365, 82, 400, 125);
    }
    if (stage >= 9) {
        p.drawLine(365, 137, 400, 190);
    }
    if (stage >= 10) {
        p.drawLine(355, 137, 320, 190);
    }
}

// Text on an opaque cell of its advance width and line height, as the canvas
// draws it.
void FloorText(QPainter& p, const QFontMetrics& metrics, int x, int y, const QString& text,
               const QColor& color, const QColor& background) {
    p.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), background);
    p.setPen(RoundPen(color, 1));
    p.drawText(x, y + metrics.ascent(), text);
}

QFont FloorTextFont(const QFont& face) {
    QFont font = face;
    font.setPixelSize(PixelsForPoints(15));
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// BlankWordRow, UnderlineSlots(length), BlankMissColumn (button path) and the
// erased figure, as a round start draws them.
void FloorRoundStartDrawing(QPainter& p, const QFontMetrics& metrics, int length,
                            const QPalette& palette) {
    const QColor face = palette.color(QPalette::Button);
    const QColor red(255, 0, 0);
    FloorGallows(p, kEraseStage, palette);
    static const QString cell = QStringLiteral("    ");
    static const QString missBlank = QStringLiteral("     ");
    for (int c = 0; c < kWordCells; ++c) {
        FloorText(p, metrics, 50 + 20 * c, 85, cell, red, face);
    }
    p.setPen(RoundPen(QColor(0, 0, 0), 2));
    for (int c = 0; c < length; ++c) {
        p.drawLine(50 + 20 * c, 100, 50 + 20 * c + 15, 100);
    }
    for (int r = 1; r <= kMissRows; ++r) {
        FloorText(p, metrics, 247, 24 * r - 24, missBlank, face, face);
    }
}

// ---- DrawGallows(10) -------------------------------------------------------

void BM_DrawGallows10_Canvas(benchmark::State& state) {
    Board board;
    for (auto _ : state) {
        DrawGallows(10);
        board.canvas.Flush();
    }
}
BENCHMARK(BM_DrawGallows10_Canvas);

void BM_DrawGallows10_Floor(benchmark::State& state) {
    Board board;
    for (auto _ : state) {
        QPainter p;
        BeginFloor(p, board.image);
        FloorGallows(p, 10, board.palette);
        p.end();
    }
}
BENCHMARK(BM_DrawGallows10_Floor);

// ---- the drawing of a round start ------------------------------------------

constexpr int kWordLength = 8;

void BM_RoundStartDrawing_Canvas(benchmark::State& state) {
    Board board;
    for (auto _ : state) {
        DrawGallows(kEraseStage);
        BlankWordRow();
        UnderlineSlots(kWordLength);
        BlankMissColumn(kMissBlankButton);
        board.canvas.Flush();
    }
}
BENCHMARK(BM_RoundStartDrawing_Canvas);

void BM_RoundStartDrawing_Floor(benchmark::State& state) {
    Board board;
    const QFont font = FloorTextFont(board.font);
    const QFontMetrics metrics(font);
    for (auto _ : state) {
        QPainter p;
        BeginFloor(p, board.image);
        p.setFont(font);
        FloorRoundStartDrawing(p, metrics, kWordLength, board.palette);
        p.end();
    }
}
BENCHMARK(BM_RoundStartDrawing_Floor);

// ---- a whole round start: the file, the pick and the drawing ----------------

// The window's part costs nothing here: the benchmark is of round control, the
// reader and the board.
class QuietWindow : public TWindowServices {
  public:
    void EnableLetterKeys() override {}
    void EnableKeyPanel() override {}
    void SetHint(const char* hint) override { benchmark::DoNotOptimize(hint); }
    void ShowMessage(const char* text) override { benchmark::DoNotOptimize(text); }
    void CloseMainWindow() override { std::abort(); }
    [[noreturn]] void EndProcess() override { std::abort(); }
};

void BM_RoundStart_Canvas(benchmark::State& state) {
    const BenchWorkDir dir(SyntheticDictionary(kEntries));
    Board board;
    QuietWindow window;
    AttachWindow(&window);
    for (auto _ : state) {
        // A run with entries left: each start picks at the first try or so,
        // as most rounds of a game do.
        CreateUsedEntries(kEntries);
        StartRound(RoundPath::Button);
        board.canvas.Flush();
    }
    AttachWindow(nullptr);
    ReleaseUsedEntries();
}
BENCHMARK(BM_RoundStart_Canvas);

// The same file work and pick through the same library, the same drawing with
// plain QPainter calls.
void BM_RoundStart_Floor(benchmark::State& state) {
    const BenchWorkDir dir(SyntheticDictionary(kEntries));
    Board board;
    const QFont font = FloorTextFont(board.font);
    const QFontMetrics metrics(font);
    for (auto _ : state) {
        CreateUsedEntries(kEntries);
        QPainter p;
        BeginFloor(p, board.image);
        p.setFont(font);
        DictionaryFile file = OpenDictionary();
        ReadEntry(file.get(), PickEntry(CountEntries(file.get())));
        SplitEntry();
        benchmark::DoNotOptimize(CurrentHint[0]);
        FloorRoundStartDrawing(p, metrics, static_cast<int>(std::strlen(CurrentWord)),
                               board.palette);
        file.Close();
        p.end();
    }
    ReleaseUsedEntries();
}
BENCHMARK(BM_RoundStart_Floor);

// ---- a guess with its drawing -----------------------------------------------

constexpr char kGuessWord[] = "\xEA\xEE\xF0\xEE\xE2\xE0";  // корова

// One guess on a fresh copy of the word, after `missesBefore` misses.
void Guess(benchmark::State& state, int missesBefore, unsigned char letter) {
    Board board;
    QuietWindow window;
    AttachWindow(&window);
    for (auto _ : state) {
        std::strcpy(CurrentWord, kGuessWord);
        RevealedCount = 0;
        MissCount = static_cast<signed char>(missesBefore);
        GuessLetter(letter);
        board.canvas.Flush();
    }
    AttachWindow(nullptr);
}

// The ninth miss: the figure up to the right leg, then the letter in the
// miss column.
void BM_GuessMiss(benchmark::State& state) {
    Guess(state, 8, 0xFF);  // я
}
BENCHMARK(BM_GuessMiss);

// A hit on two positions: each underline wiped and the letter drawn.
void BM_GuessHit(benchmark::State& state) {
    Guess(state, 0, 0xEE);  // о
}
BENCHMARK(BM_GuessHit);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    return RunBenchmarksWithRatios(argc, argv,
                                   {{"BM_DrawGallows10_Canvas", "BM_DrawGallows10_Floor"},
                                    {"BM_RoundStartDrawing_Canvas", "BM_RoundStartDrawing_Floor"},
                                    {"BM_RoundStart_Canvas", "BM_RoundStart_Floor"}});
}
