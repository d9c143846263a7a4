// SPDX-License-Identifier: GPL-3.0-or-later
#include "DictHintWidth.h"

#include "DictMessages.h"
#include "Graphics.h"
#include "HintLine.h"

#include <QFontMetrics>

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace dict {

QString HintLineText(std::string_view cp1251) {
    // As the window sets it: a CR LF break becomes the label's line break.
    QString text = FromCp1251(cp1251);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

HintMeasure HintLineMeasure() {
    // Shared by every copy of the measure: a font and its metrics cost far
    // more to make than a hint costs to lay out.
    const auto metrics = std::make_shared<const QFontMetrics>(HintLineFont());
    HintMeasure measure;
    measure.size = [metrics](std::string_view cp1251) {
        // What a plain text label without wrapping asks of its font metrics
        // for the room it needs: the bounding box of the text, left-aligned
        // (centring would round), tabs expanded, in a box far wider and
        // higher than any hint.
        const QRect box = metrics->boundingRect(
            QRect(0, 0, 2000, 2000), Qt::AlignTop | Qt::TextExpandTabs, HintLineText(cp1251));
        return HintSize{box.width(), box.height()};
    };
    measure.lines = std::max(
        1, (kHintLineHeight - metrics->height()) / std::max(1, metrics->lineSpacing()) + 1);
    return measure;
}

void ToolQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::cerr << msg::ProgramPrefix() << msg::ErrorPrefix()
                  << msg::QtCannotStart(EscapeUtf8(message.toStdString())) << std::endl;
        std::_Exit(2);
    }
    if (type == QtCriticalMsg) {
        std::cerr << msg::ProgramPrefix() << EscapeUtf8(message.toStdString()) << '\n';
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
