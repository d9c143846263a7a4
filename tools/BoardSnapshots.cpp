// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the board as a player sees it, as PNG files: every stage of the
// gallows, the erase, and a word row with hits and misses.
//
//   board_snapshots [output folder]
//
// The folder defaults to board_snapshots/ in the build folder. No display is
// needed: without QT_QPA_PLATFORM the offscreen platform is used.

#include "Board.h"
#include "HintLine.h"

#include <QDir>
#include <QGuiApplication>
#include <QPalette>

#include <cstdio>
#include <cstring>

namespace {

QString OutputDir;
int Failures = 0;

// A board image as the window starts it: the window colour (clMenu).
struct TBoard {
    TBoard(qreal ratio, const QPalette& palette)
        : image(NewCanvasImage(kBoardWidth, kBoardHeight, ratio, ColorOf(clMenu, palette))),
          canvas(&image, WindowFont(kWindowFontPixels), palette) {
        AttachBoard(&canvas, [this](int w) { width = w; });
    }
    ~TBoard() { AttachBoard(nullptr, nullptr); }

    void Save(const char* name) {
        const QString path = QDir(OutputDir).filePath(QString::fromUtf8(name) + ".png");
        if (canvas.Image()->save(path)) {
            std::printf("%s\n", qPrintable(path));
        } else {
            std::fprintf(stderr, "board_snapshots: cannot write %s\n", qPrintable(path));
            ++Failures;
        }
    }

    QImage image;
    TCanvas canvas;
    int width = 0;
};

// The word виселица in code page 1251.
constexpr unsigned char kWord[] = {0xE2, 0xE8, 0xF1, 0xE5, 0xEB, 0xE8, 0xF6, 0xE0};

// A round of виселица: guesses и, а, к, л, о, м, е; that is 4 hits and 3 misses.
void DrawRound(TBoard& board, int missesToShow) {
    DrawGallows(kEraseStage);
    BlankWordRow();
    UnderlineSlots(static_cast<int>(sizeof kWord));
    BlankMissColumn(kMissBlankButton);
    const unsigned char misses[] = {0xEA, 0xEE, 0xEC, 0xF0, 0xF2, 0xF3, 0xF4, 0xF5, 0xF7};
    const unsigned char hits[] = {0xE8, 0xE0, 0xEB, 0xE5};
    int missCount = 0;
    for (unsigned char letter : hits) {
        for (int p = 0; p < static_cast<int>(sizeof kWord); ++p) {
            if (kWord[p] == letter)
                ShowHit(p, letter);
        }
        if (missCount < missesToShow) {
            ++missCount;
            DrawGallows(missCount);
            ShowMiss(missCount, misses[missCount - 1]);
        }
    }
    while (missCount < missesToShow) {
        ++missCount;
        DrawGallows(missCount);
        ShowMiss(missCount, misses[missCount - 1]);
    }
    (void)board;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    OutputDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(TRIVULYA_SNAPSHOT_DIR);
    if (!QDir().mkpath(OutputDir)) {
        std::fprintf(stderr, "board_snapshots: cannot create %s\n", qPrintable(OutputDir));
        return 1;
    }

    const QPalette palette = QGuiApplication::palette();
    // The classic desktop scheme where menus are white and buttons beige, so
    // that the erase leaves visible marks.
    QPalette marks = palette;
    marks.setColor(QPalette::Window, QColor(255, 255, 255));
    marks.setColor(QPalette::Button, QColor(236, 233, 216));

    {
        TBoard board(1, palette);
        board.Save("stage_00");
    }
    char name[32];
    for (int stage = 1; stage <= 10; ++stage) {
        TBoard board(1, palette);
        DrawGallows(stage);
        std::snprintf(name, sizeof name, "stage_%02d", stage);
        board.Save(name);
    }
    for (const auto& [pal, file] :
         {std::pair{palette, "stage_15_after_10"}, std::pair{marks, "stage_15_after_10_marks"}}) {
        TBoard board(1, pal);
        DrawGallows(10);
        DrawGallows(kEraseStage);
        board.Save(file);
    }
    {
        TBoard board(1, palette);
        DrawRound(board, 3);
        board.Save("round_4_hits_3_misses");
    }
    {
        TBoard board(1, palette);
        DrawRound(board, 9);
        board.Save("round_4_hits_9_misses");
    }
    {
        TBoard board(2, palette);
        DrawRound(board, 9);
        board.Save("round_4_hits_9_misses@2x");
    }
    {
        TBoard board(2, palette);
        DrawGallows(10);
        board.Save("stage_10@2x");
    }
    return Failures == 0 ? 0 : 1;
}
