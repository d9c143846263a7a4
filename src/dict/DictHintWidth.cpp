// SPDX-License-Identifier: GPL-3.0-or-later
#include "DictHintWidth.h"

#include "Graphics.h"
#include "HintLine.h"

#include <QFontMetrics>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <thread>
#include <vector>

namespace dict {

namespace {

void MeasureLines(const std::vector<std::string_view>& lines, std::size_t begin, std::size_t end,
                  std::vector<int>& widths) {
    const QFontMetrics metrics(HintLineFont());
    for (std::size_t i = begin; i < end; ++i) {
        widths[i] = metrics.horizontalAdvance(FromCp1251(lines[i]));
    }
}

// Laying out a line costs microseconds, which in a file of 100,000 entries is
// most of the check. Font metrics may be used in any thread as long as each
// has its own, so a big batch is shared out.
std::vector<int> MeasureAll(const std::vector<std::string_view>& lines) {
    constexpr std::size_t kLinesPerThread = 4096;
    constexpr unsigned kMaxThreads = 8;
    std::vector<int> widths(lines.size());
    const std::size_t wanted = lines.size() / kLinesPerThread;
    const std::size_t threads = std::min<std::size_t>(
        {wanted, std::max(1u, std::thread::hardware_concurrency()), kMaxThreads});
    if (threads <= 1) {
        MeasureLines(lines, 0, lines.size(), widths);
        return widths;
    }
    std::vector<std::thread> workers;
    const std::size_t share = (lines.size() + threads - 1) / threads;
    for (std::size_t begin = share; begin < lines.size(); begin += share) {
        workers.emplace_back(MeasureLines, std::cref(lines), begin,
                             std::min(begin + share, lines.size()), std::ref(widths));
    }
    MeasureLines(lines, 0, std::min(share, lines.size()), widths);
    for (std::thread& worker : workers) {
        worker.join();
    }
    return widths;
}

}  // namespace

HintMeasure HintLineMeasure() {
    HintMeasure measure;
    measure.widths = MeasureAll;
    const QFontMetrics metrics(HintLineFont());
    measure.lines = std::max(1, kHintLineHeight / std::max(1, metrics.lineSpacing()));
    return measure;
}

void ToolQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::cerr << "trivulya-dict: не удалось запустить Qt, которым измеряется строка "
                     "подсказки (платформа offscreen, экран не нужен)\n  подробности: "
                  << EscapeUtf8(message.toStdString()) << std::endl;
        std::_Exit(2);
    }
    if (type == QtCriticalMsg) {
        std::cerr << "trivulya-dict: " << EscapeUtf8(message.toStdString()) << '\n';
    }
}

std::unique_ptr<QGuiApplication> StartHintMeasuring(const char* programName) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(ToolQtMessage);
    // Qt keeps references to both for the application's lifetime.
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(programName), nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace dict
