#include "DictHintWidth.h"

#include "Graphics.h"
#include "HintLine.h"

#include <QFontMetrics>

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace dict {

HintMeasure HintLineMeasure() {
    const QFontMetrics metrics(HintLineFont());
    HintMeasure measure;
    measure.width = [metrics](std::string_view line) {
        return metrics.horizontalAdvance(FromCp1251(line));
    };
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
